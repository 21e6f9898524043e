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
using veskns::rounding;
using veskns::short_options;
using veskns_test::GuardedBuffer;

constexpr uint64_t kMax = UINT64_MAX;
constexpr std::size_t kCapacity = count_text::capacity;

// The text is a value: copying it copies its characters, nothing owns memory.
static_assert(std::is_trivially_copyable_v<count_text>);
static_assert(noexcept(veskns::format_bytes(0)));
static_assert(noexcept(veskns::humanize_number(0, "", 1000)));
static_assert(noexcept(veskns::humanize_short(0)));
static_assert(noexcept(veskns::parse_count("0", "", 1000)));
static_assert(noexcept(veskns::humanize_short(0, "", short_options())));
static_assert(noexcept(veskns::humanize_short_signed(0)));
static_assert(noexcept(veskns::humanize_short_with(0, true)));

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

// The C struct that each way of building options fills: the defaults are a
// zero-initialised struct's, each member changes its own field and keeps the
// others, and a rounding or a separator replaces the one before.
TEST(VESKNS_CXX_SUITE(ShortOptions), FillTheCStruct) {
  struct Case {
    const char *name;
    short_options options;
    unsigned flags;
    unsigned precision_kind;
    unsigned precision;
    const char *separator;
    const char *decimal_mark;
  };
  constexpr unsigned kDefault = VESKNS_PRECISION_DEFAULT;
  const Case cases[] = {
      {"default", short_options(), 0, kDefault, 0, nullptr, nullptr},
      {"flags", short_options(VESKNS_SHORT_SI | VESKNS_SHORT_SPACE),
       VESKNS_SHORT_SI | VESKNS_SHORT_SPACE, kDefault, 0, nullptr, nullptr},
      {"si iec_i space trim", short_options().si().iec_i().space().trim(),
       VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE | VESKNS_SHORT_TRIM, kDefault, 0,
       nullptr, nullptr},
      {"decimals", short_options().si().decimals(2), VESKNS_SHORT_SI, VESKNS_PRECISION_DECIMALS, 2,
       nullptr, nullptr},
      {"digits after decimals", short_options().decimals(2).digits(3), 0, VESKNS_PRECISION_DIGITS,
       3, nullptr, nullptr},
      {"separator and mark", short_options().separator(veskns::no_break_space).decimal_mark(","), 0,
       kDefault, 0, veskns::no_break_space, ","},
      {"space replaces a separator", short_options().separator(",").space(), VESKNS_SHORT_SPACE,
       kDefault, 0, nullptr, nullptr},
      {"separator replaces the space",
       short_options(VESKNS_SHORT_SPACE | VESKNS_SHORT_SI).separator(veskns::no_break_space),
       VESKNS_SHORT_SI, kDefault, 0, veskns::no_break_space, nullptr},
      {"rounding replaced", short_options().trim().round(rounding::up).round(rounding::nearest),
       VESKNS_SHORT_TRIM | VESKNS_SHORT_ROUND_NEAREST, kDefault, 0, nullptr, nullptr},
      {"rounding from flags replaced",
       short_options(VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_SI)
           .round(rounding::from_zero),
       VESKNS_SHORT_SI, kDefault, 0, nullptr, nullptr},
  };
  for (const Case &c : cases) {
    const veskns_short_options &got = c.options.c_options();
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(got.size == 0 || got.size == sizeof(veskns_short_options));
    EXPECT_EQ(got.flags, c.flags);
    EXPECT_EQ(got.precision_kind, c.precision_kind);
    EXPECT_EQ(got.precision, c.precision);
    EXPECT_EQ(got.separator, c.separator);
    EXPECT_EQ(got.decimal_mark, c.decimal_mark);
  }
  // Each of numfmt's five names is the C header's flag of that name.
  static_assert(short_options().round(rounding::from_zero).c_options().flags == 0);
  static_assert(short_options().round(rounding::towards_zero).c_options().flags ==
                VESKNS_SHORT_ROUND_DOWN);
  static_assert(short_options().round(rounding::nearest).c_options().flags ==
                VESKNS_SHORT_ROUND_NEAREST);
  static_assert(short_options().round(rounding::up).c_options().flags ==
                VESKNS_SHORT_ROUND_CEILING);
  static_assert(short_options().round(rounding::down).c_options().flags ==
                VESKNS_SHORT_ROUND_FLOOR);
}

