// SPDX-License-Identifier: MIT
// Sizes near SIZE_MAX. Only the text and its NUL are ever written, so a small
// block stands for a buffer that large; the bytes after them must not move.
// Where size_t has 32 bits these sizes are only a few billion, and any count
// kept in a narrower or signed type, or any loop bounded by the room instead
// of by the digits, shows here.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/guarded_buffer.h"
#include "veskns/humanize.h"
#include "veskns/str.h"

namespace {

using veskns_test::GuardedBuffer;

constexpr std::size_t kBlock = 64;

constexpr std::size_t kHuge[] = {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX / 2 + 1, SIZE_MAX / 2,
                                 static_cast<std::size_t>(INT_MAX) + 1};

// The block's bytes up to the first NUL, and whether everything after that
// NUL (the guards included) is still the fill.
struct Written {
  std::string text;
  bool rest_untouched;
};

Written inspect(const GuardedBuffer &block) {
  const std::string text = block.text();
  return {text, text.size() < block.size() && block.holds(text + '\0')};
}

TEST(HugeSizes, HumanizeShowsTheWholeCountAndNeverScales) {
  struct Case {
    std::uint64_t value;
    const char *suffix;
    std::int32_t divisor;
    const char *text;
  };
  // Every budget here is far above twenty digits, so no step falls due,
  // not even with a divisor that could not take one.
  const Case cases[] = {
      {0, "B", 1024, "0 B"},
      {UINT64_MAX, "B", 1000, "18446744073709551615 B"},
      {10000000000000000000u, "", 1000, "10000000000000000000 "},
      {9999999999999999999u, "B/s", 1024, "9999999999999999999 B/s"},
      {UINT64_MAX, "", 1, "18446744073709551615 "},
      {12345, "B", 0, "12345 B"},
  };
  for (const std::size_t size : kHuge) {
    for (const Case &c : cases) {
      SCOPED_TRACE("size " + std::to_string(size) + ", value " + std::to_string(c.value));
      GuardedBuffer block(kBlock);
      const int result = veskns_humanize_number(block.data(), size, c.value, c.suffix, c.divisor);
      const Written written = inspect(block);
      EXPECT_EQ(written.text, c.text);
      EXPECT_EQ(result, static_cast<int>(std::strlen(c.text)));
      EXPECT_TRUE(written.rest_untouched);
    }
  }
}

TEST(HugeSizes, FormatBytesDropsTheUnitOfAWholeCount) {
  for (const std::size_t size : kHuge) {
    SCOPED_TRACE("size " + std::to_string(size));
    GuardedBuffer block(kBlock);
    EXPECT_EQ(veskns_format_bytes(block.data(), size, UINT64_MAX), 22);
    EXPECT_STREQ(block.data(), "18446744073709551615");
    EXPECT_EQ(std::string(block.data() + 20, 3), std::string("\0B\0", 3));
    EXPECT_TRUE(block.holds(std::string("18446744073709551615\0B\0", 23)));
  }
}

// The room check and the budget subtract the suffix from the size; near the
// top of the range that must neither wrap nor refuse.
TEST(HugeSizes, LongSuffixStillLeavesRoom) {
  const std::string suffix(40, 'x');
  GuardedBuffer block(kBlock);
  EXPECT_EQ(veskns_humanize_number(block.data(), SIZE_MAX, 7, suffix.c_str(), 1000), 42);
  EXPECT_EQ(inspect(block).text, "7 " + suffix);
}

// %qu is the print's own 64-bit conversion, and the widths below overflow an
// int on purpose; the compiler's format check rejects both.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wformat-pedantic"
#endif

TEST(HugeSizes, PrintWritesOnlyTheText) {
  for (const std::size_t size : kHuge) {
    SCOPED_TRACE("size " + std::to_string(size));
    GuardedBuffer block(kBlock);
    EXPECT_EQ(veskns_snprintf(block.data(), size, "%s|%5d|%qu", "abc", -42, UINT64_MAX), 30);
    const Written written = inspect(block);
    EXPECT_EQ(written.text, "abc|  -42|18446744073709551615");
    EXPECT_TRUE(written.rest_untouched);
  }
}

// Three widths of INT_MAX add up to more than 2^32: a length counted in a
// 32-bit size_t without care would wrap to a small, plausible result.
TEST(HugeSizes, PrintLengthBeyondIntMaxIsMinusOneEvenWhereItWrapsSizeT) {
  char buffer[8];
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "%*d%*d%*d", INT_MAX, 1, INT_MAX, 2, INT_MAX, 3),
            -1);
  EXPECT_EQ(std::strlen(buffer), sizeof buffer - 1);
  // 2 * INT_MAX + 2 is exactly 2^32.
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "%*d%*d%c%c", INT_MAX, 1, INT_MAX, 2, 'a', 'b'),
            -1);
  EXPECT_EQ(veskns_snprintf(nullptr, 0, "%*s%*s%*s", INT_MAX, "", INT_MAX, "", INT_MAX, ""), -1);
  EXPECT_EQ(veskns_snprintf(nullptr, 0, "%.*d%.*d%.*d", INT_MAX, 1, INT_MAX, 2, INT_MAX, 3), -1);
}

#pragma GCC diagnostic pop

// The types whose width follows size_t and the pointer width, at their limits,
// against the host's print.
TEST(HugeSizes, SizeAndPointerWidthTypesPrintLikeTheHost) {
  char ours[64];
  char host[64];
  auto expect_like_host = [&](const char *format, auto value) {
    SCOPED_TRACE(format);
    const int expected = std::snprintf(host, sizeof host, format, value);
    EXPECT_EQ(veskns_snprintf(ours, sizeof ours, format, value), expected);
    EXPECT_STREQ(ours, host);
  };
  expect_like_host("%zu", SIZE_MAX);
  expect_like_host("%zx", SIZE_MAX);
  expect_like_host("%zd", static_cast<std::ptrdiff_t>(SIZE_MAX / 2));
  expect_like_host("%td", PTRDIFF_MIN);
  expect_like_host("%td", PTRDIFF_MAX);
  expect_like_host("%tu", static_cast<std::size_t>(PTRDIFF_MIN));
  expect_like_host("%jd", INTMAX_MIN);
  expect_like_host("%ju", UINTMAX_MAX);
  expect_like_host("%ld", LONG_MIN);
  expect_like_host("%lu", ULONG_MAX);
  expect_like_host("%lo", ULONG_MAX);
  // The widest addresses, made from integers: %p only prints them.
  expect_like_host("%p",
                   reinterpret_cast<void *>(UINTPTR_MAX));  // NOLINT(performance-no-int-to-ptr)
  expect_like_host(
      "%p", reinterpret_cast<void *>(UINTPTR_MAX / 2 + 1));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace
