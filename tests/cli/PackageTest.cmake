# Installs this build's command line into a temporary prefix, configures and builds the small
# project in package/ against it, and checks that its index images are those of "export" and
# that a rebuild redoes exactly the sprite that changed.
#
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -P PackageTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../common/RunOrFail.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --component cli)
set(cli "${prefix}/bin/tintwerk-cli")
if(NOT EXISTS "${cli}")
    message(FATAL_ERROR "the install put no tintwerk-cli into ${prefix}/bin")
endif()

# The game's sprites and the palette an artist exported for them.
set(sprites "")
foreach(name gem potion slime)
    file(COPY "${SOURCE_DIR}/examples/${name}.png" DESTINATION "${WORK_DIR}/sprites")
    list(APPEND sprites "${WORK_DIR}/sprites/${name}.png")
endforeach()
run("${cli}" export -q --groups 5 -o "${WORK_DIR}/set" ${sprites})
file(GLOB palette "${WORK_DIR}/set/Palette_p*.png")
string(REGEX REPLACE ".*Palette_p(........)\\.png$" "\\1" hash "${palette}")

run(${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/cli/package" -B "${WORK_DIR}/build"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DGAME_PALETTE=${palette}" "-DGAME_ART=${WORK_DIR}/sprites")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
foreach(name gem potion slime)
    set(made "${WORK_DIR}/build/indexed/${name}_indexed_p${hash}.png")
    run(${CMAKE_COMMAND} -E compare_files "${made}" "${WORK_DIR}/set/${name}_indexed_p${hash}.png")
endforeach()

# Up to date: nothing is indexed again. One sprite changed: only it is.
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
if(output MATCHES "Indexing")
    message(FATAL_ERROR "an up-to-date build indexed again:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
file(TOUCH "${WORK_DIR}/sprites/potion.png")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
if(NOT output MATCHES "Indexing potion.png" OR output MATCHES "Indexing gem.png" OR output MATCHES "Indexing slime.png")
    message(FATAL_ERROR "a build after one sprite changed did not index exactly that one:\n${output}")
endif()
message(STATUS "index images of ${hash} built through find_package(Tintwerk)")
