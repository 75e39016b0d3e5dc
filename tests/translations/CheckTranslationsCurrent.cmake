# Fails when the shipped .ts file lacks a string of the sources, keeps one they no longer have, or
# leaves one untranslated. Run as: cmake -DLUPDATE=... -DSOURCE_DIR=... -DFOLDERS=a,b -DTS_FILE=...
# -DWORK_DIR=... -P <this file>.

cmake_minimum_required(VERSION 3.16)

if(NOT EXISTS "${LUPDATE}")
    message(FATAL_ERROR "lupdate not found (${LUPDATE}): install qttools5-dev-tools (scripts/deps.sh test)")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(name ${TS_FILE} NAME)
set(copy ${WORK_DIR}/${name})
configure_file(${TS_FILE} ${copy} COPYONLY)

string(REPLACE "," ";" folders "${FOLDERS}")
execute_process(COMMAND ${LUPDATE} -I ${SOURCE_DIR} -locations none -no-obsolete ${folders} -ts ${copy}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()

file(READ ${copy} updated)
set(problems "")
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" unfinished "${updated}")
foreach(entry IN LISTS unfinished)
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" text "${entry}")
    string(APPEND problems "  untranslated: ${text}\n")
endforeach()
if(updated MATCHES "<translation></translation>|<numerusform></numerusform>")
    string(APPEND problems "  a translation is empty\n")
endif()
file(READ ${TS_FILE} shipped)
if(NOT problems AND NOT updated STREQUAL shipped)
    string(APPEND problems "  the strings of the sources differ from the shipped file's (compare ${copy})\n")
endif()
if(problems)
    message(FATAL_ERROR "${name} is not up to date with the sources; run "
        "'cmake --build build --target update_translations' and translate what it marks:\n${problems}")
endif()
message(STATUS "${name} holds every string of the sources, translated")
