// SPDX-License-Identifier: MIT
// The behaviour of veskns_snprintf that the host C library cannot judge: what
// the C standard leaves open and this print decides, and the limits of its
// result.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "print_check.h"
#include "support/guarded_buffer.h"
#include "support/page_guard.h"
#include "support/quote.h"
#include "veskns/str.h"

namespace {

struct ExpectedCase {
  const char *label;
  PrintCall call;
  std::string expected;
};

#define EXPECT_TEXT(expected, ...)                                                                \
  ExpectedCase {                                                                                  \
#__VA_ARGS__,                                                                                 \
        [=](char *b,                                                                              \
            std::size_t n) { return veskns_snprintf(b, n, __VA_ARGS__); },                        \
                                                                        std::string(              \
                                                                            expected,             \
                                                                            sizeof(expected) - 1) \
  }

void expect_table(const std::vector<ExpectedCase> &cases) {
  for (const ExpectedCase &c : cases) {
    SCOPED_TRACE(c.label);
    expect_print(c.call, c.expected, static_cast<int>(c.expected.size()));
  }
}

// The calls below pass on purpose what the compiler's format check rejects:
// unknown conversions, the non-ISO %qu, and widths whose text overflows an
// int.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wformat-pedantic"
#pragma GCC diagnostic ignored "-Wformat-invalid-specifier"
#endif

// An unknown conversion goes out byte for byte, from its '%' through the
// unknown character, and takes no argument: the %d after it still gets the
// first one.
TEST(SnprintfUnknownConversion, IsCopiedAsItStandsAndTakesNoArgument) {
  expect_table({
      EXPECT_TEXT("%y", "%y"),
      EXPECT_TEXT("a%yb", "a%yb"),
      EXPECT_TEXT("%y5", "%y%d", 5),
      EXPECT_TEXT("%-+ #08.3y5", "%-+ #08.3y%d", 5),
      EXPECT_TEXT("%*y7", "%*y%d", 7),
      EXPECT_TEXT("%.*y7", "%.*y%d", 7),
      EXPECT_TEXT("%*.*y7|8", "%*.*y%d|%d", 7, 8),
      EXPECT_TEXT("%f|1", "%f|%d", 1),
      EXPECT_TEXT("%5.2lfx", "%5.2lf%s", "x"),
      EXPECT_TEXT("%Lg3", "%Lg%d", 3),
      EXPECT_TEXT("%lc3", "%lc%d", 3),
      EXPECT_TEXT("%ls3", "%ls%d", 3),
      EXPECT_TEXT("%qs3", "%qs%d", 3),
      EXPECT_TEXT("%hc3", "%hc%d", 3),
      EXPECT_TEXT("%zp3", "%zp%d", 3),
      EXPECT_TEXT("%llld4", "%llld%d", 4),
      EXPECT_TEXT("%hhhd4", "%hhhd%d", 4),
      EXPECT_TEXT("%5%|%-%", "%5%|%-%"),
      EXPECT_TEXT("%\xff"
                  "1",
                  "%\xff%d", 1),
      EXPECT_TEXT("%", "%"),
      EXPECT_TEXT("abc%", "abc%"),
      EXPECT_TEXT("1%-5", "%d%-5", 1),
      EXPECT_TEXT("%.3", "%.3"),
      EXPECT_TEXT("%ll", "%ll"),
      EXPECT_TEXT("%*", "%*", 9),
      EXPECT_TEXT("%08.", "%08."),
  });
}

TEST(SnprintfUnknownConversion, PercentNWritesNothing) {
  int target = 12345;
  signed char small_target = 17;
  long long wide_target = 99;
  char buffer[32];
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "ab%n", &target), 4);
  EXPECT_STREQ(buffer, "ab%n");
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "%s%hhn%lln", "x", &small_target, &wide_target),
            9);
  EXPECT_STREQ(buffer, "x%hhn%lln");
  EXPECT_EQ(target, 12345);
  EXPECT_EQ(small_target, 17);
  EXPECT_EQ(wide_target, 99);
}

