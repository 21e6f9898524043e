// SPDX-License-Identifier: MIT
// veskns_humanize_short_with and veskns_humanize_short_signed: the
// documented examples of each option at every buffer size, the refusals, the
// longest texts, and every rounding boundary of every precision, rounding,
// sign and divisor against the big-number model of the fuzz target.

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "numerals.h"
#include "short_model.h"
#include "support/guarded_buffer.h"
#include "veskns/humanize.h"

namespace {

using veskns_test::GuardedBuffer;

using namespace std::string_literals;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
constexpr unsigned kSi = VESKNS_SHORT_SI;
constexpr unsigned kI = VESKNS_SHORT_IEC_I;
constexpr unsigned kSpace = VESKNS_SHORT_SPACE;
constexpr unsigned kTrim = VESKNS_SHORT_TRIM;
constexpr unsigned kDown = VESKNS_SHORT_ROUND_DOWN;
constexpr unsigned kNearest = VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kCeiling = VESKNS_SHORT_ROUND_CEILING;
constexpr unsigned kFloor = VESKNS_SHORT_ROUND_FLOOR;
constexpr unsigned kDefault = VESKNS_PRECISION_DEFAULT;
constexpr unsigned kDecimals = VESKNS_PRECISION_DECIMALS;
constexpr unsigned kDigits = VESKNS_PRECISION_DIGITS;
constexpr unsigned kRoundings[] = {0, kDown, kNearest, kCeiling, kFloor};

const char *const kNoBreakSpace = "\u00a0";
const char *const kNarrowNoBreakSpace = "\u202f";

veskns_short_options options_of(unsigned flags, unsigned kind = kDefault, unsigned precision = 0,
                                const char *separator = nullptr, const char *mark = nullptr) {
  veskns_short_options options = {};
  options.flags = flags;
  options.precision_kind = kind;
  options.precision = precision;
  options.separator = separator;
  options.decimal_mark = mark;
  return options;
}

struct Case {
  int64_t value;
  veskns_short_options options;
  const char *suffix;
  const char *text;
};

void PrintTo(const Case &c, std::ostream *os) {
  *os << "value " << c.value << ", flags " << c.options.flags << ", kind "
      << c.options.precision_kind << ", precision " << c.options.precision;
}

class ShortOptions : public testing::TestWithParam<Case> {};

// The whole text in a buffer of its size and one byte more, a refusal with an
// empty text in every smaller one (nothing at size 0); no byte after the NUL
// and no guard byte changes. The signed entry and the one taking a magnitude
// write the same.
TEST_P(ShortOptions, WritesTheWholeTextOrNothing) {
  const Case &c = GetParam();
  const std::string text = c.text;
  const uint64_t bits = static_cast<uint64_t>(c.value);
  const uint64_t magnitude = c.value < 0 ? 0 - bits : bits;
  for (std::size_t size = 0; size <= text.size() + 1; ++size) {
    const bool fits = size > text.size();
    const std::string expected = fits ? text + '\0' : size == 0 ? ""s : "\0"s;
    GuardedBuffer signed_buffer(size);
    EXPECT_EQ(
        veskns_humanize_short_signed(signed_buffer.data(), size, c.value, c.suffix, &c.options),
        fits ? static_cast<int>(text.size()) : -1)
        << "size " << size;
    EXPECT_TRUE(signed_buffer.holds(expected))
        << "size " << size << ": \"" << signed_buffer.written() << "\"";
    GuardedBuffer buffer(size);
    EXPECT_EQ(veskns_humanize_short_with(buffer.data(), size, magnitude, c.value < 0, c.suffix,
                                         &c.options),
              fits ? static_cast<int>(text.size()) : -1);
    EXPECT_TRUE(buffer.holds(expected)) << "size " << size;
  }
}

const Case kExamples[] = {
    // Decimals at every scale, as %.Nf lays them out, the digits exact.
    {123456789, options_of(0, kDecimals, 2), "", "117.74M"},
    {1023, options_of(0, kDecimals, 2), "", "1023.00"},
    {100, options_of(kSi, kDecimals, 2), "", "100.00"},
    {1536, options_of(0, kDecimals, 0), "", "2K"},
    {1048575, options_of(0, kDecimals, 2), "", "1.00M"},
    {1048575, options_of(kDown, kDecimals, 2), "", "1023.99K"},
    {1536, options_of(0, kDecimals, 18), "", "1.500000000000000000K"},
    // 2^64 - 1 is 15.999999999999999999133...E.
    {-1, options_of(0, kDecimals, 18), "", "-1.000000000000000000"},
    // Significant digits; whole numbers never cut, a count below the divisor
    // as its digits.
    {1260, options_of(kDown, kDigits, 3), "", "1.23K"},
    {12595, options_of(kDown, kDigits, 3), "", "12.2K"},
    {125952, options_of(kDown, kDigits, 3), "", "123K"},
    {1047552, options_of(0, kDigits, 3), "", "1023K"},
    {5, options_of(0, kDigits, 3), "", "5"},
    {1048474, options_of(0, kDigits, 3), "", "1.00M"},
    {10230, options_of(0, kDigits, 3), "", "10.0K"},
    {10230, options_of(0, kDigits, 1), "", "10K"},
    {1023, options_of(0, kDigits, 1), "", "1023"},
    {1536, options_of(0, kDigits, 19), "", "1.500000000000000000K"},
    // Trailing zeros dropped.
    {1536, options_of(kTrim, kDecimals, 2), "", "1.5K"},
    {1024, options_of(kTrim), "", "1K"},
    {2 << 20, options_of(kTrim, kDecimals, 3), "B", "2MB"},
    {1023, options_of(kTrim, kDecimals, 2), "", "1023"},
    {0, options_of(kTrim | kSpace, kDecimals, 2), "B", "0 B"},
    // The five roundings on a negative count, and a zero without a sign.
    {-1500, options_of(0), "", "-1.5K"},
    {-1500, options_of(kCeiling), "", "-1.4K"},
    {-1500, options_of(kFloor), "", "-1.5K"},
    {-1500, options_of(kDown), "", "-1.4K"},
    {-1500, options_of(kNearest), "", "-1.5K"},
    {1500, options_of(kCeiling), "", "1.5K"},
    {1500, options_of(kFloor), "", "1.4K"},
    {-1536, options_of(0), "B", "-1.5KB"},
    {0, options_of(kFloor, kDecimals, 1), "", "0.0"},
    {std::numeric_limits<int64_t>::min(), options_of(0), "", "-8.0E"},
    {std::numeric_limits<int64_t>::min(), options_of(kSi), "", "-9.3E"},
    // Separators and decimal marks.
    {1536, options_of(0, kDefault, 0, kNoBreakSpace), "B", "1.5\u00a0KB"},
    {1536, options_of(kI, kDefault, 0, kNarrowNoBreakSpace), "B", "1.5\u202fKiB"},
    {1023, options_of(0, kDefault, 0, kNoBreakSpace), "B", "1023\u00a0B"},
    {5, options_of(0, kDefault, 0, kNoBreakSpace), "", "5"},
    {1536, options_of(0, kDefault, 0, nullptr, ","), "", "1,5K"},
    {-123456789, options_of(kSpace, kDecimals, 2, nullptr, "\u066b"), "B", "-117\u066b74 MB"},
    {1024, options_of(0, kDigits, 2, " -- ", "<>"), "", "1<>0 -- K"},
    {1536, options_of(kSpace, kDigits, 3), "", "1.50 K"},
};
INSTANTIATE_TEST_SUITE_P(Examples, ShortOptions, testing::ValuesIn(kExamples));

// Zero options and a null pointer are the flags-only routine, and the new
// flags mean there what they mean here.
TEST(ShortOptionsDefaults, AreTheFlagsOnlyRoutine) {
  const veskns_short_options zero = {};
  veskns_short_options sized = {};
  sized.size = sizeof sized;
  const uint64_t values[] = {0, 999, 1000, 1023, 1024, 1536, 10188, 1048575, 123456789, kMax};
  for (unsigned flags = 0; flags <= 0xff; ++flags) {
    for (const uint64_t value : values) {
      char want[32];
      char got[32];
      const int expected = veskns_humanize_short(want, sizeof want, value, "B", flags);
      veskns_short_options with_flags = zero;
      with_flags.flags = flags;
      EXPECT_EQ(veskns_humanize_short_with(got, sizeof got, value, 0, "B", &with_flags), expected);
      EXPECT_STREQ(got, want);
      if (flags == 0) {
        const veskns_short_options *const all[] = {&zero, &sized, nullptr};
        for (const veskns_short_options *options : all) {
          EXPECT_EQ(veskns_humanize_short_with(got, sizeof got, value, 0, "B", options), expected);
          EXPECT_STREQ(got, want);
        }
      }
    }
  }
}

TEST(ShortOptionsRefusals, BadOptionsLeaveAnEmptyText) {
  std::vector<veskns_short_options> bad = {
      options_of(kDown | kNearest),
      options_of(kCeiling | kFloor),
      options_of(kDown | kCeiling | kTrim),
      options_of(kSi | kI),
      options_of(kSpace, kDefault, 0, kNoBreakSpace),
      options_of(kSpace, kDefault, 0, ""),
      options_of(0, kDefault, 0, nullptr, ""),
      options_of(0, kDefault, 1),
      options_of(0, kDecimals, 19),
      options_of(0, kDigits, 0),
      options_of(0, kDigits, 20),
      options_of(0, 3, 0),
      options_of(0, 1u << 31, 2),
  };
  for (unsigned bit = 8; bit < 32; ++bit) {
    bad.push_back(options_of(1u << bit));
  }
  veskns_short_options wrong_size = {};
  for (const std::size_t size : {std::size_t{1}, sizeof wrong_size - 1, sizeof wrong_size + 8}) {
    wrong_size.size = size;
    bad.push_back(wrong_size);
  }
  for (const veskns_short_options &options : bad) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{32}}) {
      GuardedBuffer buffer(size);
      EXPECT_EQ(veskns_humanize_short_with(buffer.data(), size, 1536, 1, "B", &options), -1)
          << options.flags << " " << options.precision_kind << " " << options.precision;
      EXPECT_TRUE(buffer.holds(size == 0 ? ""s : "\0"s));
      GuardedBuffer signed_buffer(size);
      EXPECT_EQ(veskns_humanize_short_signed(signed_buffer.data(), size, 5, "", &options), -1);
      EXPECT_TRUE(signed_buffer.holds(size == 0 ? ""s : "\0"s));
    }
  }
  GuardedBuffer buffer(16);
  EXPECT_EQ(veskns_humanize_short_with(nullptr, 16, 5, 0, "B", nullptr), -1);
  EXPECT_EQ(veskns_humanize_short_with(buffer.data(), 16, 5, 0, nullptr, nullptr), -1);
  EXPECT_EQ(veskns_humanize_short_signed(nullptr, 16, 5, "B", nullptr), -1);
  EXPECT_EQ(veskns_humanize_short_signed(buffer.data(), 16, 5, nullptr, nullptr), -1);
  EXPECT_TRUE(buffer.holds(""));
}

