// SPDX-License-Identifier: MIT
// The scaling arithmetic of the fitted texts: the room check, the power of
// ten and the divisions. subr_humanize.cpp, the short form's prefix letters,
// the program's byte texts and the benchmark variants share it, so that they
// all scale the very same way.
#ifndef VESKNS_INTERNAL_SCALE_H
#define VESKNS_INTERNAL_SCALE_H

#include <stddef.h>
#include <stdint.h>

#include "veskns_internal/digits.h"

namespace veskns_scale {

// The character at index i is printed after i divisions; index 0 is the blank
// that stands where a prefix letter would.
inline constexpr char kBinaryPrefixes[] = " KMGTPE";
inline constexpr char kDecimalPrefixes[] = " kMGTPE";

// Beside the digits: a space, a prefix letter, the suffix and the NUL.
constexpr size_t kFixedRoom = 3;

// 10^19 is the largest power of ten in 64 bits; a budget of twenty digits or
// more holds every count as it is.
constexpr size_t kMaxThresholdExponent = 19;

// Whether `size` holds the shortest text: one digit, a space, a prefix
// letter, the suffix and the NUL. Written so that no sum can wrap, however
// long the suffix.
inline bool has_room(size_t size, size_t suffix_length) {
  return size > kFixedRoom && size - kFixedRoom - 1 >= suffix_length;
}

struct Scaled {
  uint64_t value;  // the count after its divisions
  size_t scale;    // how many divisions were taken
  char prefix;     // what stands after the digits: the prefix letter, or ' '
  bool refused;    // a division fell due and the divisor is 0
};

// 10^exponent for an exponent of at most 19.
inline uint64_t power_of_ten(size_t exponent) { return veskns_digits::kPowersOfTen[exponent]; }

// The most divisions a count can take: one for each prefix letter.
constexpr size_t kMaxScale = sizeof kBinaryPrefixes - 2;
static_assert(sizeof kDecimalPrefixes == sizeof kBinaryPrefixes, "one letter a division");

// Divides the count by the divisor while it is at least `threshold` (has
// more digits than the budget) and a prefix letter is left: six times at most.
// A constant kDivisor lets the compiler divide by shift or multiplication;
// the quotient is the same. kDivisor 0 divides by `divisor`. The count and
// the scale stay in locals, so that the loop keeps them in registers.
template <uint64_t kDivisor>
inline void divide_while(Scaled &scaled, uint64_t threshold, uint64_t divisor,
                         const char *prefixes) {
  uint64_t value = scaled.value;
  size_t scale = scaled.scale;
  while (value >= threshold && scale < kMaxScale) {
    if constexpr (kDivisor != 0) {
      value /= kDivisor;
    } else {
      value /= divisor;
    }
    ++scale;
  }
  scaled.value = value;
  scaled.scale = scale;
  scaled.prefix = prefixes[scale];
}

// Where the count has more digits than `budget`, divides it as
// veskns_humanize_number does; a count that fits is left as it is. The
// divisor is looked at only when a division falls due: an undivided count
// has the blank after it whatever the series, and a test of the divisor
// before that would be a branch that mixed divisors make hard to predict.
inline Scaled scale_to_fit(uint64_t value, size_t budget, int32_t divisor) {
  Scaled scaled = {value, 0, kBinaryPrefixes[0], false};
  static_assert(kBinaryPrefixes[0] == kDecimalPrefixes[0], "one blank for both series");

  // A count below 10^budget has no more digits than the budget allows and is
  // printed as it is; twenty digits or more hold every count.
  if (budget > kMaxThresholdExponent) {
    return scaled;
  }
  const uint64_t threshold = power_of_ten(budget);
  if (value < threshold) {
    return scaled;
  }

  const uint64_t wide_divisor = static_cast<uint64_t>(static_cast<int64_t>(divisor));
  if (wide_divisor == 1024) {
    divide_while<1024>(scaled, threshold, wide_divisor, kBinaryPrefixes);
  } else if (wide_divisor == 1000) {
    divide_while<1000>(scaled, threshold, wide_divisor, kDecimalPrefixes);
  } else if (wide_divisor != 0) {
    divide_while<0>(scaled, threshold, wide_divisor, kDecimalPrefixes);
  } else {
    scaled.refused = true;
  }
  return scaled;
}

}  // namespace veskns_scale

#endif  // VESKNS_INTERNAL_SCALE_H
