// SPDX-License-Identifier: MIT
// Fuzz target for veskns_humanize_short. The input is read as
//   mode (1 byte), flags (1 byte), size (2 bytes, below 4096),
//   value (8 bytes), suffix (rest)
// Mode 0xff passes a null buffer, 0xfe a null suffix. Mode bit 0 puts the
// value near a rounding boundary: the value's bytes then pick a power of the
// divisor, a point on its grid of halves of tenths and a small offset from
// it. Mode bit 1 adds an unknown flag bit. Every call is checked against the
// contract and the plain model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "humanize_shape.h"
#include "short_model.h"
#include "veskns/humanize.h"

namespace {

// Half a tenth of divisor^k times `halves`, plus a small signed `offset`;
// wraps past 64 bits, which is as good a count as any.
std::uint64_t near_boundary(std::uint64_t raw, bool si) {
  const unsigned exponent = 1 + static_cast<unsigned>(raw % 6);
  const std::uint64_t halves = (raw >> 8) % 20480;
  const auto offset = static_cast<std::int8_t>(raw >> 24);
  std::uint64_t power = 1;
  for (unsigned k = 0; k < exponent; ++k) {
    power *= si ? 1000u : 1024u;
  }
  return halves * (power / 20) + (halves * (power % 20)) / 20 +
         static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length) {
  fuzz::ByteReader in(data, length);
  const std::uint8_t mode = in.u8();
  const std::uint8_t flag_byte = in.u8();
  const std::size_t size = in.u16() % 4096u;
  const std::uint64_t raw = in.u64();
  const std::string suffix_text = in.text(length);

  unsigned flags = flag_byte & 0x1fu;
  if ((mode & 2) != 0) {
    flags |= 1u << (5 + flag_byte % 27);
  }
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  const std::uint64_t value = (mode & 1) != 0 ? near_boundary(raw, si) : raw;
  const bool buffer_null = mode == 0xff;
  const char *suffix = mode == 0xfe ? nullptr : suffix_text.c_str();

  fuzz::GuardedBuffer buffer(size);
  const int result =
      veskns_humanize_short(buffer_null ? nullptr : buffer.data(), size, value, suffix, flags);
  const model::Outcome want = model::humanize_short(buffer_null, size, value, suffix, flags);

  const std::string call = "humanize_short(" + std::string(buffer_null ? "NULL" : "buffer") + ", " +
                           std::to_string(size) + ", " + std::to_string(value) + ", " +
                           (suffix != nullptr ? fuzz::quote(suffix) : std::string("NULL")) + ", " +
                           std::to_string(flags) + ")";
  fuzz::expect_outcome(result, buffer, size, want, call);

  // strlen(suffix) + 8 bytes hold every text.
  if (result > static_cast<int>(suffix_text.size() + 7)) {
    fuzz::fail("a text longer than strlen(suffix) + 7", call);
  }
  return 0;
}
