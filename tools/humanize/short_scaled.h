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

#endif  // VESKNS_TOOLS_HUMANIZE_SHORT_SCALED_H
