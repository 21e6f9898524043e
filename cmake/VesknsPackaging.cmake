# CPack for the humanize program: a .deb and a .tar.gz that hold the program
# and its man page (the install component "humanize"); the libraries, headers
# and CMake package stay out, since the program links them statically.
#   cmake --build build/release && cd build/release && cpack -G "DEB;TGZ"

set(CPACK_PACKAGE_NAME veskns-humanize)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR veskns)
set(CPACK_PACKAGE_CONTACT "veskns developers <dev@veskns.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Render counts as short human-readable texts such as 117 MB")
set(CPACK_PACKAGE_DESCRIPTION
  "humanize prints byte counts and other counts from arguments or from the lines of standard input as short texts with unit prefixes, truncating rather than rounding. It checks its input strictly, can convert one field of each line, and streams input of any size.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_COMPONENTS_ALL humanize)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
