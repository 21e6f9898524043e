// The line processor in memory: a line split across pieces of any size, or
// longer than what it may hold, gives the same bytes as a line fed whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "humanize_cli.h"

namespace {

struct Result {
  std::string out;
  std::string err;
  int status;
};

Result run(const humanize::Options &options, const std::string &input, size_t piece,
           size_t hold_limit = humanize::Processor::kDefaultHoldLimit) {
  humanize::StringSink out;
  humanize::StringSink err;
  humanize::Processor processor(options, out, err, hold_limit);
  for (size_t at = 0; at < input.size() && !processor.stopped(); at += piece) {
    processor.feed(input.data() + at, std::min(piece, input.size() - at));
  }
  processor.finish();
  return {out.text, err.text, processor.exit_status()};
}

humanize::Options options_for(size_t field, int delimiter, humanize::Invalid invalid) {
  humanize::Options options;
  options.field = field;
  options.delimiter = delimiter;
  options.invalid = invalid;
  return options;
}

// Inputs that put every kind of boundary (CR, terminator, blanks, delimiter,
// digits, a bad byte) at every offset of some piece.
const std::vector<std::string> kInputs = {
    "1024\r\n123456789\r\n\r\n5\r",
    "a 123456789 b\r\nx\t\t99999999\r\r\n  7  \n",
    "a,, 123456789 ,\n1,2,3\n,18446744073709551615\n",
    "12.5\n18446744073709551616\n1\n00000000000000000000000123456789\n",
    "h h\n1 2 3\n\0 4096 \0\nlast 1",
};

TEST(LineProcessor, PiecesOfAnySizeGiveTheSameBytes) {
  const humanize::Invalid policies[] = {humanize::Invalid::kAbort, humanize::Invalid::kFail,
                                        humanize::Invalid::kWarn, humanize::Invalid::kIgnore};
  const std::pair<size_t, int> layouts[] = {{0, -1}, {2, -1}, {3, -1}, {2, ','}, {3, ','}};
  for (const std::string &input : kInputs) {
    for (const auto &[field, delimiter] : layouts) {
      for (const humanize::Invalid invalid : policies) {
        const humanize::Options options = options_for(field, delimiter, invalid);
        const Result whole = run(options, input, input.size());
        for (size_t piece = 1; piece <= 9; ++piece) {
          const Result split = run(options, input, piece);
          ASSERT_EQ(split.out, whole.out) << "piece " << piece << " input " << input;
          ASSERT_EQ(split.err, whole.err) << "piece " << piece << " input " << input;
          ASSERT_EQ(split.status, whole.status);
        }
      }
    }
  }
}

TEST(LineProcessor, GoodLinesNeedNoRoomToHoldThem) {
  // Long text before the count and long blanks after it, with a hold of one
  // byte: the bytes before are written early, the count converted early.
  const std::string prefix(5000, 'p');
  const std::string blanks(3000, ' ');
  const std::pair<humanize::Options, std::string> cases[] = {
      {options_for(2, -1, humanize::Invalid::kAbort), prefix + " 123456789 z\n7 8\n"},
      {options_for(2, ',', humanize::Invalid::kAbort), "a," + blanks + "1024" + blanks + ",b\n"},
      {options_for(0, -1, humanize::Invalid::kFail), blanks + "1024" + blanks + "\n"},
  };
  for (const auto &[options, input] : cases) {
    const Result roomy = run(options, input, 7);
    const Result tight = run(options, input, 7, 1);
    EXPECT_EQ(roomy.status, 0);
    EXPECT_EQ(tight.out, roomy.out);
    EXPECT_EQ(tight.err, roomy.err);
    EXPECT_EQ(tight.status, roomy.status);
  }
  const Result converted =
      run(options_for(2, -1, humanize::Invalid::kAbort), prefix + " 123456789 z\n", 3, 1);
  EXPECT_EQ(converted.out, prefix + " 117 MB z\n");
}

TEST(LineProcessor, AbortPastTheHoldLeavesTheStartOfTheBadLine) {
  const Result result =
      run(options_for(2, -1, humanize::Invalid::kAbort), "1 2\nlonger x\n", 100, 4);
  EXPECT_EQ(result.out, "1 2\nlonger ");
  EXPECT_EQ(result.err, "humanize: line 2: 'x' is not a count\n");
  EXPECT_EQ(result.status, 1);
}

// Input in reads of a few bytes, always ready.
class StringReader final : public humanize::Reader {
 public:
  StringReader(std::string text, size_t read_size) : text_(std::move(text)), size_(read_size) {}
  long read(char *data, size_t size) override {
    const size_t n = std::min({size, size_, text_.size() - at_});
    text_.copy(data, n, at_);
    at_ += n;
    return static_cast<long>(n);
  }
  bool ready() override { return true; }

 private:
  std::string text_;
  size_t size_;
  size_t at_ = 0;
};

TEST(StreamInThreads, SameBytesAsOneProcessor) {
  std::string many;
  for (int i = 0; i < 300; ++i) {
    many += std::to_string(i * 7919) + (i % 11 == 0 ? "\r\n" : "\n");
  }
  const std::vector<std::string> inputs = {
      many, many + "x\n" + many, "hd\n" + many + "1.5\n" + many + "tail", kInputs[1], kInputs[4]};
  for (const std::string &input : inputs) {
    for (const humanize::Invalid invalid : {humanize::Invalid::kAbort, humanize::Invalid::kWarn}) {
      humanize::Options options = options_for(0, -1, invalid);
      options.header = 1;
      const Result whole = run(options, input, input.size());
      for (const size_t block : {size_t{16}, size_t{64}, size_t{1000}}) {
        humanize::StringSink out;
        humanize::StringSink err;
        StringReader reader(input, 13);
        humanize::StreamConfig config;
        config.block_size = block;
        config.parallel_threshold = block / 4;
        config.threads = 3;
        const humanize::StreamResult result =
            humanize::process_stream(options, reader, out, err, config);
        ASSERT_EQ(result.end, humanize::StreamEnd::kDone);
        ASSERT_EQ(out.text, whole.out) << "block " << block;
        ASSERT_EQ(err.text, whole.err) << "block " << block;
        ASSERT_EQ(result.status, whole.status);
      }
    }
  }
}

TEST(LineProcessor, WriteErrorStopsAndFails) {
  struct FullSink final : humanize::Sink {
    bool write(const char *, size_t) override { return false; }
  } full;
  humanize::StringSink err;
  humanize::Processor processor(humanize::Options{}, full, err);
  const std::string line = "1\n";
  while (!processor.stopped()) {
    processor.feed(line.data(), line.size());
  }
  processor.finish();
  EXPECT_TRUE(processor.write_failed());
  EXPECT_EQ(processor.exit_status(), 1);
}

}  // namespace
