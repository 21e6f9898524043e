// SPDX-License-Identifier: MIT
// veskns_parse_count: which texts are counts and their exact values. Every
// text and suffix is read from memory that ends where an inaccessible page
// begins, with no NUL after it, so reading a byte too many faults.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "support/page_guard.h"
#include "support/quote.h"
#include "veskns/humanize.h"

namespace {

using namespace std::string_literals;

constexpr uint64_t kMax = UINT64_MAX;
constexpr uint64_t kUntouched = 0x5a5a5a5a5a5a5a5a;
constexpr int kNotACount = VESKNS_PARSE_NOT_A_COUNT;
constexpr int kOutOfRange = VESKNS_PARSE_OUT_OF_RANGE;

struct Case {
  std::string text;
  const char *suffix;
  int32_t divisor;
  int result;
  uint64_t value;  // when result is 0
};

// The text with the bytes that are not printable escaped, so that every
// case has a name of its own.
void PrintTo(const Case &c, std::ostream *os) {
  *os << veskns_test::quote(c.text) << " suffix \"" << c.suffix << "\" divisor " << c.divisor;
}

class ParseCount : public testing::TestWithParam<Case> {};

TEST_P(ParseCount, ReadsExactlyTheText) {
  const Case &c = GetParam();
  const std::string suffix_bytes = std::string(c.suffix) + '\0';
  veskns_test::PageGuard text_memory(c.text.size());
  veskns_test::PageGuard suffix_memory(suffix_bytes.size());
  const char *const text = text_memory.place(c.text.data(), c.text.size());
  const char *const suffix = suffix_memory.place(suffix_bytes.data(), suffix_bytes.size());
  uint64_t value = kUntouched;
  EXPECT_EQ(veskns_parse_count(text, c.text.size(), suffix, c.divisor, &value), c.result);
  EXPECT_EQ(value, c.result == 0 ? c.value : kUntouched);
}

const Case kPlain[] = {
    {"0", "B", 1024, 0, 0},
    {"1024", "B", 1024, 0, 1024},
    {"007", "B", 1024, 0, 7},
    {"1500 B", "B", 1000, 0, 1500},
    {"999B", "B", 1000, 0, 999},
    {"5 ", "", 1000, 0, 5},
    {"5", "", 1000, 0, 5},
    {"2048 B/s", "B/s", 1024, 0, 2048},
    {"0.9", "B", 1024, 0, 0},
    {"12.5", "B", 1024, 0, 12},
    {"18446744073709551615", "B", 1024, 0, kMax},
    {"0000000000000000000000018446744073709551615", "B", 1024, 0, kMax},
    {"18446744073709551615.999", "B", 1024, 0, kMax},
    {"18446744073709551616", "B", 1024, kOutOfRange, 0},
    {"10000000000000000000", "B", 1024, 0, 10000000000000000000u},
    {"19999999999999999999", "B", 1024, kOutOfRange, 0},
    {"20000000000000000000", "B", 1024, kOutOfRange, 0},
    {"36893488147419103232", "B", 1024, kOutOfRange, 0},
    {"00018446744073709551616K", "B", 1024, kOutOfRange, 0},
    {"99999999999999999999999999 B", "B", 1000, kOutOfRange, 0},
    // No division falls due, so any divisor will do.
    {"99 B", "B", 0, 0, 99},
    {"12345", "", 1, 0, 12345},
};
INSTANTIATE_TEST_SUITE_P(Plain, ParseCount, testing::ValuesIn(kPlain));

const Case kPrefixed[] = {
    {"1.5K", "B", 1024, 0, 1536},
    {"1.5KiB", "B", 1024, 0, 1536},
    {"1.5 KiB", "B", 1024, 0, 1536},
    {"1.5Ki", "B", 1024, 0, 1536},
    {"1.33K", "B", 1024, 0, 1361},
    {"117 MB", "B", 1024, 0, 122683392},
    {"1 kB", "B", 1024, 0, 1024},
    {"1 kB", "B", 1000, 0, 1000},
    {"1K", "B", 1000, 0, 1000},
    {"1 GB", "B", 1024, 0, uint64_t{1} << 30},
    {"1TB", "B", 1024, 0, uint64_t{1} << 40},
    {"1 P", "B", 1024, 0, uint64_t{1} << 50},
    {"1E", "B", 1024, 0, uint64_t{1} << 60},
    {"18 EB", "B", 1000, 0, 18000000000000000000u},
    {"0.1234567890123456789012345678901234567890K", "B", 1024, 0, 126},
    {"1.5k", "", 7, 0, 10},
    {"3 M", "", 2, 0, 12},
    {"12345 E", "", 1, 0, 12345},
};
INSTANTIATE_TEST_SUITE_P(Prefixed, ParseCount, testing::ValuesIn(kPrefixed));

// The largest count and one past it, through the whole part and through the
// fraction: 2^64 - 1 is 16 E less 2^-60 E, and 16384 P less 2^-50 P.
const Case kEdgeOfRange[] = {
    {"15.999999999999999999E", "B", 1024, 0, kMax - 1},
    {"15.999999999999999999132638262011596452794037759304046630859375E", "B", 1024, 0, kMax},
    {"15.999999999999999999132638262011596452794037759304046630859374E", "B", 1024, 0, kMax - 1},
    {"15.9999999999999999991326382620115964527940377593040466308593759E", "B", 1024, 0, kMax},
    {"16E", "B", 1024, kOutOfRange, 0},
    {"16.0 EB", "B", 1024, kOutOfRange, 0},
    {"16383.99999999999999911182158029987476766109466552734375P", "B", 1024, 0, kMax},
    {"16384P", "B", 1024, kOutOfRange, 0},
    {"18.446744073709551615E", "B", 1000, 0, kMax},
    {"18.4467440737095516159999E", "B", 1000, 0, kMax},
    {"18.446744073709551616E", "B", 1000, kOutOfRange, 0},
    {"18446744073709551615k", "", 1000, kOutOfRange, 0},
    {"18446744073709551616k", "", 1000, kOutOfRange, 0},
    // Without a fraction: 2^64 - 1 = 3 * 6148914691236517205 and one unit
    // more; 2^32 M that passes 2^64 only at its second multiplication; a
    // product that would be small modulo 2^64 (18446744073709552000 is
    // 2^64 + 384).
    {"6148914691236517205k", "", 3, 0, kMax},
    {"6148914691236517206k", "", 3, kOutOfRange, 0},
    {"4294967295 M", "", 1 << 16, 0, kMax - 0xffffffffu},
    {"4294967296 M", "", 1 << 16, kOutOfRange, 0},
    {"18446744073709552 k", "", 1000, kOutOfRange, 0},
    // A fraction whose share, fraction * divisor^k, fits 64 bits: the
    // count's own sum is what passes 2^64 - 1, or the whole part's product.
    {"15.9E", "B", 1024, 0, 18331451923248866918u},
    {"18.4E", "B", 1000, 0, 18400000000000000000u},
    {"18.5E", "B", 1000, kOutOfRange, 0},
    {"19.1 EB", "B", 1000, kOutOfRange, 0},
    {"4294967295.9 M", "", 1 << 16, 0, 18446744073280054886u},
    {"0.5k", "", 3, 0, 1},
    {"15E", "B", 1024, 0, uint64_t{15} << 60},
};
INSTANTIATE_TEST_SUITE_P(EdgeOfRange, ParseCount, testing::ValuesIn(kEdgeOfRange));

// Divisors whose powers pass 2^64: a count is still exact when the number
// is small enough, and any whole unit is too large.
const Case kWideScales[] = {
    {"0 G", "", 1 << 22, 0, 0},
    {"0E", "", -1, 0, 0},
    {"0.1G", "", 1 << 22, 0, 7378697629483820646u},
    {"0.0000000000000000000000000000000000000001E", "", 1 << 22, 0, 0},
    {"1G", "", 1 << 22, kOutOfRange, 0},
    {"1k", "", -1, 0, kMax},
    {"0.5k", "", -1, 0, kMax / 2},
    {"1.5k", "", -1, kOutOfRange, 0},
    {"0." + std::string(99, '0') + "123456789E", "", -1, 0, 4864445165164965},
    {"0.0000000000000000000000000000000000000001E", "", -1, kOutOfRange, 0},
    {"1 k", "", INT32_MIN, 0, 18446744071562067968u},
    {"1 M", "", INT32_MIN, kOutOfRange, 0},
};
INSTANTIATE_TEST_SUITE_P(WideScales, ParseCount, testing::ValuesIn(kWideScales));

// The unit is matched before a prefix letter is looked for, so a suffix that
// begins with a prefix letter or with 'i' reads the way the renderers write.
const Case kSuffixLikePrefix[] = {
    {"5K", "K", 1000, 0, 5},         {"5 K", "K", 1000, 0, 5},     {"5kK", "K", 1000, 0, 5000},
    {"5 kK", "K", 1000, 0, 5000},    {"5k", "K", 1000, 0, 5000},   {"5 KB", "KB", 1024, 0, 5},
    {"5 KKB", "KB", 1024, 0, 5120},  {"5 iB", "iB", 1024, 0, 5},   {"5 KiB", "iB", 1024, 0, 5120},
    {"5 KiiB", "iB", 1024, 0, 5120}, {"5Ki", "i", 1024, 0, 5120},  {"5Kii", "i", 1024, 0, 5120},
    {"5  ", " ", 1000, 0, 5},        {"5 k ", " ", 1000, 0, 5000},
};
INSTANTIATE_TEST_SUITE_P(SuffixLikePrefix, ParseCount, testing::ValuesIn(kSuffixLikePrefix));

// A '.' followed by a digit begins the fraction; any other '.' begins the
// rest, so a unit may start with '.' and still follow the number directly.
const Case kSuffixWithDot[] = {
    {"9.B", ".B", 1024, 0, 9},
    {"9 .B", ".B", 1024, 0, 9},
    {"9.5.B", ".B", 1024, 0, 9},
    {"9K.B", ".B", 1024, 0, 9216},
    {"9.5 Ki.B", ".B", 1024, 0, 9728},
    {"9.E", ".E", 1024, 0, 9},
    {"9E.E", ".E", 1024, 0, 9 * (uint64_t{1} << 60)},
    {"9. ", ". ", 1000, 0, 9},
    {"9.", ".", 1000, 0, 9},
    {"9.5.", ".", 1000, 0, 9},
    {"9k.", ".", 1000, 0, 9000},
    {"18446744073709551615.i", ".i", 1024, 0, kMax},
    {"18446744073709551616.i", ".i", 1024, kOutOfRange, 0},
    {"16E.B", ".B", 1024, kOutOfRange, 0},
    // The number is read first: with the unit ".5K" the text "1.5K" is 1.5 K,
    // while the renderers, which put a space before the unit, write 1 as
    // "1 .5K".
    {"1.5K", ".5K", 1024, 0, 1536},
    {"1 .5K", ".5K", 1024, 0, 1},
    {"9.5", ".5", 1000, 0, 9},
    {"9.B", "B", 1024, kNotACount, 0},
    {"9.EB", ".E", 1024, kNotACount, 0},
    {"9.EE", ".E", 1024, kNotACount, 0},
    {"9..", ".", 1000, kNotACount, 0},
    {"9.k", ".", 1000, kNotACount, 0},
    {"9.", "", 1000, kNotACount, 0},
    {"9.", ". ", 1000, kNotACount, 0},
    {"99999999999999999999.X", ".B", 1024, kNotACount, 0},
};
INSTANTIATE_TEST_SUITE_P(SuffixWithDot, ParseCount, testing::ValuesIn(kSuffixWithDot));

const Case kNotCounts[] = {
    {"", "B", 1024, kNotACount, 0},
    {"+1", "B", 1024, kNotACount, 0},
    {"-1", "B", 1024, kNotACount, 0},
    {" 1", "B", 1024, kNotACount, 0},
    {"1 ", "B", 1024, kNotACount, 0},
    {"1  ", "", 1000, kNotACount, 0},
    {"1  B", "B", 1024, kNotACount, 0},
    {"1 B ", "B", 1024, kNotACount, 0},
    {"1\tB", "B", 1024, kNotACount, 0},
    {"1.", "B", 1024, kNotACount, 0},
    {"1.K", "B", 1024, kNotACount, 0},
    {".5", "B", 1024, kNotACount, 0},
    {"1.5.5", "B", 1024, kNotACount, 0},
    {"1e3", "B", 1000, kNotACount, 0},
    {"1,000", "B", 1000, kNotACount, 0},
    {"1 5", "B", 1000, kNotACount, 0},
    {"1.5X", "B", 1024, kNotACount, 0},
    {"1m", "B", 1000, kNotACount, 0},
    {"1 b", "B", 1000, kNotACount, 0},
    {"1KK", "B", 1024, kNotACount, 0},
    {"1 K B", "B", 1024, kNotACount, 0},
    {"1 KiBB", "B", 1024, kNotACount, 0},
    {"1KB", "", 1024, kNotACount, 0},
    {"1 iB", "B", 1024, kNotACount, 0},
    {"1KiB", "B", 1000, kNotACount, 0},
    {"1Ki", "", 1000, kNotACount, 0},
    {"1\xc2\xa0"
     "B",
     "B", 1000, kNotACount, 0},
    {"1\0"s, "", 1000, kNotACount, 0},
    {"1\0B"s, "B", 1000, kNotACount, 0},
    {"1B\0"s, "B", 1000, kNotACount, 0},
    {"\0"
     "1"s,
     "B", 1000, kNotACount, 0},
    // A prefix with a divisor of 0 has no value, not even for 0.
    {"5K", "B", 0, kNotACount, 0},
    {"0 k", "", 0, kNotACount, 0},
    // Too large and not a count: not a count comes first.
    {"99999999999999999999999X", "B", 1000, kNotACount, 0},
};
INSTANTIATE_TEST_SUITE_P(NotCounts, ParseCount, testing::ValuesIn(kNotCounts));

TEST(ParseCountArguments, NullPointersAreRefused) {
  uint64_t value = kUntouched;
  EXPECT_EQ(veskns_parse_count(nullptr, 0, "B", 1024, &value), kNotACount);
  EXPECT_EQ(veskns_parse_count(nullptr, 4, "B", 1024, &value), kNotACount);
  EXPECT_EQ(veskns_parse_count("1024", 4, nullptr, 1024, &value), kNotACount);
  EXPECT_EQ(value, kUntouched);
  EXPECT_EQ(veskns_parse_count("1024", 4, "B", 1024, nullptr), kNotACount);
}

// Only `length` bytes count, whatever follows them.
TEST(ParseCountLength, BytesAfterTheLengthAreNotRead) {
  const char text[] = "117 MB and more";
  const struct {
    std::size_t length;
    int result;
    uint64_t value;
  } cases[] = {
      {0, kNotACount, 0}, {1, 0, 1},         {3, 0, 117},        {4, kNotACount, 0},
      {5, 0, 122683392},  {6, 0, 122683392}, {7, kNotACount, 0},
  };
  for (const auto &c : cases) {
    uint64_t value = kUntouched;
    EXPECT_EQ(veskns_parse_count(text, c.length, "B", 1024, &value), c.result) << c.length;
    EXPECT_EQ(value, c.result == 0 ? c.value : kUntouched) << c.length;
  }
}

}  // namespace
