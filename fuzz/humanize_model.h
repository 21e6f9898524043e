// SPDX-License-Identifier: MIT
// A second, deliberately plain rendering of the humanize rules, kept apart
// from subr/ so that the fuzz targets can hold the unit against it. It counts
// decimal digits instead of growing a threshold and divides decimal numerals
// by long division, so it shares neither the unit's arithmetic nor its limits.
#ifndef VESKNS_FUZZ_HUMANIZE_MODEL_H
#define VESKNS_FUZZ_HUMANIZE_MODEL_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace model {

// What a call must leave behind: its result, and the bytes at the start of
// the buffer that it writes, NULs included. Every byte after `written` must
// be as it was before the call; an empty `written` means nothing is written.
struct Outcome {
  long long result;
  std::string written;
};

// `buffer_null` and a null `suffix` stand for null pointer arguments.
Outcome humanize_number(bool buffer_null, std::size_t size, std::uint64_t value, const char *suffix,
                        std::int32_t divisor);

Outcome format_bytes(bool buffer_null, std::size_t size, std::uint64_t value);

}  // namespace model

#endif  // VESKNS_FUZZ_HUMANIZE_MODEL_H
