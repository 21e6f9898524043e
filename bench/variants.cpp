// SPDX-License-Identifier: MIT
#include "variants.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "veskns/humanize.h"
#include "veskns/str.h"
#include "veskns_internal/digits.h"
#include "veskns_internal/scale.h"

namespace {

using Length = std::size_t (*)(const char *text);
using Compare = int (*)(const char *a, const char *b);

// The string routines a variant measures and compares with: the host's, or
// the string layer's, which the shipped routines must call.
std::size_t host_strlen(const char *text) { return std::strlen(text); }
int host_strcmp(const char *a, const char *b) { return std::strcmp(a, b); }

// veskns_humanize_number over `write(buffer, size, value, separator, prefix,
// suffix, suffix_length)`, the suffix measured by `measure`.
template <Length measure, typename Write>
int humanize_with(char *buffer, std::size_t size, uint64_t value, const char *suffix,
                  int32_t divisor, Write write) {
  using namespace veskns_scale;
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  const std::size_t suffix_length = measure(suffix);
  if (!has_room(size, suffix_length)) {
    return -1;
  }
  const Scaled scaled = scale_to_fit(value, size - suffix_length - kFixedRoom, divisor);
  if (scaled.refused) {
    return -1;
  }
  const int length = write(buffer, size, scaled.value, scaled.scale == 0 ? "" : " ", scaled.prefix,
                           suffix, suffix_length);
  if (length < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return length;
}

// veskns_format_bytes over a humanize variant, the text measured and
// compared as the shipped routine does, with `length_of` and `compare`.
template <Length length_of, Compare compare>
int format_bytes_with(char *buffer, std::size_t size, uint64_t value, HumanizeNumber humanize) {
  const int result = humanize(buffer, size, value, "B", 1024);
  if (result == -1) {
    return -1;
  }
  const std::size_t length = length_of(buffer);
  if (length >= 2 && compare(buffer + length - 2, " B") == 0) {
    buffer[length - 2] = '\0';
  }
  return result;
}

// For the variants that know the length they wrote: the " B" is found
// without measuring the text again.
int format_bytes_knowing_length(char *buffer, std::size_t size, uint64_t value,
                                HumanizeNumber humanize) {
  const int result = humanize(buffer, size, value, "B", 1024);
  if (result == -1) {
    return -1;
  }
  const std::size_t length =
      static_cast<std::size_t>(result) < size ? static_cast<std::size_t>(result) : size - 1;
  if (length >= 2 && buffer[length - 2] == ' ' && buffer[length - 1] == 'B') {
    buffer[length - 2] = '\0';
  }
  return result;
}

int write_libc(char *buffer, std::size_t size, uint64_t value, const char *separator, char prefix,
               const char *suffix, std::size_t /*suffix_length*/) {
  return std::snprintf(buffer, size, "%llu%s%c%s", static_cast<unsigned long long>(value),
                       separator, prefix, suffix);
}

int write_fmt(char *buffer, std::size_t size, uint64_t value, const char *separator, char prefix,
              const char *suffix, std::size_t /*suffix_length*/) {
  const auto result =
      fmt::format_to_n(buffer, size - 1, "{}{}{}{}", value, separator, prefix, suffix);
  *result.out = '\0';
  return static_cast<int>(result.size);
}

// The text stored piece by piece, its digits written by `put_digits(end,
// value)`, which ends them before `end`; a text that does not fit is
// composed on the side and cut.
template <typename PutDigits>
int write_direct(char *buffer, std::size_t size, uint64_t value, const char *separator, char prefix,
                 const char *suffix, std::size_t suffix_length, PutDigits put_digits) {
  const std::size_t digits = veskns_digits::decimal_digit_count(value);
  const std::size_t separator_length = separator[0] != '\0' ? 1 : 0;
  const std::size_t length = digits + separator_length + 1 + suffix_length;
  if (length < size) {
    char *out = buffer + digits;
    put_digits(out, value);
    if (separator_length != 0) {
      *out++ = ' ';
    }
    *out++ = prefix;
    std::memcpy(out, suffix, suffix_length + 1);
    return static_cast<int>(length);
  }
  char text[24];
  put_digits(text + digits, value);
  std::size_t at = digits;
  if (separator_length != 0) {
    text[at++] = ' ';
  }
  text[at++] = prefix;
  const std::size_t head = at < size - 1 ? at : size - 1;
  std::memcpy(buffer, text, head);
  std::memcpy(buffer + head, suffix, size - 1 - head);
  buffer[size - 1] = '\0';
  return static_cast<int>(length);
}

// The floor's digits come from the string layer's own digit routines, so
// that it differs from ours only in having no format and no variadic call.
int write_floor(char *buffer, std::size_t size, uint64_t value, const char *separator, char prefix,
                const char *suffix, std::size_t suffix_length) {
  return write_direct(buffer, size, value, separator, prefix, suffix, suffix_length,
                      [](char *end, uint64_t v) { veskns_digits::put_decimal_backwards(end, v); });
}

int write_to_chars(char *buffer, std::size_t size, uint64_t value, const char *separator,
                   char prefix, const char *suffix, std::size_t suffix_length) {
  return write_direct(buffer, size, value, separator, prefix, suffix, suffix_length,
                      [](char *end, uint64_t v) {
                        std::to_chars(end - veskns_digits::decimal_digit_count(v), end, v);
                      });
}

}  // namespace

// Out of line and with C names, so that each is timed as a call and callgrind
// can count it by name.
extern "C" {

#define VESKNS_BENCH_VARIANT(variant, write, length, format_bytes_over)                      \
  __attribute__((noinline)) int bench_humanize_number_##variant(                             \
      char *buffer, std::size_t size, uint64_t value, const char *suffix, int32_t divisor) { \
    return humanize_with<length>(buffer, size, value, suffix, divisor, write);               \
  }                                                                                          \
  __attribute__((noinline)) int bench_format_bytes_##variant(char *buffer, std::size_t size, \
                                                             uint64_t value) {               \
    return format_bytes_over(buffer, size, value, bench_humanize_number_##variant);          \
  }

VESKNS_BENCH_VARIANT(libc, write_libc, host_strlen, (format_bytes_with<host_strlen, host_strcmp>))
VESKNS_BENCH_VARIANT(fmt, write_fmt, host_strlen, (format_bytes_with<host_strlen, host_strcmp>))
VESKNS_BENCH_VARIANT(to_chars, write_to_chars, host_strlen, format_bytes_knowing_length)
VESKNS_BENCH_VARIANT(floor, write_floor, host_strlen, format_bytes_knowing_length)
// The floor with the string calls that the shipped routines must make (the
// suffix measured, format_bytes' text measured and compared): what they
// would cost if their print cost no more than the floor's plain stores.
VESKNS_BENCH_VARIANT(floor_calls, write_floor, veskns_strlen,
                     (format_bytes_with<veskns_strlen, veskns_strcmp>))

#undef VESKNS_BENCH_VARIANT

namespace {

// The double variants' text: the `head_length` bytes printed into `head`,
// then the suffix and its NUL, or -1 with the buffer as it was when they do
// not fit.
int put_head_and_suffix(char *buffer, std::size_t size, const char *head, int head_length,
                        const char *suffix) {
  const std::size_t length = static_cast<std::size_t>(head_length) + std::strlen(suffix);
  if (length >= size || length > INT_MAX) {
    return -1;
  }
  std::memcpy(buffer, head, static_cast<std::size_t>(head_length));
  std::memcpy(buffer + head_length, suffix, length - static_cast<std::size_t>(head_length) + 1);
  return static_cast<int>(length);
}

}  // namespace

// The short form as a program that may use floating point would write it:
// the count as a double, divided by fmod, which is exact, and printed by the
// host's snprintf. Below 2^53 the double is the count and every step is
// exact (ten times a remainder below 2^50 or 10^15 needs at most 53 bits),
// so the texts are those of veskns_humanize_short there.
__attribute__((noinline)) int bench_humanize_short_double(char *buffer, std::size_t size,
                                                          uint64_t value, const char *suffix,
                                                          unsigned flags) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  const unsigned all_roundings = VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST |
                                 VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR;
  const unsigned given_rounding = flags & all_roundings;
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  const bool iec_i = (flags & VESKNS_SHORT_IEC_I) != 0;
  if (flags > 0xff || (given_rounding & (given_rounding - 1)) != 0 || (si && iec_i)) {
    return -1;
  }
  // For a count, which is never negative, ceiling is up and floor down.
  const unsigned rounding = given_rounding == VESKNS_SHORT_ROUND_CEILING ? 0u
                            : given_rounding == VESKNS_SHORT_ROUND_FLOOR ? VESKNS_SHORT_ROUND_DOWN
                                                                         : given_rounding;
  const bool trim = (flags & VESKNS_SHORT_TRIM) != 0;
  const double divisor = si ? 1000.0 : 1024.0;
  const char *space = (flags & VESKNS_SHORT_SPACE) != 0 ? " " : "";
  const double count = static_cast<double>(value);
  char head[32];
  int head_length = 0;
  if (count < divisor) {
    head_length = std::snprintf(head, sizeof head, "%llu%s", static_cast<unsigned long long>(value),
                                suffix[0] ? space : "");
  } else {
    int power = 0;
    double p = 1;
    while (power < 6 && count >= p * divisor) {
      p *= divisor;
      ++power;
    }
    const double rest = std::fmod(count, p);
    const double whole = (count - rest) / p;
    const double rest_tenths = std::fmod(rest * 10, p);
    const double tenth = (rest * 10 - rest_tenths) / p;
    // Rounding up takes any remainder, nearest one of half the unit or more.
    auto rounds_away = [rounding](bool above, bool half) {
      return rounding == 0 ? above : rounding == VESKNS_SHORT_ROUND_NEAREST && half;
    };
    double shown;
    int decimals;
    if (whole < 10) {
      shown =
          (whole * 10 + tenth + (rounds_away(rest_tenths != 0, rest_tenths * 2 >= p) ? 1 : 0)) / 10;
      decimals = shown < 10 && !(trim && shown == std::floor(shown)) ? 1 : 0;
    } else {
      shown = whole + (rounds_away(rest != 0, tenth >= 5) ? 1 : 0);
      decimals = 0;
      if (shown == divisor) {
        shown = 1;
        decimals = trim ? 0 : 1;
        ++power;
      }
    }
    head_length = std::snprintf(head, sizeof head, "%.*f%s%c%s", decimals, shown, space,
                                (si ? "kMGTPE" : "KMGTPE")[power - 1], iec_i ? "i" : "");
  }
  return put_head_and_suffix(buffer, size, head, head_length, suffix);
}

