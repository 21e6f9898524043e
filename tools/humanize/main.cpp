// humanize: renders counts as the veskns library does, from arguments or from
// standard input, with large reads and writes on descriptors 0-2 and, for input at hand in
// plenty, several threads.

#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "humanize_cli.h"

namespace {

constexpr unsigned kMostThreads = 8;

class FdReader final : public humanize::Reader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}

  long read(char *data, size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, data, size);
      if (got >= 0) {
        return static_cast<long>(got);
      }
      if (errno != EINTR) {
        error_ = errno;
        return -1;
      }
    }
  }

  bool ready() override {
    pollfd request = {fd_, POLLIN, 0};
    return ::poll(&request, 1, 0) > 0;
  }

  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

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

// The CPUs this process may run on, as taskset and container limits leave
// them; 1 if that cannot be told.
unsigned usable_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    return 1;
  }
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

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

  if (!parsed.counts.empty()) {
    humanize::Processor processor(parsed.options, out, err);
    for (const std::string_view count : parsed.counts) {
      processor.argument(count);
      if (processor.stopped()) {
        break;
      }
    }
    processor.flush();
    if (processor.write_failed()) {
      return write_error(err, out.error());
    }
    return processor.exit_status();
  }

  FdReader in(STDIN_FILENO);
  humanize::StreamConfig config;
  config.threads = std::clamp(usable_cpus(), 1u, kMostThreads);
  const humanize::StreamResult result =
      humanize::process_stream(parsed.options, in, out, err, config);
  switch (result.end) {
    case humanize::StreamEnd::kWriteError:
      return write_error(err, out.error());
    case humanize::StreamEnd::kReadError:
      say(err, std::string("humanize: read error: ") + std::strerror(in.error()) + "\n");
      return 1;
    case humanize::StreamEnd::kDone:
      break;
  }
  return result.status;
}
