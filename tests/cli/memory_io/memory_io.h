// SPDX-License-Identifier: MIT
// In-memory input and output for the humanize line processor: a sink that
// collects the bytes, and input fed whole, a byte at a time, in pieces of a
// size or in random pieces, each copied to memory of its own size so that a
// read past a piece is caught.
#ifndef VESKNS_TESTS_CLI_MEMORY_IO_H
#define VESKNS_TESTS_CLI_MEMORY_IO_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line_processor.h"

namespace humanize_cli_test {

class StringSink final : public humanize_cli::Sink {
 public:
  bool write(const char *data, size_t size) override {
    text.append(data, size);
    return true;
  }
  std::string text;
};

struct Output {
  std::string out;
  std::string err;
  int status = 0;
};

inline bool operator==(const Output &a, const Output &b) {
  return a.out == b.out && a.err == b.err && a.status == b.status;
}

// `input` through a processor, in pieces whose sizes `next_size` gives.
template <typename NextSize>
Output run_split(const humanize_cli::Options &options, std::string_view input, NextSize next_size,
                 size_t hold_limit = humanize_cli::LineProcessor::kDefaultHoldLimit) {
  StringSink out;
  StringSink err;
  humanize_cli::LineProcessor processor(options, out, err, hold_limit);
  for (size_t at = 0; at < input.size() && !processor.stopped();) {
    const std::string_view part = input.substr(at, std::max<size_t>(next_size(), 1));
    const std::vector<char> bytes(part.begin(), part.end());
    processor.feed(bytes.data(), bytes.size());
    at += part.size();
  }
  processor.finish();
  return {out.text, err.text, processor.exit_status()};
}

// In pieces of `piece` bytes.
inline Output run_in_pieces(const humanize_cli::Options &options, std::string_view input,
                            size_t piece,
                            size_t hold_limit = humanize_cli::LineProcessor::kDefaultHoldLimit) {
  return run_split(
      options, input, [piece] { return piece; }, hold_limit);
}

// In pieces of 1 to `most` bytes, drawn from `seed`.
inline Output run_in_random_pieces(
    const humanize_cli::Options &options, std::string_view input, uint64_t seed, size_t most,
    size_t hold_limit = humanize_cli::LineProcessor::kDefaultHoldLimit) {
  uint64_t state = seed;
  return run_split(
      options, input,
      [&state, most] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<size_t>((state >> 33) % most) + 1;
      },
      hold_limit);
}

}  // namespace humanize_cli_test

#endif  // VESKNS_TESTS_CLI_MEMORY_IO_H
