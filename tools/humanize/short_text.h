// SPDX-License-Identifier: MIT
// The short texts of --to=iec, iec-i and si ("118M", "1.5Ki", "1.0k") as
// veskns_humanize_short writes them, written here in place: the default form
// converts most of the counts the program sees, and a text made in a buffer
// of its own and then copied costs a third of a line's work. Built on the
// library's own short-form arithmetic (the default precision's rounding and
// plain writer), so that the two cannot drift apart in what they round or
// how they spell it.
#ifndef VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H

#include <cstddef>
#include <cstdint>

#include "options.h"
#include "veskns_internal/short_core.h"

namespace humanize_cli {

// The text that veskns_humanize_short writes for the options' form, rounding
// and suffix (no space): measured first, so that a caller can place it, then
// written where it goes.
class ShortText {
 public:
  // The counts are not negative: towards -infinity is towards zero.
  explicit ShortText(const Options &options)
      : letters_(options.form == Form::kSi ? veskns_short::kDecimalLetters
                                           : veskns_short::kBinaryLetters),
        suffix_(options.suffix.data(), options.suffix.size()),  // it outlives the text
        base_(options.form == Form::kSi ? veskns_short::Base::k1000 : veskns_short::Base::k1024),
        away_(veskns_short::away_from(
            options.round == Round::kDown || options.round == Round::kFloor
                ? veskns_short::Round::kTowardsZero
            : options.round == Round::kNearest ? veskns_short::Round::kNearest
                                               : veskns_short::Round::kFromZero,
            false)),
        i_(options.form == Form::kIecI) {}

  // The longest text there is with the options' suffix: "1023Ki" and it.
  static size_t longest(const Options &options) { return options.suffix.size() + 6; }

  void measure(uint64_t value) {
    veskns_short::round_default(value, base_, away_, false, false, number_);
    length_ = veskns_short::plain_length(number_, false, i_, suffix_.size);
  }

  size_t length() const { return length_; }

  // Writes the `length()` characters at `at`, no NUL; returns their end.
  char *put(char *at) const {
    return veskns_short::put_plain(at, number_, letters_, false, i_, suffix_);
  }

 private:
  const char *letters_;
  veskns_short::Text suffix_;
  veskns_short::Base base_;
  unsigned away_;
  bool i_;
  veskns_short::Rounded<uint64_t> number_ = {};
  size_t length_ = 0;
};

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H
