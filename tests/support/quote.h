// SPDX-License-Identifier: MIT
// Bytes shown for a failure report: printable ASCII as it is, a quote or a
// backslash escaped with a backslash, every other byte as \xHH, the whole in
// double quotes.
#ifndef VESKNS_TESTS_SUPPORT_QUOTE_H
#define VESKNS_TESTS_SUPPORT_QUOTE_H

#include <cstddef>
#include <string>

namespace veskns_test {

inline std::string quote(const char *bytes, std::size_t length) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15u];
    }
  }
  return out + "\"";
}

inline std::string quote(const std::string &bytes) { return quote(bytes.data(), bytes.size()); }

}  // namespace veskns_test

#endif  // VESKNS_TESTS_SUPPORT_QUOTE_H