// Two decimals, rounded up, as numfmt --format=%.2f lays them out. A hundred
// times the count is a whole double below 2^53, and its quotient by a power
// of 1024 is exact, so the ceiling is the exact hundredths; %.2f prints the
// double nearest to them, which has those digits.
__attribute__((noinline)) int bench_humanize_short_2f_double(char *buffer, std::size_t size,
                                                             uint64_t value, const char *suffix,
                                                             unsigned flags) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  if (flags != 0) {
    return -1;
  }
  const double count = static_cast<double>(value);
  char head[48];
  int head_length = 0;
  if (count < 1024) {
    head_length = std::snprintf(head, sizeof head, "%.2f", count);
  } else {
    int power = 0;
    double p = 1;
    while (power < 6 && count >= p * 1024) {
      p *= 1024;
      ++power;
    }
    double hundredths = std::ceil(count * 100 / p);
    if (hundredths >= 102400 && power < 6) {
      p *= 1024;
      ++power;
      hundredths = std::ceil(count * 100 / p);
    }
    head_length = std::snprintf(head, sizeof head, "%.2f%c", hundredths / 100, "KMGTPE"[power - 1]);
  }
  return put_head_and_suffix(buffer, size, head, head_length, suffix);
}

__attribute__((noinline)) int bench_humanize_short_2f_ours(char *buffer, std::size_t size,
                                                           uint64_t value, const char *suffix,
                                                           unsigned flags) {
  veskns_short_options options = {};
  options.flags = flags;
  options.precision_kind = VESKNS_PRECISION_DECIMALS;
  options.precision = 2;
  return veskns_humanize_short_with(buffer, size, value, 0, suffix, &options);
}

