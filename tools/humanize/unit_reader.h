// SPDX-License-Identifier: MIT
// Counts as --from reads them: "117 MB", "1500 B", "1.5K", "1.5KiB", read
// through veskns_parse_count.
#ifndef VESKNS_TOOLS_HUMANIZE_UNIT_READER_H
#define VESKNS_TOOLS_HUMANIZE_UNIT_READER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "options.h"

namespace humanize_cli {

// Reads `text` as options.from says, with the output's unit ("B", or the
// suffix in general mode). Returns 0 with the count in `value`, or
// VESKNS_PARSE_NOT_A_COUNT or VESKNS_PARSE_OUT_OF_RANGE.
int read_unit_count(const Options &options, std::string_view text, uint64_t &value);

// True when "1", a space and `word` read as a count: `word` is a prefix
// and/or the unit, which is part of the field of the number before it.
bool is_unit_word(const Options &options, std::string_view word);

// The longest such word: a prefix letter, an 'i' and the unit.
size_t most_unit_word(const Options &options);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_UNIT_READER_H
