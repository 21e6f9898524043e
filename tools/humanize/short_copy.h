// SPDX-License-Identifier: MIT
// Copies and fills of a few bytes, the most that a line's output is made
// of: up to 16 bytes are moved as 16 at once, where the buffers on both
// sides have room past the bytes that matter (the padding after the
// input's lines, the room past the output's capacity, a text's scratch).
#ifndef VESKNS_TOOLS_HUMANIZE_SHORT_COPY_H
#define VESKNS_TOOLS_HUMANIZE_SHORT_COPY_H

#include <cstddef>
#include <cstring>

namespace humanize_cli {

// The bytes that copy_short() may read from and write to, and put_spaces()
// write to, from where they begin.
constexpr size_t kShortCopy = 16;

// Copies `n` bytes to `o` and returns the end of the copy.
inline char *copy_short(char *o, const char *from, size_t n) {
  if (n <= kShortCopy) {
    std::memcpy(o, from, kShortCopy);
  } else {
    std::memcpy(o, from, n);
  }
  return o + n;
}

// Writes `n` spaces at `o` and returns their end.
inline char *put_spaces(char *o, size_t n) {
  if (n <= kShortCopy) {
    std::memset(o, ' ', kShortCopy);
  } else {
    std::memset(o, ' ', n);
  }
  return o + n;
}

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_SHORT_COPY_H
