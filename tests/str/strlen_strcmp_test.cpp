// veskns_strlen and veskns_strcmp.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
