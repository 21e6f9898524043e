// SPDX-License-Identifier: MIT
// Plain numbers and --format's layout.

#include "number_text.h"

#include <algorithm>
#include <cstring>

#include "alignment.h"
#include "locale_numeric.h"
#include "short_scaled.h"
#include "veskns_internal/digits.h"
#include "veskns_internal/short_wide.h"

namespace humanize_cli {

void append_plain(const Options &options, ExactValue &value, bool group, std::string &out) {
  char digits[32 * Wide::kWords / 3 + 2];
  char *const end = digits + sizeof digits;
  size_t n = value.magnitude.take_decimal_backwards(end);
  // At least one whole digit before the decimals: "0.05".
  while (n < value.scale + 1) {
    end[-static_cast<std::ptrdiff_t>(++n)] = '0';
  }
  if (value.negative) {
    out += '-';
  }
  const std::string_view all(end - n, n);
  const std::string_view whole = all.substr(0, n - value.scale);
  if (group) {
    const size_t at = out.size();
    out.resize(at + grouped_length(whole.size(), options.numeric));
    group_digits(whole.data(), whole.size(), options.numeric, &out[at]);
  } else {
    out += whole;
  }
  if (value.scale > 0) {
    out += options.numeric.decimal_mark;
    out += all.substr(n - value.scale);
  }
}

namespace {

// The parts of a layout are mostly a few bytes or none: copied here, not
// through a call (put_formatted() took 13 % of a run of --format=%.2f
// --to=iec with memcpy and memset).
char *put_bytes(char *out, std::string_view text) {
  for (const char c : text) {
    *out++ = c;
  }
  return out;
}

char *put_repeated(char *out, char c, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    *out++ = c;
  }
  return out;
}

// Columns, not bytes: a multi-byte mark or separator is one column.
size_t columns(std::string_view text) {
  size_t n = 0;
  for (const char c : text) {
    n += (static_cast<unsigned char>(c) & 0xc0u) != 0x80u ? 1 : 0;
  }
  return n;
}

}  // namespace

char *put_formatted(char *out, const FormatParts &format, int64_t padding, std::string_view number,
                    std::string_view units) {
  out = put_bytes(out, format.before);
  const size_t number_columns = columns(number);
  size_t zeros = 0;
  size_t width = format.width;
  const bool left = format.left || padding < 0;
  if (format.zero && !format.left && width != 0) {
    zeros = width > number_columns ? width - number_columns : 0;
    width = 0;
  }
  if (width == 0) {
    width = padding_columns(padding);
  }
  const size_t length = number_columns + zeros + columns(units);
  const size_t fill = width > length ? width - length : 0;
  if (!left) {
    out = put_repeated(out, ' ', fill);
  }
  if (zeros != 0 && !number.empty() && number.front() == '-') {
    *out++ = '-';
    number.remove_prefix(1);
  }
  out = put_repeated(out, '0', zeros);
  out = put_bytes(out, number);
  out = put_bytes(out, units);
  if (left) {
    out = put_repeated(out, ' ', fill);
  }
  return put_bytes(out, format.after);
}

namespace {

// The core's wide number holds 20 decimals, enough for every rounding.
constexpr unsigned kCoreScale = 20;

template <class M>
bool spell_short(const Options &options, const veskns_short::Style &style,
                 const veskns_short::Exact<M> &value, std::string &number, std::string &units) {
  veskns_short::Rounded<M> rounded{};
  if (!veskns_short::round_exact(value, style, rounded)) {
    return false;
  }
  // The number alone, then what follows it, so that --format's zeros can go
  // between the sign and the digits.
  veskns_short::Style bare = style;
  bare.separator = {"", 0};
  bare.suffix = {"", 0};
  veskns_short::Rounded<M> digits = rounded;
  digits.exponent = 0;
  number.resize(veskns_short::text_length(digits, bare));
  veskns_short::put_text(&number[0], digits, bare);
  if (veskns_short::has_tail(rounded, style)) {
    units = options.unit_separator;
  }
  if (rounded.exponent != 0) {
    units += style.letters[rounded.exponent];
    if (style.i) {
      units += 'i';
    }
  }
  units += options.suffix;
  return true;
}

}  // namespace

bool spell_exact(const Options &options, const veskns_short::Style &style, bool digits,
                 ExactValue &value, std::string &number, std::string &units) {
  const bool precise = options.has_format && options.format.precision >= 0;
  if (digits) {
    const unsigned decimals =
        precise ? static_cast<unsigned>(options.format.precision) : value.decimals;
    if (!round_to(value, decimals, options.round)) {
      return false;
    }
    append_plain(options, value, options.grouping || options.format.grouping, number);
    if (!options.suffix.empty()) {
      units = options.unit_separator;
      units += options.suffix;
    }
    return true;
  }
  // The short forms: through the library's short-form core, on 64-bit
  // arithmetic where the digits and the divisions fit it (a 256-bit division
  // for each step took 58 % of the time of a run of signed numbers with two
  // decimals), else on its wide exact number.
  if (value.magnitude.fits_u64() && value.scale <= veskns_short::kMaxDecimals) {
    const veskns_short::Exact<Scaled64> scaled = {
        {value.magnitude.low64()}, value.scale, value.negative, false};
    if (spell_short(options, style, scaled, number, units)) {
      return true;
    }
    number.clear();
    units.clear();
  }
  // Decimals past 20 only tell whether the rest is zero.
  veskns_short::Exact<veskns_short::Wide> exact = {
      {{0, 0, 0, 0}}, value.scale, value.negative, false};
  if (value.scale > kCoreScale) {
    for (unsigned drop = value.scale - kCoreScale; drop > 0;) {
      const unsigned step = std::min(drop, 9u);
      exact.sticky = value.magnitude.div_small(
                         static_cast<uint32_t>(veskns_digits::kPowersOfTen[step])) != 0 ||
                     exact.sticky;
      drop -= step;
    }
    exact.scale = kCoreScale;
  }
  if (value.magnitude.bits() > 256) {
    return false;
  }
  for (unsigned i = 0; i < veskns_short::kWideLimbs; ++i) {
    exact.magnitude.limb[i] = value.magnitude.word64(i);
  }
  return spell_short(options, style, exact, number, units);
}

size_t lay_out(const Options &options, int64_t padding, std::string_view number,
               std::string_view units, char *text) {
  if (options.has_format) {
    const size_t length =
        static_cast<size_t>(put_formatted(text, options.format, padding, number, units) - text);
    return pad_text(text, length, options.pad ? padding : 0);
  }
  std::memcpy(text, number.data(), number.size());
  std::memcpy(text + number.size(), units.data(), units.size());
  return pad_text(text, number.size() + units.size(), padding);
}

}  // namespace humanize_cli
