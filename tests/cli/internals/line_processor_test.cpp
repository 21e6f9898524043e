// SPDX-License-Identifier: MIT
// The line processor in memory: input fed whole, a byte at a time and in
// random pieces gives the same bytes, and a line longer than the hold is
// taken in bounded memory without a byte written twice or lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "line_processor.h"
#include "memory_io.h"
#include "support/page_guard.h"

namespace {

using humanize_cli_test::Output;
using humanize_cli_test::run_in_pieces;
using humanize_cli_test::run_in_random_pieces;

humanize_cli::Options options_for(const char *fields, int delimiter,
                                  humanize_cli::Invalid invalid) {
  humanize_cli::Options options;
  EXPECT_TRUE(options.fields.parse(fields));
  options.delimiter = delimiter;
  options.invalid = invalid;
  return options;
}

// Each start of `input` fed whole from the end of its memory, so that a
// read past the last byte faults, gives what it gives fed a byte at a time.
void feed_every_cut_at_page_end(const humanize_cli::Options &options, const std::string &input) {
  for (size_t cut = 0; cut <= input.size(); ++cut) {
    veskns_test::PageGuard memory(cut);
    humanize_cli_test::StringSink out;
    humanize_cli_test::StringSink err;
    humanize_cli::LineProcessor processor(options, out, err);
    processor.feed(memory.place(input.data(), cut), cut);
    processor.finish();
    const Output guarded{out.text, err.text, processor.exit_status()};
    ASSERT_EQ(guarded, run_in_pieces(options, input.substr(0, cut), 1)) << "cut " << cut;
  }
}

// `input` fed whole, a byte at a time, in pieces of 2 to 9 bytes and in
// random pieces gives the same output each way; returns it.
Output same_however_split(const humanize_cli::Options &options, const std::string &input,
                          size_t hold = humanize_cli::LineProcessor::kDefaultHoldLimit) {
  Output whole = run_in_pieces(options, input, input.size(), hold);
  for (size_t piece = 1; piece <= 9; ++piece) {
    const Output split = run_in_pieces(options, input, piece, hold);
    EXPECT_EQ(split.out, whole.out) << "piece " << piece;
    EXPECT_EQ(split.err, whole.err) << "piece " << piece;
    EXPECT_EQ(split.status, whole.status) << "piece " << piece;
  }
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    EXPECT_EQ(run_in_random_pieces(options, input, seed, 40, hold), whole) << "seed " << seed;
  }
  return whole;
}

struct Layout {
  const char *fields;
  int delimiter;
};

// Inputs that put every kind of boundary (CR, terminator, blanks, delimiter,
// digits, a bad byte) at every offset of some piece.
// Counts of every length around the word and 64-bit boundaries, with
// leading zeros, ending at a blank, a CR or a bad byte.
std::string counts_of_every_length() {
  std::string input;
  const std::string all = "18446744073709551615";
  for (size_t n = 1; n <= all.size(); n += 3) {
    const std::string count = all.substr(all.size() - n);
    for (const char *line : {"%\n", "% x\n", "%\r\n", "%x\n", "a %  b\n", "00%\n", "%0\n"}) {
      for (const char *c = line; *c != '\0'; ++c) {
        input += *c == '%' ? count : std::string(1, *c);
      }
    }
  }
  return input + "18446744073709551616\n" + all + "9\n\n  \n7\n8";
}

const std::vector<std::string> kInputs = {
    "1024\r\n123456789\r\n\r\n5\r",
    "a 123456789 b\r\nx\t\t99999999\r\r\n  7  \n",
    "a,, 123456789 ,\n1,2,3\n,18446744073709551615\n",
    "12.5\n18446744073709551616\n1\n00000000000000000000000123456789\n",
    "  1   22 333\t4444 55555\n1 2 x 4\n9 8\n",
    // Sized, so that the NUL bytes are part of it.
    std::string("h h\n1 2 3\n\0 4096 \0\nlast 1", 25),
    std::string("f12 x 7 2024-06-01 n7\nf\t x\t123456789 2024\r\n") +
        "  a   b         18446744073709551615\rx\n0012 x y\n99x\n a b 123456789",
    counts_of_every_length(),
    "-1536.75\n1536.75 x\n-0.00\t-\n12.\n-.5 .5\n1.5x 2\n-12.5\r\n99.5 -3\n-7",
};

