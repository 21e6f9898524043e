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

// a * factor, for a factor below 100000.
inline std::string times(const std::string &a, unsigned factor) {
  std::string out(a.size() + 5, '0');
  unsigned carry = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned digit = i < a.size() ? static_cast<unsigned>(a[a.size() - 1 - i] - '0') : 0;
    const unsigned product = digit * factor + carry;
    out[out.size() - 1 - i] = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  return trimmed(out);
}

// Schoolbook long division; `rest` takes the remainder. Each quotient digit
// is the largest multiple of the divisor, of the nine, that the rest holds.
inline std::string divide(const std::string &dividend, const std::string &divisor,
                          std::string &rest) {
  std::string multiples[10] = {"0"};
  for (unsigned i = 1; i != 10; ++i) {
    multiples[i] = times(divisor, i);
  }
  std::string quotient;
  rest = "0";
  for (const char digit : dividend) {
    if (rest == "0") {
      rest.assign(1, digit);
    } else {
      rest += digit;
    }
    unsigned count = 9;
    while (less(rest, multiples[count])) {
      --count;
    }
    if (count != 0) {
      rest = minus(rest, multiples[count]);
    }
    quotient += static_cast<char>('0' + count);
  }
  return trimmed(quotient);
}

inline std::string plus_one(const std::string &a) {
  std::string out = "0" + a;
  std::size_t at = out.size() - 1;
  while (out[at] == '9') {
    out[at--] = '0';
  }
  ++out[at];
  return trimmed(out);
}

inline std::string plus(const std::string &a, const std::string &b) {
  std::string out;
  unsigned carry = 0;
  for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
    const unsigned sum = (i < a.size() ? static_cast<unsigned>(a[a.size() - 1 - i] - '0') : 0) +
                         (i < b.size() ? static_cast<unsigned>(b[b.size() - 1 - i] - '0') : 0) +
                         carry;
    out.insert(out.begin(), static_cast<char>('0' + sum % 10));
    carry = sum / 10;
  }
  return trimmed(out);
}

inline std::string product(const std::string &a, const std::string &b) {
  std::string out = "0";
  for (const char digit : b) {
    out = plus(times(out, 10), times(a, static_cast<unsigned>(digit - '0')));
  }
  return out;
}

}  // namespace model

#endif  // VESKNS_FUZZ_NUMERALS_H
