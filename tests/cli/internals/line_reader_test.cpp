// SPDX-License-Identifier: MIT
// The line reader on its own: blocks of any size become runs of whole lines,
// each of which fits the hold, and pieces of the lines that do not; the
// scans of a run find each line's end by its terminator.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fields.h"
#include "line_reader.h"

namespace {

struct Line {
  std::string bytes;  // the line as it was read, its ending included
  bool whole;
};

// `input` read in blocks of at most `block` bytes (random sizes from
// `seed`, 0 for full blocks), with `hold`: the lines as the reader hands
// them on, whole lines split out of their runs at each terminator.
std::vector<Line> read_lines(const std::string &input, size_t hold, size_t block, uint64_t seed) {
  humanize_cli::LineReader reader(hold, block, '\n');
  std::mt19937_64 random(seed);
  std::vector<Line> lines;
  bool in_piece = false;  // a line in pieces goes on
  const auto take = [&](bool at_end) {
    humanize_cli::Piece piece{};
    while (reader.next(piece, at_end)) {
      if (!piece.whole) {
        std::string bytes(piece.begin, piece.end);
        if (piece.ends_line) {
          bytes += std::string(piece.cr ? "\r" : "") + (piece.terminator ? "\n" : "");
        }
        if (!in_piece) {
          lines.push_back({"", false});
        }
        lines.back().bytes += bytes;
        in_piece = !piece.ends_line;
        continue;
      }
      EXPECT_FALSE(in_piece);
      EXPECT_EQ(*piece.end, '\n');  // the last line's terminator, or the stored one
      for (const char *p = piece.begin; p <= piece.end;) {
        const char *const t =
            static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(piece.end + 1 - p)));
        const bool real = t != piece.end || piece.terminator;
        lines.push_back({std::string(p, t + (real ? 1 : 0)), true});
        p = t + 1;
      }
    }
  };
  for (size_t at = 0; at < input.size();) {
    size_t room = 0;
    char *const space = reader.space(room);
    size_t n = std::min(room, input.size() - at);
    if (seed != 0) {
      n = std::min(n, static_cast<size_t>(random() % block) + 1);
    }
    std::memcpy(space, input.data() + at, n);
    reader.commit(n);
    at += n;
    take(false);
  }
  take(true);
  return lines;
}

// Every line comes once, in order, whole if it fits the hold with its
// ending and in pieces if not, whatever the blocks and the hold.
TEST(LineReader, LinesComeWholeIfTheyFitTheHold) {
  std::string input;
  for (size_t n = 0; n < 40; ++n) {
    input +=
        std::string(n * 7 % 23, static_cast<char>('a' + n % 26)) + (n % 5 == 0 ? "\r\n" : "\n");
  }
  for (const std::string &text : {input, input + "last", input + "x\r", std::string("\n\n")}) {
    std::vector<std::string> want;
    for (size_t p = 0; p < text.size();) {
      const size_t t = text.find('\n', p);
      const size_t end = t == std::string::npos ? text.size() : t + 1;
      want.push_back(text.substr(p, end - p));
      p = end;
    }
    for (const size_t hold : {size_t{1}, size_t{5}, size_t{16}, size_t{24}, size_t{1000}}) {
      for (const size_t block : {size_t{1}, size_t{3}, size_t{16}, size_t{64}}) {
        for (uint64_t seed = 0; seed <= 3; ++seed) {
          const std::vector<Line> lines = read_lines(text, hold, block, seed);
          ASSERT_EQ(lines.size(), want.size()) << "hold " << hold << " block " << block;
          for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].bytes, want[i]) << "line " << i << " hold " << hold;
            EXPECT_EQ(lines[i].whole, want[i].size() <= hold) << "line " << i << " hold " << hold;
          }
        }
      }
    }
  }
}

struct EndCase {
  std::string text;  // the run, the stored terminator after it
  size_t limit;      // a terminator before this ends no line
  size_t from;
  char delimiter;  // '\0': fields are runs of non-blanks
  size_t want;     // where the field that begins at `from` ends
  bool line_end;   // and whether the line's content ends there
};

// The field scans stop at a blank or the delimiter, or at the line's end: the
// terminator, a CR just before it, and not a terminator before the limit
// (one inside an argument).
TEST(Scan, FieldsEndAtTheLineEndByItsTerminator) {
  const EndCase cases[] = {
      {"12 x\n", 0, 0, '\0', 2, false},   {"12 x\n", 0, 3, '\0', 4, true},
      {"12\r\n7\n", 0, 0, '\0', 2, true}, {"1\r2\n", 0, 0, '\0', 3, true},
      {"1\r\r\n", 0, 0, '\0', 2, true},   {"a\x01-\tc\n", 0, 0, '\0', 3, false},
      {"1\n2", 3, 0, '\0', 3, true},      {"1\r\n2", 4, 0, '\0', 4, true},
      {"5\r", 2, 0, '\0', 1, true},       {"a,b\r\n", 0, 0, ',', 1, false},
      {"a,b\r\n", 0, 2, ',', 3, true},    {"a\rb\r\n", 0, 0, '\r', 1, false},
      {"a\rb\r\n", 0, 2, '\r', 3, true},  {"a\nb", 3, 0, '\n', 1, false},
      {"a\nb", 3, 2, '\n', 3, true},      {"a b,c\n", 0, 0, ',', 3, false},
  };
  for (const EndCase &c : cases) {
    const std::string run = c.text + '\n' + std::string(humanize_cli::LineReader::kPadding, '\0');
    const char *const p = run.data();
    const humanize_cli::LineEnds ends = {'\n', p + c.limit, p + c.text.size()};
    const char *const end = c.delimiter == '\0'
                                ? humanize_cli::field_end(p + c.from, ends)
                                : humanize_cli::delimited_end(p + c.from, c.delimiter, ends);
    EXPECT_EQ(end - p, static_cast<ptrdiff_t>(c.want)) << c.text;
    EXPECT_EQ(ends.at(end), c.line_end) << c.text;
    EXPECT_GE(ends.terminator_from(p + c.from) - p, static_cast<ptrdiff_t>(c.limit)) << c.text;
  }
}

}  // namespace