TEST(LineProcessor, PiecesOfAnySizeGiveTheSameBytes) {
  const humanize_cli::Invalid policies[] = {
      humanize_cli::Invalid::kAbort, humanize_cli::Invalid::kFail, humanize_cli::Invalid::kWarn,
      humanize_cli::Invalid::kIgnore};
  const Layout layouts[] = {{"1", -1}, {"2", -1},  {"1,3", -1}, {"2-", -1},
                            {"-", -1}, {"2", ','}, {"1-3", ','}};
  for (const std::string &input : kInputs) {
    for (const Layout &layout : layouts) {
      for (const humanize_cli::Invalid invalid : policies) {
        SCOPED_TRACE(std::string("fields ") + layout.fields);
        same_however_split(options_for(layout.fields, layout.delimiter, invalid), input);
      }
    }
  }
}

// Every line whole at the end of its memory: no scan reads past the last
// byte of the input.
TEST(LineProcessor, ReadsNothingPastTheInput) {
  for (const std::string &input : kInputs) {
    for (const char *fields : {"1", "2-", "-"}) {
      for (const int delimiter : {-1, int{','}}) {
        const humanize_cli::Options options =
            options_for(fields, delimiter, humanize_cli::Invalid::kIgnore);
        feed_every_cut_at_page_end(options, input);
      }
    }
  }
}

// A number with a sign or a fraction is read as the scan of a line finds
// it, and each field of a line longer than the hold on its own: the same
// bytes either way, in the short form's texts (padded or not) and
// --to=none's, with a --from-unit that a fraction's digits may pass 64
// bits with.
TEST(LineProcessor, SignedAndFractionalNumbersAsFoundOrAlone) {
  const std::string input =
      "-1536.75\n1536.75 -0.00\n-.5\t.5\n-1.12345678901234567890 12.50\n-12.5\r\n"
      "99.5 -3\n1023.95 -1048575.5 0.05\n-18446744073709551615 -1844674407370955161.5\n1.5";
  const std::function<void(humanize_cli::Options &)> settings[] = {
      [](humanize_cli::Options &o) { o.form = humanize_cli::Form::kIec; },
      [](humanize_cli::Options &o) { o.form = humanize_cli::Form::kSi; },
      [](humanize_cli::Options &o) { o.plain = true; },
      [](humanize_cli::Options &o) {
        o.form = humanize_cli::Form::kIec;
        o.from_unit = {1, 1000, 2};
      },
      [](humanize_cli::Options &o) {
        o.form = humanize_cli::Form::kIec;
        o.padding = 8;
      },
  };
  for (const char *fields : {"1", "2", "1,3", "-"}) {
    for (const auto &set : settings) {
      humanize_cli::Options options = options_for(fields, -1, humanize_cli::Invalid::kWarn);
      set(options);
      SCOPED_TRACE(std::string("fields ") + fields);
      const Output found = same_however_split(options, input);
      EXPECT_EQ(found, run_in_pieces(options, input, 5, 1));
    }
  }
}

// Long prefixes, long runs of blanks and zeros, long fields: the output does
// not depend on how much a line may hold when no field is bad.
TEST(LineProcessor, GoodLinesGiveTheSameBytesWhateverTheHold) {
  const std::string prefix(5000, 'p');
  const std::string blanks(3000, ' ');
  const std::string zeros(3000, '0');
  const std::pair<humanize_cli::Options, std::string> cases[] = {
      {options_for("2", -1, humanize_cli::Invalid::kAbort), prefix + " 123456789 z\n7 8\n"},
      {options_for("2", ',', humanize_cli::Invalid::kAbort),
       "a," + blanks + "1024" + blanks + ",b\n"},
      {options_for("1", -1, humanize_cli::Invalid::kFail), blanks + zeros + "1024" + blanks + "\n"},
      {options_for("2-", -1, humanize_cli::Invalid::kWarn),
       "x" + blanks + "123456789 2 3" + blanks + "44444\n" + blanks + "5\n"},
      {options_for("-", -1, humanize_cli::Invalid::kAbort), blanks + "\t" + blanks + "1 2\n"},
  };
  for (const auto &[options, input] : cases) {
    const Output roomy = run_in_pieces(options, input, 7);
    EXPECT_EQ(roomy.status, 0) << roomy.err;
    for (const size_t hold : {size_t{1}, size_t{10}, size_t{4000}}) {
      const Output tight = run_in_pieces(options, input, 7, hold);
      EXPECT_EQ(tight.out, roomy.out) << "hold " << hold;
      EXPECT_EQ(tight.err, roomy.err) << "hold " << hold;
    }
  }
  const Output aligned = run_in_pieces(options_for("2", -1, humanize_cli::Invalid::kAbort),
                                       prefix + blanks + "123456789 z\n", 3, 1);
  EXPECT_EQ(aligned.out, prefix + std::string(3003, ' ') + "117 MB z\n");
}

