# SPDX-License-Identifier: MIT
# cmake -DCOMPILER=... -DFLAGS=... -DOLD=... -DNEW=... -DHEADER=...
#       -DMESSAGE=... -P compile_refusal.cmake
#
# Compiles a file that includes HEADER, first with the standard option NEW
# (where it must compile), then with OLD (where it must fail, with MESSAGE
# and no other error: the header stops at its check rather than failing
# further in).
cmake_minimum_required(VERSION 3.25)
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
foreach(standard NEW OLD)
  execute_process(
    COMMAND ${COMPILER} ${flags} ${${standard}} -fsyntax-only -include ${HEADER} -x c++ /dev/null
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(standard STREQUAL "NEW" AND NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} does not compile with ${${standard}}:\n${output}")
  endif()
endforeach()
if(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} compiles with ${OLD}")
endif()
string(FIND "${output}" "${MESSAGE}" at)
string(REGEX MATCHALL "error:" errors "${output}")
list(LENGTH errors error_count)
if(at EQUAL -1 OR NOT error_count EQUAL 1)
  message(FATAL_ERROR "${HEADER} with ${OLD} fails otherwise than with \"${MESSAGE}\" alone:\n"
                      "${output}")
endif()