// Options of every kind, and ones the C routine refuses.
const std::vector<short_options> kOptionSets = {
    short_options(),
    short_options().si().space(),
    short_options().iec_i().decimals(2).round(rounding::nearest),
    short_options().decimals(0).round(rounding::down),
    short_options().decimals(18).iec_i().separator(veskns::narrow_no_break_space),
    short_options().digits(1).round(rounding::up),
    short_options().digits(3).trim().si(),
    short_options().digits(19).decimal_mark("\xd9\xab").separator(veskns::no_break_space),
    short_options().decimals(3).trim().round(rounding::towards_zero).decimal_mark(","),
    short_options().decimals(19),
    short_options().digits(0),
    short_options().digits(20),
    short_options().si().iec_i(),
    short_options().round(rounding::up).round(rounding::down).trim().decimal_mark(""),
    short_options(0x80000000u),
};

// Each wrapper gives the whole text its C routine writes, or an empty text
// where the routine refuses or the text would pass the capacity.
TEST(VESKNS_CXX_SUITE(HumanizeShortWith), IsTheTextOfTheCRoutineIfItFits) {
  constexpr std::size_t kRoom = 256;
  const std::vector<std::string> suffixes = {"", "B", std::string(kCapacity - 33, 'x'),
                                             std::string(kCapacity - 6, 'x')};
  for (const std::string &suffix : suffixes) {
    for (const short_options &options : kOptionSets) {
      for (const uint64_t magnitude : kValues) {
        for (const bool negative : {false, true}) {
          GuardedBuffer buffer(kRoom);
          const int result = veskns_humanize_short_with(buffer.data(), kRoom, magnitude, negative,
                                                        suffix.c_str(), &options.c_options());
          const std::string want = whole_text(buffer, result, kCapacity);
          const count_text got =
              veskns::humanize_short_with(magnitude, negative, suffix.c_str(), options);
          ASSERT_EQ(got.view(), want)
              << "magnitude " << magnitude << " negative " << negative << " flags "
              << options.c_options().flags << " suffix of " << suffix.size();
          ASSERT_EQ(got.size(), std::strlen(got.c_str()));
          if (!negative) {
            ASSERT_EQ(veskns::humanize_short(magnitude, suffix.c_str(), options).view(), want);
          }
        }
        const auto value = static_cast<int64_t>(magnitude);  // every bit pattern once
        GuardedBuffer buffer(kRoom);
        const int result = veskns_humanize_short_signed(buffer.data(), kRoom, value, suffix.c_str(),
                                                        &options.c_options());
        ASSERT_EQ(veskns::humanize_short_signed(value, suffix.c_str(), options).view(),
                  whole_text(buffer, result, kCapacity))
            << "value " << value;
      }
    }
  }
}

// The texts each option is for, through the C++ names of the options.
TEST(VESKNS_CXX_SUITE(HumanizeShortWith), Texts) {
  struct Case {
    int64_t value;
    short_options options;
    const char *suffix;
    const char *text;
  };
  const short_options defaults;
  const Case cases[] = {
      // Precision: decimals at every scale, or significant digits.
      {123456789, defaults.decimals(2), "", "117.74M"},
      {1023, defaults.decimals(2), "", "1023.00"},
      {1536, defaults.decimals(0), "", "2K"},
      {123456789, defaults.digits(3), "", "118M"},
      {1259, defaults.digits(3), "", "1.23K"},
      {12595, defaults.digits(3), "", "12.3K"},
      {125952, defaults.digits(3), "", "123K"},
      {1047552, defaults.digits(3), "", "1023K"},
      {5, defaults.digits(3), "", "5"},
      // A rounding that reaches the next unit, or the next power of ten.
      {1048575, defaults.decimals(2), "", "1.00M"},
      {1048474, defaults.digits(3), "", "1.00M"},
      {10230, defaults.digits(3), "", "10.0K"},
      // Trailing zeros dropped.
      {1536, defaults.decimals(2).trim(), "", "1.5K"},
      {1024, defaults.trim(), "", "1K"},
      {2 << 20, defaults.decimals(3).trim(), "B", "2MB"},
      // Numfmt's five roundings of a negative count, and of a positive one.
      {-1500, defaults.round(rounding::from_zero), "", "-1.5K"},
      {-1500, defaults.round(rounding::up), "", "-1.4K"},
      {-1500, defaults.round(rounding::down), "", "-1.5K"},
      {-1500, defaults.round(rounding::towards_zero), "", "-1.4K"},
      {-1500, defaults.round(rounding::nearest), "", "-1.5K"},
      {1500, defaults.round(rounding::up), "", "1.5K"},
      {1500, defaults.round(rounding::down), "", "1.4K"},
      {-1536, defaults, "", "-1.5K"},
      {INT64_MIN, defaults, "B", "-8.0EB"},
      {INT64_MAX, defaults.si(), "", "9.3E"},
      // Separators and the decimal mark.
      {1536, defaults.separator(veskns::no_break_space), "B", "1.5\xc2\xa0KB"},
      {1536, defaults.separator(veskns::narrow_no_break_space).iec_i(), "B", "1.5\xe2\x80\xafKiB"},
      {1536, defaults.decimal_mark(","), "", "1,5K"},
      {-1536, defaults.decimal_mark(",").space(), "B", "-1,5 KB"},
      {1536, defaults.separator(" / "), "s", "1.5 / Ks"},
      {1536, defaults.space().separator(veskns::no_break_space), "", "1.5\xc2\xa0K"},
      {1536, defaults.separator(veskns::no_break_space).space(), "", "1.5 K"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.value));
    expect_text(veskns::humanize_short_signed(c.value, c.suffix, c.options), c.text);
  }
}

