// The humanize algorithm, with the string routines it calls as parameters.
// subr_humanize.cpp instantiates it with veskns_strlen, veskns_snprintf and
// veskns_strcmp; the benchmarks instantiate it with other ways of writing the
// text, so that they time exactly the same algorithm.
#ifndef VESKNS_SUBR_SUBR_HUMANIZE_H
#define VESKNS_SUBR_SUBR_HUMANIZE_H

#include <stddef.h>
#include <stdint.h>

namespace veskns_humanize {

// The character at index i is printed after i divisions; index 0 is the blank
// that stands where a prefix letter would.
constexpr char kBinaryPrefixes[] = " KMGTPE";
constexpr char kDecimalPrefixes[] = " kMGTPE";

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
  uint64_t value;        // the count after its divisions
  size_t scale;          // how many divisions were taken: the prefix's index
  const char *prefixes;  // the prefix series of the divisor
  bool refused;          // a division fell due and the divisor is 0
};

// 10^exponent for an exponent of at most 19, from the exponent's bits: five
// multiplications at most and no loop.
inline uint64_t power_of_ten(size_t exponent) {
  uint64_t power = 1;
  if ((exponent & 1) != 0) {
    power *= 10u;
  }
  if ((exponent & 2) != 0) {
    power *= 100u;
  }
  if ((exponent & 4) != 0) {
    power *= 10000u;
  }
  if ((exponent & 8) != 0) {
    power *= 100000000u;
  }
  if ((exponent & 16) != 0) {
    power *= 10000000000000000u;
  }
  return power;
}

// Divides the count by the divisor while it is at least `threshold` (has
// more digits than the budget) and a prefix letter is left: six times at most.
// A constant kDivisor lets the compiler divide by shift or multiplication;
// the quotient is the same. kDivisor 0 divides by `divisor`.
template <uint64_t kDivisor>
inline void divide_while(Scaled &scaled, uint64_t threshold, uint64_t divisor) {
  while (scaled.value >= threshold && scaled.prefixes[scaled.scale + 1] != '\0') {
    if constexpr (kDivisor != 0) {
      scaled.value /= kDivisor;
    } else {
      scaled.value /= divisor;
    }
    ++scaled.scale;
  }
}

// Where the count has more digits than `budget`, divides it as
// veskns_humanize_number does; a count that fits is left as it is.
inline Scaled scale_to_fit(uint64_t value, size_t budget, int32_t divisor) {
  Scaled scaled = {value, 0, divisor == 1024 ? kBinaryPrefixes : kDecimalPrefixes, false};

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
    divide_while<1024>(scaled, threshold, wide_divisor);
  } else if (wide_divisor == 1000) {
    divide_while<1000>(scaled, threshold, wide_divisor);
  } else if (wide_divisor != 0) {
    divide_while<0>(scaled, threshold, wide_divisor);
  } else {
    scaled.refused = true;
  }
  return scaled;
}

// veskns_humanize_number, given `measure(text)` for the suffix's length and
// `write(buffer, size, value, separator, prefix, suffix, suffix_length)` for
// the text, which returns the length of the complete text or -1.
template <typename Measure, typename Write>
inline int humanize_number(char *buffer, size_t size, uint64_t value, const char *suffix,
                           int32_t divisor, Measure measure, Write write) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  const size_t suffix_length = measure(suffix);
  if (!has_room(size, suffix_length)) {
    return -1;
  }
  const Scaled scaled = scale_to_fit(value, size - suffix_length - kFixedRoom, divisor);
  if (scaled.refused) {
    return -1;
  }
  const char *separator = scaled.scale == 0 ? "" : " ";
  const int length = write(buffer, size, scaled.value, separator, scaled.prefixes[scaled.scale],
                           suffix, suffix_length);
  // A print that cannot tell the length (a suffix beyond INT_MAX bytes) has
  // failed; so does this call, and like every refusal it leaves no text.
  if (length < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return length;
}

// veskns_format_bytes over `humanize(buffer, size, value, suffix, divisor)`,
// with `measure` and `compare` (0 when equal) for the text it left.
template <typename Humanize, typename Measure, typename Compare>
inline int format_bytes(char *buffer, size_t size, uint64_t value, Humanize humanize,
                        Measure measure, Compare compare) {
  const int result = humanize(buffer, size, value, "B", 1024);
  if (result == -1) {
    return -1;
  }
  const size_t length = measure(buffer);
  // A conforming print leaves at least "0 B" here; the guard keeps a foreign
  // one that leaves less from reading before the buffer.
  if (length >= 2 && compare(buffer + length - 2, " B") == 0) {
    buffer[length - 2] = '\0';
  }
  return result;
}

}  // namespace veskns_humanize

#endif  // VESKNS_SUBR_SUBR_HUMANIZE_H
