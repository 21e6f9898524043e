# SPDX-License-Identifier: MIT
# Installs the libraries and headers with a CMake package and a pkg-config file:
#   find_package(veskns_subr CONFIG)  ->  veskns::subr, veskns::str
#   pkg-config --cflags --libs veskns_subr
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

# The .pc file names the prefix as configured: installed to /usr it says
# -I/usr/include, which pkg-config recognises as a system path and leaves
# out. A tree installed elsewhere or unpacked into a scratch root is used
# through PKG_CONFIG_SYSROOT_DIR.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(VESKNS_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  set(VESKNS_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(VESKNS_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(VESKNS_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/veskns_subr.pc.in
  ${PROJECT_BINARY_DIR}/veskns_subr.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/veskns_subr.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT dev)

include(VesknsDebianDocs)
veskns_install_debian_docs(libveskns-subr-dev dev)
