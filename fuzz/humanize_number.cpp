// SPDX-License-Identifier: MIT
// Fuzz target for veskns_humanize_number. The input is read as
//   mode (1 byte), size (2 bytes, below 4096), value (8 bytes),
//   divisor (4 bytes, used in three of the mode's eight divisor picks, the
//   other five taking a common one), suffix (rest)
// and every call is checked against the contract and the plain model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "humanize_model.h"
#include "humanize_shape.h"
#include "veskns/humanize.h"

namespace {

constexpr std::int32_t kCommonDivisors[] = {1024, 1000, 0, 1, -1};

std::string describe(bool buffer_null, std::size_t size, std::uint64_t value, const char *suffix,
                     std::int32_t divisor) {
  return "humanize_number(" + std::string(buffer_null ? "NULL" : "buffer") + ", " +
         std::to_string(size) + ", " + std::to_string(value) + ", " +
         (suffix != nullptr ? fuzz::quote(suffix) : std::string("NULL")) + ", " +
         std::to_string(divisor) + ")";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length) {
  fuzz::ByteReader in(data, length);
  const std::uint8_t mode = in.u8();
  const std::size_t size = in.u16() % 4096u;
  const std::uint64_t value = in.u64();
  const std::uint32_t raw_divisor = in.u32();
  const std::string suffix_text = in.text(length);

  const unsigned pick = mode >> 5;
  const std::int32_t divisor =
      pick < 5 ? kCommonDivisors[pick] : static_cast<std::int32_t>(raw_divisor);
  const bool buffer_null = (mode & 0x1f) == 0x1f;
  const char *suffix = (mode & 0x1f) == 0x1e ? nullptr : suffix_text.c_str();

  fuzz::GuardedBuffer buffer(size);
  const int result =
      veskns_humanize_number(buffer_null ? nullptr : buffer.data(), size, value, suffix, divisor);
  const model::Outcome want = model::humanize_number(buffer_null, size, value, suffix, divisor);

  const std::string call = describe(buffer_null, size, value, suffix, divisor);
  fuzz::expect_outcome(result, buffer, size, want, call);
  if (result == -1) {
    return 0;
  }

  // The same contract read from the text alone.
  const std::string text = buffer.text();
  const std::size_t complete = static_cast<std::size_t>(result);
  if (complete < size) {
    bool scaled = false;
    if (text.size() != complete ||
        !fuzz::has_humanized_shape(text, suffix_text, divisor == 1024 ? "KMGTPE" : "kMGTPE",
                                   scaled)) {
      fuzz::fail("text " + fuzz::quote(text) +
                     " has not the shape of a humanized count of length " + std::to_string(result),
                 call);
    }
    const std::size_t digits = fuzz::number_length(text);
    if (digits > size - suffix_text.size() - 3 ||
        (!scaled && text.substr(0, digits) != std::to_string(value))) {
      fuzz::fail("number in " + fuzz::quote(text) + " does not fit the room or is not the count",
                 call);
    }
  } else if (text.size() != size - 1) {
    fuzz::fail("a cut text keeps " + std::to_string(text.size()) + " characters, not size - 1",
               call);
  }
  return 0;
}
