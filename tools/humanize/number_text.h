// SPDX-License-Identifier: MIT
// The texts of exact values: a plain number as --to=none writes it
// ("-1536.75", "1.234.567,00" with the locale's marks), and the layout that
// --format gives a text (width, '-', '0', the text around it).
#ifndef VESKNS_TOOLS_HUMANIZE_NUMBER_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_NUMBER_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exact_value.h"
#include "options.h"
#include "veskns_internal/short_core.h"

namespace humanize_cli {

// Appends `value`, already rounded (its scale is the decimals written), to
// `out`: a '-' if negative, the whole digits (grouped as the locale says
// when `group`), the decimal mark and the decimals. The value is used up.
void append_plain(const Options &options, ExactValue &value, bool group, std::string &out);

// Lays out a text whose number is `number` (sign and digits) and whose
// units are `units` (a prefix, the suffix, with their separator), as
// --format and --padding say, as numfmt lays them out: the text before, the
// number and units padded, the text after. With the '0' flag the number
// alone gets zeros after its sign to the format's width, and then number
// and units are padded as `padding` says (as pad_text() pads); otherwise
// they are padded with spaces to the format's width, on the right with '-'
// or a negative padding, or where the format has no width, as `padding`
// says.
// Writes at `out`, which has room for them, and returns the end.
char *put_formatted(char *out, const FormatParts &format, int64_t padding, std::string_view number,
                    std::string_view units);

// Spells `value` apart from what --format lays around it: the number (its
// sign and digits) in `number`, what follows it (the separator, a prefix
// letter and the suffix) in `units`, appended to both. `digits` for
// --to=none's plain number, rounded to --format's precision or the value's
// own decimals; otherwise the short form's text in `style`, through the
// core, on 64-bit arithmetic where it fits, else on its wide number. False
// for a value beyond the core's arithmetic. The value is used up.
bool spell_exact(const Options &options, const veskns_short::Style &style, bool digits,
                 ExactValue &value, std::string &number, std::string &units);

// `number` and `units` laid out at `text` as --format and --padding say
// (with --format, --padding pads the number inside the format's text), as
// put_formatted() and pad_text() lay them out; `text` has room for them.
// Returns their length.
size_t lay_out(const Options &options, int64_t padding, std::string_view number,
               std::string_view units, char *text);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_NUMBER_TEXT_H