__attribute__((noinline)) int bench_print_humanize_host(char *buffer, std::size_t size,
                                                        const PrintInput &p) {
  return std::snprintf(buffer, size, "%llu%s%c%s", static_cast<unsigned long long>(p.value),
                       p.separator, p.prefix, p.suffix);
}

}  // extern "C"

const Variant kVariants[6] = {
    {"ours", veskns_format_bytes, veskns_humanize_number},
    {"libc", bench_format_bytes_libc, bench_humanize_number_libc},
    {"fmt", bench_format_bytes_fmt, bench_humanize_number_fmt},
    {"to_chars", bench_format_bytes_to_chars, bench_humanize_number_to_chars},
    {"floor", bench_format_bytes_floor, bench_humanize_number_floor},
    {"floor_calls", bench_format_bytes_floor_calls, bench_humanize_number_floor_calls},
};

// %qu is the string layer's own unsigned 64-bit conversion.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wformat-pedantic"
#endif
const PrintFormat kPrintFormats[4] = {
    {"%qu%s%c%s",
     [](char *b, std::size_t n, const PrintInput &p) {
       return veskns_snprintf(b, n, "%qu%s%c%s", p.value, p.separator, p.prefix, p.suffix);
     },
     bench_print_humanize_host, true},
    {"%d",
     [](char *b, std::size_t n, const PrintInput &p) {
       return veskns_snprintf(b, n, "%d", p.number);
     },
     [](char *b, std::size_t n, const PrintInput &p) {
       return std::snprintf(b, n, "%d", p.number);
     },
     false},
    {"%s=%u",
     [](char *b, std::size_t n, const PrintInput &p) {
       return veskns_snprintf(b, n, "%s=%u", p.name, p.count);
     },
     [](char *b, std::size_t n, const PrintInput &p) {
       return std::snprintf(b, n, "%s=%u", p.name, p.count);
     },
     false},
    {"%08x",
     [](char *b, std::size_t n, const PrintInput &p) {
       return veskns_snprintf(b, n, "%08x", p.count);
     },
     [](char *b, std::size_t n, const PrintInput &p) {
       return std::snprintf(b, n, "%08x", p.count);
     },
     false},
};
#pragma GCC diagnostic pop

const ShortVariant kShortVariants[2] = {
    {"ours", veskns_humanize_short},
    {"double", bench_humanize_short_double},
};

const ShortVariant kShortDecimalVariants[2] = {
    {"ours_2f", bench_humanize_short_2f_ours},
    {"double_2f", bench_humanize_short_2f_double},
};

const ShortVariant *find_short_variant(const char *name) {
  for (const ShortVariant &variant : kShortVariants) {
    if (std::strcmp(variant.name, name) == 0) {
      return &variant;
    }
  }
  for (const ShortVariant &variant : kShortDecimalVariants) {
    if (std::strcmp(variant.name, name) == 0) {
      return &variant;
    }
  }
  return nullptr;
}

const Variant *find_variant(const char *name) {
  for (const Variant &variant : kVariants) {
    if (std::strcmp(variant.name, name) == 0) {
      return &variant;
    }
  }
  return nullptr;
}
