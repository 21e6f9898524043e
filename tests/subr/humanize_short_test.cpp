// SPDX-License-Identifier: MIT
// veskns_humanize_short: the documented examples, every rounding boundary of
// every power with both divisors and all three roundings, the forms with 'i',
// space and suffix, every buffer size around each text, and the refusals.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/guarded_buffer.h"
#include "veskns/humanize.h"

namespace {

using veskns_test::GuardedBuffer;

using namespace std::string_literals;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
constexpr unsigned kUp = 0;
constexpr unsigned kDown = VESKNS_SHORT_ROUND_DOWN;
constexpr unsigned kNearest = VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kSi = VESKNS_SHORT_SI;
constexpr unsigned kSpace = VESKNS_SHORT_SPACE;
constexpr unsigned kI = VESKNS_SHORT_IEC_I;

struct Case {
  uint64_t value;
  const char *suffix;
  unsigned flags;
  const char *text;
};

void PrintTo(const Case &c, std::ostream *os) {
  *os << "value " << c.value << ", suffix \"" << c.suffix << "\", flags " << c.flags;
}

// The text in a buffer of its exact size and in one a byte larger; in every
// smaller one a refusal that leaves an empty text, or nothing when the size
// is 0. No byte after the NUL and no guard byte may change.
void expect_text_at_every_size(const Case &c) {
  const std::string text = c.text;
  for (std::size_t size = 0; size <= text.size() + 2; ++size) {
    GuardedBuffer buffer(size);
    const int result = veskns_humanize_short(buffer.data(), size, c.value, c.suffix, c.flags);
    const bool fits = size > text.size();
    EXPECT_EQ(result, fits ? static_cast<int>(text.size()) : -1) << "size " << size;
    EXPECT_TRUE(buffer.holds(fits        ? text + '\0'
                             : size == 0 ? ""s
                                         : "\0"s))
        << "size " << size << ", buffer holds \"" << buffer.written() << "\"";
  }
}

class HumanizeShort : public testing::TestWithParam<Case> {};

TEST_P(HumanizeShort, WritesTheWholeTextOrNothing) { expect_text_at_every_size(GetParam()); }

const Case kExamples[] = {
    {0, "", kUp, "0"},
    {5, "", kUp, "5"},
    {1023, "", kUp, "1023"},
    {1023, "B", kUp, "1023B"},
    {1024, "", kUp, "1.0K"},
    {1025, "", kUp, "1.1K"},
    {1025, "", kDown, "1.0K"},
    {1025, "", kNearest, "1.0K"},
    {1536, "", kUp, "1.5K"},
    {1280, "", kNearest, "1.3K"},
    {10188, "", kUp, "10K"},
    {10188, "", kDown, "9.9K"},
    {10188, "", kNearest, "9.9K"},
    {1023487, "", kUp, "1000K"},
    {1048575, "", kUp, "1.0M"},
    {1048575, "", kDown, "1023K"},
    {123456789, "", kUp, "118M"},
    {123456789, "", kDown, "117M"},
    {999, "", kSi, "999"},
    {1000, "", kSi, "1.0k"},
    {999999, "", kSi, "1.0M"},
    {999999, "", kSi | kDown, "999k"},
    {kMax, "", kUp, "16E"},
    {kMax, "", kDown, "15E"},
    {kMax, "", kNearest, "16E"},
    {kMax, "", kSi, "19E"},
    {kMax, "", kSi | kDown, "18E"},
    // 3.3E in double precision; the exact quotient is 3.30000000000000000087.
    {3804640965202595021u, "", kUp, "3.4E"},
    {3804640965202595021u, "", kDown, "3.3E"},
    {123456789, "B", kSpace, "118 MB"},
    {1023, "B", kSpace, "1023 B"},
    {5, "", kSpace, "5"},
};
INSTANTIATE_TEST_SUITE_P(Examples, HumanizeShort, testing::ValuesIn(kExamples));

// The 'i' and the space, alone and together, with and without a suffix; an
// unscaled count has no letter and so no 'i'.
const Case kForms[] = {
    {1536, "", kI, "1.5Ki"},
    {1536, "B", kI, "1.5KiB"},
    {1536, "", kSpace, "1.5 K"},
    {1536, "", kSpace | kI, "1.5 Ki"},
    {1536, "B", kSpace | kI, "1.5 KiB"},
    {1500, "B/s", kSi | kSpace, "1.5 kB/s"},
    {1023, "B", kI, "1023B"},
    {1023, "", kI | kSpace, "1023"},
    {1023, "B", kSpace | kI, "1023 B"},
    {0, "B", kSpace, "0 B"},
    // The longest number, space, letter and 'i': strlen(suffix) + 7.
    {uint64_t{1023} << 50, "B", kSpace | kI, "1023 PiB"},
    {kMax, "bytes", kSpace | kI, "16 Eibytes"},
};
INSTANTIATE_TEST_SUITE_P(Forms, HumanizeShort, testing::ValuesIn(kForms));

// Grid points of one power p of the divisor d, counted in tenths of p: 1.0 to
// 9.9, then 10 to d - 1, then d, which prints as 1.0 of the next power. Every
// count rounds to one of them: up to the first at or above its exact
// quotient, down to the last at or below it, nearest to the nearer one
// (halves to the larger).
std::vector<uint64_t> grid_of_one_power(unsigned divisor) {
  std::vector<uint64_t> grid;
  for (uint64_t tenths = 10; tenths < 100; ++tenths) {
    grid.push_back(tenths);
  }
  for (uint64_t whole = 10; whole <= divisor; ++whole) {
    grid.push_back(whole * 10);
  }
  return grid;
}

std::string grid_text(uint64_t tenths, unsigned divisor, unsigned power, bool si) {
  const char *letters = si ? " kMGTPE" : " KMGTPE";
  if (tenths == 10ull * divisor) {
    return "1.0"s + letters[power + 1];
  }
  std::string number = tenths < 100
                           ? std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)
                           : std::to_string(tenths / 10);
  return power == 0 ? number : number + letters[power];
}

