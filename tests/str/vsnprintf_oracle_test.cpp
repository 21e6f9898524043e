// SPDX-License-Identifier: MIT
// veskns_snprintf against the host C library's snprintf, over formats whose
// meaning the C standard fixes: every conversion, flag, width, precision, '*'
// and length modifier, with boundary values, each at every buffer size.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "print_check.h"
#include "veskns/str.h"

namespace {

// Each check sends one call through both prints: the host measures its text with a null buffer,
// then writes it, and expect_print holds veskns_snprintf to that text and length at every buffer
// size. Tables of ORACLE entries feed this path with fixed formats, while expect_value_like_host
// feeds it with formats chosen at run time and values from the boundary lists. The expected text
// comes from the host at run time, so a case fits here only if the host's answer is the one
// wanted.
struct OracleCase {
  const char *label;
  PrintCall ours;
  PrintCall host;
};

// The same call, once through each print.
#define ORACLE(...)                                                                              \
  OracleCase {                                                                                   \
#__VA_ARGS__, [=](char *b, std::size_t n) { return veskns_snprintf(b, n, __VA_ARGS__); }, [= \
    ](char *b, std::size_t n) { return std::snprintf(b, n, __VA_ARGS__); }                       \
  }

void expect_like_host(const char *label, const PrintCall &ours, const PrintCall &host) {
  SCOPED_TRACE(label);
  const int length = host(nullptr, 0);
  // A result of -1 would give a vector of size 0 and a string of SIZE_MAX bytes below. The
  // assertion leaves this helper only, so a table goes on with its next case.
  ASSERT_GE(length, 0);
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  host(text.data(), text.size());
  // Built from a pointer and a length, so that a NUL printed by %c stays in the text: "a%cb" with
  // '\0' expects three bytes, not one.
  expect_print(ours, std::string(text.data(), static_cast<std::size_t>(length)), length);
}

void expect_table_like_host(const std::vector<OracleCase> &cases) {
  for (const OracleCase &c : cases) {
    expect_like_host(c.label, c.ours, c.host);
  }
}

// One value through one runtime format, in both prints.
template <typename T>
void expect_value_like_host(const char *format, T value) {
  // The same format runs with many values, so the label carries the value too. T must be a type
  // std::to_string accepts.
  const std::string label = std::string(format) + " with " + std::to_string(value);
  // Nothing converts the value on its way into the variadic calls, so the caller must pass exactly
  // the type that the format's length modifier reads.
  expect_like_host(
      label.c_str(), [=](char *b, std::size_t n) { return veskns_snprintf(b, n, format, value); },
      [=](char *b, std::size_t n) { return std::snprintf(b, n, format, value); });
}

// 0, 1, the maximum, and both sides of every power of ten and of two.
std::vector<uint64_t> unsigned_boundaries() {
  std::vector<uint64_t> values{0, 1, UINT64_MAX};
  // The bound keeps the multiplication from wrapping: 10^18 is the last power inserted here, then
  // power becomes 10^19 and the loop ends.
  for (uint64_t power = 10; power != 0 && power <= UINT64_MAX / 10; power *= 10) {
    values.insert(values.end(), {power - 1, power, power + 1});
  }
  // 10^19 still fits in 64 bits but lies past the loop's bound, so its three values are added by
  // hand.
  values.insert(values.end(), {9999999999999999999u, 10000000000000000000u, 10000000000000000001u});
  // Bit 63 is the last shift that is defined for this type. The values around small powers overlap
  // (2 and 4 both give 3), which only repeats a case.
  for (int bit = 1; bit < 64; ++bit) {
    const uint64_t power = uint64_t{1} << bit;
    values.insert(values.end(), {power - 1, power, power + 1});
  }
  return values;
}

// Negative values put the sign and the digit count to work together. INT64_MIN matters most: its
// magnitude does not fit int64_t, so a print cannot simply negate it.
std::vector<int64_t> signed_boundaries() {
  std::vector<int64_t> values{0, 1, -1, INT64_MAX, INT64_MIN, INT64_MIN + 1, INT_MAX, INT_MIN};
  // Stopping at INT64_MAX / 10 keeps the multiplication in range, since signed overflow is
  // undefined.
  for (int64_t power = 10; power <= INT64_MAX / 10; power *= 10) {
    values.insert(values.end(), {power - 1, power, -(power - 1), -power});
  }
  return values;
}

// Longer than 120 characters, so "%150.120s" both cuts it to 120 and pads the result with 30
// spaces.
const char kLongText[] =
    "a text long enough to be cut at many places, with more than one hundred characters, "
    "and then some more so that the width and precision cases see it too";

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-zero-length"
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wformat-pedantic"
#endif

