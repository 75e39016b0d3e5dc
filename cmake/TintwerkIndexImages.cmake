# tintwerk_add_index_images(<target>
#     PALETTE <Palette_pHASH.png>
#     SPRITES <sprite.png>...
#     OUTPUT_DIRECTORY <dir>)
#
# Adds the target <target>, built by default, that keeps one index image per sprite up to date:
# <dir>/<sprite>_indexed_pHASH.png, made by "tintwerk-cli index" against the original palette.
# Each sprite has a build rule of its own that depends only on that sprite, the palette and the
# program, so a build redoes only the sprites that changed, in parallel.
#
# Relative sprite and palette paths are taken from the current source folder, a relative output
# folder from the current build folder. The palette's name must carry its hash as exported
# (Palette_pHASH.png), because the index images' names are known before anything runs.
function(tintwerk_add_index_images target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PALETTE;OUTPUT_DIRECTORY" "SPRITES")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tintwerk_add_index_images: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    foreach(required PALETTE OUTPUT_DIRECTORY SPRITES)
        if(NOT ARG_${required})
            message(FATAL_ERROR "tintwerk_add_index_images: ${required} is required")
        endif()
    endforeach()
    if(NOT TARGET Tintwerk::tintwerk-cli)
        message(FATAL_ERROR "tintwerk_add_index_images: Tintwerk::tintwerk-cli is not known; call find_package(Tintwerk) first")
    endif()

    get_filename_component(palette "${ARG_PALETTE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(paletteName "${palette}" NAME)
    if(NOT paletteName MATCHES "^Palette_p([0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F])\\.png$")
        message(FATAL_ERROR "tintwerk_add_index_images: the palette ${paletteName} is not named Palette_pHASH.png as exported")
    endif()
    set(hash "${CMAKE_MATCH_1}")
    get_filename_component(outputDir "${ARG_OUTPUT_DIRECTORY}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")

    set(outputs "")
    set(seen "")
    foreach(sprite IN LISTS ARG_SPRITES)
        get_filename_component(sprite "${sprite}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        get_filename_component(name "${sprite}" NAME)
        # The base name as the program forms it (RecolorSetFileName): the sprite's name without its
        # last four characters, the ".png", or without its suffix when it is named like an index
        # image itself.
        set(hex "[0-9A-F]")
        if(name MATCHES "^(.*)_(indexed|idx)_p${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}\\.png$")
            set(base "${CMAKE_MATCH_1}")
        else()
            string(LENGTH "${name}" length)
            math(EXPR length "${length} - 4")
            string(SUBSTRING "${name}" 0 ${length} base)
        endif()
        string(TOLOWER "${base}" key)
        if(key IN_LIST seen)
            message(FATAL_ERROR "tintwerk_add_index_images: two sprites are named ${name}; their index images would overwrite each other")
        endif()
        list(APPEND seen "${key}")
        set(output "${outputDir}/${base}_indexed_p${hash}.png")
        add_custom_command(
            OUTPUT "${output}"
            COMMAND Tintwerk::tintwerk-cli index -q --palette "${palette}" -o "${outputDir}" "${sprite}"
            DEPENDS "${sprite}" "${palette}" "$<TARGET_FILE:Tintwerk::tintwerk-cli>"
            COMMENT "Indexing ${name}"
            VERBATIM)
        list(APPEND outputs "${output}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
