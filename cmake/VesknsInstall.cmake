# Installs the libraries and headers with a CMake package and a pkg-config file:
#   find_package(veskns_subr CONFIG)  ->  veskns::subr, veskns::str
#   pkg-config --cflags --libs veskns_subr
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VESKNS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/veskns_subr)

install(TARGETS veskns_subr veskns_str
  EXPORT veskns_subrTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT veskns_subrTargets
  NAMESPACE veskns::
  DESTINATION ${VESKNS_CMAKE_DIR})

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
  DESTINATION ${VESKNS_CMAKE_DIR})

# The .pc file finds its prefix from its own place, so the tree can move.
string(REGEX REPLACE "[^/]+" ".." VESKNS_PC_UP "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
configure_file(${PROJECT_SOURCE_DIR}/cmake/veskns_subr.pc.in
  ${PROJECT_BINARY_DIR}/veskns_subr.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/veskns_subr.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
