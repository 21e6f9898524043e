// SPDX-License-Identifier: MIT
// Decimal numerals for the fuzz models: counts as digit strings without
// leading zeros ("0" for zero), so that a digit count is a length and no
// width can overflow.
#ifndef VESKNS_FUZZ_NUMERALS_H
#define VESKNS_FUZZ_NUMERALS_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace model {

inline std::string numeral(std::uint64_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

inline std::string trimmed(const std::string &digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

inline bool less(const std::string &a, const std::string &b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// a - b for a >= b.
inline std::string minus(const std::string &a, const std::string &b) {
  std::string out(a);
  int borrow = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t at = out.size() - 1 - i;
    const int digit = out[at] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    borrow = digit < 0 ? 1 : 0;
    out[at] = static_cast<char>('0' + digit + 10 * borrow);
  }
  return trimmed(out);
}

}  // namespace model

#endif  // VESKNS_FUZZ_NUMERALS_H
