// The line processor in memory: a line split across pieces of any size, or
// longer than what it may hold, gives the same bytes as a line fed whole.

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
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

// Room for up to `size` bytes that end where an inaccessible page begins, so
// that reading past them faults in every build, not only under
// AddressSanitizer.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(size_t size) {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    length_ = (size + page_ - 1) / page_ * page_ + page_;
    void *map = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
      throw std::runtime_error("mmap failed");
    }
    map_ = static_cast<char *>(map);
    mprotect(map_ + length_ - page_, page_, PROT_NONE);
  }
  GuardedBuffer(const GuardedBuffer &) = delete;
  GuardedBuffer &operator=(const GuardedBuffer &) = delete;
  ~GuardedBuffer() { munmap(map_, length_); }

  // A copy of the `size` bytes at `data`, ending at the guard page.
  const char *place(const char *data, size_t size) {
    char *at = map_ + length_ - page_ - size;
    std::copy(data, data + size, at);
    return at;
  }

 private:
  char *map_ = nullptr;
  size_t length_ = 0;
  size_t page_ = 0;
};

Result run(const humanize::Options &options, const std::string &input, size_t piece,
           size_t hold_limit = humanize::Processor::kDefaultHoldLimit) {
  humanize::StringSink out;
  humanize::StringSink err;
  humanize::Processor processor(options, out, err, hold_limit);
  GuardedBuffer buffer(std::min(piece, input.size()));
  for (size_t at = 0; at < input.size() && !processor.stopped(); at += piece) {
    const size_t size = std::min(piece, input.size() - at);
    processor.feed(buffer.place(input.data() + at, size), size);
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
    // Sized, so that the NUL bytes are part of it.
    std::string("h h\n1 2 3\n\0 4096 \0\nlast 1", 25),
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

// Lines of the common forms, which are converted a block at a time, and
// lines that only just miss them: counts of every length up to 20 digits and
// near UINT64_MAX, fields across eight-byte boundaries, blanks, CRs, bad
// bytes beside the count and bytes that differ from a blank or a delimiter
// only in their high bit. Fed whole, each line must come out as
// it does when fed a byte at a time, at every alignment.
TEST(LineProcessor, CommonLinesGiveTheSameBytesAsAByteAtATime) {
  std::vector<std::string> counts = {"0",
                                     "00000000000000000001",
                                     "000000000000000000001",
                                     "1844674407370955161",
                                     "18446744073709551615",
                                     "18446744073709551616",
                                     "18446744073709551619",
                                     "18446744073709561615",
                                     "28446744073709551615",
                                     "99999999999999999999",
                                     "123456789012345678901"};
  std::string digits;
  for (int length = 1; length <= 20; ++length) {
    digits += static_cast<char>('0' + length % 10);
    counts.push_back(digits);
  }
  struct Layout {
    size_t field;
    int delimiter;
    std::vector<std::string> shapes;  // '#' stands for the count
  };
  const Layout layouts[] = {
      {0, -1, {"#\n", "#\r\n", " #\n", "#\t\n", "#x\n", "#\r\r\n", "#\r"}},
      {3,
       -1,
       {"a b #\n", "1 2 # 3\n", "1234567 2 # 3\n", "1\t2345678 # 3\n", "\tab  cdefghij\t\t# z\r\n",
        "a b #\r x\n", "a b\n", "a  b #x y\n", "abcdefgh bcdefghi #\n", "a b #\tz\n", "a b  \r\n",
        "a\xa0z # 7\n"}},
      {2,
       ',',
       {"a,#,b\n", "1,#,2\n", "1234567,#,2\n", ",#\n", "a,#\r\n", "a, #\n", "a,# ,\n", "a\n",
        "abcdefghij,#x,\n", "a\xac#,b\n"}},
  };
  for (const Layout &layout : layouts) {
    std::string lines;
    for (const std::string &count : counts) {
      for (const std::string &shape : layout.shapes) {
        const size_t at = shape.find('#');
        lines +=
            at == std::string::npos ? shape : shape.substr(0, at) + count + shape.substr(at + 1);
      }
    }
    for (const humanize::Invalid invalid : {humanize::Invalid::kWarn, humanize::Invalid::kAbort}) {
      humanize::Options options = options_for(layout.field, layout.delimiter, invalid);
      for (size_t shift = 0; shift < 8; ++shift) {
        const std::string input = std::string(shift, '7') + "\n" + lines;
        const Result whole = run(options, input, input.size());
        const Result bytes = run(options, input, 1);
        ASSERT_EQ(whole.out, bytes.out) << "field " << layout.field << " shift " << shift;
        ASSERT_EQ(whole.err, bytes.err) << "field " << layout.field << " shift " << shift;
        ASSERT_EQ(whole.status, bytes.status);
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

// Texts padded far wider than their lines, and a message for many lines:
// threads that may hold little leave the rest of their parts to the writing
// thread, with the same bytes as one processor.
TEST(StreamInThreads, PartsThatOutgrowWhatTheyMayHold) {
  std::string lines;
  for (int i = 0; i < 400; ++i) {
    lines += i % 7 == 3 ? "x\n" : std::to_string(i % 10) + (i % 5 == 0 ? "\r\n" : "\n");
  }
  for (const humanize::Invalid invalid :
       {humanize::Invalid::kAbort, humanize::Invalid::kFail, humanize::Invalid::kIgnore}) {
    humanize::Options options = options_for(0, -1, invalid);
    options.pad = true;
    options.width = 64;
    const std::string input = invalid == humanize::Invalid::kAbort ? "1\n2\n" + lines : lines;
    const Result whole = run(options, input, input.size());
    for (const size_t chunk : {size_t{1}, size_t{7}, size_t{100}}) {
      humanize::StringSink out;
      humanize::StringSink err;
      StringReader reader(input, 1000);
      humanize::StreamConfig config;
      config.block_size = 1000;
      config.parallel_threshold = 100;
      config.threads = 3;
      config.chunk = chunk;
      config.held_at_least = 0;
      const humanize::StreamResult result =
          humanize::process_stream(options, reader, out, err, config);
      ASSERT_EQ(result.end, humanize::StreamEnd::kDone);
      ASSERT_EQ(out.text, whole.out) << "chunk " << chunk;
      ASSERT_EQ(err.text, whole.err) << "chunk " << chunk;
      ASSERT_EQ(result.status, whole.status);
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
