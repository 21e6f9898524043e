// SPDX-License-Identifier: MIT
// A second, deliberately plain rendering of the short form, kept apart from
// subr/ so that its fuzz target can hold the unit against it. It works on
// decimal numerals: the powers of the divisor are built by multiplying digit
// strings, and every quotient and remainder comes from schoolbook long
// division of ten times the count, so it shares neither the unit's shifts,
// its split into a quotient and the remainder's tenths, nor its limits.
#ifndef VESKNS_FUZZ_SHORT_MODEL_H
#define VESKNS_FUZZ_SHORT_MODEL_H

#include <cstddef>
#include <cstdint>

#include "humanize_model.h"

namespace model {

// `buffer_null` and a null `suffix` stand for null pointer arguments.
Outcome humanize_short(bool buffer_null, std::size_t size, std::uint64_t value, const char *suffix,
                       unsigned flags);

}  // namespace model

#endif  // VESKNS_FUZZ_SHORT_MODEL_H
