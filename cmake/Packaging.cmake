# The Debian package: `cpack -G DEB` in the build folder makes tintwerk_<version>_<arch>.deb from
# the install rules, so whatever the project installs is packaged without being listed twice.

set(TINTWERK_HOMEPAGE "https://marrowfen.org/tintwerk/")
set(TINTWERK_MAINTAINER "Marrowfen <tintwerk@marrowfen.org>")
# Bumped when the package changes but the program does not.
set(TINTWERK_DEBIAN_REVISION 1)
set(TINTWERK_DEBIAN_VERSION "${PROJECT_VERSION}-${TINTWERK_DEBIAN_REVISION}")

# Debian wants the documentation under the package's name, not CMAKE_INSTALL_DOCDIR's project name.
set(TINTWERK_DEBIAN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tintwerk)

# The changelog is kept by hand, one entry per release; a package whose version the changelog
# does not name would be refused by lintian long after the mistake, so it is caught here.
set(debian_changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${debian_changelog} ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${debian_changelog} changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tintwerk \\(${TINTWERK_DEBIAN_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with \"${changelog_top}\", but the package is version "
        "${TINTWERK_DEBIAN_VERSION}: add an entry for it at the top")
endif()
find_program(GZIP_EXECUTABLE gzip REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
# -n leaves out the name and time, so that the same changelog always packs to the same bytes.
execute_process(COMMAND ${GZIP_EXECUTABLE} -9n -c ${debian_changelog}
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${debian_changelog}: ${gzip_status}")
endif()

# The copyright file in Debian's machine-readable format, made from LICENSE so that the two never
# disagree: its "Copyright (c)" line gives the holder, the lines after it the license text.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE is no longer the MIT License with one \"Copyright (c)\" line: "
        "update cmake/Packaging.cmake, which turns it into the Debian copyright file")
endif()
set(license_holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_body)
string(REPLACE ";" "\\;" license_body "${license_body}")
string(REPLACE "\n" ";" license_lines "${license_body}")
set(license_paragraph "")
foreach(line IN LISTS license_lines)
    # A blank line inside a field is written as a lone dot.
    if(line STREQUAL "")
        set(line ".")
    endif()
    string(APPEND license_paragraph " ${line}\n")
endforeach()
# Debian calls this text "Expat": "MIT" names several licenses.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Tintwerk\n"
    "Upstream-Contact: ${TINTWERK_MAINTAINER}\n"
    "Source: ${TINTWERK_HOMEPAGE}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${license_holder}\n"
    "License: Expat\n"
    "${license_paragraph}")

install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
    DESTINATION ${TINTWERK_DEBIAN_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tintwerk)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintwerk)
set(CPACK_PACKAGE_VENDOR Marrowfen)
set(CPACK_PACKAGE_CONTACT "${TINTWERK_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TINTWERK_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprite palette editor for palette-swap recolors")
# Broken by hand: CPack keeps the lines as given, and the control file wants at most 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tintwerk gathers the colors of a set of PNG sprites into one palette, sorts\n"
    "them into groups by hand or by clustering, and recolors each group live by\n"
    "hue, saturation and value. It writes index images and palette images for\n"
    "palette-swap shaders in games, recolored sprites and recolor palettes, from\n"
    "the window or from the command line (tintwerk-cli).")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TINTWERK_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The architecture is left to CPack, which asks dpkg; the dependencies are read from the programs
# by dpkg-shlibdeps, so they name the very libraries (and versions) the build linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Directories CPack makes itself would otherwise follow the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
