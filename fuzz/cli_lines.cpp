// Fuzz target for the humanize program's line processor. The first bytes
// choose the options, the rest is standard input. The processor must give,
// whether fed whole, in small pieces or through threads, exactly what a plain
// line-by-line model gives: every line in order, each converted line changed
// only in its count's digits, every other line byte for byte as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "humanize_cli.h"
#include "veskns/humanize.h"

namespace {

constexpr size_t kOptionBytes = 6;

void check(bool ok) {
  if (!ok) {
    std::abort();
  }
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

struct Run {
  std::string out;
  std::string err;
  int status;
};

Run feed(const humanize::Options &options, const std::string &input, size_t piece,
         size_t hold_limit) {
  humanize::StringSink out;
  humanize::StringSink err;
  humanize::Processor processor(options, out, err, hold_limit);
  for (size_t at = 0; at < input.size() && !processor.stopped(); at += piece) {
    // Each piece in memory of its own size, so that a read past it is caught.
    const std::vector<char> bytes(
        input.begin() + static_cast<std::ptrdiff_t>(at),
        input.begin() + static_cast<std::ptrdiff_t>(at + std::min(piece, input.size() - at)));
    processor.feed(bytes.data(), bytes.size());
  }
  processor.finish();
  return {out.text, err.text, processor.exit_status()};
}

class StringReader final : public humanize::Reader {
 public:
  StringReader(const std::string &text, size_t read_size) : text_(text), size_(read_size) {}
  long read(char *data, size_t size) override {
    const size_t n = std::min({size, size_, text_.size() - at_});
    std::memcpy(data, text_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }
  bool ready() override { return true; }

 private:
  const std::string &text_;
  size_t size_;
  size_t at_ = 0;
};

// The model: one line (without its terminator) as the program should print
// it, or false if the line is bad.
bool model_line(const humanize::Options &options, const std::string &line, std::string &result) {
  std::string content = line;
  std::string ending;
  if (!content.empty() && content.back() == '\r') {
    content.pop_back();
    ending = "\r";
  }
  size_t begin = 0;
  size_t end = content.size();
  if (options.field != 0) {
    if (options.delimiter >= 0) {
      const char delimiter = static_cast<char>(options.delimiter);
      for (size_t field = 1; field < options.field; ++field) {
        const size_t hit = content.find(delimiter, begin);
        if (hit == std::string::npos) {
          return false;
        }
        begin = hit + 1;
      }
      end = std::min(content.find(delimiter, begin), content.size());
    } else {
      size_t field = 0;
      for (size_t i = 0; i < content.size(); ++i) {
        if (!is_blank(content[i]) && (i == 0 || is_blank(content[i - 1])) &&
            ++field == options.field) {
          begin = i;
          end = i;
          while (end < content.size() && !is_blank(content[end])) {
            ++end;
          }
          break;
        }
      }
      if (field != options.field) {
        return false;
      }
    }
  }
  while (begin < end && is_blank(content[begin])) {
    ++begin;
  }
  while (end > begin && is_blank(content[end - 1])) {
    --end;
  }
  if (begin == end) {
    return false;
  }
  uint64_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    const char c = content[i];
    if (c < '0' || c > '9') {
      return false;
    }
    const auto digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) {
      return false;
    }
    value = value * 10 + digit;
  }
  std::vector<char> text(options.width + 1);
  const int length = options.number_mode
                         ? veskns_humanize_number(text.data(), text.size(), value,
                                                  options.suffix.c_str(), options.divisor)
                         : veskns_format_bytes(text.data(), text.size(), value);
  if (length < 0 || static_cast<size_t>(length) >= text.size()) {
    return false;
  }
  std::string rendered(text.data());
  if (options.pad && rendered.size() < options.width) {
    rendered.insert(0, options.width - rendered.size(), ' ');
  }
  result = content.substr(0, begin) + rendered + content.substr(end) + ending;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < kOptionBytes) {
    return 0;
  }
  const uint8_t *o = data;
  humanize::Options options;
  const humanize::Invalid policies[] = {humanize::Invalid::kAbort, humanize::Invalid::kFail,
                                        humanize::Invalid::kWarn, humanize::Invalid::kIgnore};
  options.invalid = policies[o[0] & 3];
  options.pad = (o[0] & 4) != 0;
  options.terminator = (o[0] & 8) != 0 ? '\0' : '\n';
  const int layout = (o[0] >> 4) & 3;
  options.number_mode = (o[0] & 64) != 0;
  if (options.number_mode) {
    const int32_t divisors[] = {1000, 1024, 2, 0, -1, 7, 1, 1000000};
    options.divisor = divisors[o[4] >> 5];
    options.suffix = std::string("B/s", o[4] & 3);
  }
  options.width = humanize::least_width(options) + o[1] % 24;
  if (layout != 0) {
    options.field = 1 + o[2] % 4;
  }
  if (layout >= 2) {
    const char delimiters[] = {',', ':', ' ', '\t', '\r', '0', '\x7f', '\xff'};
    options.delimiter = static_cast<unsigned char>(delimiters[o[3] & 7]);
  }
  options.header = (o[4] >> 2) % 3;
  const size_t piece = 1 + o[5] % 17;
  const std::string input(reinterpret_cast<const char *>(data) + kOptionBytes, size - kOptionBytes);

