# SPDX-License-Identifier: MIT
# What the tests need from the machine, and what happens when it is missing.
#
# With VESKNS_REQUIRE_TEST_DEPENDENCIES on (the test presets turn it on), a
# missing dependency stops the configuration with a message that names the
# Debian package to install, so that "all tests" is never quietly fewer
# tests. Off (a plain configure), the tests that need it are left out and the
# configuration says which. VESKNS_OPTIONAL_TEST_DEPENDENCIES names packages
# that a build may lack even with the option on: the 32-bit and cross builds
# find no {fmt} of their own.
#
#   veskns_require_test_dependency(
#     {FOUND <variable> | PROGRAM <name> | FILE <path>}
#     PACKAGE <Debian package> FOR <the tests that need it>
#     [RESULT <variable>])
#
# FOUND takes the result of a find_package (or any variable that is true when
# the dependency is there); PROGRAM looks the program up with find_program
# (in the cache as VESKNS_PROGRAM_<name>); FILE checks that a path exists.
# RESULT, for PROGRAM and FILE, is set to the program's path or the file's,
# or to a false value when it is missing. For example:
#
#   find_package(Python3 COMPONENTS Interpreter QUIET)
#   veskns_require_test_dependency(FOUND Python3_Interpreter_FOUND
#     PACKAGE python3 FOR "the tests that compare with numfmt")
#   # With the option on: "The tests that compare with numfmt need the Debian package
#   # python3, which is missing: apt-get install python3, or configure with
#   # -DVESKNS_REQUIRE_TEST_DEPENDENCIES=OFF to leave those tests out."
#   veskns_require_test_dependency(PROGRAM localedef PACKAGE locales
#     FOR "the locale tests" RESULT localedef)
#   if(localedef)
#     ...
#   endif()

option(VESKNS_REQUIRE_TEST_DEPENDENCIES
  "Stop the configuration when a test's dependency is missing, rather than leave the test out" OFF)
set(VESKNS_OPTIONAL_TEST_DEPENDENCIES "" CACHE STRING
  "Debian packages whose tests may be left out even when VESKNS_REQUIRE_TEST_DEPENDENCIES is on")

function(veskns_require_test_dependency)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "FOUND;PROGRAM;FILE;PACKAGE;FOR;RESULT" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_PACKAGE OR NOT arg_FOR)
    message(FATAL_ERROR "veskns_require_test_dependency: give one of FOUND, PROGRAM or FILE, "
      "then PACKAGE and FOR")
  endif()
  if(DEFINED arg_FOUND)
    set(what "the Debian package ${arg_PACKAGE}")
    set(found ${${arg_FOUND}})
  elseif(DEFINED arg_PROGRAM)
    set(what "the program ${arg_PROGRAM} (Debian package ${arg_PACKAGE})")
    find_program(VESKNS_PROGRAM_${arg_PROGRAM} NAMES ${arg_PROGRAM})
    set(found ${VESKNS_PROGRAM_${arg_PROGRAM}})
  elseif(DEFINED arg_FILE)
    set(what "${arg_FILE} (Debian package ${arg_PACKAGE})")
    if(EXISTS "${arg_FILE}")
      set(found "${arg_FILE}")
    else()
      set(found FALSE)
    endif()
  else()
    message(FATAL_ERROR "veskns_require_test_dependency: give one of FOUND, PROGRAM or FILE")
  endif()
  if(DEFINED arg_RESULT)
    set(${arg_RESULT} "${found}" PARENT_SCOPE)
  endif()
  if(found)
    return()
  endif()
  if(VESKNS_REQUIRE_TEST_DEPENDENCIES AND NOT arg_PACKAGE IN_LIST VESKNS_OPTIONAL_TEST_DEPENDENCIES)
    string(SUBSTRING "${arg_FOR}" 0 1 first)
    string(SUBSTRING "${arg_FOR}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    message(FATAL_ERROR "${first}${rest} need ${what}, which is missing: "
      "apt-get install ${arg_PACKAGE}, or configure with "
      "-DVESKNS_REQUIRE_TEST_DEPENDENCIES=OFF to leave those tests out.")
  endif()
  message(STATUS "Leaving out ${arg_FOR}: ${what} is missing")
endfunction()
