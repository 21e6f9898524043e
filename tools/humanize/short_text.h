// SPDX-License-Identifier: MIT
// The short forms of --to=iec, iec-i and si ("118M", "1.5Ki", "1.0k"),
// written by veskns_humanize_short as the options ask.
#ifndef VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H

#include <cstddef>
#include <cstdint>

#include "options.h"

namespace humanize_cli {

// The bytes a short text and its NUL may take with the options' suffix.
size_t short_text_room(const Options &options);

// Writes the short text of `value` at `buffer`, which has room for
// short_text_room(options) bytes, and returns its length: the rounded number,
// the prefix letter (and 'i'), then the suffix, with no space between them.
// `options.form` is one of the short forms.
size_t put_short_text(const Options &options, uint64_t value, char *buffer);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_SHORT_TEXT_H