TEST(VESKNS_CXX_SUITE(HumanizeShortWith), ZeroIsNeverNegative) {
  expect_text(veskns::humanize_short_with(0, true), "0");
  expect_text(veskns::humanize_short_with(0, true, "B", short_options().decimals(2)), "0.00B");
  expect_text(veskns::humanize_short_signed(0, "", short_options().round(rounding::down)), "0");
  // The magnitude of a difference of two unsigned counts passes INT64_MAX.
  expect_text(veskns::humanize_short_with(kMax, true), "-16E");
}

TEST(VESKNS_CXX_SUITE(HumanizeShortWith), Refusals) {
  const short_options refused[] = {
      short_options().decimals(19), short_options().digits(0),        short_options().digits(20),
      short_options().si().iec_i(), short_options().decimal_mark(""), short_options(0x80000000u),
  };
  for (const short_options &options : refused) {
    expect_text(veskns::humanize_short(1536, "", options), "");
    expect_text(veskns::humanize_short_signed(-1536, "", options), "");
  }
  expect_text(veskns::humanize_short(1536, nullptr, short_options()), "");
  expect_text(veskns::humanize_short_signed(-1536, nullptr), "");
  expect_text(veskns::humanize_short_with(1536, true, nullptr), "");
}

// The longest text of all options, with a separator and a mark of four bytes
// each, holds a suffix of capacity - 33 characters and no more.
TEST(VESKNS_CXX_SUITE(HumanizeShortWith), CapacityHoldsTheLongestText) {
  const char *const four_bytes = "\xf0\x9f\x98\x80";
  const short_options longest =
      short_options().iec_i().decimals(18).separator(four_bytes).decimal_mark(four_bytes);
  const std::string fits(kCapacity - 33, 'x');
  const std::string too_long(kCapacity - 32, 'x');
  const int64_t value = int64_t{1023} << 10;
  const std::string text =
      std::string("-1023") + four_bytes + std::string(18, '0') + four_bytes + "Ki" + fits;
  ASSERT_EQ(text.size(), kCapacity);
  expect_text(veskns::humanize_short_signed(-value, fits.c_str(), longest), text);
  expect_text(veskns::humanize_short_signed(-value, too_long.c_str(), longest), "");
  expect_text(veskns::humanize_short_signed(value, too_long.c_str(), longest),
              text.substr(1) + "x");
}

// A text prints as a string does: its characters, padded by the stream's
// width and fill, and nothing for a refusal.
TEST(VESKNS_CXX_SUITE(CountText), PrintsToAStream) {
  std::ostringstream out;
  out << veskns::humanize_short(1536) << '|' << std::setw(8) << veskns::format_bytes(123456789)
      << '|' << std::left << std::setfill('*') << std::setw(7)
      << veskns::humanize_short_signed(-1536) << '|' << veskns::humanize_short(5, nullptr) << '|'
      << std::setw(0)
      << veskns::humanize_short(1536, "", short_options().separator(veskns::no_break_space));
  EXPECT_EQ(out.str(), "1.5K|  117 MB|-1.5K**||1.5\xc2\xa0K");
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
