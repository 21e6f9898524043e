// Standard input in blocks: lines at hand in plenty are split among threads,
// each with a processor of its own, and their output written in order.

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "humanize_cli.h"

namespace humanize {

namespace {

struct Part {
  const char *begin = nullptr;
  const char *end = nullptr;
  uint64_t lines = 0;
  uint64_t first_line = 0;  // the number of lines before it
  // Where converting it left off, a line start: `end` once it is done.
  const char *stop = nullptr;
  uint64_t done = 0;  // its lines converted so far
  StringSink out;
  StringSink err;
  bool stopped = false;
  int status = 0;
};

// A part's thread holds what it converts until the parts before it are
// written: no more than kHeldPerInputByte times the part's size or
// StreamConfig::held_at_least, whichever is more (and one chunk's worth), so
// that wide padded texts or a message for every short line keep memory
// bounded. The writing thread converts the rest of such a part itself,
// holding up to kHeldByWriter at a time.
constexpr size_t kHeldPerInputByte = 4;
constexpr size_t kHeldByWriter = size_t{1} << 20;

// Converts `part` from its stop on, into its sinks, in chunks of whole lines
// of about `chunk` bytes, until what they hold outgrows `budget` or the part
// is done.
void convert_part(Part &part, const Options &options, const StreamConfig &config, size_t budget) {
  Processor processor(options, part.out, part.err, config.hold_limit);
  processor.advance_lines(part.first_line + part.done);
  const size_t chunk = std::max<size_t>(config.chunk, 1);
  const char *p = part.stop;
  while (p < part.end && !processor.stopped()) {
    processor.flush();
    if (part.out.text.size() + part.err.text.size() > budget) {
      break;
    }
    // A part ends just after a terminator, so there is one from here on.
    const char *from = p + std::min(chunk, static_cast<size_t>(part.end - p)) - 1;
    const char *next = static_cast<const char *>(std::memchr(
                           from, options.terminator, static_cast<size_t>(part.end - from))) +
                       1;
    processor.feed(p, static_cast<size_t>(next - p));
    p = next;
  }
  processor.flush();
  part.stop = p;
  part.done = processor.lines() - part.first_line;
  part.stopped = processor.stopped();
  part.status = std::max(part.status, processor.exit_status());
}

template <typename Work>
void run_parts(std::vector<Part> &parts, Work work) {
  std::vector<std::thread> threads;
  for (size_t i = 1; i < parts.size(); ++i) {
    threads.emplace_back(work, std::ref(parts[i]));
  }
  work(parts[0]);
  for (std::thread &thread : threads) {
    thread.join();
  }
}

}  // namespace

StreamResult process_stream(const Options &options, Reader &in, Sink &out, Sink &err,
                            const StreamConfig &config) {
  StreamResult result;
  Processor serial(options, out, err, config.hold_limit);
  Options part_options = options;
  part_options.header = 0;
  const char terminator = options.terminator;
  const size_t block_size = std::max<size_t>(config.block_size, 2);
  std::vector<char> buffer(block_size);
  std::vector<Part> parts(std::max(config.threads, 1u));
  size_t have = 0;
  bool at_end = false;
  bool failed = false;

  while (!at_end && !serial.stopped()) {
    // Read what is there, but never wait for more than the first read brings
    // while a smaller block would do: a slow pipe still sees each line soon.
    do {
      const long got = in.read(buffer.data() + have, buffer.size() - have);
      if (got < 0) {
        serial.flush();
        result.end = serial.write_failed() ? StreamEnd::kWriteError : StreamEnd::kReadError;
        return result;
      }
      if (got == 0) {
        at_end = true;
      }
      have += static_cast<size_t>(got);
    } while (!at_end && have < config.parallel_threshold && have < buffer.size() && in.ready());

    const char *const data = buffer.data();
    const char *last = nullptr;
    for (size_t i = have; i > 0; --i) {
      if (data[i - 1] == terminator) {
        last = data + i;
        break;
      }
    }
    if (last == nullptr) {
      // No line end at hand: a line longer than the block, or the last one.
      // It streams through the serial processor from here on.
      if (have == buffer.size() || at_end) {
        serial.feed(data, have);
        have = 0;
      }
      continue;
    }
    const size_t complete = static_cast<size_t>(last - data);
    const bool in_parts = parts.size() > 1 && complete >= config.parallel_threshold &&
                          serial.between_lines() && serial.lines() >= options.header;
    if (!in_parts) {
      serial.feed(data, complete);
    } else {
      const char *begin = data;
      for (size_t i = 0; i < parts.size(); ++i) {
        const char *end = last;
        if (i + 1 < parts.size()) {
          const char *cut = data + complete * (i + 1) / parts.size();
          cut = std::max(cut, begin);
          const void *hit = std::memchr(cut, terminator, static_cast<size_t>(last - cut));
          end = hit != nullptr ? static_cast<const char *>(hit) + 1 : last;
        }
        parts[i].begin = begin;
        parts[i].end = end;
        begin = end;
      }
      run_parts(parts, [terminator](Part &part) {
        part.lines = static_cast<uint64_t>(std::count(part.begin, part.end, terminator));
      });
      uint64_t base = serial.lines();
      for (Part &part : parts) {
        part.first_line = base;
        part.stop = part.begin;
        part.done = 0;
        part.status = 0;
        part.out.text.clear();
        part.err.text.clear();
        base += part.lines;
      }
      run_parts(parts, [&](Part &part) {
        convert_part(part, part_options, config,
                     std::max(kHeldPerInputByte * static_cast<size_t>(part.end - part.begin),
                              config.held_at_least));
      });
      if (!serial.flush()) {
        result.end = StreamEnd::kWriteError;
        return result;
      }
      for (Part &part : parts) {
        for (;;) {
          if (!out.write(part.out.text.data(), part.out.text.size())) {
            result.end = StreamEnd::kWriteError;
            return result;
          }
          err.write(part.err.text.data(), part.err.text.size());
          if (part.stopped) {
            result.status = 1;
            return result;
          }
          if (part.stop == part.end) {
            break;
          }
          part.out.text.clear();
          part.err.text.clear();
          convert_part(part, part_options, config, kHeldByWriter);
        }
        failed = failed || part.status != 0;
      }
      serial.advance_lines(base - serial.lines());
    }
    have -= complete;
    std::memmove(buffer.data(), last, have);
  }
  if (have > 0) {
    serial.feed(buffer.data(), have);
  }
  serial.finish();
  if (serial.write_failed()) {
    result.end = StreamEnd::kWriteError;
    return result;
  }
  result.status = failed || serial.exit_status() != 0 ? 1 : 0;
  return result;
}

}  // namespace humanize
