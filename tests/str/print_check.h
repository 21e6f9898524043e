// SPDX-License-Identifier: MIT
// Runs a print into buffers of every size from 0 to past the full text, with
// guard bytes on both sides, and checks each run against the expected text.
#ifndef VESKNS_TESTS_STR_PRINT_CHECK_H
#define VESKNS_TESTS_STR_PRINT_CHECK_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "support/guarded_buffer.h"
#include "support/quote.h"

// A print under test: writes into (buffer, size) and returns its result.
using PrintCall = std::function<int(char *buffer, std::size_t size)>;

// Checks `call` against the complete text `expected` and the result
// `expected_result`, for every size from 0 to strlen + 2: the result never
// changes, exactly the first size - 1 bytes of the text and a NUL are written,
// and no byte outside the buffer moves. Size 0 is also tried with a null
// buffer.
inline void expect_print(const PrintCall &call, const std::string &expected, int expected_result) {
  EXPECT_EQ(call(nullptr, 0), expected_result) << "size 0, null buffer";
  for (std::size_t size = 0; size <= expected.size() + 2; ++size) {
    veskns_test::GuardedBuffer buffer(size);
    EXPECT_EQ(call(buffer.data(), size), expected_result) << "size " << size;
    const std::string kept =
        size == 0 ? std::string() : expected.substr(0, std::min(expected.size(), size - 1)) + '\0';
    EXPECT_TRUE(buffer.holds(kept))
        << "size " << size << ": expected " << veskns_test::quote(kept)
        << " and nothing else written, got " << veskns_test::quote(buffer.data(), size);
  }
}

#endif  // VESKNS_TESTS_STR_PRINT_CHECK_H
