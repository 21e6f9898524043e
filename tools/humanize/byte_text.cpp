// SPDX-License-Identifier: MIT
// A byte count's text from the library's own scaling and digit helpers, so
// that the two cannot drift apart in what they divide or how they spell it.

#include "byte_text.h"

#include "digits.h"
#include "humanize_scale.h"

namespace humanize {

size_t byte_text(char *text, uint64_t value, size_t width) {
  // The library's buffer of width + 1 bytes, less the suffix "B" and the
  // fixed room, leaves this many digits before a division is due.
  const size_t budget = width + 1 - 1 - veskns_humanize::kFixedRoom;
  const veskns_humanize::Scaled scaled = veskns_humanize::scale_to_fit(value, budget, 1024);
  const size_t digits = veskns_digits::decimal_digit_count(scaled.value);
  if (scaled.scale == 0) {
    // "1500 B" loses its " B": the bare number, which always fits.
    veskns_digits::put_decimal_backwards(text + digits, scaled.value);
    return digits;
  }
  const size_t length = digits + 3;  // "117 MB"
  if (length > width) {
    return 0;
  }
  veskns_digits::put_decimal_backwards(text + digits, scaled.value);
  text[digits] = ' ';
  text[digits + 1] = scaled.prefixes[scaled.scale];
  text[digits + 2] = 'B';
  return length;
}

}  // namespace humanize
