// The humanize program's parts that need no process: the option parser and
// the streaming line processor. main.cpp wires them to file descriptors; the
// tests and the fuzz target drive them in memory.
#ifndef VESKNS_TOOLS_HUMANIZE_CLI_H
#define VESKNS_TOOLS_HUMANIZE_CLI_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace humanize {

enum class Invalid { kAbort, kFail, kWarn, kIgnore };

struct Options {
  // false: veskns_format_bytes; true: veskns_humanize_number with `suffix`
  // and `divisor`.
  bool number_mode = false;
  std::string suffix;
  int32_t divisor = 1000;
  size_t width = 8;  // the text's most characters; the buffer is one more
  bool pad = false;
  size_t field = 0;    // 0: the whole line is the count
  int delimiter = -1;  // -1: fields are runs of non-blanks
  uint64_t header = 0;
  char terminator = '\n';
  Invalid invalid = Invalid::kAbort;
};

constexpr size_t kMaxWidth = 1024;

enum class Command { kRun, kHelp, kVersion, kUsageError };

struct Parsed {
  Command command = Command::kRun;
  Options options;
  std::vector<std::string_view> counts;  // views into argv
  std::string error;                     // for kUsageError: one line, no prefix
};

// Reads argv[1..argc-1]. Never exits or prints; a bad option gives
// kUsageError with the reason in `error`.
Parsed parse_arguments(int argc, const char *const *argv);

// The least width that leaves the library room for a text with this suffix.
size_t least_width(const Options &options);

extern const char kUsageText[];
extern const char kVersionText[];
extern const char kUsageHint[];

// Where bytes go. write() returns false once the bytes could not be written;
// the processor then writes nothing more and stops.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool write(const char *data, size_t size) = 0;
};

// Appends to a string: for tests and the fuzz target.
class StringSink final : public Sink {
 public:
  bool write(const char *data, size_t size) override {
    text.append(data, size);
    return true;
  }
  std::string text;
};

// Renders the counts in lines fed to it in pieces of any size, or in
// arguments, and writes the result to `out` and messages to `err`.
//
// Memory stays bounded whatever the input: a line is never held whole. The
// bytes of a line that cannot be written before the line is judged (under
// kAbort, those before its count; in every mode, blanks after a count) are
// held up to `hold_limit` bytes. Past that, the held bytes before a count are
// written (so an abort may leave the start of the bad line in the output),
// and a count followed by more blanks than that is converted at once.
class Processor {
 public:
  static constexpr size_t kDefaultHoldLimit = size_t{1} << 20;

  Processor(const Options &options, Sink &out, Sink &err, size_t hold_limit = kDefaultHoldLimit);
  Processor(const Processor &) = delete;
  Processor &operator=(const Processor &) = delete;

  // Standard input, in pieces of any size; then finish() once at its end.
  void feed(const char *data, size_t size);
  void finish();

  // One COUNT given as an argument: processed like a line, ended with the
  // terminator, reported as "argument N".
  void argument(std::string_view text);

  // Writes out what is buffered. False if a write failed, now or before.
  bool flush();

  // Counts `lines` more lines as read, between lines: for a caller that had
  // them processed elsewhere.
  void advance_lines(uint64_t lines) { line_number_ += lines; }
  uint64_t lines() const { return line_number_; }
  bool between_lines() const { return !in_line_; }

  // True once nothing more will be processed: an abort, or a write error.
  bool stopped() const { return stopped_; }
  bool write_failed() const { return write_failed_; }
  // 1 after an abort, a bad line under kFail, or a write error; else 0.
  int exit_status() const;

 private:
  enum class Phase { kPrefix, kLead, kDigits, kTrail, kConverted, kBadToken, kRest };
  enum class Fault { kNone, kNotCount, kOutOfRange, kNoField, kNoFit, kDivisorZero };

