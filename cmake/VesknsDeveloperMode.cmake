# SPDX-License-Identifier: MIT
# The parts only the project's own developers build, included when the
# project is built on its own: the tests (BUILD_TESTING, from CTest), the fuzz
# targets with their corpus replayed by CTest, and the benchmarks.

option(VESKNS_BUILD_BENCHMARKS "Build the benchmarks" OFF)
option(VESKNS_BUILD_FUZZERS "Build the fuzz targets with a replay main that CTest runs over their corpus" OFF)
option(VESKNS_LIBFUZZER "Also link the fuzz targets with libFuzzer (clang only)" OFF)
set(VESKNS_GTEST_SOURCE_DIR "" CACHE PATH
  "Build GoogleTest from this source tree (e.g. /usr/src/googletest) instead of finding it")

if(BUILD_TESTING)
  # What the test folders need; each folder finds it again where it uses it.
  # A new dependency goes here, or beside its tests, through
  # veskns_require_test_dependency (VesknsTestDependencies.cmake).
  include(VesknsTestDependencies)
  if(NOT VESKNS_GTEST_SOURCE_DIR)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      message(FATAL_ERROR "The tests need GoogleTest: install the Debian package libgtest-dev, "
        "or configure with -DBUILD_TESTING=OFF.")
    endif()
  endif()
  find_package(Python3 COMPONENTS Interpreter QUIET)
  veskns_require_test_dependency(FOUND Python3_Interpreter_FOUND PACKAGE python3
    FOR "the tests that compare with numfmt and regenerate the single header")
  find_package(fmt QUIET)
  veskns_require_test_dependency(FOUND fmt_FOUND PACKAGE libfmt-dev
    FOR "the tests of veskns/fmt.h")
  if(NOT CMAKE_CROSSCOMPILING)
    veskns_require_test_dependency(PROGRAM pkg-config PACKAGE pkg-config
      FOR "the tests of the installed tree")
  endif()
  add_subdirectory(tests)
endif()

if(VESKNS_BUILD_BENCHMARKS)
  add_subdirectory(bench)
endif()

if(VESKNS_BUILD_FUZZERS)
  add_subdirectory(fuzz)
endif()
