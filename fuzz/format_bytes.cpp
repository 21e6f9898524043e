// SPDX-License-Identifier: MIT
// Fuzz target for veskns_format_bytes. The input is read as
//   mode (1 byte; 0xff passes a null buffer), size (2 bytes, below 4096),
//   value (8 bytes)
// and every call is checked against the contract and the plain model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "humanize_model.h"
#include "humanize_shape.h"
#include "veskns/humanize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length) {
  fuzz::ByteReader in(data, length);
  const bool buffer_null = in.u8() == 0xff;
  const std::size_t size = in.u16() % 4096u;
  const std::uint64_t value = in.u64();

  fuzz::GuardedBuffer buffer(size);
  const int result = veskns_format_bytes(buffer_null ? nullptr : buffer.data(), size, value);
  const model::Outcome want = model::format_bytes(buffer_null, size, value);

  const std::string call = "format_bytes(" + std::string(buffer_null ? "NULL" : "buffer") + ", " +
                           std::to_string(size) + ", " + std::to_string(value) + ")";
  fuzz::expect_outcome(result, buffer, size, want, call);
  if (result == -1) {
    return 0;
  }

  // The same contract read from the text alone: an undivided count is the
  // bare number, two characters shorter than the result, with "B" and the
  // old NUL left behind it; anything else keeps its unit and is never cut.
  const std::string text = buffer.text();
  const std::size_t complete = static_cast<std::size_t>(result);
  const std::size_t digits = fuzz::number_length(text);
  if (complete >= size) {
    if (text.size() != size - 1) {
      fuzz::fail("a cut text keeps " + std::to_string(text.size()) + " characters, not size - 1",
                 call);
    }
  } else if (digits != 0 && digits == text.size()) {
    if (complete != text.size() + 2 || buffer.data()[digits + 1] != 'B' ||
        buffer.data()[digits + 2] != '\0' || text != std::to_string(value) || digits > size - 4) {
      fuzz::fail("bare number " + fuzz::quote(buffer.data(), size) +
                     " is not the count with its \" B\" removed",
                 call);
    }
  } else {
    bool scaled = false;
    if (text.size() != complete || !fuzz::has_humanized_shape(text, "B", "KMGTPE", scaled) ||
        !scaled || digits > size - 4) {
      fuzz::fail("text " + fuzz::quote(text) +
                     " is neither a bare number nor a scaled count of length " +
                     std::to_string(result),
                 call);
    }
  }
  return 0;
}
