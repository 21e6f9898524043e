// SPDX-License-Identifier: MIT
// Field scanning, counts read from memory and field lists, each on its own.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "count_reader.h"
#include "field_list.h"
#include "fields.h"
#include "support/page_guard.h"

namespace {

// Every blank and non-blank, and bytes one bit away from a blank, at every
// offset of runs both shorter and longer than a word, read up to the end of
// the memory: the word-at-a-time scans find what a byte loop finds.
TEST(Scan, BlanksFoundAtEveryOffset) {
  const char others[] = {'x', '\0', '\xa0', '\x89', '!', '\x20' ^ 0x40, '\n'};
  veskns_test::PageGuard memory(64);
  for (size_t length = 0; length <= 20; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      for (const char other : others) {
        for (const char blank : {' ', '\t'}) {
          std::string run(length, other);
          std::string spaces(length, blank);
          if (at < length) {
            run[at] = blank;
            spaces[at] = other;
          }
          const char *p = memory.place(run.data(), run.size());
          EXPECT_EQ(humanize_cli::find_blank(p, p + length) - p, static_cast<ptrdiff_t>(at))
              << "length " << length << " at " << at;
          p = memory.place(spaces.data(), spaces.size());
          EXPECT_EQ(humanize_cli::skip_blanks(p, p + length) - p, static_cast<ptrdiff_t>(at))
              << "length " << length << " at " << at;
        }
      }
    }
  }
}

struct CountCase {
  std::string text;
  humanize_cli::Digits result;
  uint64_t value;
};

// Counts at the digit-count and 64-bit boundaries, with leading zeros, and
// runs that are not counts: a field's digits read as a whole.
TEST(CountReader, ValuesAndBoundaries) {
  using humanize_cli::Digits;
  const CountCase cases[] = {
      {"0", Digits::kCount, 0},
      {"007", Digits::kCount, 7},
      {"9999999999999999999", Digits::kCount, 9999999999999999999u},
      {"18446744073709551615", Digits::kCount, UINT64_MAX},
      {"0018446744073709551615", Digits::kCount, UINT64_MAX},
      {"18446744073709551616", Digits::kOutOfRange, 0},
      {"99999999999999999999", Digits::kOutOfRange, 0},
      {"184467440737095516150", Digits::kOutOfRange, 0},
      {"18446744073709551616x", Digits::kNotCount, 0},
      {"", Digits::kNotCount, 0},
      {"1 ", Digits::kNotCount, 0},
  };
  for (const CountCase &c : cases) {
    uint64_t value = 1;
    EXPECT_EQ(humanize_cli::read_digits(c.text.data(), c.text.data() + c.text.size(), value),
              c.result)
        << c.text;
    if (c.result == Digits::kCount) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Runs of 0 to 20 digits read eight bytes at a time: the run ends at the
// first non-digit wherever it falls in a word, whatever byte it is (those
// beside '0' and '9', and those whose high half carries). The runs are the
// ends of 2^64 - 1 and of a count without zeros, whose words begin where the
// run does; the whole-run read takes those of up to 19 digits without
// leading zeros and leaves the rest (leading zeros, 20 digits and more) to
// read_digits().
TEST(CountReader, RunsEndAtTheirFirstNonDigitInAWord) {
  for (const std::string all : {"18446744073709551615", "12345678912345678912"}) {
    for (size_t n = 0; n <= all.size(); ++n) {
      const std::string digits = all.substr(all.size() - n);
      for (const char after : {'/', ':', ' ', '\xfa', '\xff', '\0'}) {
        const std::string text = digits + after + std::string(24, '7');
        uint64_t value = 1;
        const char *const whole = humanize_cli::take_whole_count(text.data(), value);
        if (n >= 20 || (n > 1 && text[0] == '0')) {
          EXPECT_EQ(whole, nullptr) << text;
          continue;
        }
        ASSERT_EQ(whole, text.data() + n) << text;
        uint64_t want = 0;
        if (n > 0) {
          ASSERT_EQ(humanize_cli::read_digits(digits.data(), digits.data() + n, want),
                    humanize_cli::Digits::kCount);
        }
        EXPECT_EQ(value, want) << text;
      }
    }
  }
  uint64_t value = 0;
  const std::string zeros = "0012" + std::string(24, ' ');
  EXPECT_EQ(humanize_cli::take_whole_count(zeros.data(), value), nullptr);
}

TEST(CountReader, OptionNumbersAreDigitsUpToTheirMost) {
  uint64_t value = 0;
  EXPECT_TRUE(humanize_cli::read_decimal("1024", 1024, value));
  EXPECT_EQ(value, 1024u);
  for (const char *bad : {"", "1025", "-1", "1 ", "+1", "0x10"}) {
    EXPECT_FALSE(humanize_cli::read_decimal(bad, 1024, value)) << bad;
  }
}

TEST(FieldList, ListsMergeIntoAscendingRanges) {
  using Ranges = std::vector<std::pair<uint64_t, uint64_t>>;
  const std::pair<const char *, Ranges> cases[] = {
      {"3", {{3, 3}}},          {"1,1", {{1, 1}}},
      {"1-3,2", {{1, 3}}},      {"5,1-2", {{1, 2}, {5, 5}}},
      {"1-2,3", {{1, 3}}},      {"-2,4-", {{1, 2}, {4, UINT64_MAX}}},
      {"-", {{1, UINT64_MAX}}}, {"7-,2,9", {{2, 2}, {7, UINT64_MAX}}},
  };
  for (const auto &[text, want] : cases) {
    humanize_cli::FieldList list;
    ASSERT_TRUE(list.parse(text)) << text;
    Ranges got;
    for (const humanize_cli::FieldRange &range : list.ranges()) {
      got.emplace_back(range.first, range.last);
    }
    EXPECT_EQ(got, want) << text;
  }
}

TEST(FieldList, MalformedListsAreRefused) {
  for (const char *bad :
       {"", "0", "2-1", "a", "1,,2", "1-2-3", ",1", "1,", "-0", "0-2", " 1", "1.5"}) {
    humanize_cli::FieldList list;
    EXPECT_FALSE(list.parse(bad)) << bad;
    EXPECT_EQ(list.ranges().size(), 1u);
    EXPECT_FALSE(list.several()) << "the list was changed by '" << bad << "'";
  }
}

TEST(FieldList, CursorWalksTheFieldsOfALine) {
  humanize_cli::FieldList list;
  ASSERT_TRUE(list.parse("2,4-5"));
  EXPECT_TRUE(list.several());
  humanize_cli::FieldCursor cursor(list);
  const bool listed[] = {false, true, false, true, true};
  const bool last[] = {false, false, false, false, true};
  for (uint64_t field = 1; field <= 5; ++field) {
    EXPECT_EQ(cursor.listed(field), listed[field - 1]) << field;
    EXPECT_EQ(cursor.none_after(field), last[field - 1]) << field;
  }
}

}  // namespace
