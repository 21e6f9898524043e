// SPDX-License-Identifier: MIT
// Scanning a line for its fields: blanks (space and tab) found eight bytes at
// a time, within the bytes given and never past them.
#ifndef VESKNS_TOOLS_HUMANIZE_SCAN_H
#define VESKNS_TOOLS_HUMANIZE_SCAN_H

#include <cstdint>
#include <cstring>

namespace humanize {

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The eight bytes at `p`, the first in the lowest bits on either byte order.
inline uint64_t load_word(const char *p) {
  uint64_t x = 0;
  std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap64(x);
#endif
  return x;
}

namespace scan_detail {

constexpr uint64_t kLow = 0x0101010101010101u;
constexpr uint64_t kHigh = 0x8080808080808080u;

// 0x80 in each byte of `x` equal to the byte `c`, 0 in the others; exact,
// as no step carries from one byte into the next.
inline uint64_t equal_bytes(uint64_t x, unsigned char c) {
  const uint64_t t = x ^ (kLow * c);
  return ~(((t & ~kHigh) + ~kHigh) | t | ~kHigh);
}

inline uint64_t blank_bytes(uint64_t x) { return equal_bytes(x, ' ') | equal_bytes(x, '\t'); }

inline const char *first_flagged(const char *p, uint64_t flags) {
  return p + __builtin_ctzll(flags) / 8;
}

}  // namespace scan_detail

// The first blank in [p, end), or `end`.
inline const char *find_blank(const char *p, const char *end) {
  using namespace scan_detail;
  // Most fields are a few bytes long: a byte at a time costs less than a
  // word for them.
  for (const char *const short_end = end - p < 8 ? end : p + 8; p < short_end; ++p) {
    if (is_blank(*p)) {
      return p;
    }
  }
  for (; end - p >= 8; p += 8) {
    const uint64_t blanks = blank_bytes(load_word(p));
    if (blanks != 0) {
      return first_flagged(p, blanks);
    }
  }
  if (p == end) {
    return end;
  }
  // The last bytes, as the word that ends at `end`, without those before p.
  const auto seen = static_cast<unsigned>(8 - (end - p));
  const uint64_t blanks = blank_bytes(load_word(end - 8)) >> (8 * seen);
  return blanks != 0 ? first_flagged(p, blanks) : end;
}

// The first byte in [p, end) that is not a blank, or `end`.
inline const char *skip_blanks(const char *p, const char *end) {
  using namespace scan_detail;
  // Most runs of blanks are a byte or two long.
  for (const char *const short_end = end - p < 8 ? end : p + 8; p < short_end; ++p) {
    if (!is_blank(*p)) {
      return p;
    }
  }
  for (; end - p >= 8; p += 8) {
    const uint64_t others = ~blank_bytes(load_word(p)) & kHigh;
    if (others != 0) {
      return first_flagged(p, others);
    }
  }
  while (p < end && is_blank(*p)) {
    ++p;
  }
  return p;
}

// The first byte equal to `c` in [p, end), or `end`.
inline const char *find_byte(const char *p, const char *end, char c) {
  const void *hit = std::memchr(p, c, static_cast<size_t>(end - p));
  return hit != nullptr ? static_cast<const char *>(hit) : end;
}

// The last byte equal to `c` in [p, end), or null.
inline const char *find_last_byte(const char *p, const char *end, char c) {
  if (p == end) {
    return nullptr;  // memrchr() wants a pointer to memory, even for no bytes
  }
  return static_cast<const char *>(memrchr(p, c, static_cast<size_t>(end - p)));
}

}  // namespace humanize

#endif  // VESKNS_TOOLS_HUMANIZE_SCAN_H
