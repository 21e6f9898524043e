// SPDX-License-Identifier: MIT
// The text of a byte count as veskns_format_bytes writes it, written here
// without the library's print: the default byte mode converts most of the
// counts the program sees, and the print's generic machinery costs more than
// the rest of the line's work.
#ifndef VESKNS_TOOLS_HUMANIZE_BYTE_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_BYTE_TEXT_H

#include <cstddef>
#include <cstdint>

namespace humanize {

// Writes at `text` the characters that veskns_format_bytes(buffer, width + 1,
// value) leaves before its NUL ("1024", "117 MB") and returns how many they
// are, at most `width`; writes no NUL. Returns 0, writing nothing, where
// the library's text would be cut short (a width too small for the count
// after six divisions). `width` is at least 4, the least the library takes.
size_t byte_text(char *text, uint64_t value, size_t width);

}  // namespace humanize

#endif  // VESKNS_TOOLS_HUMANIZE_BYTE_TEXT_H
