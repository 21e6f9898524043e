// SPDX-License-Identifier: MIT
// --format's grammar, unit sizes, and the command line's checks of the whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "format_parts.h"
#include "options.h"

namespace {

using humanize_cli::FormatParts;

// One accepted format and what parse_format() must make of it. The before and after texts hold the
// literal characters around the directive, with each %% already turned into a single %. A
// precision of -1 means the format gave none, which differs from 0: "%f" expects -1, but "%.f",
// with a point and no digits, expects 0.
struct GoodFormat {
  const char *text;
  const char *before;
  const char *after;
  uint64_t width;  // past SIZE_MAX where size_t has 32 bits: skipped there
  bool left;
  bool zero;
  bool grouping;
  int precision;
};

// Flags in any order before the width; the width as strtol reads it, so a
// '-' (after the flags) aligns left and a '0' after it is a digit.
TEST(FormatParts, ReadsWhatNumfmtAccepts) {
  // The rows lean on where a character stands. In "%0'0f" both zeros are flags, so the width stays
  // 0. In "%0\n5f" the newline is skipped as a blank before the number. In "%.-0f" minus zero
  // still reads as 0 decimals. In "%ff" the first f ends the directive and the second is text
  // after it.
  const GoodFormat cases[] = {
      {"%f", "", "", 0, false, false, false, -1},
      {"%.2f", "", "", 0, false, false, false, 2},
      {"%.f", "", "", 0, false, false, false, 0},
      {"%.-0f", "", "", 0, false, false, false, 0},
      {"%.00003f", "", "", 0, false, false, false, 3},
      {"%'-10.3fB", "", "B", 10, true, false, true, 3},
      {"%0'0f", "", "", 0, false, true, true, -1},
      {"% '05f", "", "", 5, false, true, true, -1},
      {"%-08f", "", "", 8, true, false, false, -1},
      {"%0-5f", "", "", 5, true, true, false, -1},
      {"%+5f", "", "", 5, false, false, false, -1},
      {"%0\n5f", "", "", 5, false, true, false, -1},
      {"%.\n2f", "", "", 0, false, false, false, 2},
      {"%.18f", "", "", 0, false, false, false, 18},
      {"a%%b%fc%%", "a%b", "c%", 0, false, false, false, -1},
      {"%ff", "", "f", 0, false, false, false, -1},
      {"%9223372036854775807f", "", "", uint64_t{9223372036854775807u}, false, false, false, -1},
  };
  for (const GoodFormat &c : cases) {
    // Where PTRDIFF_MAX is 2^63 - 1 the widest row equals it and still runs. Where it is
    // 2147483647 that row alone is skipped.
    if (c.width > static_cast<uint64_t>(PTRDIFF_MAX)) {
      continue;  // past what a 32-bit system's long holds
    }
    // A new FormatParts for each row, so that nothing an earlier format set can hide a field this
    // one leaves unset.
    FormatParts parts;
    // An empty string means the format was accepted. Anything else is the refusal's message, which
    // the failed check then prints.
    EXPECT_EQ(humanize_cli::parse_format(c.text, parts), "") << c.text;
    EXPECT_EQ(parts.before, c.before) << c.text;
    EXPECT_EQ(parts.after, c.after) << c.text;
    // Widened to the table's type, so that the comparison is the same whatever size_t holds.
    EXPECT_EQ(static_cast<uint64_t>(parts.width), c.width) << c.text;
    EXPECT_EQ(parts.left, c.left) << c.text;
    EXPECT_EQ(parts.zero, c.zero) << c.text;
    EXPECT_EQ(parts.grouping, c.grouping) << c.text;
    EXPECT_EQ(parts.precision, c.precision) << c.text;
  }
}

TEST(FormatParts, RefusesWithNumfmtsMessages) {
  // The tail shared by the messages about a malformed directive. A missing or lone %, a second
  // directive, a width overflow and a bad precision have messages of their own without it.
  const char *const kDirective = ", directive must be %[0]['][-][N][.][N]f";
  // The format is quoted with escapes: a quote becomes \', a tab \t, a backslash is doubled, and
  // the bytes 1 and 255 become \001 and \377. Where two messages could fit, the row fixes which
  // wins: "%f%" has too many directives rather than an end in %. The overflowing width,
  // 9223372036854775808, is one more than the largest that the test above accepts.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "format '' has no % directive"},
      {"x%%", "format 'x%%' has no % directive"},
      {"%", "format '%' ends in %"},
      {"abc%%%", "format 'abc%%%' ends in %"},
      {"%f%f", "format '%f%f' has too many % directives"},
      {"%f%", "format '%f%' has too many % directives"},
      {"%d", std::string("invalid format '%d'") + kDirective},
      {"%-f", std::string("invalid format '%-f'") + kDirective},
      {"%--5f", std::string("invalid format '%--5f'") + kDirective},
      {"%-'f", std::string("invalid format '%-\\'f'") + kDirective},
      {"%5 f", std::string("invalid format '%5 f'") + kDirective},
      {"%.2.f", std::string("invalid format '%.2.f'") + kDirective},
      {"%.-f", std::string("invalid format '%.-f'") + kDirective},
      {"%\t'f", std::string("invalid format '%\\t\\'f'") + kDirective},
      {"%\x01\xff\\f", std::string("invalid format '%\\001\\377\\\\f'") + kDirective},
      {"%Lf", std::string("invalid format '%Lf'") + kDirective},
      {"%9223372036854775808f", "invalid format '%9223372036854775808f' (width overflow)"},
      {"%-9223372036854775808f", "invalid format '%-9223372036854775808f' (width overflow)"},
      {"%.-1f", "invalid precision in format '%.-1f'"},
      {"%.+2f", "invalid precision in format '%.+2f'"},
      {"%. 2f", "invalid precision in format '%. 2f'"},
      {"%.99999999999999999999f", "invalid precision in format '%.99999999999999999999f'"},
      {"%.19f", "invalid precision in format '%.19f' (at most 18 decimals)"},
  };
  for (const auto &[text, message] : cases) {
    FormatParts parts;
    EXPECT_EQ(humanize_cli::parse_format(text, parts), message) << text;
  }
}

