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
  add_subdirectory(tests)
endif()

if(VESKNS_BUILD_BENCHMARKS)
  add_subdirectory(bench)
endif()

if(VESKNS_BUILD_FUZZERS)
  add_subdirectory(fuzz)
endif()