// The short forms and --padding: the same bytes from a whole line as from a
// line longer than the hold, however the input is split; the spaces before a
// field align its text, or with --padding give way to it.
TEST(LineProcessor, ShortTextsAlignOrPadWhateverTheHold) {
  const std::string blanks(3000, ' ');
  const std::string input = "a   123456789 b\nx\t1536 y\n1 2 z\nx" + blanks + "1048576 z\n";
  struct Case {
    humanize_cli::Form form;
    int padding;
    std::string out;
  };
  const Case cases[] = {
      {humanize_cli::Form::kIec, 0,
       "a        118M b\nx\t1.5K y\n1 2 z\nx" + blanks + "   1.0M z\n"},
      {humanize_cli::Form::kSi, 6, "a   124M b\nx\t  1.6k y\n1      2 z\nx   1.1M z\n"},
      {humanize_cli::Form::kIecI, -6, "a 118Mi  b\nx\t1.5Ki  y\n1 2      z\nx 1.0Mi  z\n"},
  };
  for (const Case &c : cases) {
    humanize_cli::Options options = options_for("2", -1, humanize_cli::Invalid::kAbort);
    options.form = c.form;
    options.padding = c.padding;
    SCOPED_TRACE("padding " + std::to_string(c.padding));
    for (const size_t hold : {humanize_cli::LineProcessor::kDefaultHoldLimit, size_t{10}}) {
      const Output got = same_however_split(options, input, hold);
      EXPECT_EQ(got.out, c.out) << "hold " << hold;
      EXPECT_EQ(got.err, "");
    }
  }
}

// A count, then more blanks than the line may hold, then a bad byte: the
// conversion may stand (it was written before the bad byte came), but every
// byte comes out once, in order, and the message quotes the field as it was.
TEST(LineProcessor, BadByteAfterTheHoldWritesEachByteOnce) {
  const std::string blanks(100, ' ');
  const std::string line = "a,00123456789" + blanks + "x,b\n";
  const std::string converted = "a,117 MB" + blanks + "x,b\n";
  const std::string message =
      "humanize: line 1: '00123456789" + std::string(53, ' ') + "...' is not a count\n";
  for (const humanize_cli::Invalid invalid :
       {humanize_cli::Invalid::kFail, humanize_cli::Invalid::kWarn}) {
    const humanize_cli::Options options = options_for("2", ',', invalid);
    for (size_t hold = 1; hold <= 130; hold += 7) {
      for (size_t piece = 1; piece <= 9; piece += 4) {
        const Output run = run_in_pieces(options, line, piece, hold);
        EXPECT_TRUE(run.out == line || run.out == converted)
            << "hold " << hold << " piece " << piece << ": " << run.out;
        EXPECT_EQ(run.err, message);
      }
    }
    EXPECT_EQ(run_in_pieces(options, line, 5, 200).out, line);
  }
}

