// SPDX-License-Identifier: MIT
//
// Byte counts for {fmt}: a fmt::formatter for veskns::bytes and for
// veskns::signed_bytes.
//
//   fmt::format("{}", veskns::bytes{123456789})             "118M"
//   fmt::format("{:.2}", veskns::bytes{123456789})          "117.74M"
//   fmt::format("{:.3g}", veskns::bytes{1259})              "1.23K"
//   fmt::format("{:+}", veskns::signed_bytes{1536})         "+1.5K"
//   fmt::format("{}", veskns::signed_bytes{-1536})          "-1.5K"
//   fmt::format("{:fit}", veskns::bytes{123456789})         "117 MB"
//   fmt::format("{:>8si}", veskns::bytes{1536})             "    1.6k"
//
// Include it where {fmt} (version 9 or later) is at hand; nothing else of
// this library needs {fmt}. The texts are those of veskns/humanize.hpp, so
// formatting a count allocates nothing beyond what {fmt} does for its output.
//
// The format options are [[fill]align][sign][width][.precision][form]:
//   - fill, align and width as for {fmt}'s own types, padding the whole text
//     to `width` characters (a no-break space is one): an align of '<', '>'
//     or '^', a fill of any character but '{' and '}' before it, and a width
//     in digits or taken from an argument ("{}", "{1}", "{name}"). Without an
//     align the text is right-aligned, as numbers are, so that counts line up
//     in a column.
//   - sign, as {fmt} takes it for integers: '-' (the default) signs only a
//     negative count, '+' puts a '+' before any other ("+1.5K", "+0"), and
//     ' ' a space (" 1.5K"). A zero is never negative.
//   - precision: '.' and a number, or an argument in braces (".{}", ".{1}",
//     ".{name}"), the number of decimals at every scale, 0 to 18, laid out as
//     numfmt's %.Nf lays them out: "{:.2}" is "117.74M" for 123456789 and
//     "1023.00" for 1023. Note that this is not what {fmt} does for a double,
//     whose "{:.2}" counts significant digits: that takes a 'g' after the
//     number, "{:.3g}", which counts 1 to 19 significant digits, a whole
//     number never cut and a count below the divisor printed as its digits
//     ("118M", "1.23K", "123K", "1023K", "5"). Without a precision a short
//     text has one decimal below ten, else a whole number.
//   - form: "iec" (the default), "iec-i" or "si", the short forms of
//     veskns::humanize_short with an empty suffix ("118M", "118Mi", "124M"),
//     each optionally followed, in this order, by
//       a rounding, with numfmt's names for its --round modes: "-from-zero"
//         (the default), "-towards-zero", "-nearest" (halves away from zero),
//         "-up" (towards +infinity) or "-down" (towards -infinity); for a
//         count of bytes, which is never negative, "-down" is "-towards-zero"
//         and "-up" is the default;
//       "-trim": trailing zeros dropped, "{:.2iec-trim}" "1.5K" for 1536;
//       a separator before the prefix letter: "-space" (U+0020), "-nbsp"
//         (U+00A0, no-break space) or "-nnbsp" (U+202F, narrow no-break
//         space), in UTF-8: "{:iec-nbsp}" "1.5\u00a0K". A count below the
//         divisor has no prefix letter, so nothing follows it: "5".
//     Or "fit", the byte text of veskns::format_bytes in 8 characters
//     ("117 MB"), or "fitN" in N characters, N from 5 to
//     veskns::count_text::capacity; a fitted text takes no sign and no
//     precision, and a signed_bytes has none.
// Anything else is a format error, reported as {fmt}'s own types report one:
// fmt::format_error thrown from parse, or a compile error where the format
// string is checked at compile time (C++20, FMT_STRING): an unknown form, a
// precision out of range, a 'g' with no precision before it, a '#' or a '0'
// flag. "fit" takes no width below 5, the least that holds every count
// ("fit4" would refuse 2^64 - 1), so that a format string that parses
// formats every count: no error is left for the time of formatting but those
// of an argument's width or precision, as for {fmt}'s own types.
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

// A signed count of bytes, such as the difference of two sizes: "-1.5K".
struct signed_bytes {
  int64_t value;
};

