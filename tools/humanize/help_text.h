// SPDX-License-Identifier: MIT
// What --help, --version and a usage error print.
#ifndef VESKNS_TOOLS_HUMANIZE_HELP_TEXT_H
#define VESKNS_TOOLS_HUMANIZE_HELP_TEXT_H

namespace humanize_cli {

// --help's text: every option, the ways in which it departs from numfmt,
// the exit statuses and some examples.
extern const char kUsageText[];
// --version's text.
extern const char kVersionText[];
// The line after a usage error's message.
extern const char kUsageHint[];

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_HELP_TEXT_H
