// SPDX-License-Identifier: MIT
// Integer digits grouped as a locale's LC_NUMERIC says.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "locale_numeric.h"

namespace {

using humanize_cli::NumericLocale;

std::string grouped(const std::string &digits, const NumericLocale &locale) {
  // Guard bytes after the text catch a write past grouped_length().
  std::string out(humanize_cli::grouped_length(digits.size(), locale) + 8, '#');
  char *const end = humanize_cli::group_digits(digits.data(), digits.size(), locale, out.data());
  // group_digits() returns the place just past its last byte, and that distance has to equal what
  // grouped_length() promised, so a length too large fails as surely as one too small.
  EXPECT_EQ(static_cast<size_t>(end - out.data()), out.size() - 8) << digits;
  EXPECT_EQ(out.substr(out.size() - 8), "########") << digits;
  out.resize(out.size() - 8);
  return out;
}

TEST(LocaleNumeric, GroupsAsTheLocaleSays) {
  const NumericLocale c;
  // The bytes of a grouping are group sizes counted from the right, and the last size repeats:
  // \3\2 cuts 123456789 into 789, then 56, 34 and 12. A byte of CHAR_MAX ends the grouping, so \3
  // followed by it leaves 123456 in one piece.
  const NumericLocale de{",", ".", "\3"};
  const NumericLocale us{".", ",", "\3\3"};
  const NumericLocale in{".", ",", "\3\2"};
  const NumericLocale stops{".", ",", std::string("\3") + static_cast<char>(CHAR_MAX)};
  const NumericLocale narrow_space{",", "\u202f", "\3"};  // three bytes
  const NumericLocale no_separator{".", "", "\3"};
  struct Case {
    const NumericLocale *locale;
    const char *digits;
    const char *text;
  };
  const Case cases[] = {
      {&c, "123456789", "123456789"},
      {&de, "123456789", "123.456.789"},
      {&us, "123456789", "123,456,789"},
      {&in, "123456789", "12,34,56,789"},
      {&in, "1234", "1,234"},
      {&in, "12345", "12,345"},
      {&us, "", ""},
      {&us, "1", "1"},
      {&us, "999", "999"},
      {&us, "1000", "1,000"},
      {&us, "100000", "100,000"},
      {&us, "1000000", "1,000,000"},
      {&us, "100000000000000000000000000", "100,000,000,000,000,000,000,000,000"},
      {&stops, "123456789", "123456,789"},
      {&narrow_space, "1234567", "1\u202f234\u202f567"},
      {&no_separator, "1234567", "1234567"},
  };
  for (const Case &k : cases) {
    EXPECT_EQ(grouped(k.digits, *k.locale), k.text) << k.digits;
  }
  EXPECT_FALSE(humanize_cli::groups_digits(c));
  // A group size alone is not enough: with an empty separator there is nothing to write between
  // groups, so this counts as no grouping.
  EXPECT_FALSE(humanize_cli::groups_digits(no_separator));
  EXPECT_TRUE(humanize_cli::groups_digits(in));
}

// The C locale, whatever the environment asked for when it names none that
// exists.
TEST(LocaleNumeric, UnknownLocaleIsTheCLocale) {
  // LC_ALL outranks LC_NUMERIC and LANG, so what the test run inherited in those does not change
  // the result.
  ASSERT_EQ(setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1), 0);
  const NumericLocale locale = humanize_cli::numeric_locale_from_environment();
  EXPECT_EQ(locale.decimal_mark, ".");
  EXPECT_FALSE(humanize_cli::groups_digits(locale));
  // This value stays in the environment of the process after the test ends.
  ASSERT_EQ(setenv("LC_ALL", "C", 1), 0);
  EXPECT_EQ(humanize_cli::numeric_locale_from_environment().decimal_mark, ".");
}

}  // namespace
