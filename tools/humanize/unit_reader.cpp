// SPDX-License-Identifier: MIT
// Numbers with a sign, a fraction, a prefix and a unit, read exactly.

#include "unit_reader.h"

#include <string>

namespace humanize_cli {

namespace {

std::string_view unit_of(const Options &options) {
  if (options.number_mode) {
    return options.suffix;
  }
  // --from reads the byte unit of the fitted texts; plain counts have none.
  return options.from != From::kPlain ? std::string_view("B") : std::string_view();
}

// Parts are a byte or a few: compared here, not through a call.
bool take(std::string_view &text, std::string_view part) {
  if (part.empty() || text.size() < part.size()) {
    return false;
  }
  for (size_t i = 0; i < part.size(); ++i) {
    if (text[i] != part[i]) {
      return false;
    }
  }
  text.remove_prefix(part.size());
  return true;
}

// Digits into `magnitude`, nine at a time; leading zeros cost nothing.
// Returns how many digits were taken after the leading zeros, at most
// `most` of them kept (the rest only counted).
struct DigitRun {
  size_t length = 0;   // bytes of the run
  size_t counted = 0;  // digits after the leading zeros
};

DigitRun take_digits(std::string_view text, bool leading, Wide &magnitude, size_t most) {
  DigitRun run;
  uint32_t chunk = 0;
  uint32_t power = 1;
  for (const char c : text) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
    if (digit > 9) {
      break;
    }
    ++run.length;
    if (leading && digit == 0 && run.counted == 0) {
      continue;
    }
    if (++run.counted > most) {
      continue;
    }
    chunk = chunk * 10 + digit;
    power *= 10;
    if (power == 1000000000) {
      magnitude.mul_add(power, chunk);
      chunk = 0;
      power = 1;
    }
  }
  if (power > 1) {
    magnitude.mul_add(power, chunk);
  }
  return run;
}

}  // namespace

namespace {

// What follows a number's digits: a separator, a prefix, the unit, as
// read_number() says. Sets the prefix's `power` and `base`; false when the
// text is not that.
bool take_tail(const Options &options, std::string_view text, unsigned &power, unsigned &base) {
  const std::string_view unit = unit_of(options);
  const bool from = options.from != From::kPlain;
  if (!(options.has_unit_separator && take(text, options.unit_separator)) && from &&
      !text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  power = 0;
  base = 1000;
  if (from && !text.empty()) {
    power = prefix_power(text.front());
    if (power != 0) {
      text.remove_prefix(1);
      const bool i = take(text, "i");
      if ((options.from == From::kIecI && !i) || (options.from == From::kSi && i)) {
        return false;
      }
      base = (options.from == From::kAuto && !i) || options.from == From::kSi ? 1000 : 1024;
    }
  }
  take(text, unit);
  return text.empty();
}

// The start of a fraction: the decimal mark and a digit.
bool starts_fraction(std::string_view text, std::string_view mark) {
  return text.size() > mark.size() && take(text, mark) &&
         static_cast<unsigned>(static_cast<unsigned char>(text.front()) - '0') <= 9;
}

// --from-unit's factors: a count, and a base to a power.
struct UnitFactors {
  uint64_t count;
  unsigned base;
  unsigned power;
};

UnitFactors unit_factors(const Options &options) {
  return {options.from_unit.count, options.from_unit.base, options.from_unit.power};
}

// Takes the digits at the front of `text` into `magnitude`, counting them in
// `taken` and those after the leading zeros in `digits`; false past 19 of
// those, which 64 bits may not hold.
inline bool take_digits(std::string_view &text, uint64_t &magnitude, size_t &digits,
                        size_t &taken) {
  for (; taken < text.size(); ++taken) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[taken]) - '0');
    if (digit > 9) {
      break;
    }
    magnitude = magnitude * 10 + digit;
    digits += digits != 0 || digit != 0 ? 1 : 0;
    if (digits > 19) {
      return false;
    }
  }
  text.remove_prefix(taken);
  return true;
}

