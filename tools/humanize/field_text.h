// SPDX-License-Identifier: MIT
// One field to its text: the count it holds, and the text that replaces it.
// The one place that decides which form a count is written in.
#ifndef VESKNS_TOOLS_HUMANIZE_FIELD_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_FIELD_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "alignment.h"
#include "byte_text.h"
#include "count_reader.h"
#include "exact_value.h"
#include "fields.h"
#include "options.h"
#include "short_copy.h"
#include "short_text.h"
#include "veskns/humanize.h"
#include "veskns_internal/digits.h"
#include "veskns_internal/short_core.h"

namespace humanize_cli {

// Why a field has no text; each has its message.
enum class Fault { kNone, kNotCount, kOutOfRange, kProductOutOfRange, kNoFit, kDivisorZero };

// Bytes that read() may load past the end of the field it is given: the
// callers keep this much of their buffers readable after every field.
constexpr size_t kFieldPadding = 24;

class FieldText {
 public:
  explicit FieldText(const Options &options);
  // False if its memory could not be had.
  bool ready() const { return scratch_ != nullptr && core_text_ != nullptr; }

  // The number in the field's text [begin, end), times --from-unit: a count
  // of digits in `value`, or any other number as read_number() reads it,
  // which is then held here exactly, for the make() that follows. kNotCount
  // (and only that) when the text is not a number at all.
  Fault read(const char *begin, const char *end, uint64_t &value) const;
  // A blank field read as it is found, where its number is one that read()
  // takes in 64 bits: digits, or with a '-' or a fraction ("-1536.75"), up
  // to a blank or the line's end. Returns the field's end, with `value` and
  // what make() takes as read() leaves them; null for any other field, which
  // the caller then finds and gives to read().
  const char *take_number(const char *begin, const LineEnds &ends, uint64_t &value) const;

  // Makes the text of `value`, or of the number that the last read() held:
  // length() characters, which put() writes.
  Fault make(uint64_t value);
  size_t length() const { return length_; }
  // Writes the text at `at`, no NUL; returns its end.
  char *put(char *at) const;
  // The longest text make() makes.
  size_t most() const { return most_; }

 private:
  // The forms a count is written in. A new one is a case of make().
  enum class Form {
    kBytes,   // veskns_format_bytes's text, built from its scale and digit helpers
    kDigits,  // --to=none: the count itself
    kNumber,  // veskns_humanize_number with the suffix and divisor
    kShort,   // --to=iec, iec-i, si: veskns_humanize_short's text, from its arithmetic
  };

  static size_t longest_unpadded(const Options &options, Form form);
  // The fitted text of a count that is not zero where the library's shows
  // "0 k": the bare count if that fits the width, else 0 for none.
  __attribute__((noinline, cold)) size_t number_truly(uint64_t value, char *text) const;
  // The text of a count in the form; make() without the way to exact_.
  Fault make_count(uint64_t value);
  Fault settle(uint64_t &value) const;
  // take_number() of a field whose digits take_whole_count() did not end at
  // a blank or the line's end: `stop` and `count` are what it gave at
  // `begin`.
  __attribute__((noinline)) const char *take_small(const char *begin, const char *stop,
                                                   uint64_t count, const LineEnds &ends,
                                                   uint64_t &value) const;
  // The number of a sign or a fraction, read in 64 bits ("-1536.75"): its
  // whole digits [digits, p), which are `whole`, and a fraction after them
  // up to `end` at most, times --from-unit, as magnitude / 10^scale. Returns
  // the number's end; null where 64 bits do not hold it as such (a mark with
  // no digit after it, 20 digits and more, a product past 64 bits), which
  // read_number() then reads.
  const char *small_number(const char *digits, const char *p, const char *end, uint64_t whole,
                           uint64_t &magnitude, unsigned &scale) const;
  // magnitude / 10^scale, `decimals` of its own, as read() leaves a number:
  // in `value` where it is a count that needs no more than a count's text,
  // else held in small_ for make().
  void hold_small(uint64_t magnitude, unsigned scale, unsigned decimals, bool negative,
                  uint64_t &value) const;
  // The text of small_, which it uses up.
  __attribute__((noinline)) Fault make_small();
  // The same in the short form's default text, which put() writes as a
  // count's (short_small_).
  __attribute__((noinline)) Fault make_short_small();
  // The text of exact_, which it uses up.
  __attribute__((noinline)) Fault make_exact();
  // The core's 64-bit text of a value that fits them, as make_exact() writes
  // it: false where the core needs the wide number.
  bool put_scaled(uint64_t magnitude, unsigned scale, bool negative, unsigned decimals);
  // The text of such a value without --format, --grouping or --to-unit
  // (scaled_straight_): the short form's default precision and --to=none's
  // own decimals, rounded at once and written by the core; false for what
  // it leaves to put_scaled().
  bool put_scaled_straight(uint64_t magnitude, unsigned scale, bool negative, unsigned decimals);
  template <class M>
  bool put_core(const veskns_short::Exact<M> &value, const veskns_short::Style &style);
  // A count in the short form with options that its in-place text lacks.
  __attribute__((noinline)) Fault make_short_count(uint64_t value);

