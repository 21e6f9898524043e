// SPDX-License-Identifier: MIT
// Where a text goes in place of a count: padded as --padding asks, and
// aligned in the blanks before the field.
#ifndef VESKNS_TOOLS_HUMANIZE_ALIGNMENT_H
#define VESKNS_TOOLS_HUMANIZE_ALIGNMENT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace humanize_cli {

// The columns that --padding=`padding` pads to, 0 for none.
inline size_t padding_columns(int64_t padding) {
  return static_cast<size_t>(padding < 0 ? 0 - static_cast<uint64_t>(padding)
                                         : static_cast<uint64_t>(padding));
}

// Pads the `length` characters at `text` to |padding| columns, as numfmt
// pads: spaces before them if `padding` is positive, after them if it is
// negative; a text that long or longer, or a padding of 0, leaves them as
// they are. `text` has room for |padding| characters. Returns the new length.
inline size_t pad_text(char *text, size_t length, int64_t padding) {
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

// True if the blanks [p, end) hold a tab.
inline bool holds_tab(const char *p, const char *end) {
  for (; p < end; ++p) {
    if (*p == '\t') {
      return true;
    }
  }
  return false;
}

// True if a text that replaces the count at `begin` is aligned in the blanks
// [gap, begin) before it: there are some, and no tab among them. A gap is
// mostly a byte or two, too short for a call: the tab test is a loop, inline.
inline bool aligns_in_gap(const char *gap, const char *begin) {
  return gap < begin && !holds_tab(gap, begin);
}

// The spaces to write before a text of `length` characters that replaces a
// count with spaces (and no tab) before it, `span` being those spaces and the
// count: the text is right-aligned where the count's right edge was, with
// one space at least after a field before it. With --padding, which replaces
// those spaces as numfmt does, one space after a field before it and none
// at the start of a line.
inline uint64_t aligning_spaces(uint64_t span, size_t length, bool after_a_field, int64_t padding) {
  if (padding != 0) {
    return after_a_field ? 1 : 0;
  }
  const uint64_t spaces = span > length ? span - length : 0;
  return after_a_field && spaces == 0 ? 1 : spaces;
}

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_ALIGNMENT_H
