# SPDX-License-Identifier: MIT
# The whole library as one header, single_include/veskns_humanize_single.h,
# generated from the sources that the build compiles into veskns_str and
# veskns_subr and committed, so that a project without this build can take
# one file. The target single_header regenerates the committed copy:
#   cmake --build <build dir> --target single_header
# and the test single_header.current (tests/package) fails when the copy
# differs from what the sources give.

set(VESKNS_SINGLE_HEADER ${PROJECT_SOURCE_DIR}/single_include/veskns_humanize_single.h)

# veskns_cxx_sources(<out> <target>): the target's C++ sources, relative to
# the project's source folder. Any other source would be left out of the
# single header, so it stops the configuration instead.
function(veskns_cxx_sources out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(directory ${target} SOURCE_DIR)
  set(result "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory} NORMALIZE)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(source MATCHES "\\.cpp$")
      list(APPEND result ${source})
    elseif(NOT source MATCHES "\\.h$")
      message(FATAL_ERROR "${target}: the single header takes C++ sources and headers, not ${source}")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  veskns_cxx_sources(string_layer veskns_str)
  veskns_cxx_sources(library veskns_subr)
  # The command, less the file to write.
  set(VESKNS_SINGLE_HEADER_COMMAND
    ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/single_header/generate.py
    --root ${PROJECT_SOURCE_DIR} --version ${PROJECT_VERSION}
    --string-layer ${string_layer} --library ${library} --output)
  add_custom_target(single_header
    COMMAND ${VESKNS_SINGLE_HEADER_COMMAND} ${VESKNS_SINGLE_HEADER}
    COMMENT "Regenerating single_include/veskns_humanize_single.h"
    VERBATIM)
endif()
