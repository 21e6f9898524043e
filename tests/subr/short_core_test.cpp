// SPDX-License-Identifier: MIT
// The short form's core on the program's wide exact values and on 64-bit
// counts: signed, fractional, with dropped digits (sticky), past 2^64 with
// the letters Z and Y and beyond, plain and with the value's own decimals,
// at every rounding boundary, against the big-number model of the fuzz
// target.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "numerals.h"
#include "short_model.h"
#include "veskns/humanize.h"
#include "veskns_internal/short_core.h"
#include "veskns_internal/short_wide.h"

namespace {

using veskns_short::Base;
using veskns_short::Exact;
using veskns_short::Kind;
using veskns_short::Round;
using veskns_short::Wide;

struct Form {
  Round round;
  unsigned flag;
};
constexpr Form kRoundings[] = {{Round::kFromZero, 0},
                               {Round::kTowardsZero, VESKNS_SHORT_ROUND_DOWN},
                               {Round::kNearest, VESKNS_SHORT_ROUND_NEAREST},
                               {Round::kCeiling, VESKNS_SHORT_ROUND_CEILING},
                               {Round::kFloor, VESKNS_SHORT_ROUND_FLOOR}};

Wide wide_of(const std::string &numeral) {
  Wide value = veskns_short::wide_from(0);
  for (const char digit : numeral) {
    EXPECT_TRUE(veskns_short::multiply_add(value, 10, static_cast<uint32_t>(digit - '0')));
  }
  return value;
}

// The core's text, or "(range)" when it refuses the value.
template <class M>
std::string core_text(const Exact<M> &value, const veskns_short::Style &style) {
  veskns_short::Rounded<M> number;
  if (!veskns_short::round_exact(value, style, number)) {
    return "(range)";
  }
  std::string text(veskns_short::text_length(number, style) + 8, '#');
  char *const end = veskns_short::put_text(&text[0], number, style);
  EXPECT_EQ(static_cast<std::size_t>(end - text.data()), text.size() - 8);
  EXPECT_EQ(text.substr(text.size() - 8), "########");
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

// The default precision's own rounding and plain writer, which serve
// styles with "." as the mark and no separator or one space.
std::string plain_text(uint64_t count, bool negative, const veskns_short::Style &style) {
  veskns_short::Rounded<uint64_t> number;
  veskns_short::round_default(count, style.base, veskns_short::away_from(style.round, negative),
                              negative, style.trim, number);
  const bool space = style.separator.size != 0;
  std::string text(veskns_short::plain_length(number, space, style.i, style.suffix.size) + 8, '#');
  char *const end =
      veskns_short::put_plain(&text[0], number, style.letters, space, style.i, style.suffix);
  EXPECT_EQ(static_cast<std::size_t>(end - text.data()), text.size() - 8);
  EXPECT_EQ(text.substr(text.size() - 8), "########");
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

struct Setting {
  veskns_short::Style style;
  model::ShortStyle model;
};

Setting setting(bool si, bool divides, Kind kind, unsigned precision, const Form &rounding,
                unsigned turn) {
  Setting s;
  s.style.base = !divides ? Base::kNone : si ? Base::k1000 : Base::k1024;
  s.style.letters = si ? veskns_short::kDecimalLetters : veskns_short::kBinaryLetters;
  s.style.kind = kind;
  s.style.precision = precision;
  s.style.round = rounding.round;
  s.style.trim = turn % 3 == 1;
  s.style.i = !si && turn % 2 == 1;
  static const char *const marks[] = {".", ",", "\u066b"};
  static const char *const separators[] = {"", " ", "\u00a0"};
  static const char *const suffixes[] = {"", "B", "iB/s"};
  const std::string mark = marks[turn % 3];
  const std::string separator = separators[(turn / 3) % 3];
  const std::string suffix = suffixes[(turn / 9) % 3];
  s.style.mark = {marks[turn % 3], mark.size()};
  s.style.separator = {separators[(turn / 3) % 3], separator.size()};
  s.style.suffix = {suffixes[(turn / 9) % 3], suffix.size()};
  s.model.flags = (si ? VESKNS_SHORT_SI : 0u) | (s.style.i ? VESKNS_SHORT_IEC_I : 0u) |
                  (s.style.trim ? VESKNS_SHORT_TRIM : 0u) | rounding.flag;
  // The model's kinds are those of the options, and 3 for the value's own.
  s.model.kind = kind == Kind::kDefault    ? unsigned{VESKNS_PRECISION_DEFAULT}
                 : kind == Kind::kDecimals ? unsigned{VESKNS_PRECISION_DECIMALS}
                 : kind == Kind::kDigits   ? unsigned{VESKNS_PRECISION_DIGITS}
                                           : 3u;
  s.model.precision = precision;
  s.model.divides = divides;
  s.model.max_exponent = 8;
  s.model.separator = separator;
  s.model.mark = mark;
  s.model.suffix = suffix;
  return s;
}

// Magnitudes at the rounding boundaries of p decimals at power k: just
// below, at and above each grid point g * d^k / 10^p and each half-way point,
// for grid points at the start, around the powers of ten, below the divisor
// and between; of any size.
std::vector<std::string> boundaries(unsigned divisor, unsigned k, unsigned p) {
  std::string power = "1";
  for (unsigned i = 0; i != k; ++i) {
    power = model::times(power, divisor);
  }
  const std::string one = "1" + std::string(p, '0');
  std::vector<std::string> grid;
  for (unsigned zeros = 0; zeros <= 2; ++zeros) {
    grid.push_back(one + std::string(zeros, '0'));
    grid.push_back(model::minus(one + std::string(zeros, '0'), "1"));
  }
  const std::string top = model::numeral(divisor) + std::string(p, '0');
  grid.push_back(model::minus(top, "1"));
  grid.push_back(top);
  grid.push_back(model::numeral(divisor / 3) + std::string(p, '3'));
  const std::string denominator = "2" + std::string(p, '0');
  std::vector<std::string> values;
  for (const std::string &g : grid) {
    for (const std::string &doubled : {model::times(g, 2), model::plus_one(model::times(g, 2))}) {
      std::string rest;
      const std::string point = model::divide(model::product(doubled, power), denominator, rest);
      values.push_back(point == "0" ? point : model::minus(point, "1"));
      values.push_back(point);
      values.push_back(model::plus_one(point));
    }
  }
  return values;
}

class ShortCoreWide : public testing::TestWithParam<std::tuple<bool, unsigned>> {};

// Whole magnitudes to past 2^180, both divisors, every rounding and sign,
// each precision on the grid it rounds to; 64-bit ones through both
// magnitude types, undivided too, and those of the default precision in a
// plain style through the default's own rounding and writer too.
TEST_P(ShortCoreWide, WholeValuesMatchTheModel) {
  const auto [si, k] = GetParam();
  const unsigned divisor = si ? 1000 : 1024;
  unsigned turn = k;
  int failures = 0;
  for (const unsigned p : {0u, 1u, 2u, 5u, 18u}) {
    for (const std::string &magnitude : boundaries(divisor, k, p)) {
      std::vector<std::pair<Kind, unsigned>> kinds = {{Kind::kDecimals, p}};
      if (p <= 1) {
        kinds.push_back({Kind::kDefault, 0});
      }
      for (unsigned digits = p + 1; digits <= p + 4 && digits <= 19; ++digits) {
        kinds.push_back({Kind::kDigits, digits});
      }
      const bool fits_64 = !model::less(model::numeral(UINT64_MAX), magnitude);
      for (const auto &[kind, precision] : kinds) {
        for (const Form &rounding : kRoundings) {
          for (const bool negative : {false, true}) {
            const Setting s = setting(si, true, kind, precision, rounding, ++turn);
            const std::string want = model::short_text(magnitude, 0, negative, s.model);
            const std::string wide =
                core_text(Exact<Wide>{wide_of(magnitude), 0, negative, false}, s.style);
            std::string narrow = wide;
            std::string plain = wide;
            if (fits_64) {
              veskns_short::Style style = s.style;
              style.max_exponent = 6;
              const uint64_t count = std::stoull(magnitude);
              narrow = core_text(Exact<uint64_t>{count, 0, negative, false}, style);
              // Undivided, as the program prints --to=none, through the same
              // 64-bit rounding.
              Setting undivided = setting(si, false, kind, precision, rounding, turn);
              undivided.style.max_exponent = 6;
              const std::string got =
                  core_text(Exact<uint64_t>{count, 0, negative, false}, undivided.style);
              const std::string expected =
                  model::short_text(magnitude, 0, negative, undivided.model);
              if (got != expected && ++failures <= 20) {
                ADD_FAILURE() << (negative ? "-" : "") << magnitude << " undivided, kind "
                              << static_cast<int>(kind) << " precision " << precision << ": \""
                              << got << "\", model \"" << expected << "\"";
              }
              if (kind == Kind::kDefault && style.mark.size == 1 && style.mark.data[0] == '.' &&
                  style.separator.size <= 1) {
                plain = plain_text(count, negative, style);
              }
            }
            if ((wide != want || narrow != want || plain != want) && ++failures <= 20) {
              ADD_FAILURE() << (negative ? "-" : "") << magnitude << " kind "
                            << static_cast<int>(kind) << " precision " << precision << " flags "
                            << s.model.flags << ": wide \"" << wide << "\", 64-bit \"" << narrow
                            << "\", plain \"" << plain << "\", model \"" << want << "\"";
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Fractional values: one unit of the last decimal either side of each
// boundary, with 1, 3 and 20 decimals, and with digits dropped behind them (sticky), which the
// model stands for by a 5 one decimal further on. Plain, the value's own decimals as they are.
TEST_P(ShortCoreWide, FractionalAndStickyValuesMatchTheModel) {
  const auto [si, k] = GetParam();
  const unsigned divisor = si ? 1000 : 1024;
  unsigned turn = k;
  int failures = 0;
  for (const unsigned p : {0u, 1u, 7u}) {
    for (const unsigned scale : {1u, 3u, 20u}) {
      // The boundaries of the value itself, so scaled up by 10^scale.
      for (std::string magnitude : boundaries(divisor, k, p)) {
        magnitude.append(scale, '0');
        magnitude = model::trimmed(magnitude);
        // One unit of the last decimal either side of it.
        for (const std::string &value :
             {model::minus(magnitude, "1"), model::plus_one(magnitude)}) {
          std::vector<std::tuple<bool, Kind, unsigned>> kinds = {{true, Kind::kDecimals, p},
                                                                 {true, Kind::kDigits, p + 2},
                                                                 {false, Kind::kOwn, 0},
                                                                 {false, Kind::kDecimals, p}};
          if (p == 1) {
            kinds.push_back({true, Kind::kDefault, 0});
          }
          for (const auto &[divides, kind, precision] : kinds) {
            for (const Form &rounding : kRoundings) {
              for (const bool negative : {false, true}) {
                for (const bool sticky : {false, true}) {
                  // Sticky rounds exactly when the scale passes the decimals.
                  if (sticky && (kind == Kind::kOwn || scale <= precision + 1)) {
                    continue;
                  }
                  const Setting s = setting(si, divides, kind, precision, rounding, ++turn);
                  const std::string want =
                      sticky ? model::short_text(value + "5", scale + 1, negative, s.model)
                             : model::short_text(value, scale, negative, s.model);
                  const std::string got =
                      core_text(Exact<Wide>{wide_of(value), scale, negative, sticky}, s.style);
                  if (got != want && ++failures <= 20) {
                    ADD_FAILURE() << (negative ? "-" : "") << value << " scale " << scale
                                  << (sticky ? " sticky" : "") << " kind " << static_cast<int>(kind)
                                  << " precision " << precision << " flags " << s.model.flags
                                  << ": core \"" << got << "\", model \"" << want << "\"";
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Powers, ShortCoreWide,
                         testing::Combine(testing::Bool(), testing::Range(0u, 9u)));

// The examples the program needs, as numfmt prints them where it is exact.
TEST(ShortCoreExamples, ProgramTexts) {
  struct Example {
    const char *magnitude;
    unsigned scale;
    bool negative;
    Base base;
    Kind kind;
    unsigned precision;
    const char *text;
  };
  const Example examples[] = {
      {"102399", 2, false, Base::k1024, Kind::kDefault, 0, "1.0K"},  // 1023.99
      {"55", 1, false, Base::k1024, Kind::kDefault, 0, "6"},         // 5.5
      {"123456789", 0, false, Base::k1024, Kind::kDecimals, 2, "117.74M"},
      {"100", 0, false, Base::k1024, Kind::kDecimals, 2, "100.00"},
      {"153675", 2, false, Base::kNone, Kind::kOwn, 0, "1536.75"},
      {"153675", 2, true, Base::kNone, Kind::kOwn, 0, "-1536.75"},
      {"4", 1, true, Base::k1024, Kind::kDefault, 0, "-1"},  // -0.4, from zero
      {"1500", 0, true, Base::k1024, Kind::kDefault, 0, "-1.5K"},
      {"1208925819614629174706176", 0, false, Base::k1024, Kind::kDefault, 0, "1.0Y"},  // 2^80
      {"1180591620717411303424", 0, false, Base::k1024, Kind::kDefault, 0, "1.0Z"},     // 2^70
      // 2^128: beyond Y the whole number grows.
      {"340282366920938463463374607431768211456", 0, false, Base::k1024, Kind::kDefault, 0,
       "281474976710656Y"},
      {"340282366920938463463374607431768211456", 0, false, Base::k1000, Kind::kDecimals, 3,
       "340282366920938.464Y"},
  };
  for (const Example &e : examples) {
    veskns_short::Style style;
    style.base = e.base;
    style.letters =
        e.base == Base::k1000 ? veskns_short::kDecimalLetters : veskns_short::kBinaryLetters;
    style.kind = e.kind;
    style.precision = e.precision;
    EXPECT_EQ(core_text(Exact<Wide>{wide_of(e.magnitude), e.scale, e.negative, false}, style),
              e.text)
        << e.magnitude;
  }
  // With 2 decimals towards zero, -0.004 is a zero without its sign.
  veskns_short::Style style;
  style.kind = Kind::kDecimals;
  style.precision = 2;
  style.round = Round::kTowardsZero;
  EXPECT_EQ(core_text(Exact<Wide>{wide_of("4"), 3, true, false}, style), "0.00");
  // A product past 256 bits is refused, not wrapped.
  const std::string huge = "1" + std::string(76, '0');
  EXPECT_EQ(core_text(Exact<Wide>{wide_of(huge), 0, false, false}, style), "(range)");
}

}  // namespace
