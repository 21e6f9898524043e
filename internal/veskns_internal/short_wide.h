// SPDX-License-Identifier: MIT
// A 256-bit unsigned magnitude for the short form's exact values: the program
// shows signed, fractional and very large numbers (integer parts past 2^128,
// with twenty and more decimals) through the same rounding and spelling code
// as the library's 64-bit counts (short_core.h). Only the program includes
// this: the library's code neither grows nor slows for it.
//
// Four 64-bit limbs, worked on in 32-bit halves, so that no product or
// dividend passes 64 bits and no 128-bit type is needed.
#ifndef VESKNS_INTERNAL_SHORT_WIDE_H
#define VESKNS_INTERNAL_SHORT_WIDE_H

#include <stddef.h>
#include <stdint.h>

#include "veskns_internal/digits.h"
#include "veskns_internal/short_core.h"

namespace veskns_short {

struct Wide {
  uint64_t limb[4];  // limb[0] is the least significant
};

constexpr unsigned kWideLimbs = 4;

inline Wide wide_from(uint64_t value) { return Wide{{value, 0, 0, 0}}; }

inline bool is_zero(const Wide &value) {
  return (value.limb[0] | value.limb[1] | value.limb[2] | value.limb[3]) == 0;
}

// Whether the value has no bits above the lowest 64.
inline bool fits_64(const Wide &value) {
  return (value.limb[1] | value.limb[2] | value.limb[3]) == 0;
}

// value = value * factor + addend; false, the value then undefined, when the
// result passes 256 bits. A reader of decimal digits calls it with 10 and
// each digit.
inline bool multiply_add(Wide &value, uint32_t factor, uint32_t addend) {
  uint64_t carry = addend;
  for (unsigned i = 0; i != kWideLimbs; ++i) {
    const uint64_t limb = value.limb[i];
    const uint64_t low = (limb & 0xFFFFFFFFu) * factor + carry;
    const uint64_t high = (limb >> 32) * factor + (low >> 32);
    value.limb[i] = (high << 32) | (low & 0xFFFFFFFFu);
    carry = high >> 32;
  }
  return carry == 0;
}

// value = value / divisor (not 0), truncated; returns the remainder.
inline uint32_t divide_small(Wide &value, uint32_t divisor) {
  uint64_t rest = 0;
  for (unsigned i = kWideLimbs; i-- != 0;) {
    const uint64_t high = (rest << 32) | (value.limb[i] >> 32);
    const uint64_t high_quotient = high / divisor;
    rest = high - high_quotient * divisor;
    const uint64_t low = (rest << 32) | (value.limb[i] & 0xFFFFFFFFu);
    const uint64_t low_quotient = low / divisor;
    rest = low - low_quotient * divisor;
    value.limb[i] = (high_quotient << 32) | low_quotient;
  }
  return static_cast<uint32_t>(rest);
}

// The divisions by even numbers (tens, in steps of up to 10^9, and the
// divisor's powers) that take the magnitude to a quotient, and what their
// remainders say of the tail.
class WideDivision {
 public:
  explicit WideDivision(const Wide &value) : value_(value) {}

  void by(uint32_t divisor) {
    dropped_ = dropped_ || last_rest_ != 0;
    last_rest_ = divide_small(value_, divisor);
    last_divisor_ = divisor;
  }

  void by_ten_to(unsigned exponent) {
    for (; exponent != 0;) {
      const unsigned n = exponent < 9 ? exponent : 9;
      by(static_cast<uint32_t>(veskns_digits::kPowersOfTen[n]));
      exponent -= n;
    }
  }

  const Wide &quotient() const { return value_; }

  // The remainder of the dividend by the product D of all the divisors is
  // lower + (D / a) * r, with a and r the last divisor and remainder and
  // lower < D / a the part the earlier ones left. With a even, that is below
  // D / 2 exactly when r < a / 2, and D / 2 exactly when r = a / 2 and lower
  // is 0.
  Tail tail() const {
    const uint64_t half = last_divisor_ / 2;
    if (last_rest_ == 0) {
      return dropped_ ? Tail::kBelowHalf : Tail::kZero;
    }
    if (last_rest_ != half) {
      return last_rest_ < half ? Tail::kBelowHalf : Tail::kAboveHalf;
    }
    return dropped_ ? Tail::kAboveHalf : Tail::kHalf;
  }