TEST(SnprintfNullArguments, PrintAsNullAndNil) {
  const char *null_text = nullptr;
  const void *null_pointer = nullptr;
  expect_table({
      EXPECT_TEXT("(null)", "%s", null_text),
      EXPECT_TEXT("[(null)]", "[%s]", null_text),
      EXPECT_TEXT("(nu", "%.3s", null_text),
      EXPECT_TEXT("", "%.0s", null_text),
      EXPECT_TEXT("  (null)", "%8s", null_text),
      EXPECT_TEXT("(n      |", "%-8.2s|", null_text),
      EXPECT_TEXT("(nil)", "%p", null_pointer),
      EXPECT_TEXT("   (nil)|(nil)   |", "%8p|%-8p|", null_pointer, null_pointer),
  });
}

// Text placed so that its last byte is the last readable byte before a page
// that may not be touched: a read past it faults.
class TextAtPageEnd {
 public:
  explicit TextAtPageEnd(const std::string &bytes)
      : guard_(bytes.size()), text_(guard_.place(bytes.data(), bytes.size())) {}
  const char *text() const { return text_; }

 private:
  veskns_test::PageGuard guard_;
  const char *text_;
};

TEST(SnprintfPrecision, NeverReadsPastItInAText) {
  const TextAtPageEnd unterminated("abc");
  ASSERT_NE(unterminated.text(), nullptr);
  char buffer[16];
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "%.3s|", unterminated.text()), 4);
  EXPECT_STREQ(buffer, "abc|");
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "%6.3s|%-5.2s|", unterminated.text(),
                            unterminated.text()),
            13);
  EXPECT_STREQ(buffer, "   abc|ab   |");
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "%.*s|", 3, unterminated.text()), 4);
  EXPECT_STREQ(buffer, "abc|");
  EXPECT_EQ(veskns_snprintf(nullptr, 0, "%.3s", unterminated.text()), 3);

  const TextAtPageEnd terminated(std::string("ab\0", 3));
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, "%.10s|", terminated.text()), 3);
  EXPECT_STREQ(buffer, "ab|");
}

// A %s text whose NUL is the last byte before an inaccessible page, at every
// length up to a few words past the head (so at every alignment of its
// start) and in every room around its length: the copy stops at the NUL or
// the room, whichever comes first, and never reads past the page.
TEST(SnprintfText, EveryLengthAndRoomEndingAtAPageEnd) {
  veskns_test::PageGuard guard(4096);
  for (std::size_t length = 0; length <= 80; ++length) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
      text[i] = static_cast<char>(1 + (i * 37) % 255);
    }
    const char *placed = guard.place(text.c_str(), length + 1);
    for (std::size_t size = 0; size <= length + 2; ++size) {
      veskns_test::GuardedBuffer buffer(size);
      ASSERT_EQ(veskns_snprintf(buffer.data(), size, "%s", placed), static_cast<int>(length));
      const std::string kept =
          size == 0 ? std::string() : text.substr(0, std::min(length, size - 1)) + '\0';
      ASSERT_TRUE(buffer.holds(kept)) << "length " << length << ", size " << size;
    }
  }
}

