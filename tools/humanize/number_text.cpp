// SPDX-License-Identifier: MIT
// Plain numbers and --format's layout.

#include "number_text.h"

#include "alignment.h"
#include "locale_numeric.h"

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

}  // namespace humanize_cli
