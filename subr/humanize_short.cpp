// SPDX-License-Identifier: MIT
// veskns_humanize_short: a count in the rounded short form of ls -h and du -h.

#include <limits.h>

#include "veskns/humanize.h"

#include "veskns_internal/scale.h"

namespace {

constexpr unsigned kKnownFlags = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE |
                                 VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kRounding = VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kSiAndI = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I;

bool flags_are_valid(unsigned flags) {
  return (flags & ~kKnownFlags) == 0 && (flags & kRounding) != kRounding &&
         (flags & kSiAndI) != kSiAndI;
}

// Every refusal leaves an empty text, or nothing when there is no room.
int refuse(char *buffer, size_t size) {
  if (size != 0) {
    buffer[0] = '\0';
  }
  return -1;
}

// A power of the divisor; a binary one is 2^shift and divides by shifting.
struct Power {
  uint64_t value;
  unsigned shift;
  bool si;
};

uint64_t divide(uint64_t count, Power power) {
  return power.si ? count / power.value : count >> power.shift;
}

// The largest power of the divisor, the sixth at most, that is not above
// `value` (which is at least the divisor), and its exponent.
Power power_below(uint64_t value, bool si, size_t &exponent) {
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
// ten times the power, which fits). A rounding that reaches the next unit
// moves on to it: 100 tenths print as "10", and a whole divisor as "1.0" of
// the next power (the largest count, 16E or 19E, is far from that).
Number round_quotient(uint64_t value, Power power, unsigned divisor, unsigned rounding,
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

size_t length_of(Number number) {
  if (number.tenths) {
    return 3;
  }
  const unsigned value = number.value;
  return 1u + (value >= 10 ? 1u : 0u) + (value >= 100 ? 1u : 0u) + (value >= 1000 ? 1u : 0u);
}

// Writes the number's `length` characters at `out`.
void put_number(char *out, Number number, size_t length) {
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

// The text's length may not pass INT_MAX: a buffer larger than that leaves
// no more room than this.
constexpr size_t kLargestSize = static_cast<size_t>(INT_MAX) + 1;

}  // namespace

extern "C" int veskns_humanize_short(char *buffer, size_t size, uint64_t value, const char *suffix,
                                     unsigned flags) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (!flags_are_valid(flags)) {
    return refuse(buffer, size);
  }

  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  const unsigned divisor = si ? 1000 : 1024;
  Number number = {static_cast<unsigned>(value), false};
  size_t exponent = 0;
  if (value >= divisor) {
    const Power power = power_below(value, si, exponent);
    number = round_quotient(value, power, divisor, flags & kRounding, exponent);
  }

  // The whole text's length is known before anything is written, so that a
  // refusal leaves nothing behind. The suffix is read no further than the
  // room the buffer leaves.
  const size_t limit = size < kLargestSize ? size : kLargestSize;
  size_t suffix_length = 0;
  for (; suffix[suffix_length] != '\0'; ++suffix_length) {
    if (suffix_length + 1 >= limit) {
      return refuse(buffer, size);
    }
  }
  const size_t number_length = length_of(number);
  const bool space = (flags & VESKNS_SHORT_SPACE) != 0 && (exponent != 0 || suffix_length != 0);
  const bool i = exponent != 0 && (flags & VESKNS_SHORT_IEC_I) != 0;
  const size_t head_length =
      number_length + (space ? 1u : 0u) + (exponent != 0 ? 1u : 0u) + (i ? 1u : 0u);
  if (head_length + suffix_length >= limit) {
    return refuse(buffer, size);
  }

  put_number(buffer, number, number_length);
  char *out = buffer + number_length;
  if (space) {
    *out++ = ' ';
  }
  if (exponent != 0) {
    *out++ = (si ? veskns_scale::kDecimalPrefixes : veskns_scale::kBinaryPrefixes)[exponent];
  }
  if (i) {
    *out++ = 'i';
  }
  for (size_t at = 0; at <= suffix_length; ++at) {
    out[at] = suffix[at];
  }
  return static_cast<int>(head_length + suffix_length);
}
