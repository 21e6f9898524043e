# SPDX-License-Identifier: MIT
# Checks that the string layer and the humanize unit stay small: builds the
# library's objects afresh as a release build makes them and adds up the
# text column of `size` (code and read-only data). The parse routine and the
# short form are left out of that sum by name; the short form's object has a
# budget of its own. The budgets hold for x86-64 and g++; elsewhere the check
# is skipped.
#
#   cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<scratch> -DCXX=<compiler>
#         -DCXX_ID=<id> -DPROCESSOR=<cpu> -DPOINTER_SIZE=<bytes> -DSIZE=<size>
#         -DBUDGET=<bytes> -DSHORT_BUDGET=<bytes> -P check_size.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT CXX_ID STREQUAL "GNU" OR NOT PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"
   OR NOT POINTER_SIZE EQUAL 8)
  message(STATUS "SKIPPED: the code size budget is set for x86-64 with g++; "
                 "this build uses ${CXX_ID} for ${PROCESSOR} with ${POINTER_SIZE}-byte pointers")
  return()
endif()
if(NOT SIZE)
  message(STATUS "SKIPPED: no `size` program found")
  return()
endif()

file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -DCMAKE_BUILD_TYPE=Release
          -DCMAKE_CXX_COMPILER=${CXX} -DBUILD_TESTING=OFF -DVESKNS_BUILD_TOOLS=OFF
          -DVESKNS_BUILD_BENCHMARKS=OFF -DVESKNS_BUILD_FUZZERS=OFF -DBUILD_SHARED_LIBS=OFF
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the release build failed:\n${log}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target veskns_str veskns_subr
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the release objects failed:\n${log}")
endif()

file(GLOB_RECURSE objects "${BINARY_DIR}/str/*.o" "${BINARY_DIR}/subr/*.o")
list(FILTER objects EXCLUDE REGEX "parse_count")
set(short_objects ${objects})
list(FILTER short_objects INCLUDE REGEX "humanize_short")
list(FILTER objects EXCLUDE REGEX "humanize_short")
if(NOT objects OR NOT short_objects)
  message(FATAL_ERROR "no library objects found in ${BINARY_DIR}")
endif()

# text_of(<out> <object>): the text column of `size` for one object.
function(text_of out object)
  execute_process(COMMAND ${SIZE} ${object} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SIZE} failed on ${object}")
  endif()
  # "   text    data     bss     dec     hex filename" and one line of figures.
  string(REGEX MATCH "\n *([0-9]+)" figures "${listing}")
  get_filename_component(name ${object} NAME)
  message(STATUS "${name}: ${CMAKE_MATCH_1} bytes")
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

set(total 0)
foreach(object IN LISTS objects)
  text_of(text ${object})
  math(EXPR total "${total} + ${text}")
endforeach()
text_of(short_total ${short_objects})

set(failed FALSE)
message(STATUS "string layer and humanize unit: ${total} bytes of text, budget ${BUDGET}")
if(total GREATER BUDGET)
  message(SEND_ERROR "the library's code is ${total} bytes, over its budget of ${BUDGET}")
  set(failed TRUE)
endif()
message(STATUS "short form: ${short_total} bytes of text, budget ${SHORT_BUDGET}")
if(short_total GREATER SHORT_BUDGET)
  message(SEND_ERROR "the short form is ${short_total} bytes, over its budget of ${SHORT_BUDGET}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "over a code size budget")
endif()
