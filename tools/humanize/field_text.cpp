// SPDX-License-Identifier: MIT
// Counts read, and their texts made, in one place for every field.

#include "field_text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "count_reader.h"
#include "fields.h"
#include "unit_reader.h"
#include "veskns/humanize.h"
#include "veskns_internal/digits.h"

namespace humanize_cli {

// The longest text of the form before --padding: --to=none writes up to 20
// digits whatever the width, a short text is as long as its suffix allows.
size_t FieldText::longest_unpadded(const Options &options, Form form) {
  switch (form) {
    case Form::kDigits:
      return std::max<size_t>(options.width, 20);
    case Form::kShort:
      return ShortText::longest(options);
    case Form::kBytes:
      return ByteText::longest(options.width);
    case Form::kNumber:
      // The bare count and its suffix: twenty digits, a space, the suffix.
      return std::max(options.width, options.suffix.size() + 21);
  }
  return options.width;
}

size_t FieldText::number_truly(uint64_t value, char *text) const {
  const size_t digits = veskns_digits::decimal_digit_count(value);
  const std::string &suffix = options_.suffix;
  const size_t bare = digits + (suffix.empty() ? 0 : 1 + suffix.size());
  // Narrower than the bare count, a true text of the library's.
  for (size_t room = options_.width + 2; room <= bare && bare > options_.width; ++room) {
    const int result =
        veskns_humanize_number(text, room, value, options_.suffix.c_str(), options_.divisor);
    if (result >= 0 && static_cast<size_t>(result) < room && text[0] != '0') {
      return static_cast<size_t>(result);
    }
  }
  veskns_digits::put_decimal_backwards(text + digits, value);
  if (!suffix.empty()) {
    text[digits] = ' ';
    std::memcpy(text + digits + 1, suffix.data(), suffix.size());
  }
  return bare;
}

FieldText::FieldText(const Options &options)
    : options_(options),
      form_(options.plain         ? Form::kDigits
            : short_form(options) ? Form::kShort
            : options.number_mode ? Form::kNumber
                                  : Form::kBytes),
      bytes_as_is_(form_ == Form::kBytes && !options.pad && !options.compact &&
                   options.padding == 0),
      short_as_is_(form_ == Form::kShort && options.padding == 0),
      from_(options.from != From::kPlain),
      most_(std::max(longest_unpadded(options, form_), padding_columns(options.padding))),
      short_(options),
      // Not value-initialised: a page is touched when a text is made in it.
      // put() may copy kShortCopy bytes of it whatever the text's length.
      scratch_(new (std::nothrow) char[std::max(most_ + 1, kShortCopy)]) {}

Fault FieldText::read(const char *begin, const char *end, uint64_t &value) const {
  uint64_t count = 0;
  if (from_) {
    const int result = read_unit_count(options_, {begin, static_cast<size_t>(end - begin)}, count);
    if (result != 0) {
      return result == VESKNS_PARSE_OUT_OF_RANGE ? Fault::kOutOfRange : Fault::kNotCount;
    }
  } else {
    // Most counts are read in words at once, the others a byte at a time.
    const char *const stop = take_whole_count(begin, count);
    if (stop != end || begin == end) {
      switch (read_digits(begin, end, count)) {
        case Digits::kCount:
          break;
        case Digits::kNotCount:
          return Fault::kNotCount;
        case Digits::kOutOfRange:
          return Fault::kOutOfRange;
      }
    }
  }
  if (__builtin_mul_overflow(count, options_.from_unit, &value)) {
    return Fault::kProductOutOfRange;
  }
  return Fault::kNone;
}

}  // namespace humanize_cli
