// SPDX-License-Identifier: MIT
// Every text that veskns_humanize_number or veskns_format_bytes writes in
// full reads back, with the same suffix and divisor, as its count less what
// the divisions dropped.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "veskns/humanize.h"

namespace {

constexpr int32_t kDivisors[] = {1024, 1000, 2, 7, 1000000, 0, 1, -1, INT32_MIN};
const char *const kSuffixes[] = {"", "B", "K", "KB", "i", "iB", " ", "B/s", ".", ".B", ".5K"};

// Counts around every digit-count boundary and every power of the divisor,
// and a spread of random ones of every width.
std::vector<uint64_t> Counts(uint64_t divisor) {
  std::vector<uint64_t> counts = {0, 1, UINT64_MAX, UINT64_MAX - 1};
  for (uint64_t ten = 10;; ten *= 10) {
    counts.push_back(ten - 1);
    counts.push_back(ten);
    if (ten > UINT64_MAX / 10) {
      break;
    }
  }
  for (uint64_t power = divisor; power > 1;) {
    counts.push_back(power - 1);
    counts.push_back(power);
    counts.push_back(power + 1);
    if (power > UINT64_MAX / divisor) {
      break;
    }
    power *= divisor;
  }
  std::mt19937_64 random(divisor);
  for (int i = 0; i < 64; ++i) {
    counts.push_back(random() >> (random() % 64));
  }
  return counts;
}

// The count that a text showing `shown` stands for: shown * d^k, with k the
// fewest divisions of `count` by d that leave `shown`. Where more than one k
// leaves it, shown is 0 or d is 1, and every k gives the same answer.
bool Expected(uint64_t count, uint64_t divisor, uint64_t shown, uint64_t *expected) {
  uint64_t quotient = count;
  uint64_t scale = 1;
  for (int k = 0; k <= 6; ++k) {
    if (quotient == shown) {
      *expected = shown == 0 ? 0 : shown * scale;
      return true;
    }
    if (divisor == 0) {
      return false;
    }
    quotient /= divisor;
    scale = quotient == 0 ? 0 : scale * divisor;
  }
  return false;
}

// Checks one written text; returns an empty string or what went wrong.
std::string Check(const char *text, uint64_t count, const char *suffix, int32_t divisor) {
  const auto unsigned_divisor = static_cast<uint64_t>(static_cast<int64_t>(divisor));
  const std::string call = std::string("\"") + text + "\" from " + std::to_string(count) +
                           " with suffix \"" + suffix + "\", divisor " + std::to_string(divisor);
  uint64_t value = 0;
  const int result = veskns_parse_count(text, std::strlen(text), suffix, divisor, &value);
  uint64_t expected = 0;
  if (!Expected(count, unsigned_divisor, std::strtoull(text, nullptr, 10), &expected)) {
    return call + ": the text shows no quotient of the count";
  }
  if (result != 0 || value != expected) {
    return call + ": read " + std::to_string(result) + ", " + std::to_string(value) +
           ", expected " + std::to_string(expected);
  }
  return "";
}

TEST(RoundTrip, HumanizeNumberTextsReadBack) {
  char buffer[64];
  for (const int32_t divisor : kDivisors) {
    const auto counts = Counts(static_cast<uint64_t>(static_cast<int64_t>(divisor)));
    for (const char *suffix : kSuffixes) {
      const std::size_t least = std::strlen(suffix) + 4;
      for (std::size_t size = least; size <= least + 20; ++size) {
        for (const uint64_t count : counts) {
          const int written = veskns_humanize_number(buffer, size, count, suffix, divisor);
          if (written < 0 || static_cast<std::size_t>(written) >= size) {
            continue;
          }
          const std::string failure = Check(buffer, count, suffix, divisor);
          ASSERT_EQ(failure, "") << "size " << size;
        }
      }
    }
  }
}

TEST(RoundTrip, FormatBytesTextsReadBack) {
  char buffer[64];
  const auto counts = Counts(1024);
  for (std::size_t size = 5; size <= 26; ++size) {
    for (const uint64_t count : counts) {
      const int written = veskns_format_bytes(buffer, size, count);
      if (written < 0 || static_cast<std::size_t>(written) >= size) {
        continue;
      }
      const std::string failure = Check(buffer, count, "B", 1024);
      ASSERT_EQ(failure, "") << "size " << size;
    }
  }
}

}  // namespace