// A text is never cut, however long its parts: a separator, mark or suffix
// longer than the room is a refusal, and read no further than the room.
TEST(ShortOptionsRefusals, LongTextsAreNeverCut) {
  const std::string long_text(100, 'x');
  const veskns_short_options separator = options_of(0, kDefault, 0, long_text.c_str());
  const veskns_short_options mark = options_of(0, kDecimals, 2, nullptr, long_text.c_str());
  for (const veskns_short_options *options : {&separator, &mark}) {
    for (const std::size_t size : {std::size_t{8}, std::size_t{105}}) {
      GuardedBuffer buffer(size);
      EXPECT_EQ(veskns_humanize_short_with(buffer.data(), size, 1536, 1, "", options), -1);
      EXPECT_TRUE(buffer.holds("\0"s)) << size;
    }
    GuardedBuffer buffer(106);
    EXPECT_EQ(veskns_humanize_short_with(buffer.data(), 106, 1536, 1, "", options), 105);
  }
}

// The longest text of each precision, as the header states it: a sign, the
// number, the separator, a letter, 'i' and the suffix, with the number at
// most 4 characters by default (2 + strlen(mark) if that is more),
// 4 + strlen(mark) + N with N decimals (4 with none), and
// max(4, N + strlen(mark)) with N digits.
TEST(ShortOptionsRoom, TheLongestTextsFitTheStatedRoom) {
  const std::string suffix = "B";
  const std::string separator = kNoBreakSpace;
  const std::string mark = "\u066b";
  std::vector<uint64_t> values = {kMax, 999, 1023, 999999, 1047552};
  for (uint64_t power = 1; power <= kMax / 1024; power *= 1024) {
    values.push_back(power * 1023 + power / 2);
    values.push_back(power * 1023 - 1);
    values.push_back(power * 1000 - 1);
    values.push_back(power * 10 - 1);
  }
  struct Precision {
    unsigned kind;
    unsigned precision;
    std::size_t number;
  };
  std::vector<Precision> precisions = {{kDefault, 0, 4}, {kDecimals, 0, 4}};
  for (unsigned n = 1; n <= 18; ++n) {
    precisions.push_back({kDecimals, n, 4 + mark.size() + n});
  }
  for (unsigned n = 1; n <= 19; ++n) {
    precisions.push_back({kDigits, n, std::max<std::size_t>(4, n + mark.size())});
  }
  for (const Precision &precision : precisions) {
    const std::size_t longest = 1 + precision.number + separator.size() + 2 + suffix.size();
    std::size_t seen = 0;
    for (const unsigned flags : {0u, kSi, kI, kDown, kNearest}) {
      const veskns_short_options options =
          options_of(flags, precision.kind, precision.precision, separator.c_str(), mark.c_str());
      for (const uint64_t value : values) {
        GuardedBuffer buffer(longest + 1);
        const int result = veskns_humanize_short_with(buffer.data(), buffer.size(), value, 1,
                                                      suffix.c_str(), &options);
        ASSERT_GT(result, 0) << value << " flags " << flags << " kind " << precision.kind
                             << " precision " << precision.precision;
        seen = std::max(seen, static_cast<std::size_t>(result));
        EXPECT_TRUE(buffer.guards_intact());
      }
    }
    // The bound is reached, so it is the longest text and not just a bound.
    EXPECT_EQ(seen, longest) << "kind " << precision.kind << " precision " << precision.precision;
  }
}

