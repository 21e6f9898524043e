// SPDX-License-Identifier: MIT
// Counts as --from reads them: "117 MB", "1500 B", "1.5K", "1.5KiB". The
// line processor finds the bytes of a field; these read them.
#ifndef VESKNS_TOOLS_HUMANIZE_UNIT_READER_H
#define VESKNS_TOOLS_HUMANIZE_UNIT_READER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "options.h"

namespace humanize {

// The most bytes a field may have after its digits (a fraction, a prefix and
// the unit) for --from to read it; a longer field is not a count.
constexpr size_t kMostUnitBytes = 1024;

// Reads `text` as options.from says, with the output's unit ("B", or the
// suffix in general mode). Returns 0 with the count in `value`, or
// VESKNS_PARSE_NOT_A_COUNT or VESKNS_PARSE_OUT_OF_RANGE.
int read_count(const Options &options, std::string_view text, uint64_t &value);

// True when the bytes after a field's digits are only a fraction (or
// nothing), so that a prefix or the unit may still follow after a space.
bool is_number(std::string_view tail);

// True when "1", a space and `word` read as a count: `word` is a prefix
// and/or the unit, which is part of the field of the number before it.
bool is_unit_word(const Options &options, std::string_view word);

// True when `word`, then `next`, may still be the start of a word that is a
// prefix and/or the unit ("MB", "K", "B", "KiB"). A word that begins with a
// digit never is: it is a field of its own.
bool may_be_unit_word(const Options &options, std::string_view word, char next);

}  // namespace humanize

#endif  // VESKNS_TOOLS_HUMANIZE_UNIT_READER_H
