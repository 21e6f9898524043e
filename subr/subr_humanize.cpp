// SPDX-License-Identifier: MIT
// Human-readable counts: veskns_humanize_number and veskns_format_bytes.

#include "veskns/humanize.h"

#include "veskns/str.h"

#include "veskns_internal/scale.h"

using veskns_scale::has_room;
using veskns_scale::kFixedRoom;
using veskns_scale::scale_to_fit;
using veskns_scale::Scaled;

extern "C" int veskns_humanize_number(char *buffer, size_t size, uint64_t value, const char *suffix,
                                      int32_t divisor) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  const size_t suffix_length = veskns_strlen(suffix);
  if (!has_room(size, suffix_length)) {
    return -1;
  }
  const Scaled scaled = scale_to_fit(value, size - suffix_length - kFixedRoom, divisor);
  if (scaled.refused) {
    return -1;
  }
  const char *separator = scaled.scale == 0 ? "" : " ";
  // %qu is the print's unsigned 64-bit conversion; the compiler's format
  // check knows q only as non-ISO long long.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  const int length =
      veskns_snprintf(buffer, size, "%qu%s%c%s", scaled.value, separator, scaled.prefix, suffix);
#pragma GCC diagnostic pop
  // A print that cannot tell the length (a suffix beyond INT_MAX bytes) has
  // failed; so does this call, and like every refusal it leaves no text.
  if (length < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return length;
}

// Flattened: the humanize call is inlined here at -O2 too, which saves its
// call and argument set-up on the path that most callers take.
// Not flattened, g++ 12 -O2: 349 -> 369 instructions a call (mixed set), 46.3 -> 50.4 ns, for
// 208 bytes less. clang++ 14 builds the same code either way.
extern "C" __attribute__((flatten)) int veskns_format_bytes(char *buffer, size_t size,
                                                            uint64_t value) {
  const int result = veskns_humanize_number(buffer, size, value, "B", 1024);
  if (result == -1) {
    return -1;
  }
  const size_t length = veskns_strlen(buffer);
  // The print leaves at least "0 B" here; the guard keeps one brought by
  // another system that leaves less from reading before the buffer.
  if (length >= 2 && veskns_strcmp(buffer + length - 2, " B") == 0) {
    buffer[length - 2] = '\0';
  }
  return result;
}
