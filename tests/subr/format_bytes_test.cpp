// SPDX-License-Identifier: MIT
// veskns_format_bytes: binary prefixes with "B", and an undivided count as the
// bare number with the B and the old NUL left behind the new NUL.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "support/guarded_buffer.h"
#include "veskns/humanize.h"

namespace {

using veskns_test::GuardedBuffer;

using namespace std::string_literals;

constexpr uint64_t kTwo60 = uint64_t{1} << 60;
constexpr uint64_t kMax = UINT64_MAX;

struct Case {
  std::size_t size;
  uint64_t value;
  std::string written;  // bytes left at buffer[0..]; "" = untouched
  int result;
};

void PrintTo(const Case &c, std::ostream *os) { *os << "size " << c.size << ", value " << c.value; }

class FormatBytes : public testing::TestWithParam<Case> {};

TEST_P(FormatBytes, WritesTextAndResult) {
  const Case &c = GetParam();
  GuardedBuffer buffer(c.size);
  EXPECT_EQ(veskns_format_bytes(buffer.data(), c.size, c.value), c.result);
  EXPECT_EQ(buffer.written(), c.written);
  EXPECT_TRUE(buffer.guards_intact());
}

const Case kRefusals[] = {
    {0, 5, ""s, -1},
    {1, 5, "\0"s, -1},
    {4, 5, "\0"s, -1},
    {4, kMax, "\0"s, -1},
};
INSTANTIATE_TEST_SUITE_P(Refusals, FormatBytes, testing::ValuesIn(kRefusals));

// The result is the length before the cut: two more than the text left.
const Case kBareNumber[] = {
    {8, 0, "0\0B\0"s, 3},
    {5, 9, "9\0B\0"s, 3},
    {6, 99, "99\0B\0"s, 4},
    {8, 1024, "1024\0B\0"s, 6},
    {24, kMax, "18446744073709551615\0B\0"s, 22},
};
INSTANTIATE_TEST_SUITE_P(BareNumber, FormatBytes, testing::ValuesIn(kBareNumber));

const Case kScaled[] = {
    {7, 1024, "1 KB\0"s, 4},        {6, 100, "0 KB\0"s, 4},
    {6, 1536, "1 KB\0"s, 4},        {5, 10, "0 KB\0"s, 4},
    {5, 1023, "0 KB\0"s, 4},        {5, 1024, "1 KB\0"s, 4},
    {5, 10239, "9 KB\0"s, 4},       {5, 10240, "0 MB\0"s, 4},
    {9, 123456789, "117 MB\0"s, 6}, {12, 1000000000, "976562 KB\0"s, 9},
    {5, kTwo60 - 1, "0 EB\0"s, 4},  {5, kTwo60, "1 EB\0"s, 4},
    {6, kMax, "15 EB\0"s, 5},       {20, kMax, "17592186044415 MB\0"s, 17},
};
INSTANTIATE_TEST_SUITE_P(Scaled, FormatBytes, testing::ValuesIn(kScaled));

// A text cut at the buffer's end has lost its B and is left as it is.
const Case kCutText[] = {
    {5, kMax, "15 E\0"s, 5},
};
INSTANTIATE_TEST_SUITE_P(CutText, FormatBytes, testing::ValuesIn(kCutText));

TEST(FormatBytesNull, NullBufferIsRefused) {
  EXPECT_EQ(veskns_format_bytes(nullptr, 0, 5), -1);
  EXPECT_EQ(veskns_format_bytes(nullptr, 16, 5), -1);
}

// Every digit-count boundary, in the room that shows the count bare and in
// the room one byte short of it.
TEST(FormatBytesBoundaries, EachDigitCountFitsExactlyItsRoom) {
  uint64_t below = 9;  // largest count with `digits` digits
  for (std::size_t digits = 1; digits <= 19; ++digits, below = below * 10 + 9) {
    const std::string bare = std::to_string(below);
    GuardedBuffer exact(digits + 4);
    EXPECT_EQ(veskns_format_bytes(exact.data(), exact.size(), below), static_cast<int>(digits + 2));
    EXPECT_EQ(exact.written(), bare + "\0B\0"s) << digits;

    // One digit more than the room holds: a single step to kilobytes.
    const uint64_t power = below + 1;
    const std::string scaled = std::to_string(power / 1024) + " KB";
    GuardedBuffer next(digits + 4);
    EXPECT_EQ(veskns_format_bytes(next.data(), next.size(), power), static_cast<int>(scaled.size()))
        << digits;
    EXPECT_EQ(next.written(), scaled + "\0"s) << digits;
    EXPECT_TRUE(exact.guards_intact() && next.guards_intact());
  }
}

}  // namespace
