// The humanize program's options.

#include <cstdint>
#include <string>
#include <string_view>

#include "humanize_cli.h"

#ifndef HUMANIZE_VERSION
#define HUMANIZE_VERSION "0"
#endif

namespace humanize {

const char kVersionText[] = "humanize (veskns_subr) " HUMANIZE_VERSION "\n";

const char kUsageHint[] = "Try 'humanize --help' for more information.\n";

const char kUsageText[] =
    "Usage: humanize [OPTION]... [COUNT]...\n"
    "Print each COUNT, or each line of standard input with its count replaced,\n"
    "as a short text such as \"117 MB\". Every division truncates.\n"
    "\n"
    "  -w, --width=N          at most N characters per text (default 8)\n"
    "  -p, --pad              right-align every text in N characters\n"
    "      --suffix=TEXT      general mode: unit TEXT (default none)\n"
    "      --divisor=N        general mode: divide by N (default 1000)\n"
    "      --si, --iec        general mode with divisor 1000 or 1024\n"
    "      --field=N          replace only the N-th field of each line\n"
    "  -d, --delimiter=C      fields are separated by the byte C, not by blanks\n"
    "      --header[=N]       pass the first N lines unchanged (default 1)\n"
    "  -z, --zero-terminated  lines end in NUL, not newline\n"
    "      --invalid=MODE     on a bad line: abort (default), fail, warn, ignore\n"
    "      --help             print this text\n"
    "      --version          print the version\n"
    "\n"
    "A count is decimal digits up to 18446744073709551615; blanks around it\n"
    "and a CR before the line's end are kept. Exit status: 0 on success, 1 for\n"
    "a bad line (abort, fail) or a read or write error, 2 for a usage error.\n"
    "\n"
    "Examples:\n"
    "  humanize 1023 1024 123456789          prints 1023, 1024 and 117 MB\n"
    "  humanize --suffix=B/s 1500000         prints 1 MB/s\n"
    "  du -b * | humanize --field=1 --pad\n"
    "  ls -ln | humanize --header --field=5 --invalid=warn\n";

namespace {

enum class Id {
  kSuffix,
  kDivisor,
  kSi,
  kIec,
  kWidth,
  kPad,
  kField,
  kDelimiter,
  kHeader,
  kZero,
  kInvalid,
  kHelp,
  kVersion
};
enum class Value { kNone, kRequired, kOptional };

struct LongOption {
  std::string_view name;
  Value value;
  Id id;
};

constexpr LongOption kLongOptions[] = {
    {"suffix", Value::kRequired, Id::kSuffix},
    {"divisor", Value::kRequired, Id::kDivisor},
    {"si", Value::kNone, Id::kSi},
    {"iec", Value::kNone, Id::kIec},
    {"width", Value::kRequired, Id::kWidth},
    {"pad", Value::kNone, Id::kPad},
    {"field", Value::kRequired, Id::kField},
    {"delimiter", Value::kRequired, Id::kDelimiter},
    {"header", Value::kOptional, Id::kHeader},
    {"zero-terminated", Value::kNone, Id::kZero},
    {"invalid", Value::kRequired, Id::kInvalid},
    {"help", Value::kNone, Id::kHelp},
    {"version", Value::kNone, Id::kVersion},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits only, at most `max`.
bool parse_unsigned(std::string_view text, uint64_t max, uint64_t &out) {
  if (text.empty()) {
    return false;
  }
  uint64_t value = 0;
  for (const char c : text) {
    if (!is_digit(c)) {
      return false;
    }
    const auto digit = static_cast<uint64_t>(c - '0');
    if (value > (max - digit) / 10) {
      return false;
    }
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

bool parse_int32(std::string_view text, int32_t &out) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    text.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  if (!parse_unsigned(text, negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1, magnitude)) {
    return false;
  }
  out = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                      : static_cast<int64_t>(magnitude));
  return true;
}

std::string quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// Applies one option; returns the reason if its value is bad.
std::string apply(Id id, std::string_view value, bool has_value, Parsed &parsed) {
  Options &options = parsed.options;
  uint64_t number = 0;
  switch (id) {
    case Id::kSuffix:
      options.number_mode = true;
      options.suffix = std::string(value);
      break;
    case Id::kDivisor:
      if (!parse_int32(value, options.divisor)) {
        return "invalid divisor " + quote(value) + " (a 32-bit signed integer)";
      }
      options.number_mode = true;
      break;
    case Id::kSi:
    case Id::kIec:
      options.number_mode = true;
      options.divisor = id == Id::kSi ? 1000 : 1024;
      break;
    case Id::kWidth:
      if (!parse_unsigned(value, kMaxWidth, number)) {
        return "invalid width " + quote(value) + " (at most " + std::to_string(kMaxWidth) + ")";
      }
      options.width = static_cast<size_t>(number);
      break;
    case Id::kPad:
      options.pad = true;
      break;
    case Id::kField:
      if (!parse_unsigned(value, SIZE_MAX, number) || number == 0) {
        return "invalid field number " + quote(value);
      }
      options.field = static_cast<size_t>(number);
      break;
    case Id::kDelimiter:
      if (value.size() != 1) {
        return "the delimiter must be a single byte, not " + quote(value);
      }
      options.delimiter = static_cast<unsigned char>(value[0]);
      break;
    case Id::kHeader:
      if (!has_value) {
        options.header = 1;
      } else if (!parse_unsigned(value, UINT64_MAX, options.header)) {
        return "invalid number of header lines " + quote(value);
      }
      break;
    case Id::kZero:
      options.terminator = '\0';
      break;
    case Id::kInvalid:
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
    case Id::kHelp:
      parsed.command = Command::kHelp;
      break;
    case Id::kVersion:
      parsed.command = Command::kVersion;
      break;
  }
  return {};
}

}  // namespace

size_t least_width(const Options &options) {
  // The library needs strlen(suffix) + 4 bytes: a digit, a space, a prefix
  // letter, the suffix and the NUL.
  return (options.number_mode ? options.suffix.size() : 1) + 3;
}

Parsed parse_arguments(int argc, const char *const *argv) {
  Parsed parsed;
  const auto fail = [&parsed](std::string reason) {
    parsed.command = Command::kUsageError;
    parsed.error = std::move(reason);
    parsed.counts.clear();
    return parsed;
  };

  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "-5" is a count (and a bad one), not an option.
    if (options_done || arg.size() < 2 || arg[0] != '-' || is_digit(arg[1])) {
      parsed.counts.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    std::string reason;
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      std::string_view value;
      const size_t equals = name.find('=');
      const bool has_value = equals != std::string_view::npos;
      if (has_value) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
      }
      const LongOption *option = nullptr;
      for (const LongOption &candidate : kLongOptions) {
        if (candidate.name == name) {
          option = &candidate;
        }
      }
      if (option == nullptr) {
        return fail("unknown option " + quote(has_value ? arg.substr(0, equals + 2) : arg));
      }
      if (option->value == Value::kNone && has_value) {
        return fail("option '--" + std::string(name) + "' takes no value");
      }
      bool given = has_value;
      if (option->value == Value::kRequired && !has_value) {
        if (i + 1 == argc) {
          return fail("option '--" + std::string(name) + "' needs a value");
        }
        value = argv[++i];
        given = true;
      }
      reason = apply(option->id, value, given, parsed);
    } else {
      for (size_t j = 1; j < arg.size() && reason.empty(); ++j) {
        const char letter = arg[j];
        if (letter == 'p') {
          parsed.options.pad = true;
        } else if (letter == 'z') {
          parsed.options.terminator = '\0';
        } else if (letter == 'w' || letter == 'd') {
          std::string_view value = arg.substr(j + 1);
          if (value.empty()) {
            if (i + 1 == argc) {
              return fail(std::string("option '-") + letter + "' needs a value");
            }
            value = argv[++i];
          }
          reason = apply(letter == 'w' ? Id::kWidth : Id::kDelimiter, value, true, parsed);
          break;
        } else {
          return fail(std::string("unknown option '-") + letter + "'");
        }
      }
    }
    if (!reason.empty()) {
      return fail(reason);
    }
    if (parsed.command != Command::kRun) {
      parsed.counts.clear();
      return parsed;
    }
  }

  Options &options = parsed.options;
  if (options.delimiter >= 0 && options.field == 0) {
    options.field = 1;
  }
  const size_t least = least_width(options);
  if (options.width < least) {
    return fail("width " + std::to_string(options.width) + " is too small; the least that works" +
                (options.number_mode ? " with this suffix" : "") + " is " + std::to_string(least));
  }
  return parsed;
}

}  // namespace humanize
