// Runs a print into buffers of every size from 0 to past the full text, with
// guard bytes on both sides, and checks each run against the expected text.
#ifndef VESKNS_TESTS_STR_PRINT_CHECK_H
#define VESKNS_TESTS_STR_PRINT_CHECK_H

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A print under test: writes into (buffer, size) and returns its result.
using PrintCall = std::function<int(char *buffer, std::size_t size)>;

constexpr char kGuardFill = '\x5a';
constexpr std::size_t kGuardBytes = 16;

// Checks `call` against the complete text `expected` and the result
// `expected_result`, for every size from 0 to strlen + 2: the result never
// changes, exactly the first size - 1 bytes of the text and a NUL are written,
// and no byte outside the buffer moves. Size 0 is also tried with a null
// buffer.
inline void expect_print(const PrintCall &call, const std::string &expected, int expected_result) {
  EXPECT_EQ(call(nullptr, 0), expected_result) << "size 0, null buffer";
  for (std::size_t size = 0; size <= expected.size() + 2; ++size) {
    std::vector<char> bytes(size + 2 * kGuardBytes, kGuardFill);
    char *buffer = bytes.data() + kGuardBytes;
    const int result = call(buffer, size);
    EXPECT_EQ(result, expected_result) << "size " << size;
    bool guards_intact = true;
    for (std::size_t i = 0; i < kGuardBytes; ++i) {
      guards_intact =
          guards_intact && bytes[i] == kGuardFill && bytes[kGuardBytes + size + i] == kGuardFill;
    }
    EXPECT_TRUE(guards_intact) << "size " << size << ": a byte outside the buffer was written";
    if (size == 0) {
      continue;
    }
    const std::size_t kept = expected.size() < size - 1 ? expected.size() : size - 1;
    EXPECT_EQ(std::string(buffer, kept), expected.substr(0, kept)) << "size " << size;
    EXPECT_EQ(buffer[kept], '\0') << "size " << size << ": no NUL after the text";
  }
}

#endif  // VESKNS_TESTS_STR_PRINT_CHECK_H
