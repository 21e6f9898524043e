// SPDX-License-Identifier: MIT
//
// The human-readable counts of veskns/humanize.h for C++ callers: texts come
// back as values that hold their own characters, texts to read come in as
// std::string_view.
//
//   veskns::format_bytes(123456789).c_str()      "117 MB"
//   veskns::humanize_short(123456789).view()     "118M"
//   std::cout << veskns::humanize_short(1536)     prints 1.5K
//   veskns::parse_count("117 MB", "B", 1024)     122683392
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
// bit, both rounding flags or VESKNS_SHORT_IEC_I with VESKNS_SHORT_SI, or if
// the text is longer than count_text::capacity. A suffix of up to
// count_text::capacity - 7 characters fits every count.
inline count_text humanize_short(uint64_t value, const char *suffix = "",
                                 unsigned flags = 0) noexcept;

// A text returned by the functions above: at most `capacity` characters,
// held with their NUL and their length in the value itself (64 bytes), so it
// can be copied, stored and printed with no allocation and no lifetime to
// watch.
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
  static constexpr std::size_t capacity = 62;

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

  // Lets `write(buffer, size)`, one C routine's call, fill a buffer of
  // `width` + 1 bytes, and keeps the text only if the call succeeded and the
  // text is whole: a result of `size` or more is the length of a text that
  // the C routine cut. The length is taken from the text, since
  // veskns_format_bytes returns the length before it removed " B".
  template <typename Write>
  count_text(std::size_t width, Write write) noexcept {
    if (width <= capacity) {
      const int result = write(text_, width + 1);
      if (result >= 0 && static_cast<std::size_t>(result) <= width) {
        size_ = static_cast<unsigned char>(std::string_view(text_).size());
        return;
      }
    }
    text_[0] = '\0';
  }

  char text_[capacity + 1] = {};
  unsigned char size_ = 0;
};

inline count_text format_bytes(uint64_t value, std::size_t width) noexcept {
  return {width, [value](char *buffer, std::size_t size) {
            return veskns_format_bytes(buffer, size, value);
          }};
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
