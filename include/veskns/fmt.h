// SPDX-License-Identifier: MIT
//
// Byte counts for {fmt}: a fmt::formatter for veskns::bytes.
//
//   fmt::format("{}", veskns::bytes{123456789})        "118M"
//   fmt::format("{:fit}", veskns::bytes{123456789})    "117 MB"
//   fmt::format("{:>8si}", veskns::bytes{1536})        "    1.6k"
//
// Include it where {fmt} (version 9 or later) is at hand; nothing else of
// this library needs {fmt}. The texts are those of veskns/humanize.hpp, so
// formatting a count allocates nothing beyond what {fmt} does for its output.
//
// The format options are [[fill]align][width][form]:
//   - fill, align and width as for {fmt}'s own types, padding the whole text:
//     an align of '<', '>' or '^', a fill of any character but '{' and '}'
//     before it, and a width in digits or taken from an argument ("{}",
//     "{1}", "{name}"). Without an align the text is right-aligned, as
//     numbers are, so that counts line up in a column.
//   - form: "iec" (the default), "iec-i" or "si", the short forms of
//     veskns::humanize_short with an empty suffix ("118M", "118Mi", "124M"),
//     each optionally followed by "-down" or "-nearest" for the rounding
//     (without them it rounds up); or "fit", the byte text of
//     veskns::format_bytes in 8 characters ("117 MB"), or "fitN" in N
//     characters, N from 5 to veskns::count_text::capacity.
// Anything else is a format error, reported as {fmt}'s own types report one:
// fmt::format_error thrown from parse, or a compile error where the format
// string is checked at compile time (C++20, FMT_STRING). "fit" takes no width
// below 5, the least that holds every count ("fit4" would refuse 2^64 - 1),
// so that a format string that parses formats every count: no error is left
// for the time of formatting but those of an argument's width, as for
// {fmt}'s own types.
#ifndef VESKNS_FMT_H
#define VESKNS_FMT_H

#if defined(_MSVC_LANG) ? _MSVC_LANG < 201703L : __cplusplus < 201703L
#error "veskns/fmt.h needs C++17 or later (-std=c++17)"
#else

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "veskns/humanize.hpp"

namespace veskns {

// A count of bytes, for a format string to choose its text.
struct bytes {
  uint64_t value;
};

}  // namespace veskns

template <>
struct fmt::formatter<veskns::bytes> {
  template <typename ParseContext>
  constexpr auto parse(ParseContext &ctx) -> decltype(ctx.begin()) {
    auto it = ctx.begin();
    const auto end = ctx.end();
    it = parse_fill_and_align(it, end);
    it = parse_width(it, end, ctx);
    const auto form_end = find_end(it, end);
    parse_form(std::string_view(it, static_cast<std::size_t>(form_end - it)));
    return form_end;
  }

  template <typename FormatContext>
  auto format(const veskns::bytes &count, FormatContext &ctx) const -> decltype(ctx.out()) {
    const veskns::count_text text = fit_width_ != 0
                                        ? veskns::format_bytes(count.value, fit_width_)
                                        : veskns::humanize_short(count.value, "", flags_);
    const std::size_t width = resolve_width(ctx);
    const std::size_t padding = width > text.size() ? width - text.size() : 0;
    const std::size_t before = align_ == '<' ? 0 : align_ == '^' ? padding / 2 : padding;
    auto out = put_fill(ctx.out(), before);
    for (const char c : text.view()) {
      *out++ = c;
    }
    return put_fill(out, padding - before);
  }

 private:
  enum class width_source : unsigned char { digits, argument_index, argument_name };

  // Throws, as {fmt} reports its own errors. Where {fmt} is built without
  // exceptions it may return, and the options parsed so far are kept.
  static void error(const char *message) { FMT_THROW(fmt::format_error(message)); }

  static constexpr bool is_align(char c) { return c == '<' || c == '>' || c == '^'; }

