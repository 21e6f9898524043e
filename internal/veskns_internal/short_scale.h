// SPDX-License-Identifier: MIT
// The arithmetic of the short form: the power of the divisor a count is
// divided by, the rounded quotient and its digits. veskns_humanize_short and
// the program's short texts share it, so that the two cannot differ in what
// they round or how they spell it.
#ifndef VESKNS_INTERNAL_SHORT_SCALE_H
#define VESKNS_INTERNAL_SHORT_SCALE_H

#include <stddef.h>
#include <stdint.h>

#include "veskns/humanize.h"

namespace veskns_short {

// A power of the divisor; a binary one is 2^shift and divides by shifting.
struct Power {
  uint64_t value;
  unsigned shift;
  bool si;
};

inline uint64_t divide(uint64_t count, Power power) {
  return power.si ? count / power.value : count >> power.shift;
}

// The largest power of the divisor, the sixth at most, that is not above
// `value` (which is at least the divisor), and its exponent.
inline Power power_below(uint64_t value, bool si, size_t &exponent) {
  if (si) {
    // value / 1000 >= 1000^k says that 1000^(k + 1) is not above the value,
    // without a power that could pass 64 bits.
    uint64_t power = 1000;
    exponent = 1;
    while (exponent < 6 && value / 1000 >= power) {
      power *= 1000;
      ++exponent;
    }
    return {power, 0, true};
  }
  // The bit length tells the power: 11 to 20 bits are K, 61 to 64 E.
  exponent = (63u - static_cast<unsigned>(__builtin_clzll(value))) / 10u;
  const unsigned shift = static_cast<unsigned>(exponent) * 10u;
  return {uint64_t{1} << shift, shift, false};
}

// The number before the prefix letter: a whole number below 10000, or tenths
// from 10 to 99 printed with their point ("1.0" to "9.9").
struct Number {
  unsigned value;
  bool tenths;
};

// Rounds value / power to one decimal below ten, else to a whole number, with
// one division and, for tenths, a second of the remainder times ten (below
// ten times the power, which fits). `rounding` is VESKNS_SHORT_ROUND_DOWN,
// VESKNS_SHORT_ROUND_NEAREST or 0 (up). A rounding that reaches the next unit
// moves on to it: 100 tenths print as "10", and a whole divisor as "1.0" of
// the next power (the largest count, 16E or 19E, is far from that).
inline Number round_quotient(uint64_t value, Power power, unsigned divisor, unsigned rounding,
                             size_t &exponent) {
  const uint64_t whole = divide(value, power);
  uint64_t kept = whole;
  uint64_t left = value - whole * power.value;  // of `power`, dropped by `kept`
  const bool tenths = whole < 10;
  if (tenths) {
    const uint64_t rest_tenths = left * 10;
    const uint64_t tenth = divide(rest_tenths, power);
    kept = whole * 10 + tenth;
    left = rest_tenths - tenth * power.value;
  }
  if (rounding == VESKNS_SHORT_ROUND_NEAREST) {
    kept += left >= power.value - left ? 1u : 0u;
  } else if (rounding != VESKNS_SHORT_ROUND_DOWN) {
    kept += left != 0 ? 1u : 0u;
  }
  if (tenths && kept == 100) {
    return {10, false};
  }
  if (!tenths && kept == divisor) {
    ++exponent;
    return {10, true};
  }
  return {static_cast<unsigned>(kept), tenths};
}

// The number of `value` with its prefix letter's exponent (0 for none): the
// value itself below the divisor, else its rounded quotient.
inline Number short_number(uint64_t value, bool si, unsigned rounding, size_t &exponent) {
  const unsigned divisor = si ? 1000 : 1024;
  exponent = 0;
  if (value < divisor) {
    return {static_cast<unsigned>(value), false};
  }
  const Power power = power_below(value, si, exponent);
  return round_quotient(value, power, divisor, rounding, exponent);
}

inline size_t length_of(Number number) {
  if (number.tenths) {
    return 3;
  }
  const unsigned value = number.value;
  return 1u + (value >= 10 ? 1u : 0u) + (value >= 100 ? 1u : 0u) + (value >= 1000 ? 1u : 0u);
}

// Writes the number's `length` characters at `out`.
inline void put_number(char *out, Number number, size_t length) {
  unsigned value = number.value;
  if (number.tenths) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = '.';
    out[2] = static_cast<char>('0' + value % 10);
    return;
  }
  for (char *at = out + length; at != out; value /= 10) {
    *--at = static_cast<char>('0' + value % 10);
  }
}

}  // namespace veskns_short

#endif  // VESKNS_INTERNAL_SHORT_SCALE_H