TEST(SnprintfLikeHost, Conversions) {
  // ORACLE pastes its arguments into two lambdas that capture by copy. An automatic variable would
  // be copied into each, and &object would then differ between the prints; a static is not
  // captured, so both see one address.
  static int object = 0;
  expect_table_like_host({
      ORACLE(""),
      ORACLE("plain text, no conversion"),
      ORACLE("%d", 42),
      ORACLE("%i", -42),
      ORACLE("%u", 4000000000u),
      ORACLE("%x", 0xbeefu),
      ORACLE("%X", 0xbeefu),
      ORACLE("%o", 0755u),
      ORACLE("%c", 'z'),
      ORACLE("a%cb", '\0'),
      ORACLE("%c%c", '\xe9', '\x7f'),
      ORACLE("%s", "text"),
      ORACLE("%s", ""),
      ORACLE("%s", kLongText),
      ORACLE("100%%"),
      ORACLE("%%%d%%", 7),
      ORACLE("%p", static_cast<void *>(&object)),
      ORACLE("%s=%u", "files", 123u),
      ORACLE("%qu%s%c%s", uint64_t{117}, " ", 'M', "B"),
      ORACLE("%qu%s%c%s", uint64_t{1500}, "", ' ', "B"),
      ORACLE("[%s] %d items, %u left, %x/%X, %o, %c%c", "list", -3, 7u, 255u, 255u, 8u, 'o', 'k'),
  });
}

// Several cases pit one flag against another: '+' beats the space, '-' beats '0', and a precision
// switches '0' off, so "%05.2d" with 3 gives "   03". For '#' with %o, a zero supplied by the
// precision is enough: "%#.3o" with 8 gives "010", while "%#.2o" with 0777 grows to "0777".
TEST(SnprintfLikeHost, Flags) {
  expect_table_like_host({
      ORACLE("%-5d|", 42),
      ORACLE("%05d", 42),
      ORACLE("%05d", -42),
      ORACLE("%+d", 42),
      ORACLE("%+d", -42),
      ORACLE("%+d", 0),
      ORACLE("% d", 42),
      ORACLE("% d", -42),
      ORACLE("%+ d", 42),
      ORACLE("% +d", 42),
      ORACLE("%+05d", 3),
      ORACLE("% 05d", 3),
      ORACLE("%-05d|", 3),
      ORACLE("%0-5d|", 3),
      ORACLE("%05.2d", 3),
      ORACLE("%+u|% u|%+x", 5u, 5u, 5u),
      ORACLE("%#x", 0xabu),
      ORACLE("%#X", 0xabu),
      ORACLE("%#x", 0u),
      ORACLE("%#o", 8u),
      ORACLE("%#o", 0u),
      ORACLE("%#.0o", 0u),
      ORACLE("%#.3o", 8u),
      ORACLE("%#.2o", 0777u),
      ORACLE("%#5o|%-#5o|", 8u, 8u),
      ORACLE("%#08x", 0xabu),
      ORACLE("%#-8x|", 0xabu),
      ORACLE("%08X", 0xabcu),
      ORACLE("%#08o", 8u),
      ORACLE("%040llx|%030llo|%#040llX", ULLONG_MAX, ULLONG_MAX, ULLONG_MAX),
      ORACLE("%---5d|%0005d", 1, 2),
  });
}

// A zero value with precision 0 has no digits, yet its sign and padding remain: "%5.0d|" gives
// five spaces and "%+.0d|" gives "+|". A lone '.' means precision 0.
TEST(SnprintfLikeHost, WidthAndPrecision) {
  expect_table_like_host({
      ORACLE("%5s|", "abc"),
      ORACLE("%-5s|", "abc"),
      ORACLE("%2s|", "abcdef"),
      ORACLE("%.2s|", "abcdef"),
      ORACLE("%.0s|", "abcdef"),
      ORACLE("%.10s|", "abc"),
      ORACLE("%8.3s|%-8.3s|", "abcdef", "abcdef"),
      ORACLE("%150.120s|", kLongText),
      ORACLE("%3c|%-3c|", 'x', 'y'),
      ORACLE("%3d|", 12345),
      ORACLE("%.3d|", 7),
      ORACLE("%.3d|", -7),
      ORACLE("%.0d|", 0),
      ORACLE("%5.0d|", 0),
      ORACLE("%+.0d|% .0d|", 0, 0),
      ORACLE("%.0u|%.0x|%.0o|", 0u, 0u, 0u),
      ORACLE("%.0d|", 1),
      ORACLE("%.5x|", 0xabu),
      ORACLE("%10.4d|%-10.4d|", -42, -42),
      ORACLE("%#10.4x|", 0xabu),
      ORACLE("%.d|", 0),
      ORACLE("%.s|", "abc"),
      ORACLE("%40d|", 1),
      ORACLE("%.40u|", 1u),
      ORACLE("%20p|%-20p|", reinterpret_cast<void *>(0x1234), reinterpret_cast<void *>(0xabcdef)),
  });
}

