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
    set(names "")
    foreach(sprite IN LISTS ARG_SPRITES)
        get_filename_component(sprite "${sprite}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        get_filename_component(name "${sprite}" NAME)
        # "index" leaves out files named as its own output (RecolorSetFileName): such a sprite
        # would never get its index image.
        set(hex "[0-9A-F]")
        if(name MATCHES "(_indexed_p|_idx_p|^Palette_p|^Recolor_p)${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}\\.png$")
            message(FATAL_ERROR "tintwerk_add_index_images: the sprite ${name} is named like an index image or a palette, which tintwerk-cli does not take for a sprite; rename it")
        endif()
        # The base name as the program forms it: the sprite's name without its last four
        # characters, the ".png".
        string(LENGTH "${name}" length)
        math(EXPR length "${length} - 4")
        string(SUBSTRING "${name}" 0 ${length} base)
        string(TOLOWER "${base}" key)
        if(key IN_LIST seen)
            message(FATAL_ERROR "tintwerk_add_index_images: two sprites are named ${name}; their index images would overwrite each other")
        endif()
        list(APPEND seen "${key}")
        list(APPEND names "${name}")
        set(output "${outputDir}/${base}_indexed_p${hash}.png")
        add_custom_command(
            OUTPUT "${output}"
            COMMAND Tintwerk::tintwerk-cli index -q --palette "${palette}" -o "${outputDir}" "${sprite}"
            DEPENDS "${sprite}" "${palette}" "$<TARGET_FILE:Tintwerk::tintwerk-cli>"
            COMMENT "Indexing ${name}"
            VERBATIM)
        list(APPEND outputs "${output}")
    endforeach()
    # Given together, "index" takes NAME_Recolored.png beside NAME.png for a recolored image, not a
    # sprite, while a rule of its own would index it: such a set means one thing only if renamed.
    foreach(name IN LISTS names)
        string(TOLOWER "${name}" key)
        if(key MATCHES "^(.*)_recolored\\.png$" AND CMAKE_MATCH_1 IN_LIST seen)
            message(FATAL_ERROR "tintwerk_add_index_images: the sprite ${name} is named as the recolored image of another sprite, which tintwerk-cli does not take for a sprite; rename it")
        endif()
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
