# SPDX-License-Identifier: MIT
# Regenerates the single header into a scratch file and fails if the
# committed copy differs from it.
#   cmake "-DCOMMAND=<generator command, less the output file>" -DCOMMITTED=<file>
#         -DSCRATCH=<file> -DBINARY_DIR=<build dir> -P check_single_header.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${COMMAND} ${SCRATCH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the single header's generator failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${SCRATCH} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} is not what the sources give; regenerate it with\n"
    "  cmake --build ${BINARY_DIR} --target single_header\n"
    "and commit it (diff -u ${COMMITTED} ${SCRATCH} shows the difference).")
endif()
message(STATUS "the single header is what the sources give")