TEST(UnitSize, NumfmtsSizes) {
  // The expected parts and the size they make: value is count times base to the power. "3Mi" is 3
  // * 1024 * 1024 = 3145728. Without a prefix the base is still 1000, with power 0, so the value
  // is the count.
  struct Case {
    const char *text;
    uint64_t count;
    unsigned base;
    unsigned power;
    uint64_t value;
  };
  // A prefix alone counts as one, and a leading zero doesn't mean octal: "010" is ten. "18E" and
  // "15Ei" are the largest whole counts of their prefixes that fit in 64 bits, since 19 * 10^18
  // and 16 * 2^60 are both past 2^64 - 1.
  const Case good[] = {
      {"1", 1, 1000, 0, 1},
      {"K", 1, 1000, 1, 1000},
      {"Ki", 1, 1024, 1, 1024},
      {"1K", 1, 1000, 1, 1000},
      {"3Mi", 3, 1024, 2, 3145728},
      {" +3", 3, 1000, 0, 3},
      {"010", 10, 1000, 0, 10},
      {"18E", 18, 1000, 6, 18000000000000000000u},
      {"15Ei", 15, 1024, 6, uint64_t{15} << 60},
      {"18446744073709551615", 18446744073709551615u, 1000, 0, 18446744073709551615u},
  };
  for (const Case &c : good) {
    humanize_cli::UnitSize unit;
    // Stops the test on a refusal, because the checks below would otherwise compare a unit that
    // was never filled.
    ASSERT_TRUE(humanize_cli::parse_unit_size(c.text, unit)) << c.text;
    EXPECT_EQ(unit.count, c.count) << c.text;
    EXPECT_EQ(unit.base, c.base) << c.text;
    EXPECT_EQ(unit.power, c.power) << c.text;
    EXPECT_EQ(humanize_cli::unit_value(unit), c.value) << c.text;
  }
  // Zero, a sign or blank in the wrong place, a lower-case or unknown letter,
  // a unit after the prefix, a fraction, and sizes past 2^64 - 1.
  for (const char *bad : {"",
                          "0",
                          "00",
                          "0K",
                          "-1",
                          "-0",
                          "+ 3",
                          "3 ",
                          " K",
                          "+K",
                          "i",
                          "1i",
                          "1k",
                          "1KB",
                          "1KiB",
                          "1Kii",
                          "1KK",
                          "2x",
                          "1.5K",
                          "0x10",
                          "1e3",
                          "16Ei",
                          "19E",
                          "1Z",
                          "1Yi",
                          "18446744073709551616",
                          "18446744073709551615K"}) {
    humanize_cli::UnitSize unit;
    // A mark to find again after the call: a refused text must leave the caller's count as it was.
    unit.count = 7;
    EXPECT_FALSE(humanize_cli::parse_unit_size(bad, unit)) << bad;
    EXPECT_EQ(unit.count, 7u) << bad;
  }
}