  // The most decimals of a plain number that the core's 64-bit texts write.
  static constexpr unsigned kMostPlainDecimals = 18;

  const Options &options_;
  Form form_;
  // A byte text that no option changes is written by put() straight from
  // `bytes_`, a short text without --padding from `short_`; every other
  // text is made in `scratch_` first.
  bool bytes_as_is_;
  bool short_as_is_;
  bool from_;
  bool from_prefix_;  // --from=si, iec or auto, without a separator or --from-unit
  char mark_byte_;    // a decimal mark of one byte, else '\0'
  // With from_prefix_, the power of the base of each prefix letter, K (1) to
  // Y (8); 0 for none and where it passes 64 bits.
  uint64_t prefix_factors_[9] = {};
  // Options that plain counts cannot be written with as they are: they go
  // the exact way too.
  bool exact_only_;
  uint64_t count_unit_;
  Wide to_unit_;  // --to-unit, 1 for none
  bool to_unit_set_;
  // put_scaled_straight() may take a value; for the short form, with the
  // core's plain writer ("." and no separator).
  bool scaled_straight_;
  bool scaled_plain_;
  bool short_small_;                  // make_short_small() takes each small_
  veskns_short::Style style_;         // the short form's, through the core
  veskns_short::Style digits_style_;  // --to=none's: no divisor
  // A count in the short form with --format and nothing to pad is rounded
  // in this form and written between the format's texts at once.
  bool count_straight_ = false;
  veskns_short::CountForm count_form_{};
  size_t most_;
  ByteText bytes_;
  ShortText short_;
  std::unique_ptr<char[]> scratch_;
  size_t length_ = 0;
  // The number that read() found beyond a count; make() takes it.
  mutable ExactValue exact_;
  // The number that read() found in 64 bits, as exact_ would hold it.
  struct Small {
    uint64_t magnitude;
    unsigned scale;
    unsigned decimals;
    bool negative;
  };
  mutable Small small_ = {};
  // Which of the two holds the number for make(), if either does.
  enum class Held : unsigned char { kNone, kExact, kSmall };
  mutable Held held_ = Held::kNone;
  bool laid_out_in_scratch_ = false;   // the last text is in scratch_, laid out there
  std::unique_ptr<char[]> core_text_;  // a text of the core's, before --format lays it out
  int64_t padding_;                    // -p's width or --padding
  std::string number_;                 // a wide value's text, made here before scratch_
  std::string units_;
};

// Inline: the loop of a line calls it for each listed field, and a call
// would cost more than a count of digits needs.
__attribute__((always_inline)) inline const char *FieldText::take_number(const char *begin,
                                                                         const LineEnds &ends,
                                                                         uint64_t &value) const {
  uint64_t count = 0;
  const char *const stop = take_whole_count(begin, count);
  if (stop != nullptr && stop != begin && (is_blank(*stop) || ends.at(stop))) {
    return count_unit_ != 0 && !__builtin_mul_overflow(count, count_unit_, &value) ? stop : nullptr;
  }
  return take_small(begin, stop, count, ends, value);
}

// Inline: every converted field passes here, and a call costs more than
// most of what a byte text needs. g++ 12 -O3 makes it a call of its own
// without always_inline: 351 instead of 338 instructions a whole line by
// default, 320 instead of 310 with --to=fit (callgrind, 200,000 random
// counts).
__attribute__((always_inline)) inline Fault FieldText::make(uint64_t value) {
  if (__builtin_expect(held_ != Held::kNone || exact_only_, 0)) {
    if (held_ == Held::kSmall) {
      return short_small_ ? make_short_small() : make_small();
    }
    const bool exact_read = held_ == Held::kExact;
    if (!exact_read && form_ == Form::kShort && !to_unit_set_) {
      return make_short_count(value);
    }
    if (!exact_read) {
      exact_ = ExactValue{};
      exact_.magnitude.set(value);
    }
    return make_exact();
  }
  return make_count(value);
}

__attribute__((always_inline)) inline Fault FieldText::make_count(uint64_t value) {
  char *const text = scratch_.get();
  laid_out_in_scratch_ = false;
  size_t n = 0;
  switch (form_) {
    case Form::kBytes:
      bytes_.measure(value, options_.width);
      n = bytes_.length();
      if (n == 0) {
        return Fault::kNoFit;
      }
      if (bytes_as_is_) {
        length_ = n;
        return Fault::kNone;
      }
      bytes_.put(text);
      break;
    case Form::kDigits:
      n = veskns_digits::decimal_digit_count(value);
      veskns_digits::put_decimal_backwards(text + n, value);
      break;
    case Form::kShort:
      short_.measure(value);
      if (short_as_is_) {
        length_ = short_.length();
        return Fault::kNone;
      }
      n = static_cast<size_t>(short_.put(text) - text);
      break;
    case Form::kNumber: {
      // The library fits the text to the room it is given: the width's, not
      // the scratch's, which --padding may make wider.
      const size_t room = options_.width + 1;
      const int result =
          veskns_humanize_number(text, room, value, options_.suffix.c_str(), options_.divisor);
      if (result < 0) {
        return Fault::kDivisorZero;
      }
      n = static_cast<size_t>(result);
      if (n >= room) {
        return Fault::kNoFit;
      }
      if (text[0] == '0' && value != 0) {
        n = number_truly(value, text);
        if (n == 0) {
          return Fault::kNoFit;
        }
      }
      break;
    }
  }
  // The space after the digits goes with --compact, and by default where no
  // unit follows it.
  if ((form_ == Form::kBytes || form_ == Form::kNumber) &&
      (options_.compact || (options_.number_mode && options_.suffix.empty()))) {
    size_t digits = 0;
    while (digits < n && is_digit(text[digits])) {
      ++digits;
    }
    if (digits < n && text[digits] == ' ' && (options_.compact || digits + 1 == n)) {
      std::memmove(text + digits, text + digits + 1, n - digits - 1);
      --n;
    }
  }
  // -p right-aligns in the width, --padding as it says; never both.
  const int64_t padding = options_.pad ? static_cast<int64_t>(options_.width) : options_.padding;
  length_ = pad_text(text, n, padding);
  return Fault::kNone;
}

inline char *FieldText::put(char *at) const {
  if (!laid_out_in_scratch_) {
    if (bytes_as_is_) {
      return bytes_.put(at);
    }
    if (short_as_is_) {
      return short_.put(at);
    }
  }
  return copy_short(at, scratch_.get(), length_);
}

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_FIELD_TEXT_H
