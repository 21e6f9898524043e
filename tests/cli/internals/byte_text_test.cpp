// SPDX-License-Identifier: MIT
// ByteText against veskns_format_bytes, byte for byte: the program's byte
// mode prints the one's texts in place of the other's.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "byte_text.h"
#include "options.h"
#include "support/guarded_buffer.h"
#include "veskns/humanize.h"

namespace {

using veskns_test::GuardedBuffer;

// Every digit-count boundary, every power of 1024 and the values beside
// them, 0 and 2^64 - 1, and random values of every bit length.
std::vector<uint64_t> values() {
  std::vector<uint64_t> list = {0, UINT64_MAX, UINT64_MAX - 1};
  for (uint64_t ten = 1;; ten *= 10) {
    list.insert(list.end(), {ten - 1, ten, ten + 1});
    if (ten > UINT64_MAX / 10) {
      break;
    }
  }
  for (unsigned shift = 10; shift < 64; shift += 10) {
    const uint64_t power = uint64_t{1} << shift;
    list.insert(list.end(), {power - 1, power, power + 1, power * 1000 - 1, power * 1000});
  }
  uint64_t state = 1;
  for (int i = 0; i < 2000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    list.push_back(state >> (i % 64));
  }
  return list;
}

// The library's text in `width` characters, "" where it is cut short.
std::string library_text(uint64_t value, size_t width) {
  GuardedBuffer library(width + 1);
  const int result = veskns_format_bytes(library.reset(), library.size(), value);
  EXPECT_GE(result, 0);
  return static_cast<size_t>(result) >= library.size() ? "" : library.text();
}

// The program's text: the library's, unless it shows a count that is not
// zero as "0 KB"; then the bare count if it fits, else none.
std::string true_text(uint64_t value, size_t width) {
  std::string text = library_text(value, width);
  if (value == 0 || text.empty() || text[0] != '0') {
    return text;
  }
  const std::string bare = std::to_string(value);
  return bare.size() <= width ? bare : "";
}

// Every width from the least the program takes to the first that divides
// no count (a budget of 20 digits), and the greatest: the library's text
// where it is true.
TEST(ByteText, WritesWhatTheLibraryWritesAtEveryWidth) {
  const std::vector<uint64_t> counts = values();
  std::vector<size_t> widths;
  for (size_t width = 4; width <= 24; ++width) {
    widths.push_back(width);
  }
  widths.push_back(humanize_cli::kMaxWidth);
  for (const size_t width : widths) {
    GuardedBuffer ours(width);
    for (const uint64_t value : counts) {
      const std::string want = true_text(value, width);
      const humanize_cli::ByteText text(value, width);
      ASSERT_EQ(text.length(), want.size()) << value << " in width " << width;
      char *const at = ours.reset();
      if (text.length() != 0) {
        ASSERT_EQ(text.put(at), at + text.length());
      }
      ASSERT_TRUE(ours.holds(want))
          << value << " in width " << width << ": '" << ours.written() << "', not '" << want << "'";
    }
  }
}

}  // namespace
