// humanize: renders counts as the veskns library does, from arguments or from
// standard input, with large unbuffered reads and writes on descriptors 0-2.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "humanize_cli.h"

namespace {

constexpr size_t kReadSize = size_t{1} << 18;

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

void say(FdSink &err, const std::string &text) { err.write(text.data(), text.size()); }

int write_error(FdSink &err, int error) {
  say(err, std::string("humanize: write error: ") + std::strerror(error) + "\n");
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  // A closed pipe is reported as a write error rather than ending the
  // process silently.
  std::signal(SIGPIPE, SIG_IGN);

  FdSink out(STDOUT_FILENO);
  FdSink err(STDERR_FILENO);
  const humanize::Parsed parsed = humanize::parse_arguments(argc, argv);
  switch (parsed.command) {
    case humanize::Command::kUsageError:
      say(err, "humanize: " + parsed.error + "\n" + humanize::kUsageHint);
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

  humanize::Processor processor(parsed.options, out, err);
  if (!parsed.counts.empty()) {
    for (const std::string_view count : parsed.counts) {
      processor.argument(count);
      if (processor.stopped()) {
        break;
      }
    }
    processor.flush();
  } else {
    std::vector<char> buffer(kReadSize);
    for (;;) {
      const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      if (got < 0) {
        if (errno == EINTR) {
          continue;
        }
        const int error = errno;
        if (!processor.flush()) {
          return write_error(err, out.error());
        }
        say(err, std::string("humanize: read error: ") + std::strerror(error) + "\n");
        return 1;
      }
      if (got == 0) {
        break;
      }
      processor.feed(buffer.data(), static_cast<size_t>(got));
      if (processor.stopped()) {
        break;
      }
    }
    processor.finish();
  }
  if (processor.write_failed()) {
    return write_error(err, out.error());
  }
  return processor.exit_status();
}
