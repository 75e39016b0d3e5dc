# Bash completion for tintwerk-cli, made from the program's own --help (FromCliHelp.pl) and
# installed, as the component "cli", where bash-completion loads it when tintwerk-cli is first
# completed: the folder its pkg-config file names, taken within this install's data folder
# (as other projects do, since Debian's names /usr/share outright), else
# share/bash-completion/completions.
find_package(Perl REQUIRED)
find_package(PkgConfig QUIET)

set(completions_dir ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(PKG_CONFIG_FOUND)
    execute_process(
        COMMAND ${PKG_CONFIG_EXECUTABLE} --define-variable=prefix=${CMAKE_INSTALL_PREFIX}
                --define-variable=datadir=${CMAKE_INSTALL_FULL_DATADIR} --variable=completionsdir bash-completion
        OUTPUT_VARIABLE found RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND found)
        # Within the prefix it stays relative, so that cmake --install --prefix and packages move it.
        string(FIND "${found}/" "${CMAKE_INSTALL_PREFIX}/" at)
        if(at EQUAL 0)
            file(RELATIVE_PATH completions_dir ${CMAKE_INSTALL_PREFIX} ${found})
        else()
            set(completions_dir ${found})
        endif()
    endif()
endif()
set(TINTWERK_BASH_COMPLETION_DIR ${completions_dir} CACHE STRING
    "Where the bash completion of tintwerk-cli is installed (relative to the prefix unless absolute)")

set(TINTWERK_BASH_COMPLETION ${PROJECT_BINARY_DIR}/completion/tintwerk-cli)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/completion)
add_custom_command(OUTPUT ${TINTWERK_BASH_COMPLETION}
    COMMAND ${TINTWERK_READ_HELP} ${PERL_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/FromCliHelp.pl completion $<TARGET_FILE:tintwerk-cli>
            ${PROJECT_SOURCE_DIR}/completion/tintwerk-cli.bash.in ${TINTWERK_BASH_COMPLETION}
    DEPENDS tintwerk-cli ${PROJECT_SOURCE_DIR}/cmake/FromCliHelp.pl ${PROJECT_SOURCE_DIR}/completion/tintwerk-cli.bash.in
    COMMENT "Making the bash completion of tintwerk-cli from its help"
    VERBATIM)
add_custom_target(bash_completion ALL DEPENDS ${TINTWERK_BASH_COMPLETION})
install(FILES ${TINTWERK_BASH_COMPLETION} DESTINATION ${TINTWERK_BASH_COMPLETION_DIR} COMPONENT cli)
