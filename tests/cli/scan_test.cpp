// SPDX-License-Identifier: MIT
// Field scanning, counts read in pieces and field lists, each on its own.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "count_reader.h"
#include "field_list.h"
#include "scan.h"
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
          EXPECT_EQ(humanize::find_blank(p, p + length) - p, static_cast<ptrdiff_t>(at))
              << "length " << length << " at " << at;
          p = memory.place(spaces.data(), spaces.size());
          EXPECT_EQ(humanize::skip_blanks(p, p + length) - p, static_cast<ptrdiff_t>(at))
              << "length " << length << " at " << at;
        }
      }
    }
  }
}

struct CountCase {
  std::string text;
  bool in_range;
  uint64_t value;
  uint64_t zeros;
  std::string digits;
};

// Counts at the digit-count and 64-bit boundaries, fed whole and a byte at a
// time: the same value, and the digits kept to write the run back.
TEST(CountReader, ValuesAndBoundaries) {
  const CountCase cases[] = {
      {"0", true, 0, 1, ""},
      {"007", true, 7, 2, "7"},
      {"9999999999999999999", true, 9999999999999999999u, 0, "9999999999999999999"},
      {"18446744073709551615", true, UINT64_MAX, 0, "18446744073709551615"},
      {"0018446744073709551615", true, UINT64_MAX, 2, "18446744073709551615"},
      {"18446744073709551616", false, 0, 0, ""},
      {"99999999999999999999", false, 0, 0, ""},
      {"184467440737095516150", false, 0, 0, ""},
  };
  for (const CountCase &c : cases) {
    for (const size_t piece : {c.text.size(), size_t{1}}) {
      humanize::CountReader reader;
      reader.reset();
      const char *p = c.text.data();
      const char *const end = p + c.text.size();
      while (p < end) {
        const char *piece_end = std::min(p + piece, end);
        const char *stop = reader.take(p, piece_end, ',');
        if (reader.out_of_range()) {
          break;
        }
        ASSERT_EQ(stop, piece_end);
        p = piece_end;
      }
      EXPECT_EQ(reader.out_of_range(), !c.in_range) << c.text;
      if (c.in_range) {
        EXPECT_EQ(reader.value(), c.value) << c.text;
        EXPECT_EQ(reader.zeros(), c.zeros) << c.text;
        EXPECT_EQ(std::string(reader.digits()), c.digits) << c.text;
      }
    }
  }
}

// Runs of 0 to 20 digits read eight bytes at a time: the run ends at the
// first non-digit wherever it falls in a word, whatever byte it is (those
// beside '0' and '9', and those whose high half carries), and at the end of
// the bytes given. The runs are the ends of 2^64 - 1 and of a count without
// zeros, whose words begin where the run does.
TEST(CountReader, RunsEndAtTheirFirstNonDigitInAWord) {
  for (const std::string all : {"18446744073709551615", "12345678912345678912"}) {
    for (size_t n = 0; n <= all.size(); ++n) {
      const std::string digits = all.substr(all.size() - n);
      const uint64_t want = n == 0 ? 0 : std::stoull(digits);
      for (const char after : {'/', ':', ' ', '\xfa', '\xff', '\0'}) {
        const std::string text = digits + after + "12345678";
        for (const size_t given : {text.size(), n + 1, n}) {
          humanize::CountReader reader;
          reader.reset();
          const char *const end = text.data() + given;
          ASSERT_EQ(reader.take(text.data(), end, ','), text.data() + n) << text << given;
          ASSERT_FALSE(reader.out_of_range()) << text;
          EXPECT_EQ(reader.value(), want) << text;
          const std::string zeros(static_cast<size_t>(reader.zeros()), '0');
          EXPECT_EQ(zeros + std::string(reader.digits()), digits) << text;
        }
      }
    }
  }
}

// The whole-run read takes every run of up to 19 digits without leading
// zeros as the reader does, whatever byte ends it, and leaves the rest to the
// reader: leading zeros, 20 digits and more, fewer than 24 bytes to load.
TEST(CountReader, WholeRunsReadAsTheReaderReadsThem) {
  for (const std::string all : {"18446744073709551615", "12345678912345678912"}) {
    for (size_t n = 0; n <= all.size(); ++n) {
      for (const char after : {'/', ':', ' ', '\xfa', '\0'}) {
        const std::string text = all.substr(all.size() - n) + after + std::string(24, '7');
        humanize::CountReader reader;
        reader.reset();
        const char *const stop = reader.take(text.data(), text.data() + text.size(), ',');
        uint64_t value = 1;
        const char *const whole = humanize::take_whole_count(text.data(), text.data() + 24, value);
        if (n >= 20 || (n > 1 && text[0] == '0')) {
          EXPECT_EQ(whole, nullptr) << text;
          continue;
        }
        ASSERT_EQ(whole, stop) << text;
        EXPECT_EQ(value, reader.value()) << text;
        EXPECT_EQ(humanize::take_whole_count(text.data(), text.data() + 23, value), nullptr);
      }
    }
  }
  uint64_t value = 0;
  const std::string zeros = "0012" + std::string(24, ' ');
  EXPECT_EQ(humanize::take_whole_count(zeros.data(), zeros.data() + zeros.size(), value), nullptr);
}

TEST(CountReader, StopsAtANonDigitOrTheDelimiter) {
  const std::string text = "120,5 x";
  humanize::CountReader reader;
  reader.reset();
  EXPECT_EQ(reader.take(text.data(), text.data() + text.size(), ',') - text.data(), 3);
  EXPECT_EQ(reader.value(), 120u);
  reader.reset();
  EXPECT_EQ(reader.take(text.data(), text.data() + text.size(), '0') - text.data(), 2);
  EXPECT_EQ(reader.value(), 12u);

  uint64_t value = 0;
  EXPECT_TRUE(humanize::parse_count("1024", 1024, value));
  EXPECT_EQ(value, 1024u);
  for (const char *bad : {"", "1025", "-1", "1 ", "+1", "0x10"}) {
    EXPECT_FALSE(humanize::parse_count(bad, 1024, value)) << bad;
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
    humanize::FieldList list;
    ASSERT_TRUE(list.parse(text)) << text;
    Ranges got;
    for (const humanize::FieldRange &range : list.ranges()) {
      got.emplace_back(range.first, range.last);
    }
    EXPECT_EQ(got, want) << text;
  }
}

TEST(FieldList, MalformedListsAreRefused) {
  for (const char *bad :
       {"", "0", "2-1", "a", "1,,2", "1-2-3", ",1", "1,", "-0", "0-2", " 1", "1.5"}) {
    humanize::FieldList list;
    EXPECT_FALSE(list.parse(bad)) << bad;
    EXPECT_EQ(list.ranges().size(), 1u);
    EXPECT_FALSE(list.several()) << "the list was changed by '" << bad << "'";
  }
}

TEST(FieldList, CursorWalksTheFieldsOfALine) {
  humanize::FieldList list;
  ASSERT_TRUE(list.parse("2,4-5"));
  EXPECT_TRUE(list.several());
  humanize::FieldCursor cursor(list);
  const bool listed[] = {false, true, false, true, true};
  const bool last[] = {false, false, false, false, true};
  for (uint64_t field = 1; field <= 5; ++field) {
    EXPECT_EQ(cursor.listed(field), listed[field - 1]) << field;
    EXPECT_EQ(cursor.none_after(field), last[field - 1]) << field;
  }
}

}  // namespace
