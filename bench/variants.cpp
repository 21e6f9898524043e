#include "variants.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstring>

#include "format.h"
#include "subr_humanize.h"

namespace {

size_t host_strlen(const char *text) { return std::strlen(text); }
int host_strcmp(const char *a, const char *b) { return std::strcmp(a, b); }

template <typename Write>
inline int humanize(char *buffer, std::size_t size, uint64_t value, const char *suffix,
                    int32_t divisor, Write write) {
  return veskns_humanize::humanize_number(buffer, size, value, suffix, divisor, host_strlen, write);
}

// format_bytes on top of a humanize variant, with the host's strlen/strcmp.
template <typename Humanize>
inline int format_bytes(char *buffer, std::size_t size, uint64_t value, Humanize humanize_call) {
  return veskns_humanize::format_bytes(buffer, size, value, humanize_call, host_strlen,
                                       host_strcmp);
}

int write_libc(char *buffer, std::size_t size, uint64_t value, const char *separator, char prefix,
               const char *suffix, std::size_t) {
  return std::snprintf(buffer, size, "%llu%s%c%s", static_cast<unsigned long long>(value),
                       separator, prefix, suffix);
}

int write_fmt(char *buffer, std::size_t size, uint64_t value, const char *separator, char prefix,
              const char *suffix, std::size_t) {
  const auto result =
      fmt::format_to_n(buffer, size - 1, "{}{}{}{}", value, separator, prefix, suffix);
  *result.out = '\0';
  return static_cast<int>(result.size);
}

// The floor's digits come from the string layer's own digit routines, so
// that it differs from ours only in having no format and no variadic call.
using veskns_format::decimal_digit_count;
using veskns_format::put_decimal_backwards;

// The text stored piece by piece; a text that does not fit is composed on
// the side and cut.
int write_floor(char *buffer, std::size_t size, uint64_t value, const char *separator, char prefix,
                const char *suffix, std::size_t suffix_length) {
  const std::size_t digits = decimal_digit_count(value);
  const std::size_t separator_length = separator[0] != '\0' ? 1 : 0;
  const std::size_t length = digits + separator_length + 1 + suffix_length;
  if (length < size) {
    char *out = buffer;
    put_decimal_backwards(out + digits, value);
    out += digits;
    if (separator_length != 0) {
      *out++ = ' ';
    }
    *out++ = prefix;
    std::memcpy(out, suffix, suffix_length + 1);
    return static_cast<int>(length);
  }
  char text[64];
  if (length >= sizeof text) {
    return std::snprintf(buffer, size, "%llu%s%c%s", static_cast<unsigned long long>(value),
                         separator, prefix, suffix);
  }
  put_decimal_backwards(text + digits, value);
  std::size_t at = digits;
  if (separator_length != 0) {
    text[at++] = ' ';
  }
  text[at++] = prefix;
  std::memcpy(text + at, suffix, suffix_length);
  std::memcpy(buffer, text, size - 1);
  buffer[size - 1] = '\0';
  return static_cast<int>(length);
}

}  // namespace

extern "C" {

__attribute__((noinline)) int bench_humanize_number_libc(char *buffer, std::size_t size,
                                                         uint64_t value, const char *suffix,
                                                         int32_t divisor) {
  return humanize(buffer, size, value, suffix, divisor, write_libc);
}

__attribute__((noinline)) int bench_humanize_number_fmt(char *buffer, std::size_t size,
                                                        uint64_t value, const char *suffix,
                                                        int32_t divisor) {
  return humanize(buffer, size, value, suffix, divisor, write_fmt);
}

__attribute__((noinline)) int bench_humanize_number_floor(char *buffer, std::size_t size,
                                                          uint64_t value, const char *suffix,
                                                          int32_t divisor) {
  return humanize(buffer, size, value, suffix, divisor, write_floor);
}

__attribute__((noinline)) int bench_format_bytes_libc(char *buffer, std::size_t size,
                                                      uint64_t value) {
  return format_bytes(buffer, size, value, bench_humanize_number_libc);
}

__attribute__((noinline)) int bench_format_bytes_fmt(char *buffer, std::size_t size,
                                                     uint64_t value) {
  return format_bytes(buffer, size, value, bench_humanize_number_fmt);
}

// The floor knows the length it wrote, so it finds the " B" without
// measuring the text again.
__attribute__((noinline)) int bench_format_bytes_floor(char *buffer, std::size_t size,
                                                       uint64_t value) {
  const int result = bench_humanize_number_floor(buffer, size, value, "B", 1024);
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

__attribute__((noinline)) int bench_host_snprintf_humanize(char *buffer, std::size_t size,
                                                           uint64_t value, const char *separator,
                                                           char prefix, const char *suffix) {
  return std::snprintf(buffer, size, "%llu%s%c%s", static_cast<unsigned long long>(value),
                       separator, prefix, suffix);
}

}  // extern "C"
