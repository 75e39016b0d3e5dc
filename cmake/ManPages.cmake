# The manual pages tintwerk(1) and tintwerk-cli(1), made by help2man from the programs' own
# --help and --version, so that a page never says anything else than its program. The
# subcommands of tintwerk-cli have a help of their own each, which goes into the page's
# COMMANDS section (FromCliHelp.pl). The pages are installed gzip-compressed without a name or
# time stamp in the archive (gzip -9n), as Debian wants them, to share/man/man1.
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip)
find_package(Perl)
if(NOT HELP2MAN_EXECUTABLE OR NOT GZIP_EXECUTABLE OR NOT PERL_FOUND)
    message(FATAL_ERROR "help2man, gzip and perl make the manual pages; install them "
                        "(Debian: help2man and gzip, or scripts/deps.sh run).")
endif()

set(TINTWERK_MAN_DIR ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${TINTWERK_MAN_DIR})

# tintwerk_man_page(<target> [NAME <what it does>] [INCLUDES <help2man include files...>])
# Makes ${TINTWERK_MAN_DIR}/<target>.1.gz from the program built by <target>.
function(tintwerk_man_page target)
    cmake_parse_arguments(ARG "" "NAME" "INCLUDES" ${ARGN})
    set(page ${TINTWERK_MAN_DIR}/${target}.1)
    set(includes "")
    if(ARG_NAME)
        list(APPEND includes "--name=${ARG_NAME}")
    endif()
    foreach(include IN LISTS ARG_INCLUDES)
        list(APPEND includes --include=${include})
    endforeach()
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${TINTWERK_READ_HELP} ${HELP2MAN_EXECUTABLE} --no-info --section=1 ${includes}
                --output=${page} $<TARGET_FILE:${target}>
        COMMAND ${GZIP_EXECUTABLE} -9nf ${page}
        DEPENDS ${target} ${ARG_INCLUDES}
        COMMENT "Making the manual page ${target}(1)"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY TINTWERK_MAN_PAGES ${page}.gz)
endfunction()

# help2man names a page's program as --version does, which for the window is its title
# "Tintwerk"; the command is tintwerk. (An included NAME counts only without --name.)
set(tintwerk_sections ${TINTWERK_MAN_DIR}/tintwerk-sections.h2m)
file(WRITE ${tintwerk_sections} "[NAME]\ntintwerk \\- recolor sprites through palettes of color groups\n"
                                "[SEE ALSO]\n.BR tintwerk-cli (1)\n")
tintwerk_man_page(tintwerk INCLUDES ${tintwerk_sections})

set(cli_commands ${TINTWERK_MAN_DIR}/tintwerk-cli-commands.h2m)
add_custom_command(OUTPUT ${cli_commands}
    COMMAND ${TINTWERK_READ_HELP} ${PERL_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/FromCliHelp.pl man $<TARGET_FILE:tintwerk-cli>
            ${cli_commands}
    DEPENDS tintwerk-cli ${PROJECT_SOURCE_DIR}/cmake/FromCliHelp.pl
    COMMENT "Reading the help of tintwerk-cli's subcommands for its manual page"
    VERBATIM)
set(cli_see_also ${TINTWERK_MAN_DIR}/tintwerk-cli-see-also.h2m)
file(WRITE ${cli_see_also} "[SEE ALSO]\n.BR tintwerk (1)\n")
tintwerk_man_page(tintwerk-cli NAME "index, recolor and decode sprites without a display"
    INCLUDES ${cli_commands} ${cli_see_also})

get_property(pages GLOBAL PROPERTY TINTWERK_MAN_PAGES)
add_custom_target(man_pages ALL DEPENDS ${pages})
install(FILES ${TINTWERK_MAN_DIR}/tintwerk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TINTWERK_MAN_DIR}/tintwerk-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
