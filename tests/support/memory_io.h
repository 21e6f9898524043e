// SPDX-License-Identifier: MIT
// In-memory input and output for the humanize line processor: a sink that
// collects the bytes, and input fed in pieces, each copied to memory of its
// own size so that a read past a piece is caught.
#ifndef VESKNS_TESTS_SUPPORT_MEMORY_IO_H
#define VESKNS_TESTS_SUPPORT_MEMORY_IO_H

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "line_processor.h"

namespace veskns_test {

class StringSink final : public humanize::Sink {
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

// `input` through a processor, in pieces of `piece` bytes.
inline Output run_in_pieces(const humanize::Options &options, std::string_view input, size_t piece,
                            size_t hold_limit = humanize::LineProcessor::kDefaultHoldLimit) {
  StringSink out;
  StringSink err;
  humanize::LineProcessor processor(options, out, err, hold_limit);
  piece = std::max<size_t>(piece, 1);
  for (size_t at = 0; at < input.size() && !processor.stopped(); at += piece) {
    const std::string_view part = input.substr(at, piece);
    const std::vector<char> bytes(part.begin(), part.end());
    processor.feed(bytes.data(), bytes.size());
  }
  processor.finish();
  return {out.text, err.text, processor.exit_status()};
}

}  // namespace veskns_test

#endif  // VESKNS_TESTS_SUPPORT_MEMORY_IO_H
