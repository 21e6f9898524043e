// SPDX-License-Identifier: MIT
//
// The human-readable counts of veskns/humanize.h for C++ callers: texts come
// back as values that hold their own characters, texts to read come in as
// std::string_view.
//
//   veskns::format_bytes(123456789).c_str()                  "117 MB"
//   veskns::humanize_short(123456789).view()                 "118M"
//   veskns::humanize_short_signed(-1536).view()              "-1.5K"
//   veskns::humanize_short(123456789, "",
//                          veskns::short_options().decimals(2))  "117.74M"
//   std::cout << veskns::humanize_short(1536)                prints 1.5K
//   veskns::parse_count("117 MB", "B", 1024)                 122683392
//
// Header-only, C++17, over the C routines: each function below calls the C
// routine of its name once. Nothing allocates, nothing throws (every function
// is noexcept and the header builds with -fno-exceptions) and nothing keeps
// state, so calls may run concurrently.
#ifndef VESKNS_HUMANIZE_HPP
#define VESKNS_HUMANIZE_HPP

// Below C++17 the header says so here, once, rather than failing later on
// std::string_view; nothing after the check is compiled then.
#if defined(_MSVC_LANG) ? _MSVC_LANG < 201703L : __cplusplus < 201703L
#error "veskns/humanize.hpp needs C++17 or later (-std=c++17)"
#else

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "veskns/humanize.h"

namespace veskns {

// How a short text is rounded, with the names numfmt gives its --round modes;
// each is one of the C routine's rounding flags (or none).
enum class rounding : unsigned {
  from_zero = 0,                           // the default: up, for a count that is not negative
  towards_zero = VESKNS_SHORT_ROUND_DOWN,  // -1500 "-1.4K", 1500 "1.4K"
  nearest = VESKNS_SHORT_ROUND_NEAREST,    // halves away from zero
  up = VESKNS_SHORT_ROUND_CEILING,         // towards +infinity: -1500 "-1.4K", 1500 "1.5K"
  down = VESKNS_SHORT_ROUND_FLOOR,         // towards -infinity: -1500 "-1.5K", 1500 "1.4K"
};

// Separators for short_options::separator, in UTF-8: texts that keep the
// number and its unit on one line.
inline constexpr const char no_break_space[] = "\xc2\xa0";             // U+00A0
inline constexpr const char narrow_no_break_space[] = "\xe2\x80\xaf";  // U+202F

// The options of a short text, as a value: each member returns a copy with
// one option changed, so options can be built in one expression and kept in
// a constant.
//
//   constexpr auto listing = veskns::short_options().si().digits(3).trim();
//   veskns::humanize_short(1500, "B", listing)          "1.5kB"
//
// A default short_options prints what humanize_short prints with flags 0.
// Nothing is checked here: the C routine refuses what it does not take (19
// decimals, 0 digits, an empty decimal mark, VESKNS_SHORT_SI with
// VESKNS_SHORT_IEC_I), and the text is then empty. The separator and the
// decimal mark are kept as pointers: the texts they point to must live until
// the call that uses the options has returned (a literal always does).
class short_options {
 public:
  // veskns_humanize_short's defaults: divisor 1024, one decimal below ten,
  // rounding from zero, "." as the mark, nothing before what follows.
  constexpr short_options() noexcept = default;

  // The options that veskns_humanize_short's `flags` give: VESKNS_SHORT_*.
  constexpr explicit short_options(unsigned flags) noexcept { options_.flags = flags; }

  // Divisor 1000, prefix letters k M G T P E: 1500 "1.5k".
  constexpr short_options si() const noexcept { return with_flags(VESKNS_SHORT_SI); }
  // An 'i' after the prefix letter: 1536 "1.5Ki".
  constexpr short_options iec_i() const noexcept { return with_flags(VESKNS_SHORT_IEC_I); }
  // A space between the number and what follows it, if anything does
  // (VESKNS_SHORT_SPACE), in place of any separator: "1.5 K", and "5" with
  // an empty suffix.
  constexpr short_options space() const noexcept {
    short_options copy = separator(nullptr);
    copy.options_.flags |= VESKNS_SHORT_SPACE;
    return copy;
  }
  // Trailing zeros dropped, and the mark with them if no decimal is left:
  // "1.5K" for "1.50K", "1K" for "1.0K".
  constexpr short_options trim() const noexcept { return with_flags(VESKNS_SHORT_TRIM); }

