// SPDX-License-Identifier: MIT
// The humanize program's options and their parser.
#ifndef VESKNS_TOOLS_HUMANIZE_OPTIONS_H
#define VESKNS_TOOLS_HUMANIZE_OPTIONS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "field_list.h"
#include "locale_numeric.h"

namespace humanize_cli {

enum class Invalid { kAbort, kFail, kWarn, kIgnore };

// How counts with a prefix are read (--from): not at all (--from=none), by
// powers of 1000, of 1024, of 1024 with the 'i' required (iec-i), or of 1024
// where the prefix is followed by 'i' and 1000 elsewhere (auto).
enum class From { kPlain, kSi, kIec, kAuto, kIecI };

// How a count is written unless `plain`: the short forms of
// veskns_humanize_short ("118M", "1.5Ki", "1.0k"), or the fitted texts.
enum class Form { kFit, kIec, kIecI, kSi };

// How values are rounded (--round), on the signed value as numfmt names the
// ways: kUp is from zero (numfmt's from-zero, the default), kDown towards
// zero (towards-zero), kNearest halves away from zero; kCeiling towards
// +infinity (numfmt's up), kFloor towards -infinity (numfmt's down). For a
// count that is not negative kCeiling is kUp and kFloor kDown.
enum class Round { kUp, kDown, kNearest, kCeiling, kFloor };

// A unit size of --from-unit and --to-unit as numfmt reads it: `count`
// times `base` (1000, or 1024 after an 'i') to the `power` of its prefix
// letter (0 to 8, K to Y): "1K" is 1 * 1000^1, "3Mi" 3 * 1024^2.
struct UnitSize {
  uint64_t count = 1;
  unsigned base = 1000;
  unsigned power = 0;
};

// --format's parts: text before and after the conversion, its flags, width
// and precision, as numfmt's grammar reads them ("%'-10.2fB").
struct FormatParts {
  std::string before;     // text before the %, "%%" already made "%"
  std::string after;      // text after the conversion
  size_t width = 0;       // 0 for none
  bool left = false;      // '-': padded on the right
  bool zero = false;      // '0': padded with zeros after the sign
  bool grouping = false;  // '\'': the locale's digit grouping
  int precision = -1;     // -1 for none given; "%.f" is 0
};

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
  int64_t padding = 0;
  UnitSize from_unit;       // --from-unit: every value is multiplied by it
  UnitSize to_unit;         // --to-unit: every value is divided by it
  bool has_format = false;  // --format given
  FormatParts format;
  bool grouping = false;  // --grouping, or '\'' in --format
  // --unit-separator: between the number and the prefix letter or suffix
  // that follows it; on input accepted there, not required.
  bool has_unit_separator = false;
  std::string unit_separator;
  bool debug = false;  // --debug: numfmt's warnings on standard error
  // LC_NUMERIC's conventions: the decimal mark read and written, and for
  // --grouping the thousands separator and the group sizes.
  NumericLocale numeric;
  FieldList fields;    // field 1 unless --field says otherwise
  int delimiter = -1;  // -1: fields are runs of blanks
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

// Reads a unit size as numfmt does: digits (after blanks and a '+'), a
// prefix letter, or both ("3", "K", "3Mi"), of a value from 1 to
// 18446744073709551615. Leaves `unit` as it was and returns false otherwise.
bool parse_unit_size(std::string_view text, UnitSize &unit);
// count * base^power of a unit that parse_unit_size() read.
uint64_t unit_value(const UnitSize &unit);

// `text` in single quotes for a message, as numfmt quotes in the C locale:
// the quote and the backslash after a backslash, control characters as C
// escapes (\t) or, as every byte outside printable ASCII, in octal (\001).
std::string quote(std::string_view text);

// The least width that leaves the library room for a text with this suffix.
size_t least_width(const Options &options);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_OPTIONS_H
