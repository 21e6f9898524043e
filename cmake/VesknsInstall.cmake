# SPDX-License-Identifier: MIT
# Installs the libraries and headers with a CMake package and a pkg-config file:
#   find_package(veskns_subr CONFIG)  ->  veskns::subr, veskns::str
#   pkg-config --cflags --libs veskns_subr
#   #include <veskns_humanize_single.h>  (the whole library in one file)
# Everything here is the install component "dev" (the libveskns-subr-dev
# package); tools/humanize installs the component "humanize".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VESKNS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/veskns_subr)

install(TARGETS veskns_subr veskns_str
  EXPORT veskns_subrTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

install(EXPORT veskns_subrTargets
  NAMESPACE veskns::
  DESTINATION ${VESKNS_CMAKE_DIR}
  COMPONENT dev)

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/veskns_subrConfig.cmake.in
  ${PROJECT_BINARY_DIR}/veskns_subrConfig.cmake
  INSTALL_DESTINATION ${VESKNS_CMAKE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/veskns_subrConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/veskns_subrConfig.cmake
  ${PROJECT_BINARY_DIR}/veskns_subrConfigVersion.cmake
  DESTINATION ${VESKNS_CMAKE_DIR}
  COMPONENT dev)

# The .pc file is written as it is installed, for the prefix it is installed
# to (cmake --install --prefix, CPack, or the configured one): a tree under
# /usr names /usr, so that pkg-config recognises -I/usr/include as a system
# path and leaves it out; any other tree names its prefix relative to
# ${pcfiledir}, so that a DESTDIR install, an unpacked archive or a copied
# tree serves from wherever it lies.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(VESKNS_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(VESKNS_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(VESKNS_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${VESKNS_PC_DIR}")
  set(VESKNS_PC_PREFIX_FROM_PC_DIR "")
else()
  file(RELATIVE_PATH VESKNS_PC_PREFIX_FROM_PC_DIR "/prefix/${VESKNS_PC_DIR}" "/prefix")
  string(REGEX REPLACE "/$" "" VESKNS_PC_PREFIX_FROM_PC_DIR "${VESKNS_PC_PREFIX_FROM_PC_DIR}")
endif()
# The prefix is filled in at install time.
set(VESKNS_PC_PREFIX "@VESKNS_PC_PREFIX@")
configure_file(${PROJECT_SOURCE_DIR}/cmake/veskns_subr.pc.in
  ${PROJECT_BINARY_DIR}/veskns_subr.pc.in @ONLY)
install(CODE "
  set(VESKNS_PC_TEMPLATE \"${PROJECT_BINARY_DIR}/veskns_subr.pc.in\")
  set(VESKNS_PC_OUTPUT_DIR \"${PROJECT_BINARY_DIR}/pkgconfig\")
  set(VESKNS_PC_DIR \"${VESKNS_PC_DIR}\")
  set(VESKNS_PC_PREFIX_FROM_PC_DIR \"${VESKNS_PC_PREFIX_FROM_PC_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/VesknsInstallPc.cmake\")"
  COMPONENT dev)

# The whole library as one header, generated from the sources and committed
# (tools/single_header/generate.py), for a project that takes one file.
install(FILES ${PROJECT_SOURCE_DIR}/single_include/veskns_humanize_single.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT dev)

include(VesknsDebianDocs)
veskns_install_debian_docs(libveskns-subr-dev dev)
