// SPDX-License-Identifier: MIT
// Plain numbers and --format's layout.

#include "number_text.h"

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

void append_formatted(const FormatSpec &format, std::string_view number, std::string_view units,
                      std::string &out) {
  out += format.before;
  // Columns, not bytes: a multi-byte mark or separator is one column.
  const auto columns = [](std::string_view text) {
    size_t n = 0;
    for (const char c : text) {
      n += (static_cast<unsigned char>(c) & 0xc0u) != 0x80u ? 1 : 0;
    }
    return n;
  };
  const size_t number_columns = columns(number);
  if (format.zero && !format.left && format.width > number_columns) {
    const bool sign = !number.empty() && number.front() == '-';
    if (sign) {
      out += '-';
      number.remove_prefix(1);
    }
    out.append(format.width - number_columns, '0');
    out += number;
    out += units;
  } else {
    const size_t length = number_columns + columns(units);
    const size_t fill = format.width > length ? format.width - length : 0;
    if (!format.left) {
      out.append(fill, ' ');
    }
    out += number;
    out += units;
    if (format.left) {
      out.append(fill, ' ');
    }
  }
  out += format.after;
}

}  // namespace humanize_cli
