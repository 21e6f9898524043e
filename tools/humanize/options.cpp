// SPDX-License-Identifier: MIT
// The humanize program's options: one table, read by getopt_long.

#include "options.h"

#include <getopt.h>

#include <string_view>

#include "count_reader.h"

#ifndef HUMANIZE_VERSION
#define HUMANIZE_VERSION "0"
#endif

namespace humanize_cli {

const char kVersionText[] = "humanize (veskns_subr) " HUMANIZE_VERSION
                            "\n"
                            "Copyright (c) 2026 The veskns_subr authors\n"
                            "License: MIT\n";

const char kUsageHint[] = "Try 'humanize --help' for more information.\n";

const char kUsageText[] =
    "Usage: humanize [OPTION]... [COUNT]...\n"
    "Print each COUNT, or standard input with the counts in its lines replaced,\n"
    "as short texts such as \"117 MB\". Every division truncates.\n"
    "\n"
    "Mandatory arguments to long options are mandatory for short options too.\n"
    "  -w, --width=N          at most N characters per text (default 8)\n"
    "  -p, --pad              right-align every text in N characters\n"
    "  -c, --compact          no space between the number and its unit\n"
    "      --suffix=TEXT      general mode: unit TEXT (default none)\n"
    "      --divisor=N        general mode: divide by N (default 1000)\n"
    "      --si, --iec        general mode with divisor 1000 or 1024\n"
    "      --to=MODE          print as: bytes (default), si, iec (as --si, --iec),\n"
    "                         or none (the count in digits, whatever the width)\n"
    "      --from=MODE        read counts such as \"117 MB\" or \"1.5K\": iec reads\n"
    "                         prefixes as powers of 1024, si of 1000, auto as 1024\n"
    "                         where an 'i' follows (\"KiB\") and 1000 elsewhere\n"
    "      --from-unit=N      multiply every count by N first\n"
    "      --field=LIST       replace the counts in these fields (default 1):\n"
    "                         N, N-M, N-, -M or -, separated by commas\n"
    "  -d, --delimiter=C      fields are separated by the byte C, not by blanks\n"
    "      --header[=N]       pass the first N lines unchanged (default 1)\n"
    "  -z, --zero-terminated  lines end in NUL, not newline\n"
    "      --invalid=MODE     on a bad line: abort (default), fail, warn, ignore\n"
    "      --help             print this text and exit\n"
    "      --version          print the version and exit\n"
    "\n"
    "Fields are runs of non-blanks; a converted field keeps its right edge.\n"
    "A line without a listed field passes as it is. A count is decimal digits\n"
    "up to 18446744073709551615. With --from, a count may have a fraction, a\n"
    "prefix and the output's unit (B, or the --suffix), and \"117 MB\" is one\n"
    "field; a fraction without a prefix is dropped.\n"
    "\n"
    "Exit status is 0 on success, 1 after a bad line (abort, fail) or a read or\n"
    "write error, 2 for a usage error.\n"
    "\n"
    "Examples:\n"
    "  humanize 1023 1024 123456789          prints 1023, 1024 and 117 MB\n"
    "  du -ab | humanize\n"
    "  ls -l | humanize --field=5\n"
    "  df -B1 --output=size,used,avail | humanize --header --field=-\n"
    "  humanize 123456789 | humanize --from=iec --to=none    prints 122683392\n"
    "\n"
    "See humanize(1) for the details.\n";

namespace {

// Long options without a short letter take ids past every byte.
enum : int {
  kSuffix = 256,
  kDivisor,
  kSi,
  kIec,
  kTo,
  kFrom,
  kFromUnit,
  kField,
  kHeader,
  kInvalid,
  kHelp,
  kVersion,
};

// Every option, once; the short letters are those of the long options that
// have one.
const option kOptions[] = {
    {"width", required_argument, nullptr, 'w'},
    {"pad", no_argument, nullptr, 'p'},
    {"compact", no_argument, nullptr, 'c'},
    {"suffix", required_argument, nullptr, kSuffix},
    {"divisor", required_argument, nullptr, kDivisor},
    {"si", no_argument, nullptr, kSi},
    {"iec", no_argument, nullptr, kIec},
    {"to", required_argument, nullptr, kTo},
    {"from", required_argument, nullptr, kFrom},
    {"from-unit", required_argument, nullptr, kFromUnit},
    {"field", required_argument, nullptr, kField},
    {"delimiter", required_argument, nullptr, 'd'},
    {"header", optional_argument, nullptr, kHeader},
    {"zero-terminated", no_argument, nullptr, 'z'},
    {"invalid", required_argument, nullptr, kInvalid},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The short options, from the table: a letter, and ':' if it takes a value.
std::string short_options() {
  std::string letters;
  for (const option &o : kOptions) {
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
  if (!read_decimal(text, negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1, magnitude)) {
    return false;
  }
  out = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                      : static_cast<int64_t>(magnitude));
  return true;
}

std::string quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// Applies one option; returns the reason if its value is bad.
std::string apply(int id, const char *argument, Parsed &parsed) {
  Options &options = parsed.options;
  const std::string_view value = argument != nullptr ? argument : "";
  uint64_t number = 0;
  switch (id) {
    case kSuffix:
      options.number_mode = true;
      options.suffix = std::string(value);
      break;
    case kDivisor:
      if (!parse_int32(value, options.divisor)) {
        return "invalid divisor " + quote(value) + " (a 32-bit signed integer)";
      }
      options.number_mode = true;
      break;
    case kSi:
    case kIec:
      options.number_mode = true;
      options.divisor = id == kSi ? 1000 : 1024;
      options.plain = false;
      break;
    case kTo:
      if (value == "si" || value == "iec") {
        return apply(value == "si" ? kSi : kIec, nullptr, parsed);
      }
      if (value == "bytes") {
        options.number_mode = false;
        options.plain = false;
      } else if (value == "none") {
        options.plain = true;
      } else {
        return "invalid value " + quote(value) + " for --to (use bytes, si, iec or none)";
      }
      break;
    case kFrom:
      if (value == "si") {
        options.from = From::kSi;
      } else if (value == "iec") {
        options.from = From::kIec;
      } else if (value == "auto") {
        options.from = From::kAuto;
      } else {
        return "invalid value " + quote(value) + " for --from (use si, iec or auto)";
      }
      break;
    case kFromUnit:
      if (!read_decimal(value, UINT64_MAX, options.from_unit) || options.from_unit == 0) {
        return "invalid unit " + quote(value) + " (1 to 18446744073709551615)";
      }
      break;
    case 'w':
      if (!read_decimal(value, kMaxWidth, number)) {
        return "invalid width " + quote(value) + " (at most " + std::to_string(kMaxWidth) + ")";
      }
      options.width = static_cast<size_t>(number);
      break;
    case 'p':
      options.pad = true;
      break;
    case 'c':
      options.compact = true;
      break;
    case kField:
      if (!options.fields.parse(value)) {
        return "invalid field list " + quote(value);
      }
      break;
    case 'd':
      if (value.size() != 1) {
        return "the delimiter must be a single byte, not " + quote(value);
      }
      options.delimiter = static_cast<unsigned char>(value[0]);
      break;
    case kHeader:
      if (argument == nullptr) {
        options.header = 1;
      } else if (!read_decimal(value, UINT64_MAX, options.header)) {
        return "invalid number of header lines " + quote(value);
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
      parsed.command = Command::kUsageError;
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

Parsed parse_arguments(int argc, char *const *argv) {
  Parsed parsed;
  // getopt_long permutes what it is given and names argv[0] in its messages:
  // it gets a copy that names the program as it is known.
  std::vector<char *> args(argv, argv + argc);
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
    std::string reason = apply(id, optarg, parsed);
    if (!reason.empty() || parsed.command == Command::kUsageError) {
      parsed.command = Command::kUsageError;
      parsed.error = std::move(reason);
      return parsed;
    }
    if (parsed.command != Command::kRun) {
      return parsed;
    }
  }
  for (int i = optind; i < argc; ++i) {
    parsed.counts.emplace_back(args[static_cast<size_t>(i)]);
  }

  // --to=none prints the count whatever the width: the least width of the
  // library's texts does not apply to it.
  const size_t least = least_width(parsed.options);
  if (!parsed.options.plain && parsed.options.width < least) {
    parsed.command = Command::kUsageError;
    parsed.error =
        "width " + std::to_string(parsed.options.width) + " is too small; the least that works" +
        (parsed.options.number_mode ? " with this suffix" : "") + " is " + std::to_string(least);
  }
  return parsed;
}

}  // namespace humanize_cli