// Counts at each rounding boundary, as decimal numerals: the grid points
// g * d^k / 10^p of p decimals at power k and the half-way points between
// them, the count just below, at and above each, for the first grid points,
// those around each power of ten of the quotient, those just below the
// divisor and a spread between.
std::vector<uint64_t> boundary_counts(unsigned divisor, unsigned k, unsigned p) {
  std::string power = "1";
  for (unsigned i = 0; i != k; ++i) {
    power = model::times(power, divisor);
  }
  std::vector<std::string> grid;
  const std::string one = "1" + std::string(p, '0');
  for (unsigned digits = 0; digits <= 3; ++digits) {
    const std::string at = one + std::string(digits, '0');
    grid.push_back(at);
    grid.push_back(model::minus(at, "1"));
    grid.push_back(model::plus_one(at));
  }
  const std::string top = model::numeral(divisor) + std::string(p, '0');
  grid.push_back(model::minus(top, "1"));
  grid.push_back(model::minus(top, "2"));
  grid.push_back(top);
  for (unsigned spread = 1; spread < 4; ++spread) {
    // About divisor * spread / 4, with digits that are not all zero.
    grid.push_back(model::numeral(divisor * spread / 4 - 1) + std::string(p, '7'));
  }
  const std::string denominator = "2" + std::string(p, '0');
  std::vector<uint64_t> counts;
  for (const std::string &g : grid) {
    for (const std::string &doubled : {model::times(g, 2), model::plus_one(model::times(g, 2))}) {
      std::string rest;
      const std::string point = model::divide(model::product(doubled, power), denominator, rest);
      for (const std::string &count :
           {point == "0" ? point : model::minus(point, "1"), point, model::plus_one(point)}) {
        if (!model::less(model::numeral(kMax), count)) {
          counts.push_back(std::stoull(count));
        }
      }
    }
  }
  return counts;
}

