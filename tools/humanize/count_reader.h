// SPDX-License-Identifier: MIT
// Decimal counts read from memory: a field's digits as a whole, eight at a
// time where the buffer goes on past them, and the numeric option values.
#ifndef VESKNS_TOOLS_HUMANIZE_COUNT_READER_H
#define VESKNS_TOOLS_HUMANIZE_COUNT_READER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "veskns_internal/digits.h"

namespace humanize_cli {

namespace count_detail {

// The eight bytes at `p`, the first in the lowest bits on either byte order:
// the digit arithmetic below reads them as a number, first digit lowest.
// (str/words.h loads machine words in the machine's order, for byte tests.)
inline uint64_t load_digit_word(const char *p) {
  uint64_t x = 0;
  std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap64(x);
#endif
  return x;
}

// How many bytes at the start of `word` are digits. A byte is one if its
// high half is 3 and stays 3 when 6 is added; a carry out of a byte only
// reaches the bytes after it, which the first non-digit already decides.
inline size_t leading_digits(uint64_t word) {
  constexpr uint64_t kHighHalves = 0xf0f0f0f0f0f0f0f0u;
  constexpr uint64_t kThrees = 0x3030303030303030u;
  const uint64_t others =
      ((word & kHighHalves) ^ kThrees) | (((word + 0x0606060606060606u) & kHighHalves) ^ kThrees);
  return others == 0 ? 8 : static_cast<size_t>(__builtin_ctzll(others)) / 8;
}

// The value of the first `count` (1 to 8) bytes of `word`, all digits:
// shifted to the top of the word, so that the bytes emptied below them read
// as leading zeros, then combined in pairs, fours and the eight.
inline uint64_t leading_value(uint64_t word, size_t count) {
  uint64_t x = (word - 0x3030303030303030u) << (8 * (8 - count));
  x = x * 10 + (x >> 8);
  return ((x & 0x000000ff000000ffu) * (100 + (uint64_t{1000000} << 32)) +
          ((x >> 16) & 0x000000ff000000ffu) * (1 + (uint64_t{10000} << 32))) >>
         32;
}

}  // namespace count_detail

// The run of digits at `p` read at once, three words at most: the 24 bytes
// from `p` must be loadable. Sets `value` and returns the first byte that is
// not a digit, `p` itself if there is none. Null where this cannot settle
// the run: leading zeros, or twenty digits and more (which may be out of
// range); read_digits() then takes it.
inline const char *take_whole_count(const char *p, uint64_t &value) {
  using count_detail::leading_digits;
  using count_detail::leading_value;
  using count_detail::load_digit_word;
  const uint64_t first = load_digit_word(p);
  const size_t length = leading_digits(first);
  if (length == 0) {
    value = 0;
    return p;
  }
  if (*p == '0' && length > 1) {
    return nullptr;
  }
  value = leading_value(first, length);
  if (length < 8) {
    return p + length;
  }
  const uint64_t second = load_digit_word(p + 8);
  const size_t more = leading_digits(second);
  if (more == 0) {
    return p + 8;
  }
  value = value * veskns_digits::kPowersOfTen[more] + leading_value(second, more);
  if (more < 8) {
    return p + 8 + more;
  }
  // Sixteen digits, and up to three more: at most 19, always in range.
  const uint64_t third = load_digit_word(p + 16);
  const size_t last = leading_digits(third);
  if (last >= 4) {
    return nullptr;
  }
  if (last > 0) {
    value = value * veskns_digits::kPowersOfTen[last] + leading_value(third, last);
  }
  return p + 16 + last;
}

enum class Digits { kCount, kNotCount, kOutOfRange };

// [p, end) as a count: one or more ASCII digits (leading zeros allowed) with
// a value of at most 2^64 - 1. A byte that is not a digit makes it no count
// even after digits too many for the range.
inline Digits read_digits(const char *p, const char *end, uint64_t &value) {
  if (p == end) {
    return Digits::kNotCount;
  }
  uint64_t v = 0;
  bool in_range = true;
  for (; p < end; ++p) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
    if (digit > 9) {
      return Digits::kNotCount;
    }
    in_range = in_range && v <= (UINT64_MAX - digit) / 10;
    v = v * 10 + digit;
  }
  if (!in_range) {
    return Digits::kOutOfRange;
  }
  value = v;
  return Digits::kCount;
}

// `text` as an option's number: one or more digits, at most `max`.
inline bool read_decimal(std::string_view text, uint64_t max, uint64_t &value) {
  uint64_t v = 0;
  if (read_digits(text.data(), text.data() + text.size(), v) != Digits::kCount || v > max) {
    return false;
  }
  value = v;
  return true;
}

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_COUNT_READER_H
