// SPDX-License-Identifier: MIT
// The test suites of tests/cxx are built into several programs (C++17 and
// C++20, with and without exceptions); each names its suites with the name of
// its program in front, Cxx17FormatBytes, so that CTest holds one test of
// each name.
#ifndef VESKNS_TESTS_CXX_VARIANT_H
#define VESKNS_TESTS_CXX_VARIANT_H

#define VESKNS_CXX_PASTE(variant, name) variant##name
#define VESKNS_CXX_EXPAND(variant, name) VESKNS_CXX_PASTE(variant, name)
#define VESKNS_CXX_SUITE(name) VESKNS_CXX_EXPAND(VESKNS_CXX_VARIANT, name)

#endif  // VESKNS_TESTS_CXX_VARIANT_H
