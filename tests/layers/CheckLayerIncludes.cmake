# Fails when a source file includes a header of a folder that its layer may not use.
# Linking catches a lower layer that calls into a higher one, but every target shares the project
# root as its include path, so a header-only use (an inline function, a type, a constant) would
# slip through; this closes that gap. Run as: cmake -DSOURCE_DIR=<project root> -P <this file>.

cmake_minimum_required(VERSION 3.16)

set(allowed_colorspace "colorspace")
set(allowed_model "colorspace;model")
set(allowed_resources "resources")
set(allowed_translations "translations")
set(allowed_recolorset "colorspace;model;recolorset")
set(allowed_widgets "colorspace;model;widgets")
set(allowed_dialogs "colorspace;model;resources;dialogs")
set(allowed_document "colorspace;model;recolorset;document")
set(allowed_cli "colorspace;model;recolorset;translations;cli")
set(allowed_app "colorspace;model;resources;translations;recolorset;widgets;dialogs;document;app")
set(folders colorspace model resources translations recolorset widgets dialogs document cli app)

set(violations "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" used "${line}")
            if(NOT used IN_LIST folders)
                continue()
            endif()
            if(NOT used IN_LIST allowed_${folder})
                string(APPEND violations "  ${source}: ${line} (${folder}/ may use: ${allowed_${folder}})\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes across layers that ARCHITECTURE.md does not allow:\n${violations}")
endif()
message(STATUS "Every include keeps to its layer")
