// SPDX-License-Identifier: MIT
// Points where byte order, argument passing or the signedness of plain char
// could leak into the results (char is unsigned on s390x, signed on x86).
#include <climits>
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

#include "veskns/humanize.h"
#include "veskns/str.h"

namespace {

// Narrow conversions take their value from the low-order bits of the int
// argument, whichever end of it is stored first.
TEST(ByteOrder, NarrowConversionsUseTheLowOrderBits) {
  struct Case {
    const char *format;
    int value;
  };
  const Case cases[] = {
      {"%hhx", 0x12345678}, {"%hx", 0x12345678},  {"%hhd", 0x1ff}, {"%hhu", 0x1ff},
      {"%hd", 0x18000},     {"%hu", -1},          {"%c", 0x4142},  {"%hho", 0x7654321},
      {"%hhX", -2},         {"%hi", INT_MIN + 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.format);
    char ours[16];
    char host[16];
    const int expected = std::snprintf(host, sizeof host, c.format, c.value);
    EXPECT_EQ(veskns_snprintf(ours, sizeof ours, c.format, c.value), expected);
    EXPECT_STREQ(ours, host);
  }
}

// Arguments of mixed widths in one list: on 32-bit targets a 64-bit value
// takes two slots, on big-endian ones the halves come the other way round.
TEST(ByteOrder, MixedWidthArgumentsKeepTheirPlaces) {
  const char *format = "%lld|%d|%hhd|%qu|%c|%llx|%s|%ld";
  const long long first = 0x0102030405060708LL;
  const std::uint64_t fourth = 0xfedcba9876543210u;
  char ours[128];
  char host[128];
  const int expected =
      std::snprintf(host, sizeof host, "%lld|%d|%hhd|%llu|%c|%llx|%s|%ld", first, -2,
                    static_cast<signed char>(-100), static_cast<unsigned long long>(fourth), 'z',
                    -1LL, "end", LONG_MIN);
  EXPECT_EQ(veskns_snprintf(ours, sizeof ours, format, first, -2, static_cast<signed char>(-100),
                            fourth, 'z', -1LL, "end", LONG_MIN),
            expected);
  EXPECT_STREQ(ours, host);
}

// Bytes from 0x80 up sort after the ASCII ones, whatever plain char is.
TEST(ByteOrder, StrcmpTreatsBytesAsUnsignedOnEveryTarget) {
  EXPECT_GT(veskns_strcmp("\x80", "\x7f"), 0);
  EXPECT_LT(veskns_strcmp("a\x01", "a\xfe"), 0);
  EXPECT_GT(veskns_strcmp("\xff", ""), 0);
  EXPECT_EQ(veskns_strcmp("\xc3\xa9", "\xc3\xa9"), 0);
}

// A count whose bytes all differ, so a value read or split in the wrong order
// gives other digits.
TEST(ByteOrder, CountsWithDistinctBytes) {
  char buffer[32];
  EXPECT_EQ(veskns_humanize_number(buffer, sizeof buffer, 0x0102030405060708u, "B", 1000), 19);
  EXPECT_STREQ(buffer, "72623859790382856 B");
  EXPECT_EQ(veskns_humanize_number(buffer, 9, 0x0102030405060708u, "B", 1024), 8);
  EXPECT_STREQ(buffer, "66051 TB");
  EXPECT_EQ(veskns_format_bytes(buffer, 8, 0x8070605040302010u), 7);
  EXPECT_STREQ(buffer, "8220 PB");
  EXPECT_EQ(veskns_format_bytes(buffer, 5, 0x8070605040302010u), 4);
  EXPECT_STREQ(buffer, "8 EB");
}

}  // namespace
