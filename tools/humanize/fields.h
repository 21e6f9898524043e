// SPDX-License-Identifier: MIT
// Finding a line's fields: blanks (space and tab) found a machine word at a
// time with the byte tests of str/words.h, within the bytes given.
#ifndef VESKNS_TOOLS_HUMANIZE_FIELDS_H
#define VESKNS_TOOLS_HUMANIZE_FIELDS_H

#include <cstddef>
#include <cstring>
#include <string_view>

#include "veskns_internal/words.h"

namespace humanize_cli {

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

namespace fields_detail {

using veskns_words::kHighs;
using veskns_words::kWordBytes;
using veskns_words::Word;

inline Word load(const char *p) {
  Word word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline Word blank_bytes(Word word) {
  return veskns_words::equal_byte_bits(word, ' ') | veskns_words::equal_byte_bits(word, '\t');
}

// The first byte in memory of those flagged in the word loaded at `p`.
inline const char *first_flagged(const char *p, Word flags) {
  const auto bits = static_cast<unsigned long long>(flags);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  const auto unused = static_cast<unsigned>(64 - 8 * kWordBytes);
  return p + (static_cast<unsigned>(__builtin_clzll(bits)) - unused) / 8;
#else
  return p + static_cast<unsigned>(__builtin_ctzll(bits)) / 8;
#endif
}

}  // namespace fields_detail

// The first blank in [p, end), or `end`.
inline const char *find_blank(const char *p, const char *end) {
  using namespace fields_detail;
  // Most fields are a few bytes long: a byte at a time costs less than a
  // word for them.
  for (const char *const short_end = end - p < 8 ? end : p + 8; p < short_end; ++p) {
    if (is_blank(*p)) {
      return p;
    }
  }
  for (; static_cast<size_t>(end - p) >= kWordBytes; p += kWordBytes) {
    const Word blanks = blank_bytes(load(p));
    if (blanks != 0) {
      return first_flagged(p, blanks);
    }
  }
  while (p < end && !is_blank(*p)) {
    ++p;
  }
  return p;
}

// The first byte in [p, end) that is not a blank, or `end`.
inline const char *skip_blanks(const char *p, const char *end) {
  using namespace fields_detail;
  // Most runs of blanks are a byte or two long.
  for (const char *const short_end = end - p < 8 ? end : p + 8; p < short_end; ++p) {
    if (!is_blank(*p)) {
      return p;
    }
  }
  for (; static_cast<size_t>(end - p) >= kWordBytes; p += kWordBytes) {
    const Word others = ~blank_bytes(load(p)) & kHighs;
    if (others != 0) {
      return first_flagged(p, others);
    }
  }
  while (p < end && is_blank(*p)) {
    ++p;
  }
  return p;
}

// Where the lines of a run of whole lines end: each at its terminator, or
// at a CR just before it. The scans below stop at a line's end by the
// terminator itself, which the reader stores after the last line too, so
// they need no bound and no search for the end runs ahead of them.
struct LineEnds {
  char terminator;
  // A terminator before this is a byte of the line (an argument may hold
  // one); for lines read from the input, the run's start.
  const char *limit;
  const char *last;  // the run's last terminator

  // True if the line's content ends at `p`, whose next byte is readable.
  bool at(const char *p) const {
    return (*p == terminator && p >= limit) || (*p == '\r' && p[1] == terminator && p + 1 >= limit);
  }
  // The terminator that ends the line of `p`.
  const char *terminator_from(const char *p) const {
    for (;;) {
      p = static_cast<const char *>(std::memchr(p, terminator, static_cast<size_t>(last + 1 - p)));
      if (p >= limit) {
        return p;
      }
      ++p;
    }
  }
};

// The end of the field that begins at `p`: its first blank, or the line's
// end. Blanks, terminators and the CR are all at most ' ': one compare a
// byte passes the bytes of a field.
inline const char *field_end(const char *p, const LineEnds &ends) {
  for (;; ++p) {
    while (static_cast<unsigned char>(*p) > ' ') {
      ++p;
    }
    if (is_blank(*p) || ends.at(p)) {
      return p;
    }
  }
}

// The end of the field that begins at `p` with fields split at `delimiter`:
// the delimiter, or the line's end (before it, where the delimiter is a CR).
inline const char *delimited_end(const char *p, char delimiter, const LineEnds &ends) {
  for (;; ++p) {
    while (*p != delimiter && static_cast<unsigned char>(*p) > '\r') {
      ++p;
    }
    if (ends.at(p) || *p == delimiter) {
      return p;
    }
  }
}

// The first byte at or after `p` that is not a blank. The byte that ends
// a gap mostly begins a field, which one compare tells.
inline const char *gap_end(const char *p) {
  while (static_cast<unsigned char>(*p) <= ' ' && is_blank(*p)) {
    ++p;
  }
  return p;
}

// The first byte equal to `c` in [p, end), or `end`.
inline const char *find_byte(const char *p, const char *end, char c) {
  const void *hit = std::memchr(p, c, static_cast<size_t>(end - p));
  return hit != nullptr ? static_cast<const char *>(hit) : end;
}

// True when `c` may be part of a number before its unit: a digit, a byte of
// the decimal mark, or, `first`, a '-'.
inline bool is_number_byte(char c, bool first, std::string_view mark) {
  return is_digit(c) || (first && c == '-') || mark.find(c) != std::string_view::npos;
}

// True when [p, end) is a '-' or none, then digits and bytes of the decimal
// mark, with a digit among them: with --from (or a blank --unit-separator)
// such a field may go on after one space with its prefix and unit ("117 MB",
// "-1,5 K").
inline bool is_number(const char *p, const char *end, std::string_view mark) {
  bool digit = false;
  for (const char *q = p; q < end; ++q) {
    if (!is_number_byte(*q, q == p, mark)) {
      return false;
    }
    digit = digit || is_digit(*q);
  }
  return digit;
}

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_FIELDS_H