namespace fmt_detail {

// What the formatters of bytes and signed_bytes share: the parse of the
// options, and the text with its sign and padding. `takes_fit` says whether
// the fitted forms are allowed (only for bytes: the fitted text is unsigned).
template <bool takes_fit>
class count_formatter {
 public:
  template <typename ParseContext>
  constexpr auto parse(ParseContext &ctx) -> decltype(ctx.begin()) {
    auto it = ctx.begin();
    const auto end = ctx.end();
    it = parse_fill_and_align(it, end);
    it = parse_sign(it, end);
    it = parse_dynamic(it, end, ctx, width_, true);
    it = parse_precision(it, end, ctx);
    const auto form_end = find_end(it, end);
    parse_form(std::string_view(it, static_cast<std::size_t>(form_end - it)));
    return form_end;
  }

 protected:
  // The text of the count whose magnitude is `magnitude`, negative if
  // `negative`, padded as the options say.
  template <typename FormatContext>
  auto format_count(uint64_t magnitude, bool negative, FormatContext &ctx) const
      -> decltype(ctx.out()) {
    const veskns::count_text text = fit_width_ != 0 ? veskns::format_bytes(magnitude, fit_width_)
                                                    : short_text(magnitude, negative, ctx);
    const char sign = negative || sign_ == '-' ? '\0' : sign_;  // '\0': none printed
    const std::size_t width = resolve(ctx, width_, true);
    std::size_t padding = 0;
    if (width != 0) {
      const std::size_t size = columns(text.view()) + (sign != '\0' ? 1 : 0);
      padding = width > size ? width - size : 0;
    }
    const std::size_t before = align_ == '<' ? 0 : align_ == '^' ? padding / 2 : padding;
    auto out = put_fill(ctx.out(), before);
    if (sign != '\0') {
      *out++ = sign;
    }
    for (const char c : text.view()) {
      *out++ = c;
    }
    return put_fill(out, padding - before);
  }

 private:
  enum class source : unsigned char { none, digits, argument_index, argument_name };

  // A width or a precision: its digits, or the argument that holds it.
  struct dynamic_number {
    source from = source::none;
    int number = 0;  // the digits' value, or the argument's index
    fmt::string_view name;
  };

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

  // The characters of a UTF-8 text: its bytes less the continuation bytes.
  static constexpr std::size_t columns(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
      count += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    }
    return count;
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

