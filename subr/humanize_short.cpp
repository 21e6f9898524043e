// SPDX-License-Identifier: MIT
// veskns_humanize_short: a count in the rounded short form of ls -h and du -h.

#include <limits.h>

#include "veskns/humanize.h"

#include "veskns/str.h"

#include "humanize_scale.h"

namespace {

constexpr unsigned kKnownFlags = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE |
                                 VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kRounding = VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kSiAndI = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I;

bool flags_are_valid(unsigned flags) {
  return (flags & ~kKnownFlags) == 0 && (flags & kRounding) != kRounding &&
         (flags & kSiAndI) != kSiAndI;
}

// 1000^k / 10 for k = 1 to 6: the tenth of each power of the SI divisor.
constexpr uint64_t kSiTenths[] = {100u,          100000u,          100000000u,
                                  100000000000u, 100000000000000u, 100000000000000000u};

// The exact quotient x = value / divisor^k as floor(10 x) and what is left.
struct Tenths {
  uint64_t count;  // floor(10 x)
  bool above;      // 10 x is more than count
  bool half;       // 10 x is count + 1/2 or more
};

// The binary divisor's power is 2^shift, so the divisions are shifts. The
// remainder times ten stays below 10 * 2^60: nothing overflows.
Tenths binary_tenths(uint64_t value, unsigned shift) {
  const uint64_t mask = (uint64_t{1} << shift) - 1;
  const uint64_t rest = (value & mask) * 10;
  const uint64_t left = rest & mask;
  return {(value >> shift) * 10 + (rest >> shift), left != 0, left > mask >> 1};
}

// One division by the power's tenth, which 1000^k always has.
Tenths si_tenths(uint64_t value, uint64_t tenth) {
  const uint64_t count = value / tenth;
  const uint64_t left = value - count * tenth;
  return {count, left != 0, left >= tenth - left};
}

// What rounding adds to the digit it keeps: `above` and `half` say where the
// part it drops lies.
unsigned round_increment(bool above, bool half, unsigned flags) {
  if ((flags & VESKNS_SHORT_ROUND_DOWN) != 0) {
    return 0;
  }
  if ((flags & VESKNS_SHORT_ROUND_NEAREST) != 0) {
    return half ? 1u : 0u;
  }
  return above ? 1u : 0u;
}

// The number before the prefix letter: a whole number below 10000, or tenths
// from 10 to 99 printed with their point ("1.0" to "9.9").
struct Number {
  unsigned value;
  bool tenths;
};

// Rounds the quotient to one decimal below ten, else to a whole number. A
// rounding that reaches the next unit moves on to it: 100 tenths print as
// "10", and a whole divisor as "1.0" of the next power (the largest count,
// 16E or 19E, is far from that).
Number round_quotient(Tenths quotient, unsigned divisor, unsigned flags, size_t &power) {
  const bool tenths = quotient.count < 100;
  unsigned kept = static_cast<unsigned>(quotient.count);
  bool above = quotient.above;
  bool half = quotient.half;
  if (!tenths) {
    const unsigned dropped = kept % 10;
    above = above || dropped != 0;
    half = dropped >= 5;
    kept /= 10;
  }
  kept += round_increment(above, half, flags);
  if (tenths && kept == 100) {
    return {10, false};
  }
  if (!tenths && kept == divisor) {
    ++power;
    return {10, true};
  }
  return {kept, tenths};
}

// Writes the number at `out`; returns where it ends.
char *put_number(char *out, Number number) {
  unsigned value = number.value;
  if (number.tenths) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = '.';
    out[2] = static_cast<char>('0' + value % 10);
    return out + 3;
  }
  char *end = out + 1 + (value >= 10 ? 1 : 0) + (value >= 100 ? 1 : 0) + (value >= 1000 ? 1 : 0);
  for (char *at = end; at != out; value /= 10) {
    *--at = static_cast<char>('0' + value % 10);
  }
  return end;
}

}  // namespace

extern "C" int veskns_humanize_short(char *buffer, size_t size, uint64_t value, const char *suffix,
                                     unsigned flags) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  if (!flags_are_valid(flags)) {
    return -1;
  }
  const size_t suffix_length = veskns_strlen(suffix);

  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  const unsigned divisor = si ? 1000 : 1024;
  Number number = {static_cast<unsigned>(value), false};
  size_t power = 0;
  if (value >= divisor) {
    Tenths quotient;
    if (si) {
      power = 1;
      while (power < 6 && value >= kSiTenths[power] * 10) {
        ++power;
      }
      quotient = si_tenths(value, kSiTenths[power - 1]);
    } else {
      // The bit length tells the power: 11 to 20 bits are K, 61 to 64 E.
      power = (63u - static_cast<unsigned>(__builtin_clzll(value))) / 10u;
      quotient = binary_tenths(value, static_cast<unsigned>(power) * 10u);
    }
    number = round_quotient(quotient, divisor, flags, power);
  }

  // Everything before the suffix, composed on the side so that a text that
  // does not fit leaves nothing behind.
  char head[8];
  char *out = put_number(head, number);
  if ((flags & VESKNS_SHORT_SPACE) != 0 && (power != 0 || suffix_length != 0)) {
    *out++ = ' ';
  }
  if (power != 0) {
    *out++ = (si ? veskns_humanize::kDecimalPrefixes : veskns_humanize::kBinaryPrefixes)[power];
    if ((flags & VESKNS_SHORT_IEC_I) != 0) {
      *out++ = 'i';
    }
  }
  const size_t head_length = static_cast<size_t>(out - head);
  if (suffix_length > static_cast<size_t>(INT_MAX) - head_length ||
      head_length + suffix_length >= size) {
    return -1;
  }

  for (size_t at = 0; at < head_length; ++at) {
    buffer[at] = head[at];
  }
  for (size_t at = 0; at <= suffix_length; ++at) {
    buffer[head_length + at] = suffix[at];
  }
  return static_cast<int>(head_length + suffix_length);
}
