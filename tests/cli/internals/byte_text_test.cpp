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

// Every width from the least the program takes to the first that divides
// no count (a budget of 20 digits), and the greatest.
TEST(ByteText, WritesWhatTheLibraryWritesAtEveryWidth) {
  const std::vector<uint64_t> counts = values();
  std::vector<size_t> widths;
  for (size_t width = 4; width <= 24; ++width) {
    widths.push_back(width);
  }
  widths.push_back(humanize_cli::kMaxWidth);
  for (const size_t width : widths) {
    GuardedBuffer ours(width);
    GuardedBuffer library(width + 1);
    for (const uint64_t value : counts) {
      const int result = veskns_format_bytes(library.reset(), library.size(), value);
      ASSERT_GE(result, 0);
      const bool cut = static_cast<size_t>(result) >= library.size();
      const std::string want = cut ? "" : library.text();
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
