# Makes the Debian package from this build as a user's `cpack -G DEB` would, has lintian check it,
# and runs both programs from the unpacked package: what a user gets from
# `apt install ./tintwerk_<version>_<arch>.deb`, short of installing it into the system.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCPACK=... -DVERSION=... -P DebianPackageTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../common/RunOrFail.cmake)

# cpack needs dpkg-shlibdeps and file for the dependencies, the checks dpkg-deb and lintian.
set(missing "")
foreach(tool dpkg dpkg-deb dpkg-shlibdeps file lintian)
    find_program(tool_${tool} ${tool})
    if(NOT tool_${tool})
        list(APPEND missing ${tool})
    endif()
endforeach()
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "missing ${missing}: install dpkg-dev, file and lintian (scripts/deps.sh test)")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# The package and CPack's staging go to the scratch folder, never into the build folder's top.
run("${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")

run("${tool_dpkg}" --print-architecture)
string(STRIP "${output}" arch)
set(deb "${WORK_DIR}/tintwerk_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
    file(GLOB made "${WORK_DIR}/*.deb")
    message(FATAL_ERROR "cpack made no ${deb}; it made: ${made}")
endif()

# The control file: its fields, and dependencies that dpkg-shlibdeps read from the programs
# (a hand-written list would name packages without the versions the build linked against).
function(expect_field field pattern)
    run("${tool_dpkg-deb}" --field "${deb}" ${field})
    string(STRIP "${output}" value)
    if(NOT value MATCHES "${pattern}")
        message(FATAL_ERROR "the package's ${field} is \"${value}\", expected to match \"${pattern}\"")
    endif()
endfunction()
expect_field(Package "^tintwerk$")
expect_field(Version "^${VERSION}$")
expect_field(Architecture "^${arch}$")
expect_field(Section "^graphics$")
expect_field(Priority "^optional$")
expect_field(Maintainer "^[^<>]+ <[^<>@]+@[^<>@]+>$")
expect_field(Depends "libqt5widgets5 \\(>= [0-9]")
expect_field(Depends "libqt5gui5 \\(>= [0-9]")
expect_field(Depends "libc6 \\(>= [0-9]")
expect_field(Depends "libpng16-16 \\(>= [0-9]")
expect_field(Description "^[a-z].*\n .+")

# Every error fails; warnings and notes are printed for the log.
execute_process(COMMAND "${tool_lintian}" --no-tag-display-limit --info "${deb}"
    RESULT_VARIABLE lintian_status OUTPUT_VARIABLE lintian_out ERROR_VARIABLE lintian_err)
message(STATUS "lintian (${lintian_status}):\n${lintian_out}${lintian_err}")
if(lintian_out MATCHES "(^|\n)E: " OR NOT lintian_status MATCHES "^[01]$")
    message(FATAL_ERROR "lintian found errors in ${deb}")
endif()

set(root "${WORK_DIR}/root")
run("${tool_dpkg-deb}" -x "${deb}" "${root}")
foreach(file
        usr/bin/tintwerk
        usr/bin/tintwerk-cli
        usr/share/applications/tintwerk.desktop
        usr/share/metainfo/org.marrowfen.Tintwerk.metainfo.xml
        usr/share/icons/hicolor/256x256/apps/tintwerk.png
        usr/share/doc/tintwerk/copyright
        usr/share/doc/tintwerk/changelog.Debian.gz
        usr/share/man/man1/tintwerk.1.gz
        usr/share/man/man1/tintwerk-cli.1.gz
        usr/share/bash-completion/completions/tintwerk-cli)
    if(NOT EXISTS "${root}/${file}")
        message(FATAL_ERROR "the package has no /${file}")
    endif()
endforeach()
file(GLOB_RECURSE cmake_package RELATIVE "${root}" "${root}/usr/lib*/cmake/Tintwerk/TintwerkConfig.cmake")
if(NOT cmake_package)
    message(FATAL_ERROR "the package has no CMake package (TintwerkConfig.cmake)")
endif()

# Owned by root, files 0644 or 0755 for programs, folders 0755: a umask or a build folder's
# modes must not reach the installed system.
run("${tool_dpkg-deb}" --contents "${deb}")
string(REPLACE "\n" ";" entries "${output}")
foreach(entry IN LISTS entries)
    if(entry STREQUAL "")
        continue()
    endif()
    if(NOT entry MATCHES "^([-dl][rwxs-]+) root/root ")
        message(FATAL_ERROR "not owned by root/root: ${entry}")
    endif()
    set(mode "${CMAKE_MATCH_1}")
    if(entry MATCHES " \\./usr/bin/[^/]+$")
        set(expected "-rwxr-xr-x")
    elseif(mode MATCHES "^d")
        set(expected "drwxr-xr-x")
    else()
        set(expected "-rw-r--r--")
    endif()
    if(NOT mode STREQUAL expected)
        message(FATAL_ERROR "mode ${mode}, expected ${expected}: ${entry}")
    endif()
endforeach()

foreach(program tintwerk tintwerk-cli)
    run("${tool_file}" -b "${root}/usr/bin/${program}")
    if(NOT output MATCHES ", stripped")
        message(FATAL_ERROR "/usr/bin/${program} is not stripped: ${output}")
    endif()
endforeach()

# The programs as packaged: their libraries found the way they will be once installed, a
# private home so that nothing reads or writes the user's settings.
set(ENV{HOME} "${WORK_DIR}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK_DIR}/home/.config")
set(ENV{XDG_DATA_HOME} "${WORK_DIR}/home/.local/share")
set(ENV{XDG_CACHE_HOME} "${WORK_DIR}/home/.cache")
set(ENV{XDG_RUNTIME_DIR} "${WORK_DIR}/home/runtime")
set(ENV{QT_QPA_PLATFORM} offscreen)
unset(ENV{LD_LIBRARY_PATH})
file(MAKE_DIRECTORY "${WORK_DIR}/home/runtime")
file(CHMOD "${WORK_DIR}/home/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

run("${root}/usr/bin/tintwerk-cli" --version)
string(REPLACE "-" ";" upstream_version "${VERSION}")
list(GET upstream_version 0 upstream_version)
if(NOT output MATCHES "${upstream_version}")
    message(FATAL_ERROR "tintwerk-cli --version does not name version ${upstream_version}: ${output}")
endif()

# The translations travel inside the programs: a German user is answered in German.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANGUAGE
        LANG=de_DE.UTF-8 "${root}/usr/bin/tintwerk-cli"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT err MATCHES "kein Befehl angegeben")
    message(FATAL_ERROR "the packaged tintwerk-cli does not answer in German under LANG=de_DE.UTF-8 (${status}):\n${err}")
endif()

# The window program must come up and keep running; it is stopped after a few seconds.
execute_process(COMMAND "${root}/usr/bin/tintwerk" TIMEOUT 3
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status MATCHES "timeout")
    message(FATAL_ERROR "the packaged tintwerk ended within 3 s instead of running (${status}):\n${out}\n${err}")
endif()
message(STATUS "${deb}: lintian has no errors, tintwerk-cli ${upstream_version} and tintwerk run from the package")