  // The bytes of the UTF-8 sequence that `lead` starts (1 for a byte that
  // starts none, so that a stray byte is a fill of its own).
  static constexpr std::size_t sequence_length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xf0 && byte < 0xf8 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
  }

  template <typename Iterator>
  constexpr Iterator parse_fill_and_align(Iterator it, Iterator end) {
    if (it == end || *it == '}') {
      return it;  // no options: "{:}<" is the text and a '<'
    }
    const std::size_t fill_size = sequence_length(*it);
    if (static_cast<std::size_t>(end - it) > fill_size && is_align(it[fill_size])) {
      if (*it == '{') {
        error("invalid fill character '{'");
        return it;
      }
      for (std::size_t i = 0; i < fill_size; ++i) {
        fill_[i] = it[i];
      }
      fill_size_ = static_cast<unsigned char>(fill_size);
      align_ = it[fill_size];
      return it + static_cast<std::ptrdiff_t>(fill_size) + 1;
    }
    if (is_align(*it)) {
      align_ = *it;
      return it + 1;
    }
    return it;
  }

  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static constexpr bool is_name_start(char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }

  // The number whose digits start at `it`, at most INT_MAX as {fmt} allows.
  template <typename Iterator>
  static constexpr Iterator parse_number(Iterator it, Iterator end, int &number) {
    long long value = 0;
    for (; it != end && is_digit(*it); ++it) {
      value = value * 10 + (*it - '0');
      if (value > INT_MAX) {
        error("number is too big");
        value = INT_MAX;
      }
    }
    number = static_cast<int>(value);
    return it;
  }

  // A width in digits, or an argument's in braces: "{}", "{1}", "{name}".
  template <typename Iterator, typename ParseContext>
  constexpr Iterator parse_width(Iterator it, Iterator end, ParseContext &ctx) {
    if (it == end) {
      return it;
    }
    if (*it == '0') {
      error("a width starts with a digit from 1 to 9");  // '0' is no fill flag here
      return it;
    }
    if (is_digit(*it)) {
      return parse_number(it, end, width_);
    }
    if (*it != '{') {
      return it;
    }
    ++it;
    if (it != end && *it == '}') {
      width_source_ = width_source::argument_index;
      width_ = ctx.next_arg_id();
    } else if (it != end && is_digit(*it)) {
      width_source_ = width_source::argument_index;
      it = parse_number(it, end, width_);
      ctx.check_arg_id(width_);
    } else if (it != end && is_name_start(*it)) {
      const auto start = it;
      while (it != end && (is_name_start(*it) || is_digit(*it))) {
        ++it;
      }
      width_source_ = width_source::argument_name;
      width_name_ = fmt::string_view(start, static_cast<std::size_t>(it - start));
      ctx.check_arg_id(width_name_);
    }
    if (it == end || *it != '}') {
      error("invalid format string");
    }
    return it + 1;
  }

  template <typename Iterator>
  static constexpr Iterator find_end(Iterator it, Iterator end) {
    while (it != end && *it != '}') {
      ++it;
    }
    return it;
  }

  constexpr void parse_form(std::string_view form) {
    constexpr std::string_view fit = "fit";
    if (form.substr(0, fit.size()) == fit) {
      form.remove_prefix(fit.size());
      if (form.empty()) {
        fit_width_ = 8;
        return;
      }
      int width = 0;
      if (form.front() == '0' || parse_number(form.begin(), form.end(), width) != form.end() ||
          width < 5 || static_cast<std::size_t>(width) > veskns::count_text::capacity) {
        error("fitN takes a width N from 5 to 94");
        return;
      }
      fit_width_ = static_cast<std::size_t>(width);
      return;
    }
    std::string_view rounding = form;
    if (form.empty() || form.substr(0, 3) == "iec") {
      rounding.remove_prefix(form.empty() ? 0 : 3);
      if (rounding.substr(0, 2) == "-i") {
        rounding.remove_prefix(2);
        flags_ = VESKNS_SHORT_IEC_I;
      }
    } else if (form.substr(0, 2) == "si") {
      rounding.remove_prefix(2);
      flags_ = VESKNS_SHORT_SI;
    } else {
      error("unknown form: a form is iec, iec-i, si, fit or fitN");
      return;
    }
    if (rounding == "-down") {
      flags_ |= VESKNS_SHORT_ROUND_DOWN;
    } else if (rounding == "-nearest") {
      flags_ |= VESKNS_SHORT_ROUND_NEAREST;
    } else if (!rounding.empty()) {
      error("unknown form: a rounding is -down or -nearest");
    }
  }

  // An argument's value as a width, checked as {fmt} checks its own.
  struct width_of {
    template <typename T>
    std::size_t operator()(T value) const {
      if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
        if constexpr (std::is_signed_v<T>) {
          if (value < 0) {
            error("negative width");
            return 0;
          }
        }
        if (static_cast<std::make_unsigned_t<T> >(value) > unsigned{INT_MAX}) {
          error("number is too big");
          return 0;
        }
        return static_cast<std::size_t>(value);
      } else {
        error("width is not integer");
        return 0;
      }
    }
  };

  template <typename FormatContext>
  std::size_t resolve_width(FormatContext &ctx) const {
    if (width_source_ == width_source::digits) {
      return static_cast<std::size_t>(width_);
    }
    const auto argument =
        width_source_ == width_source::argument_index ? ctx.arg(width_) : ctx.arg(width_name_);
    if (!argument) {
      error("argument not found");
      return 0;
    }
#if FMT_VERSION >= 110000
    return argument.visit(width_of{});
#else
    return fmt::visit_format_arg(width_of{}, argument);
#endif
  }

  template <typename Iterator>
  Iterator put_fill(Iterator out, std::size_t count) const {
    for (; count != 0; --count) {
      for (std::size_t i = 0; i < fill_size_; ++i) {
        *out++ = fill_[i];
      }
    }
    return out;
  }

  unsigned flags_ = 0;         // for veskns::humanize_short
  std::size_t fit_width_ = 0;  // for veskns::format_bytes; 0 for the short forms
  char fill_[4] = {' '};       // one UTF-8 sequence
  unsigned char fill_size_ = 1;
  char align_ = '>';
  width_source width_source_ = width_source::digits;
  int width_ = 0;  // the width, or its argument's index
  fmt::string_view width_name_;
};

#endif  // C++17
#endif  // VESKNS_FMT_H