// A negative width from an argument acts as '-' plus its magnitude, so -5 with 42 gives "42   |".
// A negative precision counts as none given, which also lets '0' work again: "%08.*d|" with -1 and
// 42 gives "00000042|".
TEST(SnprintfLikeHost, WidthAndPrecisionFromArguments) {
  expect_table_like_host({
      ORACLE("%*d|", 5, 42),
      ORACLE("%*d|", -5, 42),
      ORACLE("%-*d|", 5, 42),
      ORACLE("%-*d|", -5, 42),
      ORACLE("%0*d|", 6, -42),
      ORACLE("%0*d|", -6, -42),
      ORACLE("%*d|", 0, 42),
      ORACLE("%.*d|", 4, 42),
      ORACLE("%.*d|", 0, 0),
      ORACLE("%.*d|", -1, 0),
      ORACLE("%.*d|", -7, 42),
      ORACLE("%0.*d|", -1, 42),
      ORACLE("%08.*d|", -1, 42),
      ORACLE("%*.*d|", 8, 3, 42),
      ORACLE("%*.*d|", -8, 3, 42),
      ORACLE("%*.*s|", 8, 2, "abcdef"),
      ORACLE("%*.*s|", -8, 2, "abcdef"),
      ORACLE("%.*s|", 0, "abc"),
      ORACLE("%.*s|", -1, "abc"),
      ORACLE("%*c|", 4, 'c'),
      ORACLE("%*s%*s|", 3, "a", -3, "b"),
      ORACLE("%*x|%.*o|", 6, 0xffu, 5, 8u),
  });
}

// Arguments for hh and h arrive promoted to int, so the print has to narrow them itself: 128
// through %hhd gives -128, -129 gives 127, and 256 through %hhu gives 0.
TEST(SnprintfLikeHost, LengthModifiersAtTheirLimits) {
  expect_table_like_host({
      ORACLE("%hhd %hhd %hhd %hhd", 127, 128, -128, -129),
      ORACLE("%hhu %hhu %hhu %hhx %hho", 255, 256, -1, 0x1ff, 0777),
      ORACLE("%hd %hd %hd %hd", 32767, 32768, -32768, -32769),
      ORACLE("%hu %hu %hu %hX", 65535, 65536, -1, 0x1ffff),
      ORACLE("%ld %ld %lu %lx", LONG_MAX, LONG_MIN, ULONG_MAX, ULONG_MAX),
      ORACLE("%lld %lld %llu %llX %llo", LLONG_MAX, LLONG_MIN, ULLONG_MAX, ULLONG_MAX, ULLONG_MAX),
      ORACLE("%qd %qd %qu %qx", INT64_MAX, INT64_MIN, UINT64_MAX, UINT64_MAX),
      ORACLE("%jd %jd %ju %jx", INTMAX_MAX, INTMAX_MIN, UINTMAX_MAX, UINTMAX_MAX),
      ORACLE("%zu %zx %zd", SIZE_MAX, SIZE_MAX, static_cast<std::size_t>(42)),
      ORACLE("%td %td %tx", PTRDIFF_MAX, PTRDIFF_MIN, static_cast<std::ptrdiff_t>(255)),
      ORACLE("%d %d %u %u", INT_MAX, INT_MIN, UINT_MAX, 0u),
      ORACLE("%-+25lld|%025lld|% .22lld|", LLONG_MIN, LLONG_MIN, LLONG_MAX),
      ORACLE("%#llo|%#llx|%#llX", ULLONG_MAX, ULLONG_MAX, ULLONG_MAX),
  });
}

#pragma GCC diagnostic pop

// Every digit-count boundary, through each conversion and length modifier.
TEST(SnprintfLikeHost, DigitCountBoundaries) {
  for (const uint64_t value : unsigned_boundaries()) {
    // Width 25 and precision 21 both exceed the 20 digits of UINT64_MAX, so even the longest
    // decimal value is padded or gets a leading zero.
    for (const char *format : {"%qu", "%llu", "%llx", "%llX", "%llo", "%#llo", "%#llx", "%25llu|",
                               "%-25llu|", "%.21llu", "%025llu"}) {
      expect_value_like_host(format, static_cast<unsigned long long>(value));
    }
    expect_value_like_host("%ju", static_cast<uintmax_t>(value));
    expect_value_like_host("%zu", static_cast<std::size_t>(value));
    expect_value_like_host("%lu", static_cast<unsigned long>(value));
    // The cast keeps the low 32 bits, so values above UINT_MAX come back as small ones: 2^32 + 1
    // is printed as 1.
    expect_value_like_host("%u", static_cast<unsigned int>(value));
    expect_value_like_host("%x", static_cast<unsigned int>(value));
  }
  for (const int64_t value : signed_boundaries()) {
    // INT64_MIN takes 20 characters with its sign, so width 22 pads every value, and precision 20
    // adds at least one zero to its 19 digits.
    for (const char *format :
         {"%lld", "%+lld", "% lld", "%22lld|", "%-22lld|", "%.20lld", "%022lld"}) {
      expect_value_like_host(format, static_cast<long long>(value));
    }
    expect_value_like_host("%jd", static_cast<intmax_t>(value));
    expect_value_like_host("%td", static_cast<std::ptrdiff_t>(value));
    expect_value_like_host("%ld", static_cast<long>(value));
    expect_value_like_host("%d", static_cast<int>(value));
  }
}

}  // namespace
