// SPDX-License-Identifier: MIT
// --padding: a text padded to a number of columns, as numfmt pads it.
#ifndef VESKNS_TOOLS_HUMANIZE_PADDING_H
#define VESKNS_TOOLS_HUMANIZE_PADDING_H

#include <cstddef>
#include <cstring>

namespace humanize {

// The columns that --padding=`padding` pads to, 0 for none.
inline size_t padding_columns(int padding) {
  return static_cast<size_t>(padding < 0 ? -static_cast<long>(padding) : padding);
}

// Pads the `length` characters at `text` to |padding| columns: spaces before
// them if `padding` is positive, after them if it is negative; a text that
// long or longer, or a padding of 0, leaves them as they are. `text` has room
// for |padding| characters. Returns the new length.
inline size_t pad_text(char *text, size_t length, int padding) {
  const size_t columns = padding_columns(padding);
  if (length >= columns) {
    return length;
  }
  if (padding > 0) {
    std::memmove(text + (columns - length), text, length);
    std::memset(text, ' ', columns - length);
  } else {
    std::memset(text + length, ' ', columns - length);
  }
  return columns;
}

}  // namespace humanize

#endif  // VESKNS_TOOLS_HUMANIZE_PADDING_H
