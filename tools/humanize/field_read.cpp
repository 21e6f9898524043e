// SPDX-License-Identifier: MIT
// The number in a field, read for its text: a count of digits, a signed or
// fractional number held in 64 bits, with --from a prefix, and any other
// number exactly.

#include <cstdint>

#include "count_reader.h"
#include "field_text.h"
#include "fields.h"
#include "unit_reader.h"

namespace humanize_cli {

Fault FieldText::read(const char *begin, const char *end, uint64_t &value) const {
  held_ = Held::kNone;
  uint64_t count = 0;
  if (!from_) {
    // Most counts are read in words at once, the others a byte at a time;
    // a sign or a fraction goes on from the whole digits already read.
    const bool negative = begin != end && *begin == '-';
    const char *const digits = begin + (negative ? 1 : 0);
    const char *const stop = take_whole_count(digits, count);
    if (!negative && ((stop == end && begin != end) ||
                      (stop == nullptr && read_digits(begin, end, count) == Digits::kCount))) {
      if (count_unit_ != 0 && !__builtin_mul_overflow(count, count_unit_, &value)) {
        return Fault::kNone;
      }
    } else if (stop != nullptr && stop != digits) {
      uint64_t magnitude = 0;
      unsigned scale = 0;
      if (small_number(digits, stop, end, count, magnitude, scale) == end) {
        hold_small(magnitude, scale, scale, negative, value);
        return Fault::kNone;
      }
    }
  }
  // With --from, a count and a prefix letter alone ("159K"), as most
  // numbers of numfmt's texts of ten and more are, make a count at once; with
  // a short fraction ("5.1G", most of the others) an exact value at once.
  if (from_prefix_) {
    const char *p = take_whole_count(begin, count);
    if (p != nullptr && p != begin) {
      unsigned scale = 0;
      if (mark_byte_ != '\0' && *p == mark_byte_) {
        for (++p; scale < 3 && p < end && is_digit(*p); ++p, ++scale) {
          if (__builtin_mul_overflow(count, uint64_t{10}, &count) ||
              __builtin_add_overflow(count, static_cast<uint64_t>(*p - '0'), &count)) {
            p = begin;  // leave it to the exact read
            break;
          }
        }
        p = scale == 0 ? begin : p;
      }
      if (p == end) {
        // No prefix: the number as it is, its decimals its own.
        hold_small(count, scale, scale, false, value);
        return Fault::kNone;
      }
      const uint64_t factor = p + 1 == end ? prefix_factors_[prefix_power(*p)] : 0;
      uint64_t magnitude = 0;
      if (factor != 0 && !__builtin_mul_overflow(count, factor, &magnitude)) {
        hold_small(magnitude, scale, 0, false, value);
        return Fault::kNone;
      }
    }
  }
  // Anything else is read exactly: a sign, a fraction, a prefix, a unit, a
  // count past 64 bits.
  switch (read_number(options_, {begin, static_cast<size_t>(end - begin)}, exact_)) {
    case NumberRead::kValue:
      break;
    case NumberRead::kNotNumber:
      return Fault::kNotCount;
    case NumberRead::kOutOfRange:
      return Fault::kOutOfRange;
  }
  return settle(value);
}

const char *FieldText::take_small(const char *begin, const char *stop, uint64_t count,
                                  const LineEnds &ends, uint64_t &value) const {
  held_ = Held::kNone;
  const bool negative = *begin == '-';
  const char *const digits = begin + (negative ? 1 : 0);
  if (negative) {
    stop = take_whole_count(digits, count);
  }
  if (stop == nullptr || stop == digits) {
    return nullptr;
  }
  // The run's last terminator bounds the fraction: no digit.
  uint64_t magnitude = 0;
  unsigned scale = 0;
  const char *const end = small_number(digits, stop, ends.last, count, magnitude, scale);
  if (end == nullptr || !(is_blank(*end) || ends.at(end))) {
    return nullptr;
  }
  hold_small(magnitude, scale, scale, negative, value);
  return end;
}

const char *FieldText::small_number(const char *digits, const char *p, const char *end,
                                    uint64_t whole, uint64_t &magnitude, unsigned &scale) const {
  magnitude = whole;
  scale = 0;
  if (p != end && mark_byte_ != '\0' && *p == mark_byte_) {
    // The fraction a byte at a time: most are a few digits, where a word's
    // tests cost more than the bytes'. With the whole digits it has 19
    // digits at most.
    const char *const fraction = ++p;
    for (; p != end && is_digit(*p); ++p) {
      magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p == fraction || p - digits > 20) {
      return nullptr;
    }
    scale = static_cast<unsigned>(p - fraction);
  }
  if (count_unit_ == 0 || __builtin_mul_overflow(magnitude, count_unit_, &magnitude)) {
    return nullptr;
  }
  return p;
}

void FieldText::hold_small(uint64_t magnitude, unsigned scale, unsigned decimals, bool negative,
                           uint64_t &value) const {
  // A fraction's trailing zeros stay: no text depends on them but through
  // `decimals`, and a scale that stays as read keeps the rounding's
  // division by 10^scale on one branch. 0 has no scale and no sign.
  if (magnitude == 0) {
    scale = 0;
  }
  const bool signed_value = negative && magnitude != 0;
  value = 0;
  if (scale == 0 && !signed_value && (decimals == 0 || form_ != Form::kDigits)) {
    value = magnitude;
    return;
  }
  small_ = {magnitude, scale, decimals, signed_value};
  held_ = Held::kSmall;
}

// The value just read into exact_: a whole count that needs no more than a
// count's text goes the way of one, in `value`; any other is held for
// make().
Fault FieldText::settle(uint64_t &value) const {
  ExactValue &v = exact_;
  if (v.scale > 0 && v.magnitude.fits_u64()) {
    uint64_t m = v.magnitude.low64();
    while (v.scale > 0 && m != 0 && m % 10 == 0) {
      m /= 10;
      --v.scale;
    }
    v.magnitude.set(m);
  }
  if (v.magnitude.is_zero()) {
    v.scale = 0;
  }
  if (v.scale == 0 && !v.negative && v.magnitude.fits_u64() &&
      (v.decimals == 0 || form_ != Form::kDigits)) {
    value = v.magnitude.low64();
    return Fault::kNone;
  }
  held_ = Held::kExact;
  value = 0;
  return Fault::kNone;
}

}  // namespace humanize_cli
