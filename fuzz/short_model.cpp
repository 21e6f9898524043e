// SPDX-License-Identifier: MIT
#include "short_model.h"

#include <climits>
#include <cstring>
#include <string>

#include "numerals.h"
#include "veskns/humanize.h"

namespace model {
namespace {

// A refusal leaves an empty text, or nothing when the size is 0.
Outcome refusal(std::size_t size) { return {-1, size == 0 ? "" : std::string(1, '\0')}; }

// Whether rounding takes the next step, given the dropped part rest / unit.
bool rounds_away(const std::string &rest, const std::string &unit, unsigned flags) {
  if ((flags & VESKNS_SHORT_ROUND_DOWN) != 0) {
    return false;
  }
  // The comparison is strict, so an exact half steps up: with unit 1024, a rest of 512 doubles to
  // 1024, which is not less, and rounds away.
  if ((flags & VESKNS_SHORT_ROUND_NEAREST) != 0) {
    return !less(times(rest, 2), unit);
  }
  // Without a rounding flag, the smallest nonzero remainder steps up.
  return rest != "0";
}

}  // namespace

Outcome humanize_short(bool buffer_null, std::size_t size, std::uint64_t value, const char *suffix,
                       unsigned flags) {
  // Unlike a refusal, a null buffer or suffix expects no terminator in the text, whatever the
  // size.
  if (buffer_null || suffix == nullptr) {
    return {-1, ""};
  }
  // The flags added with the options are held to the options' model.
  if ((flags & (VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR | VESKNS_SHORT_TRIM)) != 0) {
    veskns_short_options options = {};
    options.flags = flags;
    return humanize_short_with(false, size, value, false, suffix, &options);
  }
  const unsigned all = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE |
                       VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
  const bool known = (flags & ~all) == 0;
  const bool both_roundings =
      (flags & VESKNS_SHORT_ROUND_DOWN) != 0 && (flags & VESKNS_SHORT_ROUND_NEAREST) != 0;
  const bool si_with_i = (flags & VESKNS_SHORT_SI) != 0 && (flags & VESKNS_SHORT_IEC_I) != 0;
  if (!known || both_roundings || si_with_i) {
    return refusal(size);
  }
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  const std::string divisor = si ? "1000" : "1024";
  const std::string count = numeral(value);

  // The powers of the divisor up to the largest that is not above the count.
  std::string power = "1";
  int exponent = 0;
  // A count equal to a power takes that power, so 1024 becomes 1.0K. Six steps are enough, since
  // both 1000^7 and 1024^7 exceed 64 bits.
  while (exponent < 6 && !less(count, times(power, si ? 1000u : 1024u))) {
    power = times(power, si ? 1000u : 1024u);
    ++exponent;
  }

  std::string number;
  if (exponent == 0) {
    number = count;
  } else {
    std::string rest;
    // Appending a zero multiplies by ten, so the quotient counts tenths: 1536 gives 15360 / 1024 =
    // 15, shown as 1.5. The count is at least the power here, so there are always two digits to
    // index.
    std::string tenths = divide(count + "0", power, rest);
    if (less(tenths, "100")) {
      if (rounds_away(rest, power, flags)) {
        tenths = plus_one(tenths);
      }
      // Rounding can carry 99 tenths to 100: 10239 gives 99 with rest 1014, which steps up and
      // prints as 10, not 10.0.
      number = tenths == "100" ? "10" : std::string(1, tenths[0]) + "." + tenths[1];
    } else {
      // From ten upwards the division starts again from the count, so that the value is rounded
      // once and not first to tenths and then to a whole number.
      std::string whole = divide(count, power, rest);
      if (rounds_away(rest, power, flags)) {
        whole = plus_one(whole);
      }
      // Rounding up may reach the divisor itself: 1048575 is 1023 rest 1023 at K, becomes 1024,
      // and must read 1.0M.
      if (whole == divisor && exponent < 6) {
        whole = "1.0";
        ++exponent;
      }
      number = whole;
    }
  }

  const std::string letters = si ? " kMGTPE" : " KMGTPE";
  std::string after;
  if (exponent != 0) {
    after += letters[static_cast<std::size_t>(exponent)];
    if ((flags & VESKNS_SHORT_IEC_I) != 0) {
      after += 'i';
    }
  }
  after += suffix;
  std::string text = number;
  // The space separates the number from what follows, so a bare count with an empty suffix gets
  // none.
  if ((flags & VESKNS_SHORT_SPACE) != 0 && !after.empty()) {
    text += ' ';
  }
  text += after;
  // The size must also hold the terminator, so a text exactly as long as the buffer is refused,
  // and a size of 0 always is.
  if (text.size() > static_cast<std::size_t>(INT_MAX) || text.size() >= size) {
    return refusal(size);
  }
  return {static_cast<long long>(text.size()), text + '\0'};
}

namespace {

// Multiplies a numeral by 10^zeros. Zero stays a single digit because less() compares lengths
// first and needs numerals without leading zeros.
std::string with_zeros(const std::string &a, unsigned zeros) {
  return a == "0" ? a : a + std::string(zeros, '0');
}

// Whether the rounding adds one to the last kept digit, the dropped part
// being rest / unit of it.
bool rounds_up(const std::string &rest, const std::string &unit, unsigned flags, bool negative) {
  // An exact quotient stays as it is in every mode, ceiling and floor included.
  if (rest == "0") {
    return false;
  }
  switch (flags & (VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST |
                   VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR)) {
    case VESKNS_SHORT_ROUND_DOWN:
      return false;
    case VESKNS_SHORT_ROUND_NEAREST:
      return !less(times(rest, 2), unit);
    // Only the magnitude is rounded, so the sign decides: towards the ceiling a positive magnitude
    // grows, towards the floor a negative one does.
    case VESKNS_SHORT_ROUND_CEILING:
      return !negative;
    case VESKNS_SHORT_ROUND_FLOOR:
      return negative;
    default:
      return true;
  }
}

// How many decimals a quotient with the whole part `whole` gets at `exponent`.
unsigned decimals_of(const ShortStyle &style, int exponent, const std::string &whole,
                     unsigned scale) {
  switch (style.kind) {
    case VESKNS_PRECISION_DECIMALS:
      return style.precision;
    case VESKNS_PRECISION_DIGITS:
      // The precision counts digits in total: with 3, a whole part of 12 leaves one decimal and a
      // whole part of 1 leaves two. Undivided values get none.
      return exponent == 0 || whole.size() >= style.precision
                 ? 0
                 : style.precision - static_cast<unsigned>(whole.size());
    case 3:
      return scale < 19 ? scale : 19;
    default:
      return exponent != 0 && whole.size() == 1 ? 1 : 0;
  }
}

}  // namespace

// Renders magnitude / 10^scale with its sign: picks the power, rounds in the loop, then trims,
// pads and joins the parts.
std::string short_text(const std::string &magnitude, unsigned scale, bool negative,
                       const ShortStyle &style) {
  const bool si = (style.flags & VESKNS_SHORT_SI) != 0;
  const unsigned divisor = si ? 1000u : 1024u;
  // Cutting off the last `scale` digits leaves the whole part, 12 for 12345 at scale 3. That is
  // enough to pick the power, as the powers are whole numbers.
  const std::string whole_value =
      magnitude.size() > scale ? magnitude.substr(0, magnitude.size() - scale) : std::string("0");
  std::string power = "1";
  int exponent = 0;
  while (style.divides && exponent < static_cast<int>(style.max_exponent) &&
         !less(whole_value, times(power, divisor))) {
    power = times(power, divisor);
    ++exponent;
  }

  // value * 10^decimals / divisor^exponent, rounded once; a rounding that
  // reaches the divisor is done again at the next power.
  std::string number;
  unsigned decimals = 0;
  for (;;) {
    // Moving the scale into the unit keeps both operands whole numbers.
    const std::string unit = with_zeros(power, scale);
    std::string rest;
    // This first quotient only tells how many whole digits there are, which decides the decimals;
    // its rest is overwritten by the division that counts.
    const std::string whole = divide(magnitude, unit, rest);
    decimals = decimals_of(style, exponent, whole, scale);
    number = divide(with_zeros(magnitude, decimals), unit, rest);
    if (rounds_up(rest, unit, style.flags, negative)) {
      number = plus_one(number);
    }
    const std::string rounded_whole =
        number.size() > decimals ? number.substr(0, number.size() - decimals) : std::string("0");
    // The decimals may differ at the next power, so everything is computed anew from the
    // magnitude. By default 1048575 rounds to 1024 at K, then at M gives 9 tenths with a rest,
    // rounded to 10, hence 1.0M.
    if (style.divides && exponent < static_cast<int>(style.max_exponent) &&
        !less(rounded_whole, numeral(divisor))) {
      power = times(power, divisor);
      ++exponent;
      continue;
    }
    const bool keeps_digits =
        style.kind == VESKNS_PRECISION_DIGITS || style.kind == VESKNS_PRECISION_DEFAULT;
    // A carry into a new whole digit would show one digit too many: 9.96 rounded up to tenths is
    // 100 with one decimal, and becomes 10. The dropped digit is a zero, as such a carry leaves
    // only zeros behind the one.
    if (keeps_digits && decimals != 0 && rounded_whole.size() > whole.size()) {
      number.pop_back();
      --decimals;
    }
    break;
  }
  if ((style.flags & VESKNS_SHORT_TRIM) != 0) {
    // Bounding the loop by the decimals protects zeros of the whole part, so 10.0 becomes 10 and
    // not 1.
    while (decimals != 0 && number.size() > 1 && number.back() == '0') {
      number.pop_back();
      --decimals;
    }
    if (number == "0") {
      decimals = 0;
    }
  }
  // Ensures a digit before the mark: 5 with two decimals is padded to 005 and prints as 0.05.
  if (number.size() <= decimals) {
    number = std::string(decimals + 1 - number.size(), '0') + number;
  }

  // The sign depends on the rounded digits, so a negative value that rounds to zero prints without
  // a minus.
  std::string text = negative && number.find_first_not_of('0') != std::string::npos ? "-" : "";
  text += number.substr(0, number.size() - decimals);
  if (decimals != 0) {
    text += style.mark + number.substr(number.size() - decimals);
  }
  std::string after;
  if (exponent != 0) {
    // Position 0 is a filler that the check above keeps out. The letters end at exponent 8, so
    // max_exponent must not exceed that.
    after += (si ? " kMGTPEZY" : " KMGTPEZY")[exponent];
    if ((style.flags & VESKNS_SHORT_IEC_I) != 0) {
      after += 'i';
    }
  }
  after += style.suffix;
  if (!after.empty()) {
    text += style.separator;
  }
  return text + after;
}

Outcome humanize_short_with(bool buffer_null, std::size_t size, std::uint64_t magnitude,
                            bool negative, const char *suffix,
                            const veskns_short_options *options) {
  if (buffer_null || suffix == nullptr) {
    return {-1, ""};
  }
  // Null options behave as a zeroed structure.
  const veskns_short_options defaults = {};
  const veskns_short_options &given = options != nullptr ? *options : defaults;
  const unsigned flags = given.flags;
  const unsigned rounding = flags & (VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST |
                                     VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR);
  // Comparing the masked bits with each single flag rules out combinations, which rounds_up()
  // would treat as no flag at all.
  const bool one_rounding = rounding == 0 || rounding == VESKNS_SHORT_ROUND_DOWN ||
                            rounding == VESKNS_SHORT_ROUND_NEAREST ||
                            rounding == VESKNS_SHORT_ROUND_CEILING ||
                            rounding == VESKNS_SHORT_ROUND_FLOOR;
  const bool space = (flags & VESKNS_SHORT_SPACE) != 0;
  bool precision_known = false;
  switch (given.precision_kind) {
    case VESKNS_PRECISION_DEFAULT:
      precision_known = given.precision == 0;
      break;
    case VESKNS_PRECISION_DECIMALS:
      precision_known = given.precision <= 18;
      break;
    case VESKNS_PRECISION_DIGITS:
      precision_known = given.precision >= 1 && given.precision <= 19;
      break;
    default:
      break;
  }
  // A size of 0 is accepted as well as the exact structure size. The space flag and an explicit
  // separator exclude each other, even when the separator is empty; an empty decimal mark is
  // refused.
  if ((given.size != 0 && given.size != sizeof(veskns_short_options)) || flags > 0xffu ||
      !one_rounding || ((flags & VESKNS_SHORT_SI) != 0 && (flags & VESKNS_SHORT_IEC_I) != 0) ||
      (space && given.separator != nullptr) || !precision_known ||
      (given.decimal_mark != nullptr && given.decimal_mark[0] == '\0')) {
    return refusal(size);
  }
  ShortStyle style;
  style.flags = flags;
  style.kind = given.precision_kind;
  style.precision = given.precision;
  style.separator = given.separator != nullptr ? given.separator : space ? " " : "";
  style.mark = given.decimal_mark != nullptr ? given.decimal_mark : ".";
  style.suffix = suffix;
  // The magnitude is a whole number, hence scale 0.
  const std::string text = short_text(numeral(magnitude), 0, negative, style);
  if (text.size() > static_cast<std::size_t>(INT_MAX) || text.size() >= size) {
    return refusal(size);
  }
  return {static_cast<long long>(text.size()), text + '\0'};
}

}  // namespace model
