// SPDX-License-Identifier: MIT
// Helpers shared by the fuzz targets: reading typed values from the fuzzer's
// bytes and a loud failure. Buffers and quoting come from tests/support.
#ifndef VESKNS_FUZZ_SUPPORT_H
#define VESKNS_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/guarded_buffer.h"
#include "support/quote.h"

namespace fuzz {

using veskns_test::GuardedBuffer;
using veskns_test::quote;

// Takes values from the front of the input; once it is used up, every value
// reads as zero, so any input decodes to some call. Multi-byte values are
// assembled little-endian by hand, so an input means the same call on every
// byte order and word width.
class ByteReader {
 public:
  ByteReader(const std::uint8_t *data, std::size_t size) : data_(data), left_(size) {}

  bool empty() const { return left_ == 0; }

  std::uint8_t u8() {
    if (left_ == 0) {
      return 0;
    }
    --left_;
    return *data_++;
  }

  std::uint64_t bits(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      value |= static_cast<std::uint64_t>(u8()) << (8 * i);
    }
    return value;
  }

  std::uint16_t u16() { return static_cast<std::uint16_t>(bits(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(bits(4)); }
  std::uint64_t u64() { return bits(8); }

  // Up to `most` bytes as text, stopping before a NUL (which is consumed).
  std::string text(std::size_t most) {
    std::string text;
    while (left_ > 0 && text.size() < most) {
      char c = static_cast<char>(u8());
      if (c == '\0') {
        break;
      }
      text += c;
    }
    return text;
  }

 private:
  const std::uint8_t *data_;
  std::size_t left_;
};

// Reports a broken contract and stops, so that libFuzzer keeps the input and
// the replay run fails.
[[noreturn]] inline void fail(const std::string &what, const std::string &call) {
  std::fprintf(stderr, "contract broken: %s\n  in %s\n", what.c_str(), call.c_str());
  std::abort();
}

}  // namespace fuzz

#endif  // VESKNS_FUZZ_SUPPORT_H
