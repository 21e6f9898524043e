// SPDX-License-Identifier: MIT
// The text of each field: the form it is written in, and the text made
// from the number that field_read.cpp read.

#include "field_text.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "fields.h"
#include "locale_numeric.h"
#include "number_text.h"
#include "short_scaled.h"
#include "veskns/humanize.h"
#include "veskns_internal/digits.h"
#include "veskns_internal/short_core.h"

namespace humanize_cli {

namespace {

bool is_unit_one(const UnitSize &unit) { return unit.count == 1 && unit.power == 0; }

Wide wide_unit_value(const UnitSize &unit) {
  Wide value(unit.count);
  for (unsigned k = 0; k < unit.power; ++k) {
    value.mul_add(unit.base, 0);
  }
  return value;
}

// --from-unit as a count, 0 when it passes 64 bits.
uint64_t count_unit_of(const Options &options) {
  const Wide unit = wide_unit_value(options.from_unit);
  return unit.fits_u64() ? unit.low64() : 0;
}

// The short form's look under the options.
veskns_short::Style style_of(const Options &options) {
  veskns_short::Style style;
  const bool si = options.form == Form::kSi;
  style.base = si ? veskns_short::Base::k1000 : veskns_short::Base::k1024;
  style.letters = si ? veskns_short::kDecimalLetters : veskns_short::kBinaryLetters;
  style.i = options.form == Form::kIecI;
  if (options.has_format && options.format.precision >= 0) {
    style.kind = veskns_short::Kind::kDecimals;
    style.precision = static_cast<unsigned>(options.format.precision);
  }
  style.round = core_round(options.round);
  // The options outlive the style.
  style.separator = {options.unit_separator.data(), options.unit_separator.size()};
  style.mark = {options.numeric.decimal_mark.data(), options.numeric.decimal_mark.size()};
  style.suffix = {options.suffix.data(), options.suffix.size()};
  return style;
}

// The longest text of an exact value: a sign, the whole digits with their
// separators, the decimal mark and the decimals, the separator, a prefix
// letter and 'i' and the suffix, inside --format's width and text.
size_t longest_exact(const Options &options) {
  const size_t decimals = std::max<size_t>(
      kMostDecimals,
      options.format.precision < 0 ? 0 : static_cast<size_t>(options.format.precision));
  const size_t number = 1 +
                        (kMostWholeDigits + 1) * (1 + options.numeric.thousands_separator.size()) +
                        options.numeric.decimal_mark.size() + decimals;
  const size_t units = options.unit_separator.size() + 2 + options.suffix.size();
  return options.format.before.size() + options.format.after.size() +
         std::max(options.format.width + units, number + units);
}

}  // namespace

// The longest text of the form before --padding: --to=none writes up to 20
// digits whatever the width, a short text is as long as its suffix allows.
size_t FieldText::longest_unpadded(const Options &options, Form form) {
  const size_t exact = longest_exact(options);
  switch (form) {
    case Form::kDigits:
      return std::max<size_t>({options.width, 20, exact});
    case Form::kShort:
      return std::max(ShortText::longest(options), exact);
    case Form::kBytes:
    case Form::kNumber:
      break;
  }
  return options.width;
}

size_t FieldText::number_truly(uint64_t value, char *text) const {
  const size_t digits = veskns_digits::decimal_digit_count(value);
  const std::string &suffix = options_.suffix;
  const size_t bare = digits + (suffix.empty() ? 0 : 1 + suffix.size());
  if (bare > options_.width) {
    return 0;
  }
  veskns_digits::put_decimal_backwards(text + digits, value);
  if (!suffix.empty()) {
    text[digits] = ' ';
    std::copy(suffix.begin(), suffix.end(), text + digits + 1);
  }
  return bare;
}

FieldText::FieldText(const Options &options)
    : options_(options),
      form_(options.plain         ? Form::kDigits
            : short_form(options) ? Form::kShort
            : options.number_mode ? Form::kNumber
                                  : Form::kBytes),
      bytes_as_is_(form_ == Form::kBytes && !options.pad && !options.compact &&
                   options.padding == 0),
      short_as_is_(form_ == Form::kShort && options.padding == 0),
      from_(options.from != From::kPlain),
      from_prefix_((options.from == From::kSi || options.from == From::kIec ||
                    options.from == From::kAuto) &&
                   !options.has_unit_separator && count_unit_of(options) == 1),
      mark_byte_(options.numeric.decimal_mark.size() == 1 ? options.numeric.decimal_mark[0] : '\0'),
      exact_only_(options.has_format || options.grouping || options.has_unit_separator ||
                  !is_unit_one(options.to_unit) ||
                  (form_ == Form::kDigits && !options.suffix.empty()) ||
                  (form_ == Form::kShort && options.numeric.decimal_mark != ".")),
      count_unit_(count_unit_of(options)),
      to_unit_(wide_unit_value(options.to_unit)),
      to_unit_set_(!is_unit_one(options.to_unit)),
      scaled_straight_(!options.has_format && !to_unit_set_ &&
                       (form_ == Form::kShort || (form_ == Form::kDigits && !options.grouping))),
      scaled_plain_(options.numeric.decimal_mark == "." && options.unit_separator.empty()),
      short_small_(scaled_straight_ && form_ == Form::kShort && scaled_plain_ && short_as_is_),
      style_(style_of(options)),
      digits_style_(style_),
      // --padding pads the whole text, or with --format the number inside
      // the format's text.
      most_(options.has_format
                ? longest_unpadded(options, form_) + padding_columns(options.padding)
                : std::max(longest_unpadded(options, form_), padding_columns(options.padding))),
      short_(options),
      // Not value-initialised: a page is touched when a text is made in it.
      // put() may copy kShortCopy bytes of it whatever the text's length.
      scratch_(new (std::nothrow) char[std::max(most_ + 1, kShortCopy)]),
      core_text_(new (std::nothrow) char[most_ + 1]),
      padding_(options.pad ? static_cast<int64_t>(options.width) : options.padding) {
  digits_style_.base = veskns_short::Base::kNone;
  count_straight_ = form_ == Form::kShort && options.has_format && options.format.width == 0 &&
                    options.padding == 0 && !options.pad && !to_unit_set_ &&
                    veskns_short::count_form_of({0, 0, false, false}, style_, count_form_);
  const uint64_t base = options.from == From::kIec ? 1024 : 1000;
  uint64_t factor = 1;
  for (unsigned power = 1; power < sizeof prefix_factors_ / sizeof prefix_factors_[0]; ++power) {
    factor = factor != 0 && factor <= UINT64_MAX / base ? factor * base : 0;
    prefix_factors_[power] = factor;
  }
}

Fault FieldText::make_exact() {
  held_ = Held::kNone;
  ExactValue &value = exact_;
  const unsigned precision =
      options_.format.precision < 0 ? 0 : static_cast<unsigned>(options_.format.precision);
  if (to_unit_set_ && !divide(value, to_unit_, std::max(value.decimals, precision))) {
    return Fault::kOutOfRange;
  }
  switch (form_) {
    case Form::kBytes:
    case Form::kNumber:
      // The fitted texts are of whole counts: the value rounded once.
      if (!round_to(value, 0, options_.round)) {
        return Fault::kOutOfRange;
      }
      if (value.negative) {
        return Fault::kNotCount;
      }
      if (!value.magnitude.fits_u64()) {
        return count_unit_ > 1 ? Fault::kProductOutOfRange : Fault::kOutOfRange;
      }
      return make_count(value.magnitude.low64());
    case Form::kDigits:
    case Form::kShort:
      break;
  }
  // The core writes the text straight where put() takes it from, in 64
  // bits where the value fits them.
  if (value.magnitude.fits_u64() &&
      ((scaled_straight_ && put_scaled_straight(value.magnitude.low64(), value.scale,
                                                value.negative, value.decimals)) ||
       put_scaled(value.magnitude.low64(), value.scale, value.negative, value.decimals))) {
    return Fault::kNone;
  }
  number_.clear();
  units_.clear();
  if (!spell_exact(options_, style_, form_ == Form::kDigits, value, number_, units_)) {
    return Fault::kOutOfRange;
  }
  laid_out_in_scratch_ = true;
  length_ = lay_out(options_, padding_, number_, units_, scratch_.get());
  return Fault::kNone;
}

Fault FieldText::make_small() {
  held_ = Held::kNone;
  const Small &small = small_;
  if ((scaled_straight_ &&
       put_scaled_straight(small.magnitude, small.scale, small.negative, small.decimals)) ||
      (!to_unit_set_ && put_scaled(small.magnitude, small.scale, small.negative, small.decimals))) {
    return Fault::kNone;
  }
  exact_ = ExactValue{};
  exact_.magnitude.set(small.magnitude);
  exact_.scale = small.scale;
  exact_.negative = small.negative;
  exact_.decimals = small.decimals;
  return make_exact();
}

Fault FieldText::make_short_small() {
  held_ = Held::kNone;
  const Small &small = small_;
  veskns_short::Rounded<uint64_t> rounded{};
  const unsigned away = veskns_short::away_from(style_.round, small.negative);
  round_scaled_default(small.magnitude, small.scale, small.negative, style_.base, away, rounded);
  short_.take(rounded);
  laid_out_in_scratch_ = false;
  length_ = short_.length();
  return Fault::kNone;
}

bool FieldText::put_scaled(uint64_t magnitude, unsigned scale, bool negative, unsigned decimals) {
  if (form_ != Form::kShort && form_ != Form::kDigits) {
    return false;
  }
  // --to=none's decimals are the core's undivided ones.
  const unsigned precision = options_.has_format && options_.format.precision >= 0
                                 ? static_cast<unsigned>(options_.format.precision)
                                 : decimals;
  if (scale > veskns_short::kMaxDecimals ||
      (form_ == Form::kDigits && precision > kMostPlainDecimals)) {
    return false;
  }
  const veskns_short::Exact<Scaled64> scaled = {{magnitude}, scale, negative, false};
  veskns_short::Style style = style_;
  if (form_ == Form::kDigits) {
    style.base = veskns_short::Base::kNone;
    style.kind = veskns_short::Kind::kDecimals;
    style.precision = precision;
  }
  return put_core(scaled, style);
}

bool FieldText::put_scaled_straight(uint64_t magnitude, unsigned scale, bool negative,
                                    unsigned decimals) {
  if (scale > veskns_short::kMaxDecimals) {
    return false;
  }
  veskns_short::Rounded<uint64_t> rounded{};
  char *const text = scratch_.get();
  char *end = nullptr;
  const unsigned away = veskns_short::away_from(style_.round, negative);
  if (form_ == Form::kShort) {
    round_scaled_default(magnitude, scale, negative, style_.base, away, rounded);
    end = scaled_plain_ ? veskns_short::put_plain(text, rounded, style_.letters, false, style_.i,
                                                  style_.suffix)
                        : veskns_short::put_text(text, rounded, style_);
  } else {
    // The value's own decimals, at least its scale: as it is; or none, the
    // whole number rounded.
    if (decimals > kMostPlainDecimals || (decimals != 0 && decimals < scale)) {
      return false;
    }
    const uint64_t ten = veskns_digits::kPowersOfTen[scale];
    uint64_t whole = divide_by_power_of_ten(magnitude, scale);
    const uint64_t rest = magnitude - whole * ten;
    uint64_t fraction = 0;
    if (decimals != 0) {
      fraction = rest * veskns_digits::kPowersOfTen[decimals - scale];
    } else if (tail_of_rest(rest, ten) >= away) {
      ++whole;  // below 2^64: with a rest, the scale is not 0
    }
    rounded.whole = whole;
    rounded.fraction = fraction;
    rounded.decimals = decimals;
    rounded.whole_digits = static_cast<unsigned>(veskns_digits::decimal_digit_count(whole));
    rounded.negative = negative && (whole != 0 || fraction != 0);
    end = veskns_short::put_text(text, rounded, digits_style_);
  }
  laid_out_in_scratch_ = true;
  length_ = pad_text(text, static_cast<size_t>(end - text), padding_);
  return true;
}

// The core's text of `value` in `style`, laid out and padded, in scratch_;
// false for a value beyond the arithmetic of M. With --format the core
// writes in core_text_ first, and the layout goes to scratch_.
template <class M>
bool FieldText::put_core(const veskns_short::Exact<M> &value, const veskns_short::Style &style) {
  veskns_short::Rounded<M> rounded{};
  if (!veskns_short::round_exact(value, style, rounded)) {
    return false;
  }
  char *const text = scratch_.get();
  laid_out_in_scratch_ = true;
  size_t length = veskns_short::text_length(rounded, style);
  const bool group = form_ == Form::kDigits && (options_.grouping || options_.format.grouping);
  if (!options_.has_format && !group) {
    veskns_short::put_text(text, rounded, style);
    length_ = pad_text(text, length, padding_);
    return true;
  }
  char *const core = core_text_.get();
  const size_t sign = rounded.negative ? 1u : 0u;
  size_t number = sign + rounded.whole_digits +
                  (rounded.decimals != 0 ? style.mark.size + rounded.decimals : 0);
  if (group) {
    // The whole digits grouped as the locale groups them, after the text is
    // written in the scratch.
    veskns_short::put_text(text, rounded, style);
    std::memcpy(core, text, sign);
    char *const grouped =
        group_digits(text + sign, rounded.whole_digits, options_.numeric, core + sign);
    const size_t rest = length - sign - rounded.whole_digits;
    std::memcpy(grouped, text + sign + rounded.whole_digits, rest);
    const size_t added = static_cast<size_t>(grouped - core) - sign - rounded.whole_digits;
    number += added;
    length += added;
    if (!options_.has_format) {
      std::memcpy(text, core, length);
      length_ = pad_text(text, length, padding_);
      return true;
    }
  } else if (options_.format.width == 0 && padding_ == 0) {
    // Nothing to pad: the text goes between the format's own at once.
    const std::string &before = options_.format.before;
    const std::string &after = options_.format.after;
    std::copy(before.begin(), before.end(), text);
    veskns_short::put_text(text + before.size(), rounded, style);
    std::copy(after.begin(), after.end(), text + before.size() + length);
    length_ = before.size() + length + after.size();
    return true;
  } else {
    veskns_short::put_text(core, rounded, style);
  }
  char *const end = put_formatted(text, options_.format, padding_, {core, number},
                                  {core + number, length - number});
  length_ = pad_text(text, static_cast<size_t>(end - text), options_.pad ? padding_ : 0);
  return true;
}

Fault FieldText::make_short_count(uint64_t value) {
  if (count_straight_) {
    veskns_short::Rounded<uint64_t> rounded{};
    veskns_short::round_count(value, false, count_form_, rounded);
    char *const text = scratch_.get();
    const std::string &before = options_.format.before;
    const std::string &after = options_.format.after;
    char *at = std::copy(before.begin(), before.end(), text);
    at = veskns_short::put_text(at, rounded, style_);
    length_ = static_cast<size_t>(std::copy(after.begin(), after.end(), at) - text);
    laid_out_in_scratch_ = true;
    return Fault::kNone;
  }
  const veskns_short::Exact<uint64_t> exact = {value, 0, false, false};
  // 64-bit counts are within the core's arithmetic.
  return put_core(exact, style_) ? Fault::kNone : Fault::kOutOfRange;
}

}  // namespace humanize_cli
