# SPDX-License-Identifier: MIT
# Read by cpack for each generator. CPackDeb would put the project's summary
# in front of each package's description; every package here brings a
# synopsis of its own as the first line of its description.
if(CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