// The largest count that is below numerator * power / denominator, and whether
// it is exactly there; false when that lies beyond 64 bits.
bool point_below(uint64_t numerator, uint64_t power, uint64_t denominator, uint64_t &below,
                 bool &exact) {
  uint64_t whole = 0;
  if (__builtin_mul_overflow(numerator, power / denominator, &whole)) {
    return false;
  }
  const uint64_t parts = numerator * (power % denominator);
  if (__builtin_add_overflow(whole, parts / denominator, &whole)) {
    return false;
  }
  exact = parts % denominator == 0;
  below = exact ? whole - 1 : whole;
  return true;
}

struct Probe {
  uint64_t value;
  unsigned flags;
  std::string text;
};

// For each grid point and each half-way point between neighbours, of every
// power and both divisors: the counts just below, at (where it is a count)
// and just above, with what each rounding must print there.
std::vector<Probe> boundary_probes() {
  std::vector<Probe> probes;
  for (const bool si : {false, true}) {
    const unsigned divisor = si ? 1000 : 1024;
    const unsigned base = si ? kSi : 0;
    const std::vector<uint64_t> grid = grid_of_one_power(divisor);
    uint64_t power = divisor;
    for (unsigned k = 1; k <= 6; ++k, power *= divisor) {
      // The last grid point is the next power's first.
      for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        const uint64_t at = grid[i];
        const std::string text = grid_text(at, divisor, k, si);
        const std::string next = grid_text(grid[i + 1], divisor, k, si);
        // Below 1.0 lies the previous power's last whole number, d - 1,
        // which is not divided at all below 1.0K and so never rounded up.
        const std::string previous = i == 0 ? grid_text(10ull * (divisor - 1), divisor, k - 1, si)
                                            : grid_text(grid[i - 1], divisor, k, si);
        const std::string up_to = i == 0 && k == 1 ? previous : text;
        uint64_t below = 0;
        bool exact = false;
        if (!point_below(at, power, 10, below, exact)) {
          continue;
        }
        probes.push_back({below, base | kUp, up_to});
        probes.push_back({below, base | kDown, previous});
        probes.push_back({below, base | kNearest, up_to});
        if (exact) {
          for (const unsigned rounding : {kUp, kDown, kNearest}) {
            probes.push_back({below + 1, base | rounding, text});
          }
        }
        const uint64_t above = exact ? below + 2 : below + 1;
        if (above > below) {
          probes.push_back({above, base | kUp, next});
          probes.push_back({above, base | kDown, text});
          probes.push_back({above, base | kNearest, text});
        }
        // The half-way point to the next grid point, in twentieths.
        if (!point_below(at + grid[i + 1], power, 20, below, exact)) {
          continue;
        }
        probes.push_back({below, base | kNearest, text});
        probes.push_back({below, base | kUp, next});
        probes.push_back({below, base | kDown, text});
        probes.push_back({below + 1, base | kNearest, next});
        if (exact) {
          probes.push_back({below + 2, base | kNearest, next});
        }
      }
    }
  }
  return probes;
}