// The complete length must fit an int; a longer text gives -1. Widths near
// INT_MAX cost nothing here: past the buffer's end the padding is only counted.
TEST(SnprintfResult, IsMinusOneWhenTheTextExceedsIntMax) {
  constexpr int kHalf = INT_MAX / 2 + 1;
  struct Case {
    const char *label;
    PrintCall call;
    int expected;
  };
  const std::vector<Case> cases{
      {"%*d INT_MAX",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%*d", INT_MAX, 1); }, INT_MAX},
      {"%-*d INT_MAX",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%-*d", INT_MAX, 1); }, INT_MAX},
      {"%*d%d",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%*d%d", INT_MAX, 1, 2); }, -1},
      {"x%*d", [](char *b, std::size_t n) { return veskns_snprintf(b, n, "x%*d", INT_MAX, 1); },
       -1},
      {"%*d INT_MIN",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%*d", INT_MIN, 1); }, -1},
      {"%2147483647d",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%2147483647d", 1); }, INT_MAX},
      {"%2147483648d",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%2147483648d", 1); }, -1},
      {"%18446744073709551617d",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%18446744073709551617d", 1); },
       -1},
      {"%.2147483647d",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%.2147483647d", 1); }, INT_MAX},
      {"%.2147483648u",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%.2147483648u", 1u); }, -1},
      {"%.*d INT_MAX",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%.*d", INT_MAX, 1); }, INT_MAX},
      {"%+.*d INT_MAX",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%+.*d", INT_MAX, 1); }, -1},
      {"%*s%*s",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%*s%*s", kHalf, "", kHalf, ""); },
       -1},
      {"%*s%*s%s",
       [](char *b, std::size_t n) {
         return veskns_snprintf(b, n, "%*s%*s%s", kHalf - 1, "", kHalf - 1, "", "x");
       },
       INT_MAX},
      {"%*c%*c",
       [](char *b, std::size_t n) {
         return veskns_snprintf(b, n, "%*c%*c", INT_MAX, 'a', INT_MAX, 'b');
       },
       -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.call(nullptr, 0), c.expected);
    for (const std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{4096}}) {
      veskns_test::GuardedBuffer buffer(size);
      EXPECT_EQ(c.call(buffer.data(), size), c.expected) << "size " << size;
      // Whatever the result, the buffer holds a terminated beginning of the
      // text and nothing outside it moved.
      EXPECT_EQ(std::strlen(buffer.data()), size - 1) << "size " << size;
      EXPECT_TRUE(buffer.guards_intact()) << "size " << size;
    }
  }
}

// A caller that knows its text fits may pass a size far beyond its buffer.
// The print writes the text and its NUL and nothing more, and never forms a
// pointer past the end of the address space on the way.
TEST(SnprintfHugeSize, WritesOnlyTheTextIntoASmallBuffer) {
  struct Case {
    const char *label;
    int (*call)(char *buffer, std::size_t size);
    const char *expected;
  };
  const Case cases[] = {
      {"%qu%s%c%s",
       [](char *b, std::size_t n) {
         return veskns_snprintf(b, n, "%qu%s%c%s", uint64_t{117}, " ", 'M', "B");
       },
       "117 MB"},
      {"literal and %d", [](char *b, std::size_t n) { return veskns_snprintf(b, n, "x=%d", -42); },
       "x=-42"},
      {"%-6s|%#x|%c",
       [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%-6s|%#x|%c", "ab", 255u, 'z'); },
       "ab    |0xff|z"},
      {"%05.3d%%", [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%05.3d%%", 7); },
       "  007%"},
      {"empty", [](char *b, std::size_t n) { return veskns_snprintf(b, n, "%s", ""); }, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    const std::size_t length = std::strlen(c.expected);
    for (const std::size_t size : {SIZE_MAX, SIZE_MAX - 1}) {
      // Exactly the text and its NUL, then guard bytes: an overrun lands in
      // them, and under AddressSanitizer past the block.
      veskns_test::GuardedBuffer buffer(length + 1);
      EXPECT_EQ(c.call(buffer.data(), size), static_cast<int>(length)) << "size " << size;
      EXPECT_TRUE(buffer.holds(std::string(c.expected) + '\0'))
          << "size " << size << ": " << veskns_test::quote(buffer.data(), length + 1)
          << " or a byte past the NUL was written";
    }
  }
}

TEST(SnprintfArguments, NullBufferCountsAndNullFormatIsRefused) {
  EXPECT_EQ(veskns_snprintf(nullptr, 10, "abc%d", 12), 5);
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(veskns_snprintf(buffer, sizeof buffer, nullptr), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(veskns_snprintf(nullptr, 0, nullptr), -1);
}

int print_through_va_list(char *buffer, std::size_t size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int result = veskns_vsnprintf(buffer, size, format, args);
  va_end(args);
  return result;
}

TEST(Vsnprintf, TakesItsArgumentsFromTheList) {
  expect_print(
      [](char *b, std::size_t n) {
        return print_through_va_list(b, n, "%s:%*d:%qu", "k", 4, -7,
                                     uint64_t{18446744073709551615u});
      },
      "k:  -7:18446744073709551615", 27);
}

#pragma GCC diagnostic pop

}  // namespace
