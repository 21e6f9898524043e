# SPDX-License-Identifier: MIT
# CPack, for a build of this project on its own: one run makes
#   humanize_<program version>_<arch>.deb    the program, its man page
#   libveskns-subr-dev_<version>_<arch>.deb  static libraries, headers, the
#                                            single header, CMake package,
#                                            pkg-config file
#   veskns_subr-<version>-Linux.tar.gz       the whole install tree in one folder
#   cmake --workflow --preset package        (into build/package/)
# The Debian packages are native (no Debian revision) and static only: a
# shared build would need a runtime package per soname and ldconfig triggers.
# <version> is the library's (the source package's); the program's package
# carries the program's own version (VesknsCPackOptions.cmake sets it).

set(CPACK_PACKAGE_NAME veskns_subr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR veskns)
set(CPACK_PACKAGE_CONTACT "${VESKNS_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/VesknsCPackOptions.cmake)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

# The archive holds every component under one top-level folder.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# One .deb per component.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL humanize dev)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE veskns-subr)
set(CPACK_VESKNS_HUMANIZE_VERSION ${HUMANIZE_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VESKNS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# A description's first line is the synopsis; the other lines are the
# extended description, which Debian wants in lines of at most 80 columns.
set(CPACK_DEBIAN_HUMANIZE_PACKAGE_NAME humanize)
set(CPACK_DEBIAN_HUMANIZE_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_HUMANIZE_DESCRIPTION
  "print counts as short human-readable texts such as 118M
humanize prints byte counts and other counts, given as arguments or found in
the lines of standard input, as short texts with unit prefixes: rounded as
ls -h and du -h print them, but exactly, or fitted to a width and never
rounded up. It checks its input strictly, converts the listed fields of each
line and keeps every other byte, and streams input of any size.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libveskns-subr-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# veskns/fmt.h needs {fmt} where it is included; nothing else does.
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS libfmt-dev)
set(CPACK_DEBIAN_DEV_DESCRIPTION
  "human-readable counts in a caller's buffer (static library)
veskns_subr renders an unsigned 64-bit count as a short text such as 117 MB
or 118M in a buffer that the caller supplies, and reads such texts back,
never writing past the buffer. It allocates nothing, keeps no state,
uses no floating point and needs nothing from the C library.
.
This package holds the static libraries veskns_subr and veskns_str (the
bounded print and string routines it calls), their C and C++ headers, a
CMake package (find_package(veskns_subr)), a pkg-config file, and the whole
library as one header to compile with a project's own flags.")

include(CPack)