  template <typename Iterator>
  constexpr Iterator parse_sign(Iterator it, Iterator end) {
    if (it != end && (*it == '+' || *it == '-' || *it == ' ')) {
      sign_ = *it;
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

  // A number in digits, or an argument's in braces: "{}", "{1}", "{name}".
  // A width starts with a digit from 1 to 9: '0' is no fill flag here.
  template <typename Iterator, typename ParseContext>
  static constexpr Iterator parse_dynamic(Iterator it, Iterator end, ParseContext &ctx,
                                          dynamic_number &result, bool is_width) {
    if (it == end) {
      return it;
    }
    if (*it == '0' && is_width) {
      error("a width starts with a digit from 1 to 9");
      return it;
    }
    if (is_digit(*it)) {
      result.from = source::digits;
      return parse_number(it, end, result.number);
    }
    if (*it != '{') {
      return it;
    }
    ++it;
    if (it != end && *it == '}') {
      result.from = source::argument_index;
      result.number = ctx.next_arg_id();
    } else if (it != end && is_digit(*it)) {
      result.from = source::argument_index;
      it = parse_number(it, end, result.number);
      ctx.check_arg_id(result.number);
    } else if (it != end && is_name_start(*it)) {
      const auto start = it;
      while (it != end && (is_name_start(*it) || is_digit(*it))) {
        ++it;
      }
      result.from = source::argument_name;
      result.name = fmt::string_view(start, static_cast<std::size_t>(it - start));
      ctx.check_arg_id(result.name);
    }
    if (it == end || *it != '}') {
      error("invalid format string");
      return it;
    }
    return it + 1;
  }

  // The highest precision of each kind; the lowest is 0 decimals, 1 digit.
  static constexpr unsigned max_decimals = 18;
  static constexpr unsigned max_digits = 19;

  static constexpr bool precision_in_range(unsigned kind, long long precision) {
    return kind == VESKNS_PRECISION_DIGITS ? precision >= 1 && precision <= max_digits
                                           : precision >= 0 && precision <= max_decimals;
  }

  // '.' and a number or an argument, then 'g' for significant digits.
  template <typename Iterator, typename ParseContext>
  constexpr Iterator parse_precision(Iterator it, Iterator end, ParseContext &ctx) {
    if (it != end && *it == 'g') {
      error("'g' counts significant digits and follows a precision: {:.3g}");
      return it;
    }
    if (it == end || *it != '.') {
      return it;
    }
    ++it;
    it = parse_dynamic(it, end, ctx, precision_, false);
    if (precision_.from == source::none) {
      error("a precision is '.' and a number or an argument: {:.2}, {:.{}}");
      return it;
    }
    precision_kind_ = VESKNS_PRECISION_DECIMALS;
    if (it != end && *it == 'g') {
      precision_kind_ = VESKNS_PRECISION_DIGITS;
      ++it;
    }
    if (precision_.from == source::digits &&
        !precision_in_range(precision_kind_, precision_.number)) {
      error(precision_kind_ == VESKNS_PRECISION_DIGITS
                ? "a precision with 'g' counts 1 to 19 significant digits"
                : "a precision counts 0 to 18 decimals");
    }
    return it;
  }

  template <typename Iterator>
  static constexpr Iterator find_end(Iterator it, Iterator end) {
    while (it != end && *it != '}') {
      ++it;
    }
    return it;
  }

  // Takes `word` off the front of `rest` if it is there, whole.
  static constexpr bool take(std::string_view &rest, std::string_view word) {
    if (rest.substr(0, word.size()) != word ||
        (rest.size() > word.size() && rest[word.size()] != '-')) {
      return false;
    }
    rest.remove_prefix(word.size());
    return true;
  }

  constexpr void parse_form(std::string_view form) {
    constexpr std::string_view fit = "fit";
    if (form.substr(0, fit.size()) == fit) {
      parse_fit(form.substr(fit.size()));
      return;
    }
    if (form.empty()) {
      return;  // "iec", rounding from zero
    }
    std::string_view rest = form;
    if (take(rest, "iec")) {
      if (take(rest, "-i")) {
        flags_ = VESKNS_SHORT_IEC_I;
      }
    } else if (take(rest, "si")) {
      flags_ = VESKNS_SHORT_SI;
    } else {
      error("unknown form: a form is iec, iec-i, si, fit or fitN");
      return;
    }
    struct word {
      std::string_view text;
      unsigned flag;
    };
    constexpr word roundings[] = {
        {"-from-zero", 0},
        {"-towards-zero", VESKNS_SHORT_ROUND_DOWN},
        {"-nearest", VESKNS_SHORT_ROUND_NEAREST},
        {"-up", VESKNS_SHORT_ROUND_CEILING},
        {"-down", VESKNS_SHORT_ROUND_FLOOR},
    };
    for (const word &rounding : roundings) {
      if (take(rest, rounding.text)) {
        flags_ |= rounding.flag;
        break;
      }
    }
    if (take(rest, "-trim")) {
      flags_ |= VESKNS_SHORT_TRIM;
    }
    if (take(rest, "-space")) {
      flags_ |= VESKNS_SHORT_SPACE;
    } else if (take(rest, "-nbsp")) {
      separator_ = veskns::no_break_space;
    } else if (take(rest, "-nnbsp")) {
      separator_ = veskns::narrow_no_break_space;
    }
    if (!rest.empty()) {
      error(
          "unknown form: after iec, iec-i or si come a rounding (-from-zero, -towards-zero, "
          "-nearest, -up, -down), -trim and a separator (-space, -nbsp, -nnbsp), in this order");
    }
  }

  constexpr void parse_fit(std::string_view width) {
    if (!takes_fit) {
      error("a signed count has no fit form: fit is for veskns::bytes");
      return;
    }
    if (sign_ != '\0' || precision_kind_ != VESKNS_PRECISION_DEFAULT) {
      error("a fit form takes no sign and no precision");
      return;
    }
    if (width.empty()) {
      fit_width_ = 8;
      return;
    }
    int number = 0;
    if (width.front() == '0' || parse_number(width.begin(), width.end(), number) != width.end() ||
        number < 5 || static_cast<std::size_t>(number) > veskns::count_text::capacity) {
      error("fitN takes a width N from 5 to 78");
      return;
    }
    fit_width_ = static_cast<std::size_t>(number);
  }

  // An argument's value as a width or a precision, checked as {fmt} checks
  // its own.
  struct value_of {
    bool is_width;

    template <typename T>
    long long operator()(T value) const {
      if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
        if constexpr (std::is_signed_v<T>) {
          if (value < 0) {
            error(is_width ? "negative width" : "negative precision");
            return 0;
          }
        }
        if (static_cast<std::make_unsigned_t<T> >(value) > unsigned{INT_MAX}) {
          error("number is too big");
          return 0;
        }
        return static_cast<long long>(value);
      } else {
        error(is_width ? "width is not integer" : "precision is not integer");
        return 0;
      }
    }
  };

  template <typename FormatContext>
  static std::size_t resolve(FormatContext &ctx, const dynamic_number &number, bool is_width) {
    if (number.from == source::none || number.from == source::digits) {
      return static_cast<std::size_t>(number.number);
    }
    const auto argument =
        number.from == source::argument_index ? ctx.arg(number.number) : ctx.arg(number.name);
    if (!argument) {
      error("argument not found");
      return 0;
    }
#if FMT_VERSION >= 110000
    return static_cast<std::size_t>(argument.visit(value_of{is_width}));
#else
    return static_cast<std::size_t>(fmt::visit_format_arg(value_of{is_width}, argument));
#endif
  }

  // The text of a short form, with the precision resolved. A count that is
  // not negative, with no precision and no separator, takes the flags-only
  // routine: "{}" took 49.1 ns a count in place of 50.9.
  template <typename FormatContext>
  veskns::count_text short_text(uint64_t magnitude, bool negative, FormatContext &ctx) const {
    if (!negative && precision_kind_ == VESKNS_PRECISION_DEFAULT && separator_ == nullptr) {
      return veskns::humanize_short(magnitude, "", flags_);
    }
    veskns::short_options options(flags_);
    if (precision_kind_ != VESKNS_PRECISION_DEFAULT) {
      const unsigned precision = resolve_precision(ctx);
      options = precision_kind_ == VESKNS_PRECISION_DIGITS ? options.digits(precision)
                                                           : options.decimals(precision);
    }
    if (separator_ != nullptr) {
      options = options.separator(separator_);
    }
    return veskns::humanize_short_with(magnitude, negative, "", options);
  }

  // The precision, checked here when an argument gave it.
  template <typename FormatContext>
  unsigned resolve_precision(FormatContext &ctx) const {
    const std::size_t precision = resolve(ctx, precision_, false);
    if (!precision_in_range(precision_kind_, static_cast<long long>(precision))) {
      error(precision_kind_ == VESKNS_PRECISION_DIGITS
                ? "a precision with 'g' counts 1 to 19 significant digits"
                : "a precision counts 0 to 18 decimals");
      return precision_kind_ == VESKNS_PRECISION_DIGITS ? max_digits : max_decimals;
    }
    return static_cast<unsigned>(precision);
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

  unsigned flags_ = 0;                                  // VESKNS_SHORT_* of the short forms
  unsigned precision_kind_ = VESKNS_PRECISION_DEFAULT;  // VESKNS_PRECISION_*
  const char *separator_ = nullptr;                     // a no-break space, or none
  std::size_t fit_width_ = 0;  // for veskns::format_bytes; 0 for the short forms
  char fill_[4] = {' '};       // one UTF-8 sequence
  unsigned char fill_size_ = 1;
  char align_ = '>';
  char sign_ = '\0';  // '+', '-', ' ', or '\0' if none was given
  dynamic_number width_;
  dynamic_number precision_;
};

}  // namespace fmt_detail
}  // namespace veskns

template <>
struct fmt::formatter<veskns::bytes> : veskns::fmt_detail::count_formatter<true> {
  template <typename FormatContext>
  auto format(const veskns::bytes &count, FormatContext &ctx) const -> decltype(ctx.out()) {
    return format_count(count.value, false, ctx);
  }
};

template <>
struct fmt::formatter<veskns::signed_bytes> : veskns::fmt_detail::count_formatter<false> {
  template <typename FormatContext>
  auto format(const veskns::signed_bytes &count, FormatContext &ctx) const -> decltype(ctx.out()) {
    // The magnitude in unsigned arithmetic, so that INT64_MIN has one.
    const auto value = static_cast<uint64_t>(count.value);
    return format_count(count.value < 0 ? 0 - value : value, count.value < 0, ctx);
  }
};

#endif  // C++17
#endif  // VESKNS_FMT_H
