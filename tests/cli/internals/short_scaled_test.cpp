// SPDX-License-Identifier: MIT
// The short form's 64-bit arithmetic for values with decimals rounds and
// spells every value as the wide number does, or refuses it.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "short_scaled.h"
#include "veskns_internal/short_core.h"
#include "veskns_internal/short_wide.h"

namespace {

using veskns_short::Base;
using veskns_short::Exact;
using veskns_short::Kind;
using veskns_short::Round;
using veskns_short::Style;

// Rounds and spells a value through the same templates for either number type, so that two results
// can be compared as text. When round_exact() refuses, done is false and the text is empty, and
// callers must look at done before they use it.
template <class M>
std::string text_of(const Exact<M> &value, const Style &style, bool &done) {
  veskns_short::Rounded<M> rounded{};
  done = veskns_short::round_exact(value, style, rounded);
  if (!done) {
    return "";
  }
  // put_text() is given no size, so the string must have its full length before the call.
  std::string text(veskns_short::text_length(rounded, style), '\0');
  veskns_short::put_text(&text[0], rounded, style);
  return text;
}

// Magnitudes at the boundaries of the roundings and divisions, and random
// ones of every bit length.
std::vector<uint64_t> test_magnitudes() {
  // Neighbours on both sides of a change: 1023 to 1025 around 1024, 1048575 and 1048576 around
  // 2^20, and 999949 and 999950 around the point where 999.95 thousand rounds to 1000.0 at one
  // decimal.
  std::vector<uint64_t> magnitudes = {0,           1,
                                      5,           15,
                                      25,          95,
                                      99,          999,
                                      1023,        1024,
                                      1025,        102350,
                                      102450,      153675,
                                      999949,      999950,
                                      1048575,     1048576,
                                      99999999999, 1000000000000000000,
                                      UINT64_MAX,  UINT64_MAX / 3};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 400; ++i) {
    // The length is drawn first, from 1 to 64, because plain 64-bit draws would nearly all be
    // huge. It also keeps the shift below between 0 and 63, as a shift by 64 would be undefined.
    const unsigned bits = static_cast<unsigned>(random() % 64) + 1;
    magnitudes.push_back(random() >> (64 - bits));
  }
  return magnitudes;
}

// The halves and their neighbours at each prefix, in tenths and in wholes,
// with one to three decimals.
std::vector<uint64_t> halves() {
  std::vector<uint64_t> magnitudes;
  for (uint64_t power = 1000; power <= 1000000000000000; power *= 1000) {
    // For power 1000 the steps are 500, 50 and 512: half of the power, half of its tenth, and half
    // of 1024.
    for (const uint64_t step : {power / 2, power / 20, uint64_t{1024} * (power / 1000) / 2}) {
      for (uint64_t at = 1; at < 25; at += 3) {
        // The factor makes room for one to three decimals: 500 * 10 at scale 1 is 500.0, with
        // 499.9 and 500.1 beside it. The largest product, 22 * 512 * 10^12 * 1000, is about 1.13 *
        // 10^19 and stays below 2^64. Longer loops could wrap.
        for (const uint64_t ten : {10u, 100u, 1000u}) {
          magnitudes.push_back(at * step * ten - 1);
          magnitudes.push_back(at * step * ten);
          magnitudes.push_back(at * step * ten + 1);
        }
      }
    }
  }
  return magnitudes;
}

// Ceiling and floor depend on the sign, so both tests try each rounding with positive and negative
// values.
const Round kRounds[] = {Round::kFromZero, Round::kTowardsZero, Round::kNearest, Round::kCeiling,
                         Round::kFloor};

