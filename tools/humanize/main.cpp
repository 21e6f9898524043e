// SPDX-License-Identifier: MIT
// humanize: renders counts as the veskns library does, from arguments or from
// standard input, which it reads and writes in large blocks, writing out every
// line it has read before it waits for more.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "line_processor.h"
#include "options.h"

namespace {

// A closed pipe ends the program by SIGPIPE, as it does any filter, unless
// the parent ignores the signal: EPIPE is then a write error like another.
class FdSink final : public humanize::Sink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}

  bool write(const char *data, size_t size) override {
    while (size > 0) {
      const ssize_t written = ::write(fd_, data, size);
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        error_ = errno;
        return false;
      }
      data += written;
      size -= static_cast<size_t>(written);
    }
    return true;
  }

  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// A block and the output made from it stay in one core's second-level cache
// at this size (larger blocks made a run of short lines 10 to 15 % slower),
// and a pipe gives no more at once.
constexpr size_t kReadSize = size_t{64} << 10;

void say(FdSink &err, const std::string &text) { err.write(text.data(), text.size()); }

int write_error(FdSink &err, int error) {
  say(err, std::string("humanize: write error: ") + std::strerror(error) + "\n");
  return 1;
}

// Standard input through the processor: each block as the read returns it,
// and its output written before the next read, so that a slow producer's
// lines come out as they come in. Returns the read error, or 0.
int copy_input(humanize::LineProcessor &processor) {
  std::vector<char> block(kReadSize);
  while (!processor.stopped()) {
    const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (got == 0) {
      break;
    }
    processor.feed(block.data(), static_cast<size_t>(got));
    processor.flush();
  }
  processor.finish();
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  FdSink out(STDOUT_FILENO);
  FdSink err(STDERR_FILENO);
  const humanize::Parsed parsed = humanize::parse_arguments(argc, argv);
  switch (parsed.command) {
    case humanize::Command::kUsageError:
      if (!parsed.error.empty()) {
        say(err, "humanize: " + parsed.error + "\n");
      }
      say(err, humanize::kUsageHint);
      return 2;
    case humanize::Command::kHelp:
    case humanize::Command::kVersion: {
      const char *text = parsed.command == humanize::Command::kHelp ? humanize::kUsageText
                                                                    : humanize::kVersionText;
      return out.write(text, std::strlen(text)) ? 0 : write_error(err, out.error());
    }
    case humanize::Command::kRun:
      break;
  }

  humanize::LineProcessor processor(parsed.options, out, err);
  int read_error = 0;
  if (parsed.counts.empty()) {
    read_error = copy_input(processor);
  } else {
    for (const std::string &count : parsed.counts) {
      processor.argument(count);
      if (processor.stopped()) {
        break;
      }
    }
    processor.flush();
  }
  if (processor.write_failed()) {
    return write_error(err, out.error());
  }
  if (read_error != 0) {
    say(err, std::string("humanize: read error: ") + std::strerror(read_error) + "\n");
    return 1;
  }
  return processor.exit_status();
}