  void start_line();
  void scan(const char *p, const char *end);
  void end_line(bool cr, bool terminator);
  void end_token();
  void go_bad(Fault fault);
  void release_held_original();
  bool convert();
  const char *convert_lines(const char *p, const char *last, const char *end);
  enum class Layout { kNone, kWhole, kBlanks, kDelimiter };
  template <Layout kLayout>
  const char *convert_lines_in(const char *p, const char *last, const char *end);
  // What the library calls take besides the value, copied out of the options.
  struct Style {
    bool number_mode;
    const char *suffix;
    int32_t divisor;
    size_t size;  // width + 1
  };
  static Fault render_at(const Style &style, char *at, uint64_t value, size_t &length);
  bool render(uint64_t value, size_t &length);
  void pass(const char *p, size_t n);
  void report();
  bool token_ends(char c) const;

  void put(const char *p, size_t n) {
    if (n <= out_buffer_.size() - out_length_) {
      std::memcpy(out_buffer_.data() + out_length_, p, n);
      out_length_ += n;
    } else {
      put_slow(p, n);
    }
  }
  void put(char c) {
    if (out_length_ == out_buffer_.size()) {
      flush();
    }
    out_buffer_[out_length_++] = c;
  }
  void put_slow(const char *p, size_t n);
  void put_repeated(char c, uint64_t count);

  Options options_;
  Sink &out_;
  Sink &err_;
  size_t hold_limit_;
  std::vector<char> out_buffer_;
  size_t out_length_ = 0;
  std::vector<char> text_;  // the library's buffer: width + 1 bytes
  // convert_lines() takes the lines of this layout; others go through scan().
  Layout fast_layout_ = Layout::kNone;

  bool write_failed_ = false;
  bool stopped_ = false;
  bool failed_ = false;  // a bad line that makes the exit status 1
  bool arguments_ = false;
  uint64_t line_number_ = 0;
  bool in_line_ = false;
  bool cr_pending_ = false;

  // The current line.
  bool header_line_ = false;
  Phase phase_ = Phase::kRest;
  size_t field_number_ = 0;
  bool after_blank_ = true;
  bool head_direct_ = false;  // bytes before the count go straight out
  std::string head_;          // held bytes before the count (kAbort only)
  uint64_t zeros_ = 0;        // leading zeros of the count
  char digits_[20] = {};      // its other digits
  size_t digit_count_ = 0;
  uint64_t value_ = 0;
  std::string trail_;  // blanks after the count, held until the field ends
  Fault fault_ = Fault::kNone;
  bool bad_after_blank_ = false;  // a bad count's digits were followed by a blank
  std::string quote_;             // the start of a bad field, for the message
};

// Where input comes from. read() returns the bytes read, 0 at the end, or -1
// on an error; ready() tells whether a read would return at once.
class Reader {
 public:
  virtual ~Reader() = default;
  virtual long read(char *data, size_t size) = 0;
  virtual bool ready() = 0;
};

struct StreamConfig {
  size_t block_size = size_t{4} << 20;
  // Input at hand of at least this size is split at line ends and processed
  // by `threads` threads at once; less is processed as it comes.
  size_t parallel_threshold = size_t{1} << 20;
  unsigned threads = 1;
  size_t hold_limit = Processor::kDefaultHoldLimit;
  // A thread checks what it holds of its part's output and messages after
  // each chunk of about `chunk` bytes of input, and leaves the rest of the
  // part to the writing thread once that is more than four times the part's
  // size or `held_at_least`, whichever is more.
  size_t chunk = size_t{4} << 10;
  size_t held_at_least = size_t{4} << 20;
};

enum class StreamEnd { kDone, kReadError, kWriteError };

struct StreamResult {
  StreamEnd end = StreamEnd::kDone;
  int status = 0;  // as Processor::exit_status()
};

// Processes all of `in` as standard input, with the same output, messages
// and exit status whatever the configuration; with threads, the messages of
// a block follow its output instead of each bad line.
StreamResult process_stream(const Options &options, Reader &in, Sink &out, Sink &err,
                            const StreamConfig &config);

}  // namespace humanize

#endif  // VESKNS_TOOLS_HUMANIZE_CLI_H
