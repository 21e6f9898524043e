// SPDX-License-Identifier: MIT
// The humanize program's options: one table, read by getopt_long.

#include "options.h"

#include <getopt.h>

#include <cstring>
#include <string_view>

#include "count_reader.h"
#include "format_parts.h"

namespace humanize_cli {

namespace {

// Long options without a short letter take ids past every byte.
enum : int {
  kSuffix = 256,
  kDivisor,
  kTo,
  kRound,
  kPadding,
  kFrom,
  kFromUnit,
  kField,
  kHeader,
  kInvalid,
  kHelp,
  kVersion,
  kFormat,
  kToUnit,
  kGrouping,
  kUnitSeparator,
  kDebug,
};

// Every option, once; the short letters are those of the long options that
// have one.
const option kOptions[] = {
    {"width", required_argument, nullptr, 'w'},
    {"pad", no_argument, nullptr, 'p'},
    {"compact", no_argument, nullptr, 'c'},
    {"suffix", required_argument, nullptr, kSuffix},
    {"divisor", required_argument, nullptr, kDivisor},
    {"to", required_argument, nullptr, kTo},
    {"round", required_argument, nullptr, kRound},
    {"padding", required_argument, nullptr, kPadding},
    {"from", required_argument, nullptr, kFrom},
    {"from-unit", required_argument, nullptr, kFromUnit},
    {"field", required_argument, nullptr, kField},
    {"delimiter", required_argument, nullptr, 'd'},
    {"header", optional_argument, nullptr, kHeader},
    {"zero-terminated", no_argument, nullptr, 'z'},
    {"invalid", required_argument, nullptr, kInvalid},
    {"format", required_argument, nullptr, kFormat},
    {"to-unit", required_argument, nullptr, kToUnit},
    {"grouping", no_argument, nullptr, kGrouping},
    {"unit-separator", required_argument, nullptr, kUnitSeparator},
    {"debug", no_argument, nullptr, kDebug},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The short options, from the table: a letter, and ':' if it takes a value.
std::string short_options() {
  // Built from the table so that the two spellings of an option cannot drift apart. With the
  // present rows the result is "w:pcd:z".
  std::string letters;
  for (const option &o : kOptions) {
    // Ids from 256 up are long-only. The name test skips the closing all-null row, whose val of 0
    // would otherwise add a NUL to the string.
    if (o.name != nullptr && o.val < 256) {
      letters += static_cast<char>(o.val);
      if (o.has_arg == required_argument) {
        letters += ':';
      }
    }
  }
  return letters;
}

bool parse_int32(std::string_view text, int32_t &out) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    text.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  // The negative range reaches one further than the positive one: "-2147483648" passes,
  // "2147483648" does not. On failure `out` keeps its old value.
  if (!read_decimal(text, negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1, magnitude)) {
    return false;
  }
  // Negated in 64 bits, because a magnitude of 2147483648 does not fit an int32_t until it has its
  // sign.
  out = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                      : static_cast<int64_t>(magnitude));
  return true;
}

// A number as numfmt reads --padding and --header: blanks, a sign, digits,
// nothing after them. False if there are no digits or the magnitude is past
// `most`.
bool read_signed(std::string_view text, uint64_t most, uint64_t &magnitude, bool &negative) {
  size_t i = 0;
  // The range '\t' to '\r' takes in tab, newline, vertical tab, form feed and carriage return,
  // whatever the locale.
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
    ++i;
  }
  negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    ++i;
  }
  return read_decimal(text.substr(i), most, magnitude);
}

