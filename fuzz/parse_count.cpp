// SPDX-License-Identifier: MIT
// Fuzz target for veskns_parse_count. The input is read as
//   pick (1 byte: an index into kDivisors), divisor (4 bytes, used when the
//   pick is none), mode (1 byte), suffix length (1 byte, below 9), suffix
//   (that many bytes, cut at a NUL)
// and then, by mode:
//   even: the rest is the text, and the call is checked against the plain
//         model;
//   odd:  size (1 byte, below 48) and count (8 bytes); veskns_humanize_number
//         (or, with mode bit 1, veskns_format_bytes) writes the count, and a
//         text written in full must read back as the count less what the
//         divisions dropped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "parse_model.h"
#include "veskns/humanize.h"

namespace {

constexpr std::int32_t kDivisors[] = {1024, 1000, 2, 7, 1000000, 0, 1, -1, INT32_MIN, 1 << 22};
constexpr std::size_t kDivisorCount = sizeof kDivisors / sizeof kDivisors[0];

std::string describe(const char *text, std::size_t length, const std::string &suffix,
                     std::int32_t divisor) {
  return "parse_count(" + fuzz::quote(text, length) + ", " + std::to_string(length) + ", " +
         fuzz::quote(suffix) + ", " + std::to_string(divisor) + ")";
}

// Reads `text` and checks the result, and the value or that it was left
// alone, against the model. Returns the model's reading.
model::Reading check(const char *text, std::size_t length, const std::string &suffix,
                     std::int32_t divisor) {
  constexpr std::uint64_t kUntouched = 0x5a5a5a5a5a5a5a5a;
  std::uint64_t value = kUntouched;
  const int result = veskns_parse_count(text, length, suffix.c_str(), divisor, &value);
  model::Reading want =
      model::parse_count(length == 0 ? std::string() : std::string(text, length), suffix, divisor);
  const std::string got = result == 0 ? std::to_string(value) : "";
  if (result != want.result || got != want.count || (result != 0 && value != kUntouched)) {
    fuzz::fail("result " + std::to_string(result) + " and value " + std::to_string(value) +
                   ", the model says " + std::to_string(want.result) + " and " + want.count,
               describe(text, length, suffix, divisor));
  }
  return want;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length) {
  fuzz::ByteReader in(data, length);
  const std::uint8_t pick = in.u8();
  const auto raw_divisor = static_cast<std::int32_t>(in.u32());
  const std::int32_t divisor = pick < kDivisorCount ? kDivisors[pick] : raw_divisor;
  const std::uint8_t mode = in.u8();
  const std::size_t suffix_length = in.u8() % 9u;
  std::string suffix;
  for (std::size_t i = 0; i < suffix_length; ++i) {
    suffix += static_cast<char>(in.u8());
  }
  suffix.resize(std::strlen(suffix.c_str()));

  if ((mode & 1) == 0) {
    // The text is the end of the input, so a read past it is caught.
    const std::size_t used = std::min(length, 7 + suffix_length);
    check(reinterpret_cast<const char *>(data) + used, length - used, suffix, divisor);
    return 0;
  }

  const std::size_t size = in.u8() % 48u;
  const std::uint64_t count = in.u64();
  const bool bytes = (mode & 2) != 0;
  const std::string unit = bytes ? "B" : suffix;
  const std::int32_t scale_divisor = bytes ? 1024 : divisor;
  fuzz::GuardedBuffer buffer(size);
  const int written =
      bytes ? veskns_format_bytes(buffer.data(), size, count)
            : veskns_humanize_number(buffer.data(), size, count, unit.c_str(), scale_divisor);
  if (written < 0 || static_cast<std::size_t>(written) >= size) {
    return 0;
  }
  const std::string text = buffer.text();
  const model::Reading reading = check(text.data(), text.size(), unit, scale_divisor);
  // The count less what the divisions dropped: at most the count, and less
  // than one unit of the last division below it.
  const std::string whole = std::to_string(count);
  if (reading.result != 0 || model::less(whole, reading.count) ||
      !model::less(whole, model::add(reading.count, reading.scale))) {
    fuzz::fail("written from " + whole + ", reads back as " + std::to_string(reading.result) + " " +
                   reading.count,
               describe(text.data(), text.size(), unit, scale_divisor));
  }
  return 0;
}
