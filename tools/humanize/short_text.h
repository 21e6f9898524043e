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

// The core's rounding for --round: up is towards +infinity, down towards
// -infinity, as numfmt defines them on the signed value.
inline veskns_short::Round core_round(Round round) {
  switch (round) {
    case Round::kDown:
      return veskns_short::Round::kTowardsZero;
    case Round::kNearest:
      return veskns_short::Round::kNearest;
    case Round::kCeiling:
      return veskns_short::Round::kCeiling;
    case Round::kFloor:
      return veskns_short::Round::kFloor;
    case Round::kUp:
      break;
  }
  return veskns_short::Round::kFromZero;
}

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
        away_(veskns_short::away_from(core_round(options.round), false)),
        i_(options.form == Form::kIecI) {}

  // The longest text there is with the options' suffix: "1023Ki" and it.
  static size_t longest(const Options &options) { return options.suffix.size() + 6; }

  // The text but its suffix is the plain writer's word, made here and
  // stored by put().
  void measure(uint64_t value) {
    veskns_short::Rounded<uint64_t> number;
    veskns_short::round_default(value, base_, away_, false, false, number);
    take(number);
  }

  // The text of a number that the core has rounded to the default
  // precision in the options' form, with its sign: "-" and the word, at
  // most 7 bytes, fit the one word.
  void take(const veskns_short::Rounded<uint64_t> &number) {
    word_ = veskns_short::plain_word(number, letters_, false, i_, suffix_.size != 0, count_);
    if (number.negative) {
      word_ = word_ << 8 | uint64_t{'-'};
      ++count_;
    }
    length_ = count_ + suffix_.size;
  }

  size_t length() const { return length_; }

  // Writes the `length()` characters at `at`, no NUL; returns their end.
  char *put(char *at) const {
    veskns_short::put_word(at, word_, count_);
    return veskns_short::put_text_bytes(at + count_, suffix_);
  }

 private:
  const char *letters_;
  veskns_short::Text suffix_;
  veskns_short::Base base_;
  unsigned away_;
  bool i_;
  uint64_t word_ = 0;
  unsigned count_ = 0;
  size_t length_ = 0;
};

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H
