// SPDX-License-Identifier: MIT
// veskns_humanize_number over its main paths, refusals and boundaries. Every
// case checks the result and every byte the call left in the buffer.

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/guarded_buffer.h"
#include "veskns/humanize.h"

namespace {

using veskns_test::GuardedBuffer;

using namespace std::string_literals;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kTen19 = 10000000000000000000u;

struct Case {
  std::size_t size;
  uint64_t value;
  const char *suffix;
  int32_t divisor;
  std::string written;  // bytes left at buffer[0..], the NUL included; "" = untouched
  int result;
};

void PrintTo(const Case &c, std::ostream *os) {
  *os << "size " << c.size << ", value " << c.value << ", suffix "
      << (c.suffix != nullptr ? "\"" + std::string(c.suffix) + "\"" : "null") << ", divisor "
      << c.divisor;
}

class HumanizeNumber : public testing::TestWithParam<Case> {};

TEST_P(HumanizeNumber, WritesTextAndResult) {
  const Case &c = GetParam();
  GuardedBuffer buffer(c.size);
  EXPECT_EQ(veskns_humanize_number(buffer.data(), c.size, c.value, c.suffix, c.divisor), c.result);
  EXPECT_EQ(buffer.written(), c.written);
  EXPECT_TRUE(buffer.guards_intact());
}

const Case kRefusals[] = {
    {10, 5, nullptr, 1000, ""s, -1}, {0, 5, "B", 1000, ""s, -1},
    {1, 5, "", 1000, "\0"s, -1},     {3, 5, "", 1000, "\0"s, -1},
    {4, 5, "B", 1000, "\0"s, -1},    {6, 2048, "B/s", 1024, "\0"s, -1},
};
INSTANTIATE_TEST_SUITE_P(Refusals, HumanizeNumber, testing::ValuesIn(kRefusals));

const Case kUnscaled[] = {
    {7, 5, "B", 1024, "5 B\0"s, 3},
    {10, 1500, "B", 1000, "1500 B\0"s, 6},
    {10, 2048, "B/s", 1024, "2048 B/s\0"s, 8},
    {4, 5, "", 1000, "5 \0"s, 2},
    {4, 0, "", 1000, "0 \0"s, 2},
    {7, 999, "B", 1024, "999 B\0"s, 5},
    {23, kTen19 - 1, "", 1000, "9999999999999999999 \0"s, 20},
};
INSTANTIATE_TEST_SUITE_P(Unscaled, HumanizeNumber, testing::ValuesIn(kUnscaled));

const Case kScaled[] = {
    {5, 1000, "B", 1000, "1 kB\0"s, 4},
    {6, 1500, "B", 1000, "1 kB\0"s, 4},
    {7, 999999, "B", 1000, "999 kB\0"s, 6},
    {7, 999999, "B", 1024, "976 KB\0"s, 6},
    {7, 1000, "B", 1024, "0 KB\0"s, 4},
    {8, 123456, "", 1024, "120 K\0"s, 5},
    {9, kMax, "B", 1000, "18446 PB\0"s, 8},
    {8, kMax, "B", 1000, "18 EB\0"s, 5},
    {5, kMax, "", 1000, "18 E\0"s, 4},
    {23, kMax, "B", 1000, "18446744073709551 kB\0"s, 20},
    {22, kTen19, "", 1000, "10000000000000000 k\0"s, 19},
};
INSTANTIATE_TEST_SUITE_P(Scaled, HumanizeNumber, testing::ValuesIn(kScaled));

// The threshold is decimal while the divisor may be larger, so a value can
// drop to 0 with a prefix letter, even twice in a row.
const Case kDivisorAboveThreshold[] = {
    {6, 999999, "B", 1000, "0 MB\0"s, 4},
    {6, 100, "B", 1024, "0 KB\0"s, 4},
    {5, 10, "B", 1024, "0 KB\0"s, 4},
    {5, 10240, "B", 1024, "0 MB\0"s, 4},
};
INSTANTIATE_TEST_SUITE_P(DivisorAboveThreshold, HumanizeNumber,
                         testing::ValuesIn(kDivisorAboveThreshold));

// Any divisor but 1024 takes the SI letters; the letter counts the steps.
const Case kOddDivisors[] = {
    {5, 1000, "", 2, "62 T\0"s, 4},
    {5, 1000, "", -1, "0 k\0"s, 3},
    {5, 1000, "", 1023, "0 k\0"s, 3},
    {5, 99, "", 0, "99 \0"s, 3},
    {5, 100, "", 0, "\0"s, -1},
    {5, kMax, "", 0, "\0"s, -1},
    {4, 10, "", std::numeric_limits<int32_t>::min(), "0 k\0"s, 3},
};
INSTANTIATE_TEST_SUITE_P(OddDivisors, HumanizeNumber, testing::ValuesIn(kOddDivisors));

// Six steps at most: when they are not enough the text is cut at the buffer's
// end and the result is the complete length.
const Case kSeriesRunsOut[] = {
    {6, 12345, "B", 1, "12345\0"s, 8},
    {4, kMax, "", 1000, "18 \0"s, 4},
    {4, kMax, "", 1024, "15 \0"s, 4},
};
INSTANTIATE_TEST_SUITE_P(SeriesRunsOut, HumanizeNumber, testing::ValuesIn(kSeriesRunsOut));

// A count whose digits fit the budget is shown in full, also where the budget
// reaches twenty digits and the decimal threshold would leave 64 bits.
const Case kWideBudget[] = {
    {24, kMax, "B", 1000, "18446744073709551615 B\0"s, 22},
    {23, kTen19, "", 1000, "10000000000000000000 \0"s, 21},
    {23, kMax, "", 1024, "18446744073709551615 \0"s, 21},
    {64, kMax, "B/s", 1000, "18446744073709551615 B/s\0"s, 24},
    {40, kMax, "", 0, "18446744073709551615 \0"s, 21},
};
INSTANTIATE_TEST_SUITE_P(WideBudget, HumanizeNumber, testing::ValuesIn(kWideBudget));

TEST(HumanizeNumberNull, NullBufferIsRefusedForAnySize) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{64}}) {
    EXPECT_EQ(veskns_humanize_number(nullptr, size, 5, "B", 1000), -1);
    EXPECT_EQ(veskns_humanize_number(nullptr, size, 5, nullptr, 1024), -1);
  }
}

// A caller may pass the largest size with a buffer that only has to hold the
// text: nothing is written past the NUL and no arithmetic on the size wraps.
TEST(HumanizeNumberHugeSize, LargestSizeWritesOnlyTheText) {
  GuardedBuffer buffer(32);
  EXPECT_EQ(veskns_humanize_number(buffer.data(), SIZE_MAX, kMax, "B", 1000), 22);
  EXPECT_EQ(buffer.written(), "18446744073709551615 B\0"s);
  EXPECT_TRUE(buffer.guards_intact());
}

}  // namespace
