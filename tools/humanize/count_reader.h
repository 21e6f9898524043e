// SPDX-License-Identifier: MIT
// Decimal counts read a piece at a time: the one reader of counts for lines,
// COUNT arguments and numeric option values.
#ifndef VESKNS_TOOLS_HUMANIZE_COUNT_READER_H
#define VESKNS_TOOLS_HUMANIZE_COUNT_READER_H

#include <cstddef>
#include <cstdint>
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
    for (; p < end; ++p) {
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
      if (digit > 9 || *p == stop) {
        break;
      }
      if (length_ == 0 && digit == 0) {
        ++zeros_;
      } else if (length_ < kMostDigits - 1) {
        digits_[length_++] = *p;
        value_ = value_ * 10 + digit;
      } else if (!take_last(*p, digit)) {
        break;
      }
    }
    return p;
  }

  bool empty() const { return zeros_ == 0 && length_ == 0; }
  bool out_of_range() const { return out_of_range_; }
  uint64_t value() const { return value_; }
  // The run as it was: `zeros()` zeros, then `digits()`.
  uint64_t zeros() const { return zeros_; }
  std::string_view digits() const { return {digits_, length_}; }

 private:
  // The 20th significant digit and beyond: the value may overflow.
  bool take_last(char c, unsigned digit) {
    if (length_ == kMostDigits || value_ > (UINT64_MAX - digit) / 10) {
      out_of_range_ = true;
      return false;
    }
    digits_[length_++] = c;
    value_ = value_ * 10 + digit;
    return true;
  }

  uint64_t zeros_ = 0;
  size_t length_ = 0;
  uint64_t value_ = 0;
  bool out_of_range_ = false;
  char digits_[kMostDigits] = {};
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
