// SPDX-License-Identifier: MIT
// Decimal counts read a piece at a time: the one reader of counts for lines,
// COUNT arguments and numeric option values.
#ifndef VESKNS_TOOLS_HUMANIZE_COUNT_READER_H
#define VESKNS_TOOLS_HUMANIZE_COUNT_READER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace humanize {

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
    if (length_ == 0 && stop != '0') {
      const char *const zeros = p;
      while (p < end && *p == '0') {
        ++p;
      }
      zeros_ += static_cast<uint64_t>(p - zeros);
    }
    // From here every digit taken is significant: a zero either went above
    // or, as the delimiter, ends the run.
    const char *const first = p;
    size_t length = length_;
    uint64_t value = value_;
    if (stop < '0' || stop > '9') {
      // Eight digits at a time while they cannot overflow.
      uint64_t eight = 0;
      while (end - p >= 8 && length + 8 < kMostDigits && eight_digits(p, eight)) {
        value = value * 100000000 + eight;
        length += 8;
        p += 8;
      }
    }
    for (; p < end; ++p) {
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
      if (digit > 9 || *p == stop) {
        break;
      }
      if (length >= kMostDigits - 1 &&
          (length == kMostDigits || value > (UINT64_MAX - digit) / 10)) {
        out_of_range_ = true;
        break;
      }
      value = value * 10 + digit;
      ++length;
    }
    std::memcpy(digits_ + length_, first, length - length_);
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
  // The value of the eight bytes at `p` if all are digits: their values
  // combined in pairs, fours and the eight, the first byte the highest.
  static bool eight_digits(const char *p, uint64_t &value) {
    uint64_t x = 0;
    std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    x = __builtin_bswap64(x);  // the first byte in the lowest bits
#endif
    const uint64_t high = x & 0xf0f0f0f0f0f0f0f0u;
    const uint64_t carried = (x + 0x0606060606060606u) & 0xf0f0f0f0f0f0f0f0u;
    if (high != 0x3030303030303030u || carried != 0x3030303030303030u) {
      return false;
    }
    x -= 0x3030303030303030u;
    x = x * 10 + (x >> 8);
    x = ((x & 0x000000ff000000ffu) * (100 + (uint64_t{1000000} << 32)) +
         ((x >> 16) & 0x000000ff000000ffu) * (1 + (uint64_t{10000} << 32))) >>
        32;
    value = x;
    return true;
  }

  uint64_t zeros_ = 0;
  size_t length_ = 0;
  uint64_t value_ = 0;
  bool out_of_range_ = false;
  char digits_[kMostDigits];  // the first `length_` are set
};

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