 private:
  Wide value_;
  uint32_t last_rest_ = 0;
  uint32_t last_divisor_ = 2;
  bool dropped_ = false;
};

template <>
struct Ops<Wide> {
  struct Division {
    Wide whole;
    Wide magnitude;
    unsigned scale;
    unsigned exponent;
    uint32_t divisor;  // 0 for Base::kNone
  };

  static unsigned exponent_of(const Exact<Wide> &value, Base base, unsigned max_exponent) {
    WideDivision whole(value.magnitude);
    whole.by_ten_to(value.scale);
    Wide left = whole.quotient();
    const uint32_t divisor = base == Base::k1000 ? 1000u : 1024u;
    unsigned exponent = 0;
    while (exponent < max_exponent && !below(left, divisor)) {
      divide_small(left, divisor);
      ++exponent;
    }
    return exponent;
  }

  static bool divide(const Exact<Wide> &value, Base base, unsigned exponent, Division &division) {
    division.magnitude = value.magnitude;
    division.scale = value.scale;
    division.exponent = exponent;
    division.divisor = base == Base::kNone ? 0u : base == Base::k1000 ? 1000u : 1024u;
    WideDivision whole(value.magnitude);
    whole.by_ten_to(value.scale);
    for (unsigned i = 0; i != exponent; ++i) {
      whole.by(division.divisor);
    }
    division.whole = whole.quotient();
    return true;
  }

  // floor(magnitude * 10^decimals / (10^scale * divisor^exponent)), less
  // its whole part times 10^decimals.
  static bool fraction(const Division &division, unsigned decimals, uint64_t &fraction,
                       Tail &tail) {
    Wide dividend = division.magnitude;
    for (unsigned left = decimals > division.scale ? decimals - division.scale : 0; left != 0;) {
      const unsigned n = left < 9 ? left : 9;
      if (!multiply_add(dividend, static_cast<uint32_t>(veskns_digits::kPowersOfTen[n]), 0)) {
        return false;
      }
      left -= n;
    }
    WideDivision quotient(dividend);
    quotient.by_ten_to(division.scale > decimals ? division.scale - decimals : 0);
    for (unsigned i = 0; i != division.exponent; ++i) {
      quotient.by(division.divisor);
    }
    tail = quotient.tail();
    Wide digits = quotient.quotient();
    fraction = 0;
    for (unsigned done = 0; done != decimals;) {
      const unsigned n = decimals - done < 9 ? decimals - done : 9;
      const uint32_t piece =
          divide_small(digits, static_cast<uint32_t>(veskns_digits::kPowersOfTen[n]));
      fraction += piece * veskns_digits::kPowersOfTen[done];
      done += n;
    }
    return true;
  }

  static unsigned digit_count(const Wide &value) {
    Wide left = value;
    unsigned count = 0;
    while (!fits_64(left)) {
      divide_small(left, 1000000000u);
      count += 9;
    }
    return count + static_cast<unsigned>(veskns_digits::decimal_digit_count(left.limb[0]));
  }

  static bool add_one(Wide &value) { return multiply_add(value, 1, 1); }

  static bool below(const Wide &value, uint64_t bound) {
    return fits_64(value) && value.limb[0] < bound;
  }

  static bool is_zero(const Wide &value) { return veskns_short::is_zero(value); }

  static char *put_digits(char *end, const Wide &value) {
    Wide left = value;
    while (!fits_64(left)) {
      uint32_t piece = divide_small(left, 1000000000u);
      for (unsigned i = 0; i != 9; ++i, piece /= 10) {
        *--end = static_cast<char>('0' + piece % 10);
      }
    }
    return veskns_digits::put_decimal_backwards(end, left.limb[0]);
  }
};

}  // namespace veskns_short

#endif  // VESKNS_INTERNAL_SHORT_WIDE_H
