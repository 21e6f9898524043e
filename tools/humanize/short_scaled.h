// SPDX-License-Identifier: MIT
// The short form's arithmetic for a value with decimals whose digits fit 64
// bits ("-1536.75" is 153675 with a scale of 2): the core's rounding and
// spelling (veskns_internal/short_core.h) over 64-bit divisions, where the
// wide number of short_wide.h would divide 256 bits for each step. A value
// whose divisions pass 64 bits is refused, and its caller takes the wide
// number instead.
#ifndef VESKNS_TOOLS_HUMANIZE_SHORT_SCALED_H
#define VESKNS_TOOLS_HUMANIZE_SHORT_SCALED_H

#include <cstddef>
#include <cstdint>

#include "veskns_internal/digits.h"
#include "veskns_internal/short_core.h"

namespace humanize_cli {

// A magnitude of at most 64 bits; its scale, at most 19, is the Exact's.
struct Scaled64 {
  uint64_t value;
};

}  // namespace humanize_cli

namespace veskns_short {

template <>
struct Ops<humanize_cli::Scaled64> {
  using M = humanize_cli::Scaled64;

  struct Division {
    M whole;
    // The value less whole * divisor^exponent, over `denominator`:
    // 10^scale * divisor^exponent.
    uint64_t rest;
    uint64_t denominator;
  };

  static unsigned exponent_of(const Exact<M> &value, Base base, unsigned max_exponent) {
    const Exact<uint64_t> whole = {integer_part(value), 0, value.negative, false};
    return Ops<uint64_t>::exponent_of(whole, base, max_exponent);
  }

  static bool divide(const Exact<M> &value, Base base, unsigned exponent, Division &division) {
    if (value.scale > kMaxDecimals) {
      return false;
    }
    const uint64_t ten = veskns_digits::kPowersOfTen[value.scale];
    const uint64_t integer = value.magnitude.value / ten;
    const uint64_t decimals = value.magnitude.value - integer * ten;
    if (exponent == 0) {
      division.whole.value = integer;
      division.rest = decimals;
      division.denominator = ten;
      return true;
    }
    const uint64_t power = base == Base::k1024 ? uint64_t{1} << (10 * exponent)
                                               : veskns_digits::kPowersOfTen[size_t{3} * exponent];
    // A power of 1024 divides as a shift, which the compiler cannot know.
    division.whole.value = base == Base::k1024 ? integer >> (10 * exponent) : integer / power;
    // (integer % power) * 10^scale + decimals, below 10^scale * power.
    uint64_t rest = 0;
    if (__builtin_mul_overflow(integer - division.whole.value * power, ten, &rest) ||
        __builtin_mul_overflow(ten, power, &division.denominator)) {
      return false;
    }
    division.rest = rest + decimals;
    return true;
  }

  static bool fraction(const Division &division, unsigned decimals, uint64_t &fraction,
                       Tail &tail) {
    const uint64_t denominator = division.denominator;
    uint64_t rest = division.rest;
    fraction = 0;
    uint64_t scaled = 0;
    if (decimals == 0) {
      // Only the tail of the rest counts.
    } else if (!__builtin_mul_overflow(rest, veskns_digits::kPowersOfTen[decimals], &scaled)) {
      fraction = scaled / denominator;
      rest = scaled - fraction * denominator;
    } else {
      // A decimal at a time: rest is below the denominator.
      for (unsigned left = decimals; left != 0; --left) {
        if (__builtin_mul_overflow(rest, uint64_t{10}, &scaled)) {
          return false;
        }
        const uint64_t digit = scaled / denominator;
        fraction = fraction * 10 + digit;
        rest = scaled - digit * denominator;
      }
    }
    const uint64_t other = denominator - rest;  // rest < denominator
    tail = rest == 0       ? Tail::kZero
           : rest < other  ? Tail::kBelowHalf
           : rest == other ? Tail::kHalf
                           : Tail::kAboveHalf;
    return true;
  }

  static unsigned digit_count(const M &value) {
    return static_cast<unsigned>(veskns_digits::decimal_digit_count(value.value));
  }
  static bool add_one(M &value) { return ++value.value != 0; }
  static bool below(const M &value, uint64_t bound) { return value.value < bound; }
  static bool is_zero(const M &value) { return value.value == 0; }
  static char *put_digits(char *end, const M &value) {
    return veskns_digits::put_decimal_backwards(end, value.value);
  }

 private:
  static uint64_t integer_part(const Exact<M> &value) {
    return value.scale > kMaxDecimals
               ? 0
               : value.magnitude.value / veskns_digits::kPowersOfTen[value.scale];
  }
};

}  // namespace veskns_short