// --padding: any non-zero number of columns that a long holds, negative to
// align left.
bool parse_padding(std::string_view text, int64_t &padding) {
  uint64_t magnitude = 0;
  bool negative = false;
  // Both signs share one limit, so the negation below cannot overflow. Zero is refused because 0
  // in Options::padding means no padding.
  if (!read_signed(text, static_cast<uint64_t>(PTRDIFF_MAX), magnitude, negative) ||
      magnitude == 0) {
    return false;
  }
  padding = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// --header=N: at least one line.
bool parse_header(std::string_view text, uint64_t &lines) {
  bool negative = false;
  // read_signed() has to run first, since it sets `negative`. `lines` may already be overwritten
  // when this returns false; the caller then gives up on the whole command line, so the value is
  // not used.
  return read_signed(text, UINT64_MAX, lines, negative) && !negative && lines != 0;
}

// What the options said beyond their values, for the checks of the whole.
struct Given {
  // These flags tell an option that was given from one left at its default. "-w 8" leaves
  // Options::width at the value it had, yet check_forms() still has to refuse it beside --to=iec.
  bool to = false;
  bool width = false;
  bool divisor = false;
  bool round = false;
  bool from = false;
  bool fields = false;
  bool grouping = false;     // --grouping itself, not '\'' in --format
  const char *form = "iec";  // the last --to's name
};

// Applies one option; returns the reason if its value is bad.
std::string apply(int id, const char *argument, Parsed &parsed, Given &given) {
  Options &options = parsed.options;
  // getopt_long hands over a null argument for options without a value, and a string_view must not
  // be built from null.
  const std::string_view value = argument != nullptr ? argument : "";
  uint64_t number = 0;
  switch (id) {
    case kSuffix:
      options.number_mode = true;
      options.suffix = std::string(value);
      break;
    case kDivisor:
      // Just the 32-bit range is checked here; 0 and negative divisors pass.
      if (!parse_int32(value, options.divisor)) {
        return "invalid divisor " + quote(value) + " (a 32-bit signed integer)";
      }
      options.number_mode = true;
      given.divisor = true;
      break;
    case kTo: {
      struct Name {
        const char *name;
        Form form;
        bool plain;
      };
      // "bytes" is a second name for "fit". "none" is kFit with `plain` set, which is why tests
      // for the fitted texts must look at both fields.
      static const Name kForms[] = {
          {"iec", Form::kIec, false}, {"iec-i", Form::kIecI, false}, {"si", Form::kSi, false},
          {"fit", Form::kFit, false}, {"bytes", Form::kFit, false},  {"none", Form::kFit, true},
      };
      const Name *found = nullptr;
      for (const Name &n : kForms) {
        if (value == n.name) {
          found = &n;
        }
      }
      if (found == nullptr) {
        return "invalid value " + quote(value) +
               " for --to (use iec, iec-i, si, fit, bytes or none)";
      }
      // Both fields are set each time, so the last --to wins outright: a later --to=si also clears
      // the `plain` that an earlier --to=none set. `form` may keep the name's pointer, as the
      // table is static.
      options.form = found->form;
      options.plain = found->plain;
      given.to = true;
      given.form = found->name;
      break;
    }
    case kRound:
      // The option's names cross those of the enum: "up" is kCeiling, while kUp is spelled
      // "from-zero". They differ for negative values: -1.2 goes up to -1 but from zero to -2.
      if (value == "up") {
        options.round = Round::kCeiling;
      } else if (value == "down") {
        options.round = Round::kFloor;
      } else if (value == "from-zero") {
        options.round = Round::kUp;
      } else if (value == "towards-zero") {
        options.round = Round::kDown;
      } else if (value == "nearest") {
        options.round = Round::kNearest;
      } else {
        return "invalid value " + quote(value) +
               " for --round (use up, down, nearest, from-zero or towards-zero)";
      }
      given.round = true;
      break;
    case kPadding:
      if (!parse_padding(value, options.padding)) {
        return "invalid padding value " + quote(value);
      }
      break;
    case kFrom: {
      struct Name {
        const char *name;
        From from;
      };
      static const Name kFroms[] = {
          {"none", From::kPlain}, {"auto", From::kAuto},  {"si", From::kSi},
          {"iec", From::kIec},    {"iec-i", From::kIecI},
      };
      const Name *found = nullptr;
      for (const Name &n : kFroms) {
        if (value == n.name) {
          found = &n;
        }
      }
      if (found == nullptr) {
        return "invalid value " + quote(value) + " for --from (use none, auto, si, iec or iec-i)";
      }
      options.from = found->from;
      given.from = true;
      break;
    }
    case kFromUnit:
      if (!parse_unit_size(value, options.from_unit)) {
        return "invalid unit size: " + quote(value);
      }
      break;
    case kToUnit:
      if (!parse_unit_size(value, options.to_unit)) {
        return "invalid unit size: " + quote(value);
      }
      break;
    case kFormat: {
      std::string reason = parse_format(value, options.format);
      // An empty reason means the format was read, and has_format is set only in that case.
      if (!reason.empty()) {
        return reason;
      }
      options.has_format = true;
      break;
    }
    case kGrouping:
      // Not stored in options.grouping yet: parse_arguments() merges it with the format's own flag
      // later, and check_forms() needs to know which of the two asked for grouping.
      given.grouping = true;
      break;
    case kUnitSeparator:
      options.has_unit_separator = true;
      options.unit_separator = std::string(value);
      break;
    case kDebug:
      options.debug = true;
      break;
    case 'w':
      // The bound of kMaxWidth keeps the cast below lossless. Widths that are too small pass here,
      // since the least width depends on a suffix that may still follow.
      if (!read_decimal(value, kMaxWidth, number)) {
        return "invalid width " + quote(value) + " (at most " + std::to_string(kMaxWidth) + ")";
      }
      options.width = static_cast<size_t>(number);
      given.width = true;
      break;
    case 'p':
      options.pad = true;
      break;
    case 'c':
      options.compact = true;
      break;
    case kField:
      // Unlike --to or --width, where the last one counts, a second --field is an error.
      if (given.fields) {
        return "multiple field specifications";
      }
      given.fields = true;
      if (!options.fields.parse(value)) {
        return "invalid field list " + quote(value);
      }
      break;
    case 'd':
      // This counts bytes, not characters, so a delimiter that takes two bytes in UTF-8 is
      // refused.
      if (value.size() != 1) {
        return "the delimiter must be a single byte, not " + quote(value);
      }
      // Through unsigned char, byte 0xff becomes 255. As a signed char it would be -1, the value
      // that stands for runs of blanks.
      options.delimiter = static_cast<unsigned char>(value[0]);
      break;
    case kHeader:
      // An optional value counts only when attached with '='. In "--header 3" the argument is
      // null, one line is the header, and "3" is left as a count.
      if (argument == nullptr) {
        options.header = 1;
      } else if (!parse_header(value, options.header)) {
        return "invalid header value " + quote(value);
      }
      break;
    case 'z':
      options.terminator = '\0';
      break;
    case kInvalid:
      if (value == "abort") {
        options.invalid = Invalid::kAbort;
      } else if (value == "fail") {
        options.invalid = Invalid::kFail;
      } else if (value == "warn") {
        options.invalid = Invalid::kWarn;
      } else if (value == "ignore") {
        options.invalid = Invalid::kIgnore;
      } else {
        return "invalid value " + quote(value) + " for --invalid (use abort, fail, warn or ignore)";
      }
      break;
    case kHelp:
      parsed.command = Command::kHelp;
      break;
    case kVersion:
      parsed.command = Command::kVersion;
      break;
    default:  // getopt_long has said what is wrong
      // The reason stays empty here, so the caller has to look at the command as well as at the
      // returned text.
      parsed.command = Command::kUsageError;
      break;
  }
  return {};
}

// The options that only some forms take, checked once the last --to is
// known; returns the reason for a usage error, naming the option and the
// forms it belongs to.
std::string check_forms(const Options &options, const Given &given) {
  // For messages: "--to=si" if the user chose the form, "the default --to=iec" if not.
  const std::string form = std::string(given.to ? "--to=" : "the default --to=") + given.form;
  if (given.grouping && options.has_format) {
    return "--grouping cannot be combined with --format";
  }
  // Grouping without any --to has been turned into plain digits before this check, so it fails
  // here only beside an explicit --to other than none.
  if (options.grouping && !options.plain) {
    return "grouping cannot be combined with --to";
  }
  if (options.has_format && !options.plain && options.form == Form::kFit) {
    return "--format belongs to --to=iec, --to=iec-i, --to=si and --to=none, not to " + form;
  }
  // The short forms refuse the options of the fitted texts. The else branch below covers fit and
  // none, of which fit alone refuses --round.
  if (short_form(options)) {
    struct Misplaced {
      bool given;
      const char *option;
      const char *forms;
    };
    // The divisor is judged by given.divisor, not by number_mode, because --suffix sets
    // number_mode too and is allowed with the short forms.
    const Misplaced misplaced[] = {
        {given.width, "-w/--width", "--to=fit and --to=none"},
        {options.pad, "-p/--pad", "--to=fit and --to=none"},
        {options.compact, "-c/--compact", "--to=fit"},
        {given.divisor, "--divisor", "--to=fit"},
    };
    for (const Misplaced &m : misplaced) {
      if (m.given) {
        return std::string(m.option) + " belongs to " + m.forms + ", not to " + form;
      }
    }
  } else if (given.round && !options.plain) {
    return "--round belongs to --to=iec, --to=iec-i and --to=si, not to " + form;
  }
  if (options.pad && options.padding != 0) {
    return "-p/--pad and --padding do not go together (--padding pads every form)";
  }
  // --to=none prints the count whatever the width: the least width of the
  // library's texts does not apply to it.
  if (options.form == Form::kFit && !options.plain) {
    // With --suffix=MB the least is 2 + 3 = 5, so --width=4 is refused. The suffix is final by
    // now, wherever it stood on the command line.
    const size_t least = least_width(options);
    if (options.width < least) {
      return "width " + std::to_string(options.width) + " is too small; the least that works" +
             (options.number_mode ? " with this suffix" : "") + " is " + std::to_string(least);
    }
  }
  return {};
}

}  // namespace

