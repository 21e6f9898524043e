// SPDX-License-Identifier: MIT
// Whether a run had a line it could not convert, which --debug reports at
// the end: under every policy that goes on, short lines and long ones alike.

#include <gtest/gtest.h>

#include <string>

#include "line_processor.h"
#include "memory_io.h"

namespace {

bool some_bad(humanize_cli::Invalid invalid, const std::string &input, size_t hold) {
  humanize_cli::Options options;
  options.invalid = invalid;
  humanize_cli_test::StringSink out;
  humanize_cli_test::StringSink err;
  humanize_cli::LineProcessor processor(options, out, err, hold);
  processor.feed(input.data(), input.size());
  processor.finish();
  return processor.some_bad();
}

TEST(SomeBad, EveryPolicyAndEveryLineLength) {
  const std::string long_good = "2" + std::string(100, ' ') + "words\n";
  const std::string long_bad = "x" + std::string(100, ' ') + "1\n";
  for (const auto invalid : {humanize_cli::Invalid::kFail, humanize_cli::Invalid::kWarn,
                             humanize_cli::Invalid::kIgnore, humanize_cli::Invalid::kAbort}) {
    for (const size_t hold : {size_t{8}, humanize_cli::LineProcessor::kDefaultHoldLimit}) {
      EXPECT_FALSE(some_bad(invalid, "1\n" + long_good, hold));
      EXPECT_TRUE(some_bad(invalid, "1\nx\n2\n", hold));
      EXPECT_TRUE(some_bad(invalid, "1\n" + long_bad + "3\n", hold));
      EXPECT_TRUE(some_bad(invalid, "1\n" + std::string(100, '9') + "\n", hold));
    }
  }
}

}  // namespace
