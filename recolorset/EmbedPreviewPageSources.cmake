# Writes OUTPUT, a C++ file that holds the preview page's template and the GLSL ES 3.00 shaders
# as raw string literals, so that the page carries exactly the files in the source tree.
# Run as: cmake -DOUTPUT=... -DTEMPLATE=... -DVERTEX=... -DFRAGMENT=... -P EmbedPreviewPageSources.cmake
set(delimiter "tintwerk_text")
set(body "// Made by recolorset/EmbedPreviewPageSources.cmake from the files it names; edit those.\n")
string(APPEND body "#include \"recolorset/PreviewPageSources.h\"\n")
foreach(pair "pageTemplate;${TEMPLATE}" "vertexShader;${VERTEX}" "fragmentShader;${FRAGMENT}")
    list(GET pair 0 function)
    list(GET pair 1 file)
    file(READ "${file}" text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} holds the raw string delimiter ${delimiter}")
    endif()
    string(APPEND body "\n// ${file}\nconst char* PreviewPageSources::${function}()\n{\n"
                       "    return R\"${delimiter}(${text})${delimiter}\";\n}\n")
endforeach()
file(WRITE "${OUTPUT}" "${body}")