std::string quote(std::string_view text) {
  // The two strings run in parallel: the control character at an index is written as the letter at
  // the same index, so a tab, at index 2, becomes \t.
  static const char kControls[] = "\a\b\t\n\v\f\r";
  static const char kLetters[] = "abtnvfr";
  std::string quoted = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // strchr also finds a string's closing NUL, so a NUL byte is kept away from it and ends up in
    // octal as \000.
    const char *const control = c != '\0' ? std::strchr(kControls, c) : nullptr;
    if (c == '\\' || c == '\'') {
      quoted += '\\';
      quoted += c;
    } else if (control != nullptr) {
      quoted += '\\';
      quoted += kLetters[control - kControls];
    } else if (byte >= 0x20 && byte < 0x7f) {
      quoted += c;
    } else {
      quoted += '\\';
      // Three octal digits, from the top two bits down: byte 0xc3 (195) gives 3, 0 and 3, written
      // \303.
      quoted += static_cast<char>('0' + (byte >> 6));
      quoted += static_cast<char>('0' + ((byte >> 3) & 7));
      quoted += static_cast<char>('0' + (byte & 7));
    }
  }
  quoted += '\'';
  return quoted;
}

bool parse_unit_size(std::string_view text, UnitSize &unit) {
  static const char kLetters[] = "KMGTPEZY";
  // Parsed into a local, so that `unit` stays untouched on each failing return. Its count of 1
  // serves a letter with no digits before it.
  UnitSize read;
  size_t i = 0;
  // A letter without digits must come first in the text: "K" is 1000, but " K" and "+K" take the
  // digits path and fail there.
  const bool letter_alone = !text.empty() && std::strchr(kLetters, text[0]) != nullptr;
  if (!letter_alone) {
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
      ++i;
    }
    if (i < text.size() && text[i] == '+') {
      ++i;
    }
    size_t digits = i;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
      ++digits;
    }
    if (!read_decimal(text.substr(i, digits - i), UINT64_MAX, read.count) || read.count == 0) {
      return false;
    }
    i = digits;
  }
  if (i < text.size()) {
    const char *const letter = text[i] != '\0' ? std::strchr(kLetters, text[i]) : nullptr;
    if (letter == nullptr) {
      return false;
    }
    // The letter's place in kLetters gives the power: K is 1, M is 2, and so on to Y, which is 8.
    read.power = static_cast<unsigned>(letter - kLetters) + 1;
    ++i;
    if (i < text.size() && text[i] == 'i') {
      read.base = 1024;
      ++i;
    }
    // Nothing may follow the prefix, so "3KB" is refused.
    if (i != text.size()) {
      return false;
    }
  }
  // numfmt holds a unit size in a uintmax_t.
  uint64_t value = read.count;
  for (unsigned p = 0; p < read.power; ++p) {
    // Large prefixes fail here although their letters are known: "18E" and "15Ei" fit in 64 bits,
    // "19E", "16Ei" and "1Z" do not.
    if (__builtin_mul_overflow(value, uint64_t{read.base}, &value)) {
      return false;
    }
  }
  unit = read;
  return true;
}