TEST(HumanizeShortBoundaries, EveryRoundingBoundaryOfEveryPower) {
  const std::vector<Probe> probes = boundary_probes();
  int failures = 0;
  char buffer[32];
  for (const Probe &probe : probes) {
    const int result = veskns_humanize_short(buffer, sizeof buffer, probe.value, "", probe.flags);
    if ((result != static_cast<int>(probe.text.size()) || buffer != probe.text) &&
        ++failures <= 20) {
      ADD_FAILURE() << "value " << probe.value << ", flags " << probe.flags << ": wrote \""
                    << buffer << "\" (" << result << "), expected \"" << probe.text << "\"";
    }
  }
  EXPECT_EQ(failures, 0);
}

// The largest texts of every form: strlen(suffix) + 8 bytes hold each.
TEST(HumanizeShortRoom, SuffixLengthPlusEightAlwaysSuffices) {
  const std::string suffix = "B";
  std::vector<uint64_t> values = {kMax, 999, 1023};
  for (uint64_t power = 1; power <= kMax / 1024; power *= 1024) {
    values.push_back(power * 1023 + power / 2);
    values.push_back(power * 1000 - 1);
  }
  for (unsigned flags = 0; flags < 32; ++flags) {
    for (const uint64_t value : values) {
      GuardedBuffer buffer(suffix.size() + 8);
      const int result =
          veskns_humanize_short(buffer.data(), buffer.size(), value, suffix.c_str(), flags);
      const bool refused =
          (flags & (kSi | kI)) == (kSi | kI) || (flags & (kDown | kNearest)) == (kDown | kNearest);
      if (refused) {
        EXPECT_EQ(result, -1) << "flags " << flags;
      } else {
        EXPECT_GT(result, 0) << "value " << value << ", flags " << flags;
        EXPECT_LE(result, static_cast<int>(suffix.size() + 7));
      }
      EXPECT_TRUE(buffer.guards_intact());
    }
  }
}

TEST(HumanizeShortRefusals, NullArgumentsWriteNothing) {
  GuardedBuffer buffer(16);
  EXPECT_EQ(veskns_humanize_short(nullptr, 16, 5, "B", 0), -1);
  EXPECT_EQ(veskns_humanize_short(buffer.data(), 16, 5, nullptr, 0), -1);
  EXPECT_TRUE(buffer.holds(""));
}

TEST(HumanizeShortRefusals, BadFlagsLeaveAnEmptyText) {
  std::vector<unsigned> bad = {kSi | kI, kSi | kI | kSpace};
  // Any two of the four rounding flags.
  const unsigned roundings[] = {kDown, kNearest, VESKNS_SHORT_ROUND_CEILING,
                                VESKNS_SHORT_ROUND_FLOOR};
  for (const unsigned one : roundings) {
    for (const unsigned other : roundings) {
      if (one < other) {
        bad.push_back(one | other);
        bad.push_back(one | other | kSpace | VESKNS_SHORT_TRIM);
      }
    }
  }
  for (unsigned bit = 8; bit < 32; ++bit) {
    bad.push_back(1u << bit);
    bad.push_back(1u << bit | kSpace);
  }
  for (const unsigned flags : bad) {
    for (const uint64_t value : {uint64_t{5}, uint64_t{123456789}}) {
      GuardedBuffer buffer(16);
      EXPECT_EQ(veskns_humanize_short(buffer.data(), 16, value, "B", flags), -1) << flags;
      EXPECT_TRUE(buffer.holds("\0"s)) << flags;
      GuardedBuffer empty(0);
      EXPECT_EQ(veskns_humanize_short(empty.data(), 0, value, "B", flags), -1) << flags;
      EXPECT_TRUE(empty.holds("")) << flags;
    }
  }
}

// A suffix as long as the room: one byte short of the NUL is a refusal, not
// a text without its end.
TEST(HumanizeShortRefusals, LongSuffixNeverCut) {
  const std::string suffix(100, 'x');
  for (const std::size_t size : {std::size_t{8}, std::size_t{104}}) {
    GuardedBuffer buffer(size);
    EXPECT_EQ(veskns_humanize_short(buffer.data(), size, 123456789, suffix.c_str(), 0), -1);
    EXPECT_TRUE(buffer.holds("\0"s)) << size;
  }
  GuardedBuffer buffer(105);
  EXPECT_EQ(veskns_humanize_short(buffer.data(), 105, 123456789, suffix.c_str(), 0), 104);
  EXPECT_TRUE(buffer.holds("118M" + suffix + '\0'));
}

}  // namespace