// With --from, or a --unit-separator of one space, a field may go on past a
// space ("117 MB", "-1.5 K", "5 B"), so whether a space ends it is only known
// from the word after it. However the input is split, and however little a
// line may hold, the bytes come out as when it is fed whole, and no read goes
// past the input.
TEST(LineProcessor, UnitsSplitAnywhereGiveTheSameBytes) {
  const std::vector<std::string> inputs = {
      "a 117 MB x 5 K\n1.5KiB 2  K\n5 7 8\n  0.5 Mi\t1 B\n",
      "1.5 KB B\n 12.5 x\n16E 1\n5 Kx 1\n5 KiBx 2 Ki\n",
      "1,\t1.5 K ,x\n2 M,3\n4 ,5\n",
      "7 K\r\n8 MB\r\r\n9 \r\n1 2 K\r",
      "-1.5 K x -2 KB\n-.5 K 3 B\n- K 4\n1-2 K 5 B\n",
  };
  const Layout layouts[] = {{"1", -1},   {"2", -1}, {"1,3", -1},
                            {"2-3", -1}, {"-", -1}, {"1-2", ','}};
  const auto blank_separator = [](humanize_cli::Options &o) {
    o.has_unit_separator = true;
    o.unit_separator = " ";
    o.suffix = "B";
    o.number_mode = true;
    o.form = humanize_cli::Form::kIec;
  };
  const std::vector<std::function<void(humanize_cli::Options &)>> ways = {
      [](humanize_cli::Options &o) { o.from = humanize_cli::From::kIec; },
      [](humanize_cli::Options &o) { o.from = humanize_cli::From::kAuto; },
      blank_separator,
      [&](humanize_cli::Options &o) {
        blank_separator(o);
        o.from = humanize_cli::From::kIec;
      },
  };
  for (const std::string &input : inputs) {
    for (const Layout &layout : layouts) {
      for (const humanize_cli::Invalid invalid :
           {humanize_cli::Invalid::kAbort, humanize_cli::Invalid::kFail}) {
        for (size_t way = 0; way < ways.size(); ++way) {
          humanize_cli::Options options = options_for(layout.fields, layout.delimiter, invalid);
          ways[way](options);
          SCOPED_TRACE(std::string("fields ") + layout.fields + " way " + std::to_string(way));
          const Output whole = same_however_split(options, input);
          if (whole.err.empty()) {
            EXPECT_EQ(run_in_pieces(options, input, 5, 3).out, whole.out);
          }
          feed_every_cut_at_page_end(options, input);
        }
      }
    }
  }
}

// With --from the fields before a listed range are taken with it, as a unit
// may join them to the next word: those before it and after it stay as they
// are, a number with a unit among them.
TEST(LineProcessor, UnitsAroundARangeStay) {
  humanize_cli::Options options = options_for("2-3", -1, humanize_cli::Invalid::kFail);
  options.from = humanize_cli::From::kIec;
  for (const size_t hold : {humanize_cli::LineProcessor::kDefaultHoldLimit, size_t{3}}) {
    const Output got = same_however_split(options, "1K 2K 3K 4K\n1 K 2 K 3K 4 K\n", hold);
    EXPECT_EQ(got.out, "1K 2048 3072 4K\n1 K 2048 3072 4 K\n") << "hold " << hold;
    EXPECT_EQ(got.err, "");
  }
}

TEST(LineProcessor, AbortPastTheHoldLeavesTheStartOfTheBadLine) {
  const Output result =
      run_in_pieces(options_for("2", -1, humanize_cli::Invalid::kAbort), "1 2\nlonger x\n", 100, 4);
  EXPECT_EQ(result.out, "1 2\nlonger");
  EXPECT_EQ(result.err, "humanize: line 2: 'x' is not a count\n");
  EXPECT_EQ(result.status, 1);
  // The bad field before the end of the line's last piece: one message.
  const Output inner =
      run_in_pieces(options_for("2-", -1, humanize_cli::Invalid::kAbort), "longer 1 x y\n", 100, 4);
  EXPECT_EQ(inner.out, "longer 1");
  EXPECT_EQ(inner.err, "humanize: line 1: field 3: 'x' is not a count\n");
}

TEST(LineProcessor, WriteErrorStopsAndFails) {
  struct FullSink final : humanize_cli::Sink {
    bool write(const char *, size_t) override { return false; }
  } full;
  humanize_cli_test::StringSink err;
  humanize_cli::LineProcessor processor(humanize_cli::Options{}, full, err);
  const std::string line = "1\n";
  while (!processor.stopped()) {
    processor.feed(line.data(), line.size());
    processor.flush();
  }
  processor.finish();
  EXPECT_TRUE(processor.write_failed());
  EXPECT_EQ(processor.exit_status(), 1);
  EXPECT_EQ(err.text, "");
}

}  // namespace
