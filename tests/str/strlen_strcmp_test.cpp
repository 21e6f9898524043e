// SPDX-License-Identifier: MIT
// veskns_strlen and veskns_strcmp.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/page_guard.h"
#include "veskns/str.h"

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

TEST(Strlen, CountsTheBytesBeforeTheNul) {
  const std::string long_text(5000, 'x');
  EXPECT_EQ(veskns_strlen(""), 0u);
  EXPECT_EQ(veskns_strlen("a"), 1u);
  EXPECT_EQ(veskns_strlen("hello"), 5u);
  EXPECT_EQ(veskns_strlen("ab\0cd"), 2u);
  EXPECT_EQ(veskns_strlen("\xff\x80\x01"), 3u);
  EXPECT_EQ(veskns_strlen(long_text.c_str()), 5000u);
  EXPECT_EQ(veskns_strlen(long_text.c_str() + 4999), 1u);
}

// Bytes 1 to 255 over and over: high bits, 0x01 and 0x80 next to each other,
// which a careless test for a zero byte inside a word mistakes for a NUL.
std::string every_byte_text(std::size_t length) {
  std::string text(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char>(1 + i % 255);
  }
  return text;
}

// Texts whose NUL is the last byte before an inaccessible page, so a read
// past it faults, at every length up to a few words past the head and so
// at every alignment of their start.
TEST(Strlen, EveryLengthEndingAtAPageEnd) {
  veskns_test::PageGuard guard(4096);
  for (std::size_t length = 0; length <= 200; ++length) {
    const std::string text = every_byte_text(length);
    const char *placed = guard.place(text.c_str(), length + 1);
    EXPECT_EQ(veskns_strlen(placed), length);
  }
}

// A NUL at every place of the first words after every start alignment.
TEST(Strlen, ANulAmongOtherBytesAtEveryAlignment) {
  const std::string text = every_byte_text(300);
  for (std::size_t start = 0; start < 16; ++start) {
    for (std::size_t nul = start; nul < start + 100; ++nul) {
      std::string cut = text;
      cut[nul] = '\0';
      EXPECT_EQ(veskns_strlen(cut.c_str() + start), nul - start) << start << ", " << nul;
    }
  }
}

TEST(Strcmp, ComparesAsUnsignedCharWithTheSignOfC) {
  struct Case {
    const char *a;
    const char *b;
    int expected_sign;
  };
  const Case cases[] = {
      {"", "", 0},
      {"a", "a", 0},
      {"abc", "abc", 0},
      {"a", "b", -1},
      {"b", "a", 1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"", "a", -1},
      {"a", "", 1},
      {"B", " B", 1},
      {" B", " B", 0},
      {"abd", "abc", 1},
      {"\x80", "\x7f", 1},
      {"\x7f", "\x80", -1},
      {"\xff", "a", 1},
      {"a", "\xff", -1},
      {"abc\xe9", "abc\x01", 1},
      {"\xff\xff", "\xff\xfe", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("\"") + c.a + "\" vs \"" + c.b + "\"");
    EXPECT_EQ(sign(veskns_strcmp(c.a, c.b)), c.expected_sign);
    // The host's strcmp compares as unsigned char too.
    EXPECT_EQ(sign(std::strcmp(c.a, c.b)), c.expected_sign);
  }
}

}  // namespace