// Calls parse_arguments() as main() would, with a program name put before the words. The words are
// taken by value because argv needs writable characters. The pointers lead into those strings, so
// words must not grow or change once argv is being filled, and they are dead when this returns.
humanize_cli::Parsed parse(std::vector<std::string> words) {
  words.insert(words.begin(), "humanize");
  std::vector<char *> argv;
  argv.reserve(words.size() + 1);
  // By reference, since a copy's data() would dangle after each turn of the loop.
  for (std::string &w : words) {
    argv.push_back(w.data());
  }
  // argv ends in a null pointer, as main's does, and the count passed on leaves it out.
  argv.push_back(nullptr);
  return humanize_cli::parse_arguments(static_cast<int>(words.size()), argv.data());
}

TEST(Arguments, RoundNamesAreNumfmts) {
  using humanize_cli::Round;
  // The option names and the enumerators cross over: "up" is kCeiling, while kUp belongs to
  // "from-zero". They part on negative values: -1.5 rounds up to -1, but from zero to -2.
  const std::pair<const char *, Round> cases[] = {
      {"--round=up", Round::kCeiling},      {"--round=down", Round::kFloor},
      {"--round=from-zero", Round::kUp},    {"--round=towards-zero", Round::kDown},
      {"--round=nearest", Round::kNearest},
  };
  for (const auto &[option, round] : cases) {
    const humanize_cli::Parsed parsed = parse({option});
    ASSERT_EQ(parsed.command, humanize_cli::Command::kRun) << option;
    EXPECT_EQ(parsed.options.round, round) << option;
  }
  // With no --round the result is the same as for --round=from-zero.
  EXPECT_EQ(parse({}).options.round, Round::kUp);
}

// --from alone prints plain numbers; a --to given before or after it stands.
TEST(Arguments, FromAloneMeansToNone) {
  const humanize_cli::Parsed alone = parse({"--from=iec"});
  EXPECT_TRUE(alone.options.plain);
  EXPECT_EQ(alone.options.from, humanize_cli::From::kIec);
  for (const auto &words : {std::vector<std::string>{"--to=si", "--from=iec-i"},
                            std::vector<std::string>{"--from=auto", "--to=si"}}) {
    const humanize_cli::Parsed parsed = parse(words);
    EXPECT_FALSE(parsed.options.plain);
    EXPECT_EQ(parsed.options.form, humanize_cli::Form::kSi);
  }
  EXPECT_EQ(parse({"--from=iec-i"}).options.from, humanize_cli::From::kIecI);
  // "none" is still a --from that was given, so it sets plain just as the other names do, as the
  // next line checks.
  EXPECT_EQ(parse({"--from=none"}).options.from, humanize_cli::From::kPlain);
  EXPECT_TRUE(parse({"--from=none"}).options.plain);
}

