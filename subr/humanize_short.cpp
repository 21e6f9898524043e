// SPDX-License-Identifier: MIT
// veskns_humanize_short: a count in the rounded short form of ls -h and du -h.

#include <limits.h>

#include "veskns/humanize.h"

#include "veskns_internal/scale.h"
#include "veskns_internal/short_scale.h"

namespace {

constexpr unsigned kKnownFlags = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE |
                                 VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kRounding = VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
constexpr unsigned kSiAndI = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I;

bool flags_are_valid(unsigned flags) {
  return (flags & ~kKnownFlags) == 0 && (flags & kRounding) != kRounding &&
         (flags & kSiAndI) != kSiAndI;
}

// Every refusal leaves an empty text, or nothing when there is no room.
int refuse(char *buffer, size_t size) {
  if (size != 0) {
    buffer[0] = '\0';
  }
  return -1;
}

// The text's length may not pass INT_MAX: a buffer larger than that leaves
// no more room than this.
constexpr size_t kLargestSize = static_cast<size_t>(INT_MAX) + 1;

}  // namespace

extern "C" int veskns_humanize_short(char *buffer, size_t size, uint64_t value, const char *suffix,
                                     unsigned flags) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (!flags_are_valid(flags)) {
    return refuse(buffer, size);
  }

  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  size_t exponent = 0;
  const veskns_short::Number number =
      veskns_short::short_number(value, si, flags & kRounding, exponent);

  // The whole text's length is known before anything is written, so that a
  // refusal leaves nothing behind. The suffix is read no further than the
  // room the buffer leaves.
  const size_t limit = size < kLargestSize ? size : kLargestSize;
  size_t suffix_length = 0;
  for (; suffix[suffix_length] != '\0'; ++suffix_length) {
    if (suffix_length + 1 >= limit) {
      return refuse(buffer, size);
    }
  }
  const size_t number_length = veskns_short::length_of(number);
  const bool space = (flags & VESKNS_SHORT_SPACE) != 0 && (exponent != 0 || suffix_length != 0);
  const bool i = exponent != 0 && (flags & VESKNS_SHORT_IEC_I) != 0;
  const size_t head_length =
      number_length + (space ? 1u : 0u) + (exponent != 0 ? 1u : 0u) + (i ? 1u : 0u);
  if (head_length + suffix_length >= limit) {
    return refuse(buffer, size);
  }

  veskns_short::put_number(buffer, number, number_length);
  char *out = buffer + number_length;
  if (space) {
    *out++ = ' ';
  }
  if (exponent != 0) {
    *out++ = (si ? veskns_scale::kDecimalPrefixes : veskns_scale::kBinaryPrefixes)[exponent];
  }
  if (i) {
    *out++ = 'i';
  }
  for (size_t at = 0; at <= suffix_length; ++at) {
    out[at] = suffix[at];
  }
  return static_cast<int>(head_length + suffix_length);
}
