// SPDX-License-Identifier: MIT
// Numbers as fields and arguments hold them: "-1536.75", "1,5K" in a locale
// whose decimal mark is ',', "117 MB", "1.5KiB", "1024B" with --suffix=B,
// read exactly, with the prefix letters K to Y and --from-unit applied.
#ifndef VESKNS_TOOLS_HUMANIZE_UNIT_READER_H
#define VESKNS_TOOLS_HUMANIZE_UNIT_READER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exact_value.h"
#include "options.h"
#include "veskns_internal/prefix.h"

namespace humanize_cli {

enum class NumberRead { kValue, kNotNumber, kOutOfRange };

// Reads `text` whole as a number: an optional '-', digits with an optional
// fraction after the decimal mark (at least one digit in all: "1536.7",
// ".5"; "1." is no number), then, with --from, an optional space or
// --unit-separator, a prefix letter as options.from says and the unit (the
// --suffix, or "B" without one); without --from only the --suffix, after an
// optional --unit-separator. Every part after the digits may be left out.
// The value is the number times its prefix's power times --from-unit,
// exactly. kOutOfRange for a number whose whole part passes
// kMostWholeDigits digits, or with more than kMostDecimals decimals.
NumberRead read_number(const Options &options, std::string_view text, ExactValue &value);

// The power a prefix letter names, K 1 to Y 8; 0 for none.
using veskns_prefix::prefix_power;

// True when "1", a space and `word` read as a number: `word` is a prefix
// and/or the unit, which is part of the field of the number before it.
bool is_unit_word(const Options &options, std::string_view word);

// The longest such word: a prefix letter, an 'i' and the unit.
size_t most_unit_word(const Options &options);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_UNIT_READER_H