  const Run whole = feed(options, input, input.size() + 1, humanize::Processor::kDefaultHoldLimit);
  const Run pieces = feed(options, input, piece, humanize::Processor::kDefaultHoldLimit);
  check(pieces.out == whole.out && pieces.err == whole.err && pieces.status == whole.status);

  {
    StringReader reader(input, piece);
    humanize::StringSink out;
    humanize::StringSink err;
    humanize::StreamConfig config;
    config.block_size = 8 + o[3] % 64;
    config.parallel_threshold = 4;
    config.threads = 3;
    // Threads that may hold little hand the rest of their parts to the writer.
    config.chunk = 1 + (o[2] >> 4);
    if ((o[2] & 8) != 0) {
      config.held_at_least = 0;
    }
    const humanize::StreamResult threaded =
        humanize::process_stream(options, reader, out, err, config);
    check(threaded.end == humanize::StreamEnd::kDone);
    check(out.text == whole.out && err.text == whole.err && threaded.status == whole.status);
  }

  // The model, line by line.
  std::string want;
  size_t bad = 0;
  uint64_t number = 0;
  for (size_t at = 0; at < input.size();) {
    const size_t stop = std::min(input.find(options.terminator, at), input.size());
    const bool terminated = stop < input.size();
    const std::string line = input.substr(at, stop - at);
    at = stop + 1;
    std::string converted;
    const bool header = ++number <= options.header;
    const bool good = header || model_line(options, line, converted);
    if (!good) {
      ++bad;
      if (options.invalid == humanize::Invalid::kAbort) {
        break;
      }
    }
    want += header || !good ? line : converted;
    if (terminated) {
      want += options.terminator;
    }
  }
  check(whole.out == want);
  const size_t messages = static_cast<size_t>(std::count(whole.err.begin(), whole.err.end(), '\n'));
  switch (options.invalid) {
    case humanize::Invalid::kAbort:
      check(messages == std::min<size_t>(bad, 1) && whole.status == (bad != 0 ? 1 : 0));
      break;
    case humanize::Invalid::kFail:
      check(messages == bad && whole.status == (bad != 0 ? 1 : 0));
      break;
    case humanize::Invalid::kWarn:
      check(messages == bad && whole.status == 0);
      break;
    case humanize::Invalid::kIgnore:
      check(messages == 0 && whole.status == 0);
      break;
  }

  // Holding almost nothing may write a bad line's start early or convert a
  // count before a late bad byte, but never loses a line end.
  if ((o[0] & 128) != 0 && options.invalid != humanize::Invalid::kAbort) {
    const Run tight = feed(options, input, piece, 1 + o[5] % 8);
    check(std::count(tight.out.begin(), tight.out.end(), options.terminator) ==
          std::count(input.begin(), input.end(), options.terminator));
  }
  return 0;
}