  // The rounding, in place of any chosen before.
  constexpr short_options round(rounding mode) const noexcept {
    short_options copy = *this;
    copy.options_.flags = (copy.options_.flags & ~rounding_flags) | static_cast<unsigned>(mode);
    return copy;
  }

  // `count` decimals at every scale, as numfmt's %.Nf lays them out, 0 to 18:
  // 123456789 "117.74M" and 1023 "1023.00" with 2.
  constexpr short_options decimals(unsigned count) const noexcept {
    return with_precision(VESKNS_PRECISION_DECIMALS, count);
  }
  // `count` significant digits, 1 to 19, a whole number never cut and a
  // count below the divisor as its digits: "1.23K", "12.3K", "123K", "1023K"
  // and "5" with 3.
  constexpr short_options digits(unsigned count) const noexcept {
    return with_precision(VESKNS_PRECISION_DIGITS, count);
  }

  // The text between the number and what follows it, if anything does, in
  // place of any chosen before (VESKNS_SHORT_SPACE's space too, which the C
  // routine does not take beside a separator): no_break_space,
  // narrow_no_break_space, or any NUL-terminated text; nullptr for none.
  constexpr short_options separator(const char *text) const noexcept {
    short_options copy = *this;
    copy.options_.flags &= ~VESKNS_SHORT_SPACE;
    copy.options_.separator = text;
    return copy;
  }
  // The decimal mark in place of ".": "," gives "1,5K".
  constexpr short_options decimal_mark(const char *text) const noexcept {
    short_options copy = *this;
    copy.options_.decimal_mark = text;
    return copy;
  }

  // The C routine's struct, as these options fill it.
  constexpr const veskns_short_options &c_options() const noexcept { return options_; }

 private:
  static constexpr unsigned rounding_flags = VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST |
                                             VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR;

  constexpr short_options with_flags(unsigned flags) const noexcept {
    short_options copy = *this;
    copy.options_.flags |= flags;
    return copy;
  }
  constexpr short_options with_precision(unsigned kind, unsigned count) const noexcept {
    short_options copy = *this;
    copy.options_.precision_kind = kind;
    copy.options_.precision = count;
    return copy;
  }

