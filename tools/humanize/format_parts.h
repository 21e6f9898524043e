// SPDX-License-Identifier: MIT
// --format's text read into a FormatParts, with the grammar and the messages
// of numfmt's --format.
#ifndef VESKNS_TOOLS_HUMANIZE_FORMAT_PARTS_H
#define VESKNS_TOOLS_HUMANIZE_FORMAT_PARTS_H

#include <string>
#include <string_view>

#include "options.h"

namespace humanize_cli {

// The most decimals a format may ask for: the short form prints up to as
// many exact decimals.
constexpr int kMaxPrecision = 18;

// Reads `text` as --format reads it: text before the directive, "%", flags
// (' ', '\'' and '0' in any order), a width as strtol reads it (blanks, a
// sign, digits: "-8" pads on the right), "." and a precision, "f", and text
// after it; "%%" in either text stands for one "%". Fills `parts` and returns
// an empty string, or returns the reason the format is refused, numfmt's
// words with the format quoted, and leaves `parts` in an unspecified state.
std::string parse_format(std::string_view text, FormatParts &parts);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_FORMAT_PARTS_H
