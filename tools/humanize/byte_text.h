// SPDX-License-Identifier: MIT
// The text of a byte count as veskns_format_bytes writes it, written here
// without the library's print: the default byte mode converts most of the
// counts the program sees, and the print's generic machinery costs more than
// the rest of the line's work. Built on the library's own scaling and digit
// helpers, so that the two cannot drift apart in what they divide or how
// they spell it.
#ifndef VESKNS_TOOLS_HUMANIZE_BYTE_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_BYTE_TEXT_H

#include <cstddef>
#include <cstdint>

#include "veskns_internal/digits.h"
#include "veskns_internal/scale.h"

namespace humanize_cli {

// The text that veskns_format_bytes(buffer, width + 1, value) leaves before
// its NUL ("1024", "117 MB"), measured before it is written, so that a
// caller can place it: at most `width` characters. `width` is at least 4,
// the least the library takes.
class ByteText {
 public:
  ByteText() = default;  // no text
  ByteText(uint64_t value, size_t width) { measure(value, width); }

  // Measures the text of `value` in place (a ByteText built and then copied
  // costs a store-forwarding stall of its fields a field).
  void measure(uint64_t value, size_t width) {
    // The library's buffer of width + 1 bytes, less the suffix "B" and the
    // fixed room, leaves this many digits before a division is due.
    const veskns_scale::Scaled scaled =
        veskns_scale::scale_to_fit(value, width + 1 - 1 - veskns_scale::kFixedRoom, 1024);
    // Taken field by field: a copy of the whole struct is stored a byte at a
    // time and loaded a word at a time, which stalls the load.
    value_ = scaled.value;
    prefix_ = scaled.scale == 0 ? '\0' : scaled.prefix;
    digits_ = veskns_digits::decimal_digit_count(value_);
    // "1500 B" loses its " B": the bare number, which always fits.
    length_ = prefix_ == '\0' ? digits_ : digits_ + 3;
    if (length_ > width) {
      length_ = 0;
    }
    if (value_ == 0 && prefix_ != '\0') {
      fit_truly(value, width);
    }
  }

  // A count that is not zero is never shown as "0 KB", where the width
  // leaves too few digits for it after a division: it is written bare if
  // that fits the width, and else has no text. Apart from the common way.
  __attribute__((noinline, cold)) void fit_truly(uint64_t value, size_t width) {
    const size_t digits = veskns_digits::decimal_digit_count(value);
    value_ = value;
    prefix_ = '\0';
    digits_ = digits;
    length_ = digits <= width ? digits : 0;
  }

  // How many characters the text has; 0 where the library's text would be
  // cut short (a width too small for the count after six divisions).
  size_t length() const { return length_; }

  // Writes the `length()` characters at `at`, no NUL; returns their end.
  char *put(char *at) const {
    char *const digits_end = at + digits_;
    veskns_digits::put_decimal_backwards(digits_end, value_);
    if (prefix_ == '\0') {
      return digits_end;
    }
    digits_end[0] = ' ';
    digits_end[1] = prefix_;
    digits_end[2] = 'B';
    return digits_end + 3;
  }

 private:
  uint64_t value_ = 0;  // the count after its divisions
  char prefix_ = '\0';  // the prefix letter, none if undivided
  size_t digits_ = 0;
  size_t length_ = 0;
};

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_BYTE_TEXT_H