namespace humanize_cli {

// What `rest` is, over `unit`, of a step beyond the last kept digit: as the
// core's Tail, so that a rounding compares it with away_from(). rest < unit.
inline unsigned tail_of_rest(uint64_t rest, uint64_t unit) {
  const uint64_t other = unit - rest;
  return static_cast<unsigned>(rest == 0       ? veskns_short::Tail::kZero
                               : rest < other  ? veskns_short::Tail::kBelowHalf
                               : rest == other ? veskns_short::Tail::kHalf
                                               : veskns_short::Tail::kAboveHalf);
}

// value / 10^scale, scale 0 to 19, each power a constant: a division by a
// constant is a multiplication and a shift, where one by a power from a table
// is a division instruction, which took a quarter of the time of the short
// form's rounding of signed numbers with decimals (perf, 2,000,000 lines).
inline uint64_t divide_by_power_of_ten(uint64_t value, unsigned scale) {
  switch (scale) {
    case 1:
      return value / 10u;
    case 2:
      return value / 100u;
    case 3:
      return value / 1000u;
    case 4:
      return value / 10000u;
    case 5:
      return value / 100000u;
    case 6:
      return value / 1000000u;
    case 7:
      return value / 10000000u;
    case 8:
      return value / 100000000u;
    case 9:
      return value / 1000000000u;
    case 10:
      return value / 10000000000u;
    case 11:
      return value / 100000000000u;
    case 12:
      return value / 1000000000000u;
    case 13:
      return value / 10000000000000u;
    case 14:
      return value / 100000000000000u;
    case 15:
      return value / 1000000000000000u;
    case 16:
      return value / 10000000000000000u;
    case 17:
      return value / 100000000000000000u;
    case 18:
      return value / 1000000000000000000u;
    case 19:
      return value / 10000000000000000000u;
    default:
      break;
  }
  return value;
}

// The default precision's rounding of magnitude / 10^scale (scale 0 to 19),
// the same as round_exact's of that Exact<Scaled64>, through the core's
// round_default on a whole count: one division for the whole part and, for
// a tenth, one for its digit, where the template takes up to three, and
// none of its general steps.
//
// Let v be the value and I its whole part. A rounding to a step of P, a
// power of the divisor, asks only between which two multiples of P / 2 the
// value lies, and whether on one. Those multiples are even; where v has a
// fraction, v and the odd count I | 1 both lie strictly between the last
// multiple not above I and the first one above it, and so round alike in
// every mode; a v with no fraction is the count I. A tenth of a prefix is a
// step of P / 10 in v, not a whole number, but a step of P in 10 v: the same
// holds for the whole part of 10 v, whose rounded count of tenths gives the
// number and its tenth.
// Inline: called, it took 684 instructions a line of signed numbers with
// two decimals, inline 639, and 6 % more time (numfmt-compare's input).
__attribute__((always_inline)) inline void round_scaled_default(
    uint64_t magnitude, unsigned scale, bool negative, veskns_short::Base base, unsigned away,
    veskns_short::Rounded<uint64_t> &out) {
  using veskns_short::Base;
  using veskns_short::Ops;
  if (scale == 0) {
    veskns_short::round_default(magnitude, base, away, negative, false, out);
    return;
  }
  const uint64_t ten = veskns_digits::kPowersOfTen[scale];
  const uint64_t whole = divide_by_power_of_ten(magnitude, scale);
  const uint64_t rest = magnitude - whole * ten;
  const unsigned exponent =
      Ops<uint64_t>::exponent_of({whole, 0, negative, false}, base, veskns_short::kMaxExponent);
  if (exponent == 0) {
    // Undivided: the whole number rounded, whose text is the count's (1024
    // is 1.0K there too).
    veskns_short::round_default(whole + (tail_of_rest(rest, ten) >= away ? 1u : 0u), base, away,
                                negative, false, out);
    return;
  }
  const uint64_t power = base == Base::k1024 ? uint64_t{1} << (10 * exponent)
                                             : veskns_digits::kPowersOfTen[size_t{3} * exponent];
  const uint64_t odd = rest != 0 ? 1u : 0u;
  // Both counts below are at the value's letter, which the rounding is told
  // rather than works out again.
  if (whole >= 10 * power) {  // 10 * power fits: power is at most 2^60 here
    veskns_short::round_divided(whole | odd, base, exponent, away, negative, false, out);
    return;
  }
  // Below ten of the prefix: tenths. 10 v is below 100 P, so its count
  // stays at the prefix and rounds to 10 to 100 tenths. The whole part of
  // 10 v is one division of the magnitude.
  const uint64_t unit = veskns_digits::kPowersOfTen[scale - 1];
  const uint64_t tenths = divide_by_power_of_ten(magnitude, scale - 1);
  veskns_short::round_divided(tenths | (magnitude != tenths * unit ? 1u : 0u), base, exponent, away,
                              negative, false, out);
  const uint64_t rounded = out.whole;
  out.whole = rounded / 10;
  out.fraction = rounded - 10 * out.whole;
  out.decimals = out.whole < 10 ? 1u : 0u;
  out.whole_digits = out.whole < 10 ? 1u : 2u;
}

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_SHORT_SCALED_H