  veskns_short_options options_ = {
      sizeof(veskns_short_options), 0, VESKNS_PRECISION_DEFAULT, 0, nullptr, nullptr};
};

class count_text;

// The text of veskns_format_bytes(buffer, width + 1, value): the byte count in
// at most `width` characters, "117 MB", or the bare number, "1024". size() is
// the length of the text as it stands (4 for "1024"), not the C result (6).
//
// Refused (an empty text) if `width` is less than 4 or more than
// count_text::capacity, or if six divisions still leave the count too long
// for the width (2^64 - 1 in 4 characters): the cut text that the C routine
// leaves then is never returned. A width from 5 up fits every count.
inline count_text format_bytes(uint64_t value, std::size_t width = 8) noexcept;

// The text of veskns_humanize_number(buffer, width + 1, value, suffix,
// divisor): the count, a space, a prefix letter if it was divided and
// `suffix`, in at most `width` characters: "1500 B", "1 kB", "5 ".
//
// Refused (an empty text) if `suffix` is null, if `width` is less than
// strlen(suffix) + 3 or more than count_text::capacity, if a division falls
// due and `divisor` is 0, or if six divisions still leave the count too long
// for the width (a cut text is never returned).
inline count_text humanize_number(uint64_t value, const char *suffix, int32_t divisor,
                                  std::size_t width = 8) noexcept;

// The text of veskns_humanize_short(buffer, size, value, suffix, flags): two
// or three significant figures, one decimal below ten, rounded, as ls -h and
// du -h print: "118M", "1.5K", "1023", and with the suffix "B" and
// VESKNS_SHORT_SPACE "118 MB". `flags` are the C routine's VESKNS_SHORT_*.
//
// Refused (an empty text) if `suffix` is null, if `flags` holds an unknown
// bit, two rounding flags or VESKNS_SHORT_IEC_I with VESKNS_SHORT_SI, or if
// the text is longer than count_text::capacity. A suffix of up to
// count_text::capacity - 7 characters fits every count.
inline count_text humanize_short(uint64_t value, const char *suffix = "",
                                 unsigned flags = 0) noexcept;

// The text of veskns_humanize_short_with(buffer, size, value, 0, suffix,
// options): the short form with a precision, a rounding, separators and a
// decimal mark of the caller's choice (see short_options):
//
//   humanize_short(123456789, "", short_options().decimals(2))     "117.74M"
//   humanize_short(1234, "", short_options().digits(3))            "1.21K"
//   humanize_short(1536, "B", short_options().decimal_mark(",").space())
//                                                                 "1,5 KB"
//
// Refused (an empty text) if `suffix` is null, if the C routine refuses the
// options, or if the text is longer than count_text::capacity.
inline count_text humanize_short(uint64_t value, const char *suffix,
                                 const short_options &options) noexcept;

// The text of veskns_humanize_short_signed: a signed count, "-1.5K" for
// -1536; a zero is never negative. Refused as humanize_short with options.
inline count_text humanize_short_signed(int64_t value, const char *suffix = "",
                                        const short_options &options = {}) noexcept;

// The text of veskns_humanize_short_with for the count whose magnitude is
// `magnitude`, negative if `negative` is true: the difference of two
// unsigned counts, whose magnitude may pass INT64_MAX. Refused as
// humanize_short with options.
inline count_text humanize_short_with(uint64_t magnitude, bool negative, const char *suffix = "",
                                      const short_options &options = {}) noexcept;

// A text returned by the functions above: at most `capacity` characters,
// held with their NUL and their length in the value itself (80 bytes), so it
// can be copied, stored and printed with no allocation and no lifetime to
// watch. The capacity holds the longest short text of any options, with a
// sign, 18 decimals, a decimal mark and a separator of one UTF-8 character
// each (up to 4 bytes) and an 'i': 33 characters and a suffix of up to 45
// (capacity - 33). With flags alone a suffix of up to capacity - 7 fits.
//
// `std::cout << text` prints the characters, padded as a string is by the
// stream's width and fill. The operator is a template over the stream, so
// that this header needs no more than <iosfwd>: a caller who prints has
// <ostream> at hand already.
//
// A refusal is an empty text. Every text the routines write has at least one
// digit, so an empty one is never a count: ok() (or the conversion to bool)
// tells the two apart, and a refused text printed by mistake prints nothing
// rather than a wrong number. This is an empty text rather than a result type
// that holds a text or an error because the C routines report one refusal
// (-1) whatever its cause, so there is no reason to carry, and because a
// caller whose widths and suffixes fit (the common case: the defaults always
// do) can print the text without unwrapping it.
class count_text {
 public:
  // 78 keeps the value at 80 bytes, which g++ -O2 zero-fills with a few
  // stores; at 96 it fills with rep stos, and humanize_short took 36 ns a
  // call in place of 27 (the C routine's own time).
  static constexpr std::size_t capacity = 78;

  // An empty text, as a refusal leaves it.
  constexpr count_text() noexcept = default;

  // True unless the call refused.
  constexpr bool ok() const noexcept { return size_ != 0; }
  constexpr explicit operator bool() const noexcept { return ok(); }

  // The number of characters, the NUL not counted; 0 for a refusal.
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr bool empty() const noexcept { return size_ == 0; }

  // The characters, NUL-terminated; "" for a refusal. Valid while the
  // count_text lives.
  constexpr const char *c_str() const noexcept { return text_; }
  constexpr std::string_view view() const noexcept { return {text_, size_}; }
  constexpr operator std::string_view() const noexcept { return view(); }

  template <typename Traits>
  friend std::basic_ostream<char, Traits> &operator<<(std::basic_ostream<char, Traits> &out,
                                                      const count_text &text) {
    return out << std::basic_string_view<char, Traits>(text.text_, text.size_);
  }

 private:
  friend count_text format_bytes(uint64_t value, std::size_t width) noexcept;
  friend count_text humanize_number(uint64_t value, const char *suffix, int32_t divisor,
                                    std::size_t width) noexcept;
  friend count_text humanize_short(uint64_t value, const char *suffix, unsigned flags) noexcept;
  friend count_text humanize_short(uint64_t value, const char *suffix,
                                   const short_options &options) noexcept;
  friend count_text humanize_short_signed(int64_t value, const char *suffix,
                                          const short_options &options) noexcept;
  friend count_text humanize_short_with(uint64_t magnitude, bool negative, const char *suffix,
                                        const short_options &options) noexcept;