TEST(Arguments, NewOptionsReachTheirFields) {
  // The format "%'010.2fB" has the quote and the first 0 as flags, then width 10, precision 2 and
  // the suffix B. All the options go through one command line, so that one overwriting another's
  // field would show.
  const humanize_cli::Parsed parsed =
      parse({"--to=none", "--format=%'010.2fB", "--to-unit=2Ki", "--from-unit=3M",
             "--unit-separator= ", "--debug", "--padding=-2000"});
  ASSERT_EQ(parsed.command, humanize_cli::Command::kRun) << parsed.error;
  const humanize_cli::Options &o = parsed.options;
  EXPECT_TRUE(o.has_format);
  EXPECT_EQ(o.format.width, 10u);
  EXPECT_EQ(o.format.precision, 2);
  EXPECT_EQ(o.format.after, "B");
  EXPECT_TRUE(o.grouping);  // from the format's '
  // 2Ki is 2 * 1024 = 2048, while 3M below is 3 * 1000 * 1000, so the two units must keep separate
  // bases.
  EXPECT_EQ(humanize_cli::unit_value(o.to_unit), 2048u);
  EXPECT_EQ(humanize_cli::unit_value(o.from_unit), 3000000u);
  EXPECT_EQ(o.from_unit.power, 2u);
  EXPECT_TRUE(o.has_unit_separator);
  EXPECT_EQ(o.unit_separator, " ");
  EXPECT_TRUE(o.debug);
  // The sign stays in the padding, and a width in the format doesn't replace it.
  EXPECT_EQ(o.padding, -2000);
  EXPECT_TRUE(parse({"--to=none", "--grouping"}).options.grouping);
  // Grouping without --to writes digits, as --from without --to does.
  for (const char *grouping : {"--grouping", "--format=%'f"}) {
    const humanize_cli::Parsed alone = parse({grouping});
    EXPECT_EQ(alone.command, humanize_cli::Command::kRun) << alone.error;
    EXPECT_TRUE(alone.options.plain) << grouping;
  }
  // The largest 64-bit signed value is a valid padding only where size_t has 64 bits. A narrower
  // system must report a usage error instead of cutting the number down.
  EXPECT_EQ(parse({"--padding=9223372036854775807"}).command,
            sizeof(size_t) < 8 ? humanize_cli::Command::kUsageError : humanize_cli::Command::kRun);
}

TEST(Arguments, UsageChecksOfTheWhole) {
  // Some rows join options that are fine apart and clash together. A quote in the format counts as
  // grouping, so it gets the same message as --grouping beside --to=iec. --grouping with --format
  // is refused even when the format has no quote. The last row shows that parse_format()'s message
  // reaches the user unchanged.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--field=1", "--field=3"}, "multiple field specifications"},
      {{"--header=0"}, "invalid header value '0'"},
      {{"--header=-1"}, "invalid header value '-1'"},
      {{"--grouping", "--to=si"}, "grouping cannot be combined with --to"},
      {{"--to=iec", "--format=%'f"}, "grouping cannot be combined with --to"},
      {{"--to=none", "--grouping", "--format=%f"}, "--grouping cannot be combined with --format"},
      {{"--to=fit", "--format=%f"},
       "--format belongs to --to=iec, --to=iec-i, --to=si and --to=none, not to --to=fit"},
      {{"--padding=0"}, "invalid padding value '0'"},
      {{"--padding=5x"}, "invalid padding value '5x'"},
      {{"--from-unit=1k"}, "invalid unit size: '1k'"},
      {{"--to-unit=0"}, "invalid unit size: '0'"},
      {{"--format=%d"}, "invalid format '%d', directive must be %[0]['][-][N][.][N]f"},
  };
  for (const auto &[words, message] : cases) {
    const humanize_cli::Parsed parsed = parse(words);
    // The first word names the row in a failure, so a row needs at least one word.
    EXPECT_EQ(parsed.command, humanize_cli::Command::kUsageError) << words[0];
    EXPECT_EQ(parsed.error, message) << words[0];
  }
}

}  // namespace
