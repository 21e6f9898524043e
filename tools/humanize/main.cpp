// SPDX-License-Identifier: MIT
// humanize: renders counts as the veskns library does, from arguments or from
// standard input, which it reads and writes in large blocks, writing out every
// line it has read before it waits for more.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "help_text.h"
#include "line_processor.h"
#include "locale_numeric.h"
#include "options.h"

namespace {

// A closed pipe ends the program by SIGPIPE, as it does any filter, unless
// the parent ignores the signal: EPIPE is then a write error like another.
class FdSink final : public humanize_cli::Sink {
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

void say(FdSink &err, const char *text) { err.write(text, std::strlen(text)); }

// The exit statuses, as numfmt's: 1 for a usage error, a read or write
// error or no memory; 2 after a count that could not be converted (abort,
// fail); 0 otherwise.
constexpr int kTrouble = 1;
constexpr int kNotConverted = 2;

int write_error(FdSink &err, int error) {
  say(err, "humanize: write error: ");
  say(err, std::strerror(error));
  say(err, "\n");
  return kTrouble;
}

// Standard input through the processor, read straight into its buffer: each
// block as the read returns it, and its output written before the next
// read, so that a slow producer's lines come out as they come in. Returns
// the read error, or 0.
int copy_input(humanize_cli::LineProcessor &processor) {
  while (!processor.stopped()) {
    size_t room = 0;
    char *const at = processor.read_space(room);
    const ssize_t got = ::read(STDIN_FILENO, at, room);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (got == 0) {
      break;
    }
    processor.read_done(static_cast<size_t>(got));
    processor.flush();
  }
  processor.finish();
  return 0;
}

// --debug's warnings before the first line, numfmt's: options that convert
// nothing, grouping that this locale does not do, and a --header that
// command-line counts leave without effect.
void warn_before(const humanize_cli::Parsed &parsed, FdSink &err) {
  const humanize_cli::Options &options = parsed.options;
  if (options.grouping && !humanize_cli::groups_digits(options.numeric)) {
    say(err, "humanize: grouping has no effect in this locale\n");
  } else if (options.plain && options.from == humanize_cli::From::kPlain && !options.grouping &&
             options.padding == 0 && !options.has_format) {
    say(err, "humanize: no conversion option specified\n");
  }
  if (options.header != 0 && !parsed.counts.empty()) {
    say(err, "humanize: --header ignored with command-line input\n");
  }
}

int run(const humanize_cli::Parsed &parsed, FdSink &out, FdSink &err,
        std::unique_ptr<humanize_cli::LineProcessor> &processor) {
  if (parsed.options.debug) {
    warn_before(parsed, err);
  }
  // Every buffer is asked for here, before the first read; without an
  // exception, which under a tight limit may itself find no memory.
  processor.reset(new (std::nothrow) humanize_cli::LineProcessor(parsed.options, out, err));
  if (processor == nullptr || !processor->ready()) {
    say(err, "humanize: out of memory\n");
    return kTrouble;
  }
  int read_error = 0;
  if (parsed.counts.empty()) {
    read_error = copy_input(*processor);
  } else {
    for (const std::string &count : parsed.counts) {
      processor->argument(count);
      if (processor->stopped()) {
        break;
      }
    }
    processor->flush();
  }
  if (parsed.options.debug && processor->some_bad() && !processor->stopped()) {
    say(err, "humanize: failed to convert some of the input numbers\n");
  }
  if (processor->write_failed()) {
    return write_error(err, out.error());
  }
  if (read_error != 0) {
    say(err, "humanize: read error: ");
    say(err, std::strerror(read_error));
    say(err, "\n");
    return kTrouble;
  }
  // A message about a bad line that could not be written leaves the run
  // unreported: a write error.
  if (err.error() != 0) {
    return kTrouble;
  }
  return processor->exit_status() != 0 ? kNotConverted : 0;
}

}  // namespace

int main(int argc, char **argv) {
  FdSink out(STDOUT_FILENO);
  FdSink err(STDERR_FILENO);
  std::unique_ptr<humanize_cli::LineProcessor> processor;
  try {
    humanize_cli::Parsed parsed = humanize_cli::parse_arguments(argc, argv);
    // Numbers are read and written with the locale's decimal mark and
    // grouping; the messages stay those of the C locale.
    parsed.options.numeric = humanize_cli::numeric_locale_from_environment();
    switch (parsed.command) {
      case humanize_cli::Command::kUsageError:
        if (!parsed.error.empty()) {
          say(err, "humanize: ");
          say(err, parsed.error.c_str());
          say(err, "\n");
        }
        say(err, humanize_cli::kUsageHint);
        return kTrouble;
      case humanize_cli::Command::kHelp:
      case humanize_cli::Command::kVersion: {
        const char *text = parsed.command == humanize_cli::Command::kHelp
                               ? humanize_cli::kUsageText
                               : humanize_cli::kVersionText;
        return out.write(text, std::strlen(text)) ? 0 : write_error(err, out.error());
      }
      case humanize_cli::Command::kRun:
        break;
    }
    return run(parsed, out, err, processor);
  } catch (const std::bad_alloc &) {
    // What is final goes out first; the line being held does not.
    if (processor != nullptr) {
      processor->flush();
    }
    say(err, "humanize: out of memory\n");
    return kTrouble;
  }
}