// Every value of the set in every style: the same text as the wide number's,
// or a refusal, and no refusal where the divisions stay far inside 64 bits.
TEST(ShortScaled, SpellsAsTheWideNumber) {
  const std::vector<uint64_t> magnitudes = test_magnitudes();
  for (const uint64_t magnitude : magnitudes) {
    // The steps widen as the scale grows: 0, 1, 2, 3, 4, 6, 8, 11 and so on up to the limit, which
    // keeps the nested loops short.
    for (unsigned scale = 0; scale <= veskns_short::kMaxDecimals; scale += 1 + scale / 4) {
      for (const bool negative : {false, true}) {
        for (const Base base : {Base::k1024, Base::k1000}) {
          for (const Round round : kRounds) {
            // -1 stands for no precision and leaves the style's default kind; 0 to 4 ask for that
            // many decimals.
            for (int precision = -1; precision <= 4; ++precision) {
              Style style;
              style.base = base;
              style.round = round;
              if (precision >= 0) {
                style.kind = Kind::kDecimals;
                style.precision = static_cast<unsigned>(precision);
              }
              const Exact<humanize_cli::Scaled64> scaled = {{magnitude}, scale, negative, false};
              const Exact<veskns_short::Wide> wide = {veskns_short::wide_from(magnitude), scale,
                                                      negative, false};
              bool scaled_done = false;
              bool wide_done = false;
              const std::string got = text_of(scaled, style, scaled_done);
              const std::string want = text_of(wide, style, wide_done);
              // The wide number is the reference and may not refuse, or an empty text would stand
              // in for the expected one.
              ASSERT_TRUE(wide_done);
              SCOPED_TRACE(std::to_string(magnitude) + " scale " + std::to_string(scale) +
                           " precision " + std::to_string(precision));
              // Without this bound, arithmetic that refused every value would pass. Below 2^40 and
              // with at most 6 decimals a refusal is a failure; beyond that it is allowed.
              if (magnitude < (uint64_t{1} << 40) && scale <= 6) {
                EXPECT_TRUE(scaled_done);
              }
              if (scaled_done) {
                EXPECT_EQ(got, want);
              }
            }
          }
        }
      }
    }
  }
}

// The default precision's straight rounding gives the template's text for
// every value, base and rounding, at every scale.
TEST(ShortScaled, DefaultRoundingAsTheTemplate) {
  std::vector<uint64_t> magnitudes = test_magnitudes();
  const std::vector<uint64_t> more = halves();
  // The halves matter most to rounding to nearest, where one unit either way changes the result.
  magnitudes.insert(magnitudes.end(), more.begin(), more.end());
  for (const uint64_t magnitude : magnitudes) {
    for (unsigned scale = 1; scale <= veskns_short::kMaxDecimals; scale += 1 + scale / 4) {
      // The quotient must equal plain integer division, remainder dropped: 1025 at scale 2 gives
      // 10.
      ASSERT_EQ(humanize_cli::divide_by_power_of_ten(magnitude, scale),
                magnitude / veskns_digits::kPowersOfTen[scale]);
      for (const bool negative : {false, true}) {
        for (const Base base : {Base::k1024, Base::k1000}) {
          for (const Round round : kRounds) {
            // Kind and precision keep their defaults, since round_scaled_default() takes no
            // precision and the template must round the same way.
            Style style;
            style.base = base;
            style.round = round;
            const Exact<veskns_short::Wide> wide = {veskns_short::wide_from(magnitude), scale,
                                                    negative, false};
            bool done = false;
            const std::string want = text_of(wide, style, done);
            ASSERT_TRUE(done);
            veskns_short::Rounded<uint64_t> rounded{};
            // This call reports no refusal, so its result is checked for every value. It takes the
            // answer of away_from() for the rounding and sign, and the spelling below is the
            // template's own, so a difference in text comes from the rounding.
            humanize_cli::round_scaled_default(magnitude, scale, negative, base,
                                               veskns_short::away_from(round, negative), rounded);
            std::string got(veskns_short::text_length(rounded, style), '\0');
            veskns_short::put_text(&got[0], rounded, style);
            // Stops at the first mismatch, as one wrong rounding could otherwise fail in a great
            // many of these combinations.
            ASSERT_EQ(got, want) << magnitude << " scale " << scale << (negative ? " -" : " +")
                                 << " base " << static_cast<int>(base) << " round "
                                 << static_cast<int>(round);
          }
        }
      }
    }
  }
}

}  // namespace