// The routine against the model at every boundary: each count with the
// decimals of its grid in all five roundings with both signs, and with the
// significant digits that give the same decimals, and by default where the
// grid is that of tenths, in all five roundings with one sign; the separators, marks, suffixes and
// the trimming take turns. Every 37th call is also made at every buffer size up to the text's
// length + 1.
// One power of one divisor a test, so that they run side by side.
class ShortOptionsModel : public testing::TestWithParam<std::tuple<bool, unsigned>> {};

TEST_P(ShortOptionsModel, EveryRoundingBoundaryMatchesTheModel) {
  const char *const separators[] = {nullptr, kNoBreakSpace, kNarrowNoBreakSpace, "", " | "};
  const char *const marks[] = {nullptr, ",", "\u066b"};
  const char *const suffixes[] = {"", "B", "iB/s"};
  const auto [si, k] = GetParam();
  const unsigned divisor = si ? 1000 : 1024;
  unsigned turn = k;
  int failures = 0;
  {
    {
      for (unsigned p = 0; p <= (k == 0 ? 2u : 18u); ++p) {
        for (const uint64_t count : boundary_counts(divisor, k, p)) {
          uint64_t power = 1;
          for (unsigned i = 0; i != k; ++i) {
            power *= divisor;
          }
          const unsigned whole_digits = static_cast<unsigned>(model::numeral(count / power).size());
          std::vector<std::pair<unsigned, unsigned>> precisions = {{kDecimals, p}};
          if (p + whole_digits <= 19) {
            precisions.push_back({kDigits, p + whole_digits});
          }
          if (p == (k == 0 ? 0u : 1u)) {
            precisions.push_back({kDefault, 0});
          }
          for (const auto &[kind, precision] : precisions) {
            for (const unsigned rounding : kRoundings) {
              for (const int negative : {0, 1}) {
                // The significant digits round on the same grid as the
                // decimals; they take one sign a turn.
                if (kind != kDecimals && negative != static_cast<int>(count % 2)) {
                  continue;
                }
                ++turn;
                const char *separator = separators[turn % 5];
                const unsigned flags = (si                    ? kSi
                                        : (turn / 5) % 2 != 0 ? kI
                                                              : 0u) |
                                       rounding | ((turn / 7) % 2 != 0 ? kTrim : 0u) |
                                       (separator == nullptr && turn % 3 == 0 ? kSpace : 0u);
                const veskns_short_options options =
                    options_of(flags, kind, precision, separator, marks[turn % 3]);
                const char *suffix = suffixes[(turn / 3) % 3];
                const std::size_t largest = turn % 37 == 0 ? 0 : 64;
                const model::Outcome want =
                    model::humanize_short_with(false, 64, count, negative != 0, suffix, &options);
                for (std::size_t size = largest == 0 ? 0 : largest;
                     size <= (largest == 0 ? want.written.size() : largest); ++size) {
                  // The whole text where it fits, else an empty text.
                  const bool fits = size > static_cast<std::size_t>(want.result);
                  const model::Outcome at_size =
                      fits ? want : model::Outcome{-1, size == 0 ? ""s : "\0"s};
                  GuardedBuffer buffer(size);
                  const int result = veskns_humanize_short_with(buffer.data(), size, count,
                                                                negative, suffix, &options);
                  if ((result != at_size.result || !buffer.holds(at_size.written)) &&
                      ++failures <= 20) {
                    ADD_FAILURE() << (negative != 0 ? "-" : "") << count << " flags " << flags
                                  << " kind " << kind << " precision " << precision << " size "
                                  << size << ": wrote \"" << buffer.written() << "\" (" << result
                                  << "), the model \"" << at_size.written.c_str() << "\" ("
                                  << at_size.result << ")";
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, 0) << "of " << turn << " cases";
}

INSTANTIATE_TEST_SUITE_P(Powers, ShortOptionsModel,
                         testing::Combine(testing::Bool(), testing::Range(0u, 7u)));

}  // namespace
