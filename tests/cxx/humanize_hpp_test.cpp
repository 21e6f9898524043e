// SPDX-License-Identifier: MIT
// veskns/humanize.hpp against the C routines it wraps. Each function runs
// over a table of counts at the edges of digit counts and of the powers of
// 1000 and 1024, every width up to past the capacity and suffixes up to past
// it, and must return exactly the text the C routine writes in full into a
// buffer of the same room, and an empty text wherever the C routine refuses,
// cuts its text or the text would not fit the capacity.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "support/guarded_buffer.h"
#include "variant.h"
#include "veskns/humanize.hpp"

namespace {

using veskns::count_text;
using veskns_test::GuardedBuffer;

constexpr uint64_t kMax = UINT64_MAX;
constexpr std::size_t kCapacity = count_text::capacity;

// The text is a value: copying it copies its characters, nothing owns memory.
static_assert(std::is_trivially_copyable_v<count_text>);
static_assert(noexcept(veskns::format_bytes(0)));
static_assert(noexcept(veskns::humanize_number(0, "", 1000)));
static_assert(noexcept(veskns::humanize_short(0)));
static_assert(noexcept(veskns::parse_count("0", "", 1000)));

std::vector<uint64_t> boundary_values() {
  std::vector<uint64_t> values{0, 1, 5, 1536, 123456789, kMax - 1, kMax};
  for (uint64_t power = 10;; power *= 10) {
    values.insert(values.end(), {power - 1, power, power + 1});
    if (power > kMax / 10) {
      break;
    }
  }
  for (const uint64_t divisor : {uint64_t{1000}, uint64_t{1024}}) {
    for (uint64_t power = divisor;; power *= divisor) {
      values.insert(values.end(), {power - 1, power, power + 1, power * 10 - 1});
      if (power > kMax / divisor / 10) {
        break;
      }
    }
  }
  return values;
}

const std::vector<uint64_t> kValues = boundary_values();

// Suffixes from none to longer than any text the capacity holds; the lengths
// around capacity - 7 decide whether every short text fits.
const std::vector<std::string> kSuffixes = {
    "",
    "B",
    "B/s",
    std::string(kCapacity - 7, 'x'),
    std::string(kCapacity - 6, 'x'),
    std::string(kCapacity + 8, 'x'),
};

// What a wrapper must return for a C call with `width` + 1 bytes that left
// `buffer` and returned `result`: the text if it is whole and fits.
std::string whole_text(const GuardedBuffer &buffer, int result, std::size_t width) {
  const bool whole = result >= 0 && static_cast<std::size_t>(result) <= width;
  return whole && width <= kCapacity ? buffer.text() : std::string();
}

// The text and its three views agree, and ok() says whether there is one.
void expect_text(const count_text &got, const std::string &want) {
  EXPECT_EQ(got.view(), want);
  EXPECT_EQ(std::string_view(got), want);
  EXPECT_EQ(got.size(), want.size());
  EXPECT_EQ(std::strlen(got.c_str()), want.size());
  EXPECT_EQ(got.ok(), !want.empty());
  EXPECT_EQ(static_cast<bool>(got), !want.empty());
}

TEST(VESKNS_CXX_SUITE(FormatBytes), IsTheWholeTextOfTheCRoutineAtEveryWidth) {
  for (const uint64_t value : kValues) {
    for (std::size_t width = 0; width <= kCapacity + 2; ++width) {
      GuardedBuffer buffer(width + 1);
      const int result = veskns_format_bytes(buffer.data(), width + 1, value);
      SCOPED_TRACE("value " + std::to_string(value) + " width " + std::to_string(width));
      expect_text(veskns::format_bytes(value, width), whole_text(buffer, result, width));
    }
  }
}

// size() is the length of the text left, not the C result, which counts the
// " B" removed from an undivided count.
TEST(VESKNS_CXX_SUITE(FormatBytes), SizeIsTheTextsLength) {
  expect_text(veskns::format_bytes(1024), "1024");
  expect_text(veskns::format_bytes(123456789), "117 MB");
  expect_text(veskns::format_bytes(kMax), "16383 PB");
  expect_text(veskns::format_bytes(kMax, 23), "18446744073709551615");
}

TEST(VESKNS_CXX_SUITE(FormatBytes), RefusesRatherThanCuts) {
  expect_text(veskns::format_bytes(kMax, 4), "");  // the C routine leaves "15 E"
  expect_text(veskns::format_bytes(kMax, 5), "15 EB");
  expect_text(veskns::format_bytes(5, 3), "");
  expect_text(veskns::format_bytes(5, kCapacity), "5");
  expect_text(veskns::format_bytes(5, kCapacity + 1), "");
  expect_text(veskns::format_bytes(5, SIZE_MAX), "");
}

TEST(VESKNS_CXX_SUITE(HumanizeNumber), IsTheWholeTextOfTheCRoutineAtEveryWidth) {
  for (const std::string &suffix : kSuffixes) {
    for (const int32_t divisor : {1024, 1000, 2, 1, 0, -1}) {
      for (const uint64_t value : kValues) {
        for (std::size_t width = 0; width <= kCapacity + 2; ++width) {
          GuardedBuffer buffer(width + 1);
          const int result =
              veskns_humanize_number(buffer.data(), width + 1, value, suffix.c_str(), divisor);
          const count_text got = veskns::humanize_number(value, suffix.c_str(), divisor, width);
          const std::string want = whole_text(buffer, result, width);
          ASSERT_EQ(got.view(), want) << "value " << value << " width " << width << " divisor "
                                      << divisor << " suffix of " << suffix.size();
          ASSERT_EQ(got.size(), std::strlen(got.c_str()));
        }
      }
    }
  }
}

TEST(VESKNS_CXX_SUITE(HumanizeNumber), Refusals) {
  expect_text(veskns::humanize_number(1500, "B", 1000), "1500 B");
  expect_text(veskns::humanize_number(5, nullptr, 1000), "");
  expect_text(veskns::humanize_number(12345, "B", 1, 5), "");  // "12345 EB" cut to "12345"
  expect_text(veskns::humanize_number(1000, "B", 0, 5), "");   // a division by 0 falls due
  // A text longer than the capacity, though the width would hold it: the C
  // routine must not be given more room than the text has.
  const std::string long_suffix(kCapacity, 'x');
  expect_text(veskns::humanize_number(5, long_suffix.c_str(), 1000, kCapacity + 10), "");
  expect_text(veskns::humanize_number(5, long_suffix.c_str(), 1000, SIZE_MAX), "");
}

TEST(VESKNS_CXX_SUITE(HumanizeShort), IsTheTextOfTheCRoutineIfItFits) {
  const unsigned flag_sets[] = {
      0,
      VESKNS_SHORT_SI,
      VESKNS_SHORT_IEC_I,
      VESKNS_SHORT_SPACE,
      VESKNS_SHORT_ROUND_DOWN,
      VESKNS_SHORT_ROUND_NEAREST,
      VESKNS_SHORT_SI | VESKNS_SHORT_SPACE | VESKNS_SHORT_ROUND_NEAREST,
      VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE | VESKNS_SHORT_ROUND_DOWN,
      VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I,
      VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST,
      0x20,
      0x80000000u,
  };
  // The C routine gets more room than any text needs, so that a text longer
  // than the capacity shows.
  constexpr std::size_t kRoom = 256;
  for (const std::string &suffix : kSuffixes) {
    for (const unsigned flags : flag_sets) {
      for (const uint64_t value : kValues) {
        GuardedBuffer buffer(kRoom);
        const int result =
            veskns_humanize_short(buffer.data(), kRoom, value, suffix.c_str(), flags);
        const count_text got = veskns::humanize_short(value, suffix.c_str(), flags);
        const std::string want = whole_text(buffer, result, kCapacity);
        ASSERT_EQ(got.view(), want)
            << "value " << value << " flags " << flags << " suffix of " << suffix.size();
        ASSERT_EQ(got.size(), std::strlen(got.c_str()));
      }
    }
  }
}

TEST(VESKNS_CXX_SUITE(HumanizeShort), TextsAndRefusals) {
  expect_text(veskns::humanize_short(123456789), "118M");
  expect_text(veskns::humanize_short(123456789, "B", VESKNS_SHORT_SPACE), "118 MB");
  expect_text(veskns::humanize_short(1536, "", VESKNS_SHORT_IEC_I), "1.5Ki");
  expect_text(veskns::humanize_short(5, nullptr), "");
  expect_text(veskns::humanize_short(5, "", VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I), "");
  // The longest text, "1023 KiB" with its suffix, at the capacity and past it.
  const std::string fits(kCapacity - 7, 'x');
  const std::string too_long(kCapacity - 6, 'x');
  const unsigned widest = VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE;
  expect_text(veskns::humanize_short(uint64_t{1023} * 1024, fits.c_str(), widest),
              "1023 Ki" + fits);
  expect_text(veskns::humanize_short(uint64_t{1023} * 1024, too_long.c_str(), widest), "");
  expect_text(veskns::humanize_short(5, too_long.c_str(), widest), "5 " + too_long);
}

// A text prints as a string does: its characters, padded by the stream's
// width and fill, and nothing for a refusal.
TEST(VESKNS_CXX_SUITE(CountText), PrintsToAStream) {
  std::ostringstream out;
  out << veskns::humanize_short(1536) << '|' << std::setw(8) << veskns::format_bytes(123456789)
      << '|' << std::left << std::setfill('*') << std::setw(7) << veskns::humanize_short(1536, "B")
      << '|' << veskns::humanize_short(5, nullptr) << '|';
  EXPECT_EQ(out.str(), "1.5K|  117 MB|1.5KB**||");
}

TEST(VESKNS_CXX_SUITE(CountText), EmptyUntilWrittenAndCopiedWhole) {
  constexpr count_text empty;
  static_assert(!empty.ok() && empty.empty() && empty.size() == 0);
  expect_text(empty, "");
  count_text copy = veskns::format_bytes(123456789);
  const count_text original = copy;
  copy = veskns::format_bytes(1);
  expect_text(original, "117 MB");
  expect_text(copy, "1");
}

// The texts that the C routine's own tests read, and ones it refuses in each
// of its two ways, through the wrapper: the same result and count.
TEST(VESKNS_CXX_SUITE(ParseCount), GivesTheResultOfTheCRoutine) {
  const std::string_view texts[] = {
      "0",
      "1024",
      "117 MB",
      "1.5K",
      "1.5KiB",
      "1500 B",
      "1 kB",
      "5 ",
      "16E",
      "15 EB",
      "16384P",
      "16 EB",
      "",
      "x",
      " 1",
      "1.",
      "1e3",
      "-1",
      "18446744073709551615",
      "18446744073709551616",
  };
  for (const std::string_view text : texts) {
    for (const char *suffix : {"B", ""}) {
      for (const int32_t divisor : {1024, 1000, 0}) {
        uint64_t want = 0;
        const int result = veskns_parse_count(text.data(), text.size(), suffix, divisor, &want);
        const veskns::parsed_count got = veskns::parse_count(text, suffix, divisor);
        SCOPED_TRACE("\"" + std::string(text) + "\" suffix \"" + suffix + "\" divisor " +
                     std::to_string(divisor));
        EXPECT_EQ(static_cast<int>(got.error()), result);
        EXPECT_EQ(got.ok(), result == 0);
        EXPECT_EQ(got.value(), want);
      }
    }
  }
}

TEST(VESKNS_CXX_SUITE(ParseCount), ReadsTheViewAndNoMore) {
  const std::string_view line = "1024 MB";
  EXPECT_EQ(veskns::parse_count(line.substr(0, 4), "B", 1024).value(), 1024u);
  EXPECT_EQ(veskns::parse_count(line, "B", 1024).value(), uint64_t{1} << 30);
  const std::string_view with_nul("12\0", 3);
  EXPECT_EQ(veskns::parse_count(with_nul, "B", 1024).error(), veskns::parse_error::not_a_count);
  EXPECT_EQ(veskns::parse_count(std::string_view(), "B", 1024).error(),
            veskns::parse_error::not_a_count);
}

TEST(VESKNS_CXX_SUITE(ParseCount), SaysWhichRefusal) {
  const veskns::parsed_count count = veskns::parse_count("117 MB", "B", 1024);
  EXPECT_TRUE(count.ok());
  EXPECT_EQ(count.error(), veskns::parse_error::none);
  EXPECT_EQ(count.value(), 117u << 20);

  const veskns::parsed_count too_large = veskns::parse_count("16384 PB", "B", 1024);
  EXPECT_FALSE(too_large);
  EXPECT_EQ(too_large.error(), veskns::parse_error::out_of_range);
  EXPECT_EQ(too_large.value(), 0u);

  EXPECT_EQ(veskns::parse_count("12x", "B", 1024).error(), veskns::parse_error::not_a_count);
  EXPECT_EQ(veskns::parse_count("12", nullptr, 1024).error(), veskns::parse_error::not_a_count);
}

}  // namespace
