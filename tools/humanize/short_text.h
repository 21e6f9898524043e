// SPDX-License-Identifier: MIT
// The short texts of --to=iec, iec-i and si ("118M", "1.5Ki", "1.0k") as
// veskns_humanize_short writes them, written here in place: the default form
// converts most of the counts the program sees, and a text made in a buffer
// of its own and then copied costs a third of a line's work. Built on the
// library's own short-form arithmetic, so that the two cannot drift apart in
// what they round or how they spell it.
#ifndef VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "options.h"
#include "veskns_internal/digits.h"
#include "veskns_internal/scale.h"
#include "veskns_internal/short_scale.h"

namespace humanize_cli {

// The text that veskns_humanize_short writes for the options' form, rounding
// and suffix (no space): measured first, so that a caller can place it, then
// written where it goes.
class ShortText {
 public:
  explicit ShortText(const Options &options)
      : suffix_(options.suffix.data()),
        suffix_size_(options.suffix.size()),
        si_(options.form == Form::kSi),
        i_(options.form == Form::kIecI),
        // The counts are not negative: towards -infinity is towards zero.
        rounding_(options.round == Round::kDown || options.round == Round::kFloor
                      ? VESKNS_SHORT_ROUND_DOWN
                  : options.round == Round::kNearest ? VESKNS_SHORT_ROUND_NEAREST
                                                     : 0u) {}

  // The longest text there is with the options' suffix: "1023Ki" and it.
  static size_t longest(const Options &options) { return options.suffix.size() + 6; }

  void measure(uint64_t value) {
    number_ = veskns_short::short_number(value, si_, rounding_, exponent_);
    digits_ = veskns_short::length_of(number_);
    length_ = digits_ + (exponent_ == 0 ? 0 : i_ ? 2 : 1) + suffix_size_;
  }

  size_t length() const { return length_; }

  // Writes the `length()` characters at `at`, no NUL; returns their end.
  char *put(char *at) const {
    // Whole numbers two digits at a time from the digit table: 11
    // instructions a line fewer than the library's digit loop (callgrind,
    // 200,000 whole lines), whose object the table would take past its
    // size budget.
    if (number_.tenths) {
      veskns_short::put_number(at, number_, digits_);
    } else {
      veskns_digits::put_decimal_backwards(at + digits_, number_.value);
    }
    at += digits_;
    if (exponent_ != 0) {
      *at++ = (si_ ? veskns_scale::kDecimalPrefixes : veskns_scale::kBinaryPrefixes)[exponent_];
      if (i_) {
        *at++ = 'i';
      }
    }
    if (suffix_size_ != 0) {
      std::memcpy(at, suffix_, suffix_size_);
      at += suffix_size_;
    }
    return at;
  }

 private:
  const char *suffix_;  // the options', which outlive the text
  size_t suffix_size_;
  bool si_;
  bool i_;
  unsigned rounding_;
  veskns_short::Number number_ = {0, false};
  size_t exponent_ = 0;
  size_t digits_ = 0;
  size_t length_ = 0;
};

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H
