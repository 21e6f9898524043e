// SPDX-License-Identifier: MIT
// Decimal counts read a piece at a time: the one reader of counts for lines,
// COUNT arguments and numeric option values.
#ifndef VESKNS_TOOLS_HUMANIZE_COUNT_READER_H
#define VESKNS_TOOLS_HUMANIZE_COUNT_READER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "scan.h"
#include "veskns_internal/digits.h"

namespace humanize {

namespace count_detail {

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

// Collects a run of ASCII digits that may arrive in pieces. Leading zeros are
// only counted, so a run of any length needs no memory; the other digits are
// kept (at most 20 of a count in range) so that the run can be written back.
class CountReader {
 public:
  static constexpr size_t kMostDigits = 20;

  void reset() {
    zeros_ = 0;
    length_ = 0;
    value_ = 0;
    out_of_range_ = false;
  }

  // Takes the digits from `p` on and returns the first byte that is not one,
  // or `end`. `stop`, if it is a digit, ends the run as a non-digit would. A
  // digit that would take the count past 2^64 - 1 is not taken: the reader
  // is then out of range and returns it.
  const char *take(const char *p, const char *end, char stop) {
    if (stop >= '0' && stop <= '9') {
      // The run ends at the delimiter at the latest.
      const void *const hit = std::memchr(p, stop, static_cast<size_t>(end - p));
      end = hit != nullptr ? static_cast<const char *>(hit) : end;
    }
    if (length_ == 0 && stop != '0') {
      const char *const zeros = p;
      while (p < end && *p == '0') {
        ++p;
      }
      zeros_ += static_cast<uint64_t>(p - zeros);
    }
    // From here every digit taken is significant: a zero either went above
    // or, as the delimiter, ends the run.
    size_t length = length_;
    uint64_t value = value_;
    // Eight bytes at a time while the digits in them cannot overflow: the
    // digits that begin the word are taken at once, and fewer than eight end
    // the run.
    while (end - p >= 8 && length + 8 < kMostDigits) {
      const uint64_t word = load_word(p);
      const size_t count = count_detail::leading_digits(word);
      if (count == 0) {
        break;
      }
      std::memcpy(digits_ + length, p, 8);  // those past `count` are not kept
      value = value * veskns_digits::kPowersOfTen[count] + count_detail::leading_value(word, count);
      length += count;
      p += count;
      if (count < 8) {
        break;
      }
    }
    for (; p < end; ++p) {
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
      if (digit > 9) {
        break;
      }
      if (length >= kMostDigits - 1 &&
          (length == kMostDigits || value > (UINT64_MAX - digit) / 10)) {
        out_of_range_ = true;
        break;
      }
      value = value * 10 + digit;
      digits_[length++] = *p;
    }
    length_ = length;
    value_ = value;
    return p;
  }

  bool empty() const { return zeros_ == 0 && length_ == 0; }
  bool out_of_range() const { return out_of_range_; }
  uint64_t value() const { return value_; }
  // The run as it was: `zeros()` zeros, then `digits()`.
  uint64_t zeros() const { return zeros_; }
  std::string_view digits() const { return {digits_, length_}; }

 private:
  uint64_t zeros_ = 0;
  size_t length_ = 0;
  uint64_t value_ = 0;
  bool out_of_range_ = false;
  char digits_[kMostDigits];  // the first `length_` are set
};

// The run of digits at `p` read at once, three words at most, where the
// bytes before `readable` may be loaded (24 from `p` are needed). Sets `value` and
// returns the first byte that is not a digit, `p` itself if there is none.
// Null, for CountReader to take the run, where this cannot settle it as
// that reader would: too few bytes to load, leading zeros (which the reader
// counts apart) or twenty digits and more (which may be out of range).
inline const char *take_whole_count(const char *p, const char *readable, uint64_t &value) {
  using count_detail::leading_digits;
  using count_detail::leading_value;
  if (readable - p < 24) {
    return nullptr;
  }
  const uint64_t first = load_word(p);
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
  const uint64_t second = load_word(p + 8);
  const size_t more = leading_digits(second);
  if (more == 0) {
    return p + 8;
  }
  value = value * veskns_digits::kPowersOfTen[more] + leading_value(second, more);
  if (more < 8) {
    return p + 8 + more;
  }
  // Sixteen digits, and up to three more: at most 19, always in range.
  const uint64_t third = load_word(p + 16);
  const size_t last = leading_digits(third);
  if (last >= 4) {
    return nullptr;
  }
  if (last > 0) {
    value = value * veskns_digits::kPowersOfTen[last] + leading_value(third, last);
  }
  return p + 16 + last;
}

// `text` as a count: one or more digits with a value of at most `max`.
inline bool parse_count(std::string_view text, uint64_t max, uint64_t &value) {
  CountReader reader;
  const char *end = text.data() + text.size();
  if (text.empty() || reader.take(text.data(), end, '\0') != end) {
    return false;
  }
  value = reader.value();
  return reader.value() <= max;
}

}  // namespace humanize

#endif  // VESKNS_TOOLS_HUMANIZE_COUNT_READER_H
