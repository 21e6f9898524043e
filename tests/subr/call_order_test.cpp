// SPDX-License-Identifier: MIT
// Which string routines the humanize unit calls, in which order and with
// which arguments. Built against the counting routines of counting_str.cpp
// instead of veskns::str.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "counting_str.h"
#include "veskns/humanize.h"

namespace {

// Each test calls the humanize functions, then compares the shared log behind string_calls() with
// the routine names and arguments it expects. CallOrder empties that log and clears the
// snprintf_fails() switch first, so a test sees its own calls only. Within a test the log keeps
// growing, so one expected list can cover several calls in a row.
std::vector<std::string> routines() {
  std::vector<std::string> names;
  for (const StringCall &call : string_calls()) {
    names.push_back(call.routine);
  }
  return names;
}

using Routines = std::vector<std::string>;

class CallOrder : public testing::Test {
 protected:
  void SetUp() override {
    string_calls().clear();
    snprintf_fails() = false;
  }
  // Runs even after a failed assertion, so a forced print failure cannot leak into later tests.
  void TearDown() override { snprintf_fails() = false; }
  char buffer_[32] = {};
};

// The pointer checks must come before the suffix is measured, or a null suffix would reach strlen.
TEST_F(CallOrder, NullPointersMakeNoCall) {
  EXPECT_EQ(veskns_humanize_number(nullptr, 10, 5, "B", 1000), -1);
  EXPECT_EQ(veskns_humanize_number(buffer_, 10, 5, nullptr, 1000), -1);
  EXPECT_EQ(veskns_format_bytes(nullptr, 10, 5), -1);
  EXPECT_EQ(routines(), Routines{});
}

TEST_F(CallOrder, RefusalsMeasureTheSuffixOnly) {
  const char suffix[] = "B/s";
  EXPECT_EQ(veskns_humanize_number(buffer_, 0, 5, suffix, 1000), -1);
  EXPECT_EQ(veskns_humanize_number(buffer_, 6, 5, suffix, 1000), -1);
  EXPECT_EQ(veskns_humanize_number(buffer_, 7, 50000, "", 0), -1);
  EXPECT_EQ(veskns_format_bytes(buffer_, 4, 5), -1);
  EXPECT_EQ(routines(), (Routines{"strlen", "strlen", "strlen", "strlen"}));
  // Compares addresses: the caller's own suffix is measured.
  EXPECT_EQ(string_calls()[0].first, suffix);
  EXPECT_EQ(string_calls()[3].text, "B");
}

TEST_F(CallOrder, OnePrintWithTheCallersBufferAndSize) {
  const char suffix[] = "B";
  // 123456789 / 1024 / 1024 is 117.7, printed as 117.
  EXPECT_EQ(veskns_humanize_number(buffer_, 9, 123456789, suffix, 1024), 6);
  ASSERT_EQ(routines(), (Routines{"strlen", "snprintf"}));
  EXPECT_EQ(string_calls()[0].first, suffix);
  EXPECT_EQ(string_calls()[1].first, buffer_);
  EXPECT_EQ(string_calls()[1].size, 9u);
  EXPECT_STREQ(string_calls()[1].format, "%qu%s%c%s");
  EXPECT_STREQ(buffer_, "117 MB");
}

TEST_F(CallOrder, FormatBytesLooksAtTheTextAfterThePrint) {
  // "1024 B" ends in " B", which is cut off afterwards, yet the result stays 6, the printed
  // length.
  EXPECT_EQ(veskns_format_bytes(buffer_, 8, 1024), 6);
  ASSERT_EQ(routines(), (Routines{"strlen", "snprintf", "strlen", "strcmp"}));
  EXPECT_EQ(string_calls()[0].text, "B");
  EXPECT_EQ(string_calls()[2].first, buffer_);
  // The log holds the text as it was at the call, before the cut.
  EXPECT_EQ(string_calls()[2].text, "1024 B");
  EXPECT_EQ(string_calls()[3].first, buffer_ + 4);
  EXPECT_EQ(string_calls()[3].text, " B| B");
  EXPECT_STREQ(buffer_, "1024");
}

TEST_F(CallOrder, FormatBytesComparesAScaledTextToo) {
  EXPECT_EQ(veskns_format_bytes(buffer_, 9, 123456789), 6);
  ASSERT_EQ(routines(), (Routines{"strlen", "snprintf", "strlen", "strcmp"}));
  // The last two characters are "MB", not " B", so the text stays whole.
  EXPECT_EQ(string_calls()[3].text, "MB| B");
  EXPECT_STREQ(buffer_, "117 MB");
}

// A print that cannot report the length fails the call, and the text it
// may have left is not passed off as a result.
TEST_F(CallOrder, FailedPrintLeavesNoText) {
  snprintf_fails() = true;
  EXPECT_EQ(veskns_humanize_number(buffer_, 10, 1500, "B", 1000), -1);
  EXPECT_STREQ(buffer_, "");
  EXPECT_EQ(veskns_format_bytes(buffer_, 9, 123456789), -1);
  EXPECT_STREQ(buffer_, "");
  // After the failed print, veskns_format_bytes makes no further strlen or strcmp call.
  EXPECT_EQ(routines(), (Routines{"strlen", "snprintf", "strlen", "snprintf"}));
}

}  // namespace
