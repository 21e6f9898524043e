// SPDX-License-Identifier: MIT
// --format's grammar: numfmt's, with its messages for a bad format.

#include "format_parts.h"

#include <cstddef>
#include <cstdint>

namespace humanize_cli {

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A number as strtol reads one in base 10: white space, a sign, digits. Moves
// `at` past it and returns true with its magnitude and sign, or leaves `at`
// where it was and returns true with 0 if there are no digits. False if the
// magnitude exceeds INT64_MAX (numfmt's long on a 64-bit system).
bool read_long(std::string_view text, size_t &at, uint64_t &magnitude, bool &negative) {
  size_t i = at;
  while (i < text.size() && is_space(text[i])) {
    ++i;
  }
  negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  magnitude = 0;
  const size_t digits = i;
  bool overflow = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<uint64_t>(text[i] - '0');
    if (magnitude > (static_cast<uint64_t>(INT64_MAX) - digit) / 10) {
      overflow = true;
    } else {
      magnitude = magnitude * 10 + digit;
    }
  }
  if (i == digits) {
    magnitude = 0;
    negative = false;
    return true;
  }
  at = i;
  return !overflow;
}

// The text of a prefix or a suffix from `at` on, "%%" made "%", up to a "%"
// that is not doubled (or the end): sets `end` to it.
std::string literal(std::string_view text, size_t at, size_t &end) {
  std::string out;
  while (at < text.size()) {
    if (text[at] == '%') {
      if (at + 1 >= text.size() || text[at + 1] != '%') {
        break;
      }
      ++at;
    }
    out += text[at];
    ++at;
  }
  end = at;
  return out;
}

}  // namespace

std::string parse_format(std::string_view text, FormatParts &parts) {
  const std::string quoted = quote(text);
  parts = FormatParts();
  size_t i = 0;
  parts.before = literal(text, 0, i);
  if (i == text.size()) {
    return "format " + quoted + " has no % directive";
  }
  ++i;  // the '%'
  if (i == text.size()) {
    return "format " + quoted + " ends in %";
  }
  for (; i < text.size(); ++i) {
    if (text[i] == '\'') {
      parts.grouping = true;
    } else if (text[i] == '0') {
      parts.zero = true;
    } else if (text[i] != ' ') {
      break;
    }
  }
  uint64_t number = 0;
  bool negative = false;
  if (!read_long(text, i, number, negative) || number > static_cast<uint64_t>(PTRDIFF_MAX)) {
    return "invalid format " + quoted + " (width overflow)";
  }
  parts.width = static_cast<size_t>(number);
  parts.left = negative && number != 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '+')) {
      return "invalid precision in format " + quoted;
    }
    if (!read_long(text, i, number, negative) || (negative && number != 0)) {
      return "invalid precision in format " + quoted;
    }
    if (number > static_cast<uint64_t>(kMaxPrecision)) {
      return "invalid precision in format " + quoted + " (at most " +
             std::to_string(kMaxPrecision) + " decimals)";
    }
    parts.precision = static_cast<int>(number);
  }
  if (i == text.size() || text[i] != 'f') {
    return "invalid format " + quoted + ", directive must be %[0]['][-][N][.][N]f";
  }
  parts.after = literal(text, i + 1, i);
  if (i != text.size()) {
    return "format " + quoted + " has too many % directives";
  }
  return {};
}

}  // namespace humanize_cli
