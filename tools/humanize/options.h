// SPDX-License-Identifier: MIT
// The humanize program's options and their parser.
#ifndef VESKNS_TOOLS_HUMANIZE_OPTIONS_H
#define VESKNS_TOOLS_HUMANIZE_OPTIONS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "field_list.h"

namespace humanize_cli {

enum class Invalid { kAbort, kFail, kWarn, kIgnore };

// How counts with a prefix are read (--from): not at all, by powers of 1000,
// of 1024, or of 1024 where the prefix is followed by 'i' and 1000 elsewhere.
enum class From { kPlain, kSi, kIec, kAuto };

// How a count is written unless `plain`: the short forms of
// veskns_humanize_short ("118M", "1.5Ki", "1.0k"), or the fitted texts.
enum class Form { kFit, kIec, kIecI, kSi };

// How the short forms round (--round): up, down or to nearest.
enum class Round { kUp, kDown, kNearest };

struct Options {
  // A default Options writes the fitted texts; the command line's default is
  // Form::kIec.
  Form form = Form::kFit;
  Round round = Round::kUp;
  // Form::kFit: false for veskns_format_bytes, true for
  // veskns_humanize_number with `suffix` and `divisor`. Set by --suffix and
  // --divisor, whatever the form: --from then reads `suffix` as the unit, not B.
  bool number_mode = false;
  std::string suffix;  // after the prefix letter, or the fitted text's unit
  int32_t divisor = 1024;
  bool plain = false;  // --to=none: the count as decimal digits, no text
  From from = From::kPlain;
  size_t width = 8;  // the library's text has at most this many characters
  bool pad = false;
  bool compact = false;  // no space between the digits and the unit
  // --padding: every text padded to this many columns, right-aligned when
  // positive, left-aligned when negative, in place of the blanks before the
  // field; 0 for none.
  int padding = 0;
  uint64_t from_unit = 1;  // every count is multiplied by it
  FieldList fields;        // field 1 unless --field says otherwise
  int delimiter = -1;      // -1: fields are runs of blanks
  uint64_t header = 0;
  char terminator = '\n';
  Invalid invalid = Invalid::kAbort;
};

// True when counts are written by veskns_humanize_short.
inline bool short_form(const Options &options) {
  return !options.plain && options.form != Form::kFit;
}

constexpr size_t kMaxWidth = 1024;

enum class Command { kRun, kHelp, kVersion, kUsageError };

struct Parsed {
  Command command = Command::kRun;
  Options options;
  std::vector<std::string> counts;
  // For kUsageError: one line without the program's name, or empty when
  // getopt_long has already printed its own.
  std::string error;
};

// Reads the command line with getopt_long: options anywhere, unique
// abbreviations of long options, "--" to end them. getopt_long reports
// unknown options and missing values on standard error itself; every other
// bad value comes back in `error`.
Parsed parse_arguments(int argc, char *const *argv);

// The least width that leaves the library room for a text with this suffix.
size_t least_width(const Options &options);

extern const char kUsageText[];
extern const char kVersionText[];
extern const char kUsageHint[];

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_OPTIONS_H