  // Lets `write(buffer, size)`, one C routine's call, fill a buffer of
  // `width` + 1 bytes, and keeps the text only if the call succeeded and the
  // text is whole: a result of `size` or more is the length of a text that
  // the C routine cut. The length is the result, or with `measure` taken
  // from the text, since veskns_format_bytes returns the length before it
  // removed " B".
  template <typename Write>
  count_text(std::size_t width, Write write, bool measure = false) noexcept {
    if (width <= capacity) {
      const int result = write(text_, width + 1);
      if (result >= 0 && static_cast<std::size_t>(result) <= width) {
        size_ = static_cast<unsigned char>(measure ? std::string_view(text_).size()
                                                   : static_cast<std::size_t>(result));
        return;
      }
    }
    text_[0] = '\0';
  }

  char text_[capacity + 1] = {};
  unsigned char size_ = 0;
};

inline count_text format_bytes(uint64_t value, std::size_t width) noexcept {
  return {
      width,
      [value](char *buffer, std::size_t size) { return veskns_format_bytes(buffer, size, value); },
      true};
}

inline count_text humanize_number(uint64_t value, const char *suffix, int32_t divisor,
                                  std::size_t width) noexcept {
  return {width, [value, suffix, divisor](char *buffer, std::size_t size) {
            return veskns_humanize_number(buffer, size, value, suffix, divisor);
          }};
}

inline count_text humanize_short(uint64_t value, const char *suffix, unsigned flags) noexcept {
  return {count_text::capacity, [value, suffix, flags](char *buffer, std::size_t size) {
            return veskns_humanize_short(buffer, size, value, suffix, flags);
          }};
}

inline count_text humanize_short(uint64_t value, const char *suffix,
                                 const short_options &options) noexcept {
  return humanize_short_with(value, false, suffix, options);
}

inline count_text humanize_short_signed(int64_t value, const char *suffix,
                                        const short_options &options) noexcept {
  const veskns_short_options *c_options = &options.c_options();
  return {count_text::capacity, [value, suffix, c_options](char *buffer, std::size_t size) {
            return veskns_humanize_short_signed(buffer, size, value, suffix, c_options);
          }};
}

inline count_text humanize_short_with(uint64_t magnitude, bool negative, const char *suffix,
                                      const short_options &options) noexcept {
  const veskns_short_options *c_options = &options.c_options();
  return {count_text::capacity,
          [magnitude, negative, suffix, c_options](char *buffer, std::size_t size) {
            return veskns_humanize_short_with(buffer, size, magnitude, negative ? 1 : 0, suffix,
                                              c_options);
          }};
}

// Why veskns::parse_count refused a text.
enum class parse_error : int {
  none = 0,
  not_a_count = VESKNS_PARSE_NOT_A_COUNT,
  out_of_range = VESKNS_PARSE_OUT_OF_RANGE,
};

// The result of veskns::parse_count: the count, or why there is none.
class parsed_count {
 public:
  constexpr parsed_count(uint64_t value, parse_error error) noexcept
      : value_(value), error_(error) {}

  // True if the text was a count.
  constexpr bool ok() const noexcept { return error_ == parse_error::none; }
  constexpr explicit operator bool() const noexcept { return ok(); }

  // The count; 0 unless ok().
  constexpr uint64_t value() const noexcept { return value_; }
  // parse_error::none, or the refusal.
  constexpr parse_error error() const noexcept { return error_; }

 private:
  uint64_t value_;
  parse_error error_;
};

// The count that veskns_parse_count reads from exactly the bytes of `text`:
// "117 MB" with suffix "B" and divisor 1024 is 122683392, "1.5K" is 1536. The
// text needs no NUL and may be part of a longer buffer; a NUL inside it is no
// part of a count.
//
// `suffix` is a NUL-terminated C string, as the C routine takes it, rather
// than a std::string_view: a unit is nearly always a literal, and a view
// would need either a copy into a buffer of some fixed size (one more
// refusal) or a second C entry point that takes a length.
//
// Refused with parse_error::not_a_count if `suffix` is null or the text is not
// a count, and with parse_error::out_of_range if the count exceeds 2^64 - 1.
inline parsed_count parse_count(std::string_view text, const char *suffix,
                                int32_t divisor) noexcept {
  uint64_t value = 0;
  const int result = veskns_parse_count(text.data(), text.size(), suffix, divisor, &value);
  return {value, static_cast<parse_error>(result)};
}

}  // namespace veskns

#endif  // C++17
#endif  // VESKNS_HUMANIZE_HPP