uint64_t unit_value(const UnitSize &unit) {
  uint64_t value = unit.count;
  for (unsigned p = 0; p < unit.power; ++p) {
    // No overflow check is needed for a unit from parse_unit_size(), which has tested this same
    // product. "3Mi" gives 3 * 1024 * 1024 = 3145728.
    value *= unit.base;
  }
  return value;
}

size_t least_width(const Options &options) {
  // The library needs strlen(suffix) + 4 bytes: a digit, a space, a prefix
  // letter, the suffix and the NUL.
  return (options.number_mode ? options.suffix.size() : 1) + 3;
}

Parsed parse_arguments(int argc, char *const *argv) {
  Parsed parsed;
  // Has to agree with the "iec" that Given::form starts with, or messages would name the wrong
  // default.
  parsed.options.form = Form::kIec;
  Given given;
  // getopt_long permutes what it is given and names argv[0] in its messages:
  // it gets a copy that names the program as it is known.
  std::vector<char *> args(argv, argv + argc);
  // args[0] points into this string, so it must live as long as the getopt_long loop.
  std::string name = "humanize";
  if (!args.empty()) {
    args[0] = name.data();
  }
  args.push_back(nullptr);
  const std::string letters = short_options();
  optind = 0;  // glibc: start afresh, as for a new command line
  opterr = 1;
  int id = 0;
  while ((id = getopt_long(argc, args.data(), letters.c_str(), kOptions, nullptr)) != -1) {
    std::string reason = apply(id, optarg, parsed, given);
    // Either sign of trouble ends the parse: a reason from apply(), or a usage error without one,
    // for which getopt_long has printed its own message.
    if (!reason.empty() || parsed.command == Command::kUsageError) {
      parsed.command = Command::kUsageError;
      parsed.error = std::move(reason);
      return parsed;
    }
    // Help or version returns at once: later arguments are not read and the combination checks are
    // skipped.
    if (parsed.command != Command::kRun) {
      return parsed;
    }
  }
  // getopt_long has moved the non-options behind the options, so the counts start at optind.
  // Stopping at argc leaves out the null added above.
  for (int i = optind; i < argc; ++i) {
    parsed.counts.emplace_back(args[static_cast<size_t>(i)]);
  }
  Options &options = parsed.options;
  options.grouping = given.grouping || (options.has_format && options.format.grouping);
  // This must come before check_forms(), which would otherwise refuse a lone --grouping because
  // the default form is iec. With --from=si --to=iec the chosen form stands.
  if ((given.from || options.grouping) && !given.to) {
    // As numfmt: what --from reads, and grouped digits, are printed in
    // digits unless --to says otherwise.
    options.form = Form::kFit;
    options.plain = true;
    given.form = "none";
  }
  parsed.error = check_forms(options, given);
  if (!parsed.error.empty()) {
    parsed.command = Command::kUsageError;
  }
  return parsed;
}

}  // namespace humanize_cli
