# SPDX-License-Identifier: MIT
# Read by cpack for each generator. CPackDeb would put the project's summary
# in front of each package's description; every package here brings a
# synopsis of its own as the first line of its description.
if(CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)

  # The program's package carries the program's version, the -dev package the
  # library's. CPackDeb takes one version for every component, so the version
  # is set as cpack names the component it is about to package; the source
  # package's version then goes in parentheses after its name, as Debian
  # writes it when the two differ.
  set(veskns_source_package ${CPACK_DEBIAN_PACKAGE_SOURCE})
  macro(veskns_component_version variable access component)
    if("${component}" STREQUAL "humanize")
      set(CPACK_DEBIAN_PACKAGE_VERSION ${CPACK_VESKNS_HUMANIZE_VERSION})
      set(CPACK_DEBIAN_PACKAGE_SOURCE "${veskns_source_package} (${CPACK_PACKAGE_VERSION})")
    else()
      set(CPACK_DEBIAN_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION})
      set(CPACK_DEBIAN_PACKAGE_SOURCE ${veskns_source_package})
    endif()
  endmacro()
  variable_watch(CPACK_DEB_PACKAGE_COMPONENT veskns_component_version)
endif()