// The number in 64 bits, where its digits and every product fit them (most
// numbers do): 0 when it does not, and the number is read again wide;
// otherwise 1 for a value, 2 for no number.
int read_small(const Options &options, std::string_view text, ExactValue &value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) {
    text.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  size_t digits = 0;  // after the leading zeros
  size_t whole = 0;
  if (!take_digits(text, magnitude, digits, whole)) {
    return 0;
  }
  size_t scale = 0;
  const std::string_view mark = options.numeric.decimal_mark;
  if (starts_fraction(text, mark)) {
    text.remove_prefix(mark.size());
    if (!take_digits(text, magnitude, digits, scale)) {
      return 0;
    }
  }
  if (scale > kMostDecimals) {
    return 0;
  }
  unsigned power = 0;
  unsigned base = 1000;
  if ((whole == 0 && scale == 0) || !take_tail(options, text, power, base)) {
    return 2;
  }
  for (unsigned k = 0; k < power; ++k) {
    if (__builtin_mul_overflow(magnitude, uint64_t{base}, &magnitude)) {
      return 0;
    }
  }
  const UnitFactors unit = unit_factors(options);
  if (__builtin_mul_overflow(magnitude, unit.count, &magnitude)) {
    return 0;
  }
  for (unsigned k = 0; k < unit.power; ++k) {
    if (__builtin_mul_overflow(magnitude, uint64_t{unit.base}, &magnitude)) {
      return 0;
    }
  }
  value.magnitude.set(magnitude);
  value.scale = static_cast<unsigned>(scale);
  value.decimals = power == 0 ? value.scale : 0;
  value.negative = negative && magnitude != 0;
  return 1;
}

}  // namespace

NumberRead read_number(const Options &options, std::string_view text, ExactValue &value) {
  // Most numbers need no more than 64 bits: 19 digits, and products that fit.
  value.scale = 0;
  value.decimals = 0;
  value.negative = false;
  switch (read_small(options, text, value)) {
    case 1:
      return NumberRead::kValue;
    case 2:
      return NumberRead::kNotNumber;
    default:
      break;
  }
  value = ExactValue{};
  value.negative = take(text, "-");
  const DigitRun whole = take_digits(text, true, value.magnitude, kMostWholeDigits + 1);
  text.remove_prefix(whole.length);
  DigitRun fraction;
  if (starts_fraction(text, options.numeric.decimal_mark)) {
    text.remove_prefix(options.numeric.decimal_mark.size());
    fraction = take_digits(text, false, value.magnitude, kMostDecimals);
    text.remove_prefix(fraction.length);
  }
  unsigned power = 0;
  unsigned base = 1000;
  if ((whole.length == 0 && fraction.length == 0) || !take_tail(options, text, power, base)) {
    return NumberRead::kNotNumber;
  }
  if (whole.counted > kMostWholeDigits || fraction.length > kMostDecimals) {
    return NumberRead::kOutOfRange;
  }
  value.scale = static_cast<unsigned>(fraction.length);
  value.decimals = power == 0 ? value.scale : 0;
  for (unsigned k = 0; k < power; ++k) {
    if (!value.magnitude.mul_add(base, 0)) {
      return NumberRead::kOutOfRange;
    }
  }
  const UnitFactors unit = unit_factors(options);
  if (unit.count != 1 && !value.magnitude.mul(unit.count)) {
    return NumberRead::kOutOfRange;
  }
  for (unsigned k = 0; k < unit.power; ++k) {
    if (!value.magnitude.mul_add(unit.base, 0)) {
      return NumberRead::kOutOfRange;
    }
  }
  if (value.magnitude.is_zero()) {
    value.negative = false;
  }
  return in_range(value) ? NumberRead::kValue : NumberRead::kOutOfRange;
}

bool is_unit_word(const Options &options, std::string_view word) {
  if (word.size() > most_unit_word(options)) {
    return false;
  }
  std::string text = "1 ";
  text += word;
  ExactValue value;
  return read_number(options, text, value) != NumberRead::kNotNumber;
}

size_t most_unit_word(const Options &options) { return unit_of(options).size() + 2; }

}  // namespace humanize_cli
