# SPDX-License-Identifier: MIT
# Run by cmake --install (VesknsInstall.cmake): writes veskns_subr.pc for the
# prefix being installed to and installs it into <libdir>/pkgconfig.
#   VESKNS_PC_TEMPLATE            the .pc file with @VESKNS_PC_PREFIX@ left open
#   VESKNS_PC_OUTPUT_DIR          where to write it in the build tree, in a
#                                 folder for each destination, so that two
#                                 installs at once do not share the file
#   VESKNS_PC_DIR                 the pkgconfig folder, relative to the prefix
#                                 (or absolute)
#   VESKNS_PC_PREFIX_FROM_PC_DIR  the way up from that folder to the prefix,
#                                 empty if the folder is absolute

string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "/usr" OR VESKNS_PC_PREFIX_FROM_PC_DIR STREQUAL "")
  set(VESKNS_PC_PREFIX "${prefix}")
else()
  set(VESKNS_PC_PREFIX "\${pcfiledir}/${VESKNS_PC_PREFIX_FROM_PC_DIR}")
endif()
string(MD5 destination_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(output "${VESKNS_PC_OUTPUT_DIR}/${destination_key}/veskns_subr.pc")
configure_file("${VESKNS_PC_TEMPLATE}" "${output}" @ONLY)

if(IS_ABSOLUTE "${VESKNS_PC_DIR}")
  set(destination "${VESKNS_PC_DIR}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${VESKNS_PC_DIR}")
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${output}")
