// SPDX-License-Identifier: MIT
// The exact value of a field as read: a sign, and a magnitude of up to 512
// bits with a number of decimals, so that "-1536.75", "1.33K" and counts far
// past 2^64 are held without loss and rounded once, where they are printed.
// No floating point: every step is integer arithmetic on 32-bit words.
#ifndef VESKNS_TOOLS_HUMANIZE_EXACT_VALUE_H
#define VESKNS_TOOLS_HUMANIZE_EXACT_VALUE_H

#include <cstddef>
#include <cstdint>

#include "options.h"

namespace humanize_cli {

// An unsigned integer of up to kWords 32-bit words, the lowest first. Every
// operation that could pass the width says so and leaves the value unusable.
class Wide {
 public:
  static constexpr size_t kWords = 16;

  Wide() = default;
  explicit Wide(uint64_t value) { set(value); }
  void set(uint64_t value);

  bool is_zero() const { return used_ == 0; }
  // True when the value fits 64 bits; low64() is then the value.
  bool fits_u64() const { return used_ <= 2; }
  uint64_t low64() const;
  // The 64 bits from bit 64 * i.
  uint64_t word64(size_t i) const {
    return 2 * i + 1 < kWords ? (uint64_t{words_[2 * i + 1]} << 32) | words_[2 * i] : 0;
  }
  size_t bits() const;

  // this = this * factor + addend. False when the result passes the width.
  bool mul_add(uint32_t factor, uint32_t addend);
  bool mul(uint64_t factor);
  bool mul(const Wide &factor);
  // this = this * 10^n.
  bool scale_up(unsigned n);
  // this = this / divisor, which is not 0; returns the remainder.
  uint32_t div_small(uint32_t divisor);
  // this = this / divisor, which is not 0; the remainder in `remainder`.
  void div(const Wide &divisor, Wide &remainder);
  bool add_one();
  bool shift_left(unsigned n);

  int compare(const Wide &other) const;

  // The decimal digits of the value ("0" for zero), written backwards so
  // that they end at `end`; returns their number. The value becomes 0.
  size_t take_decimal_backwards(char *end);
  // How many decimal digits the value has (1 for zero).
  size_t decimal_digits() const;

 private:
  void trim();

  uint32_t words_[kWords] = {};
  size_t used_ = 0;  // words_[used_ - 1] is not 0; none are for zero
};

// A value read from a field: (-1 if `negative`) * magnitude / 10^scale.
struct ExactValue {
  Wide magnitude;
  unsigned scale = 0;
  bool negative = false;
  // The decimals that --to=none prints without --format: those of the
  // number as written, 0 when a prefix letter scaled it ("1.5K" is 1536).
  unsigned decimals = 0;
};

// The most decimals a value may be read with, and the most whole digits:
// 39 take every count up to 2^128 and some way past it.
constexpr unsigned kMostDecimals = 60;
constexpr unsigned kMostWholeDigits = 39;

// Rounds `value` to `decimals` decimals as `round` says (on the signed
// value); its scale becomes `decimals`. A zero that results carries no sign.
// False when the result passes the width (only by scaling up).
bool round_to(ExactValue &value, unsigned decimals, Round round);

// value / divisor (not 0), exactly where the quotient has at most
// `decimals` + 2 decimals; otherwise one more decimal, a 1, stands for the
// rest, so that any rounding to `decimals` or fewer is the exact quotient's.
bool divide(ExactValue &value, const Wide &divisor, unsigned decimals);

// True when the whole part of `value` has at most kMostWholeDigits digits.
bool in_range(const ExactValue &value);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_EXACT_VALUE_H
