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

#include <string>

#include "humanize_model.h"
#include "veskns/humanize.h"

namespace model {

// `buffer_null` and a null `suffix` stand for null pointer arguments.
Outcome humanize_short(bool buffer_null, std::size_t size, std::uint64_t value, const char *suffix,
                       unsigned flags);

// What a short text looks like: the flags of veskns_humanize_short (the
// rounding, VESKNS_SHORT_SI, VESKNS_SHORT_IEC_I, VESKNS_SHORT_TRIM; the space
// is `separator`), a precision kind as in veskns_short_options or 3 for the
// value's own decimals, and the texts.
struct ShortStyle {
  unsigned flags = 0;
  unsigned kind = VESKNS_PRECISION_DEFAULT;
  unsigned precision = 0;
  bool divides = true;        // false: never divided, no letter
  unsigned max_exponent = 6;  // the last letter, E; 8 is Y
  std::string separator;
  std::string mark = ".";
  std::string suffix;
};

// The text of magnitude * 10^-scale, `magnitude` a decimal numeral of any
// length, negative if `negative`.
std::string short_text(const std::string &magnitude, unsigned scale, bool negative,
                       const ShortStyle &style);

// `options` may be null, as for the routine.
Outcome humanize_short_with(bool buffer_null, std::size_t size, std::uint64_t magnitude,
                            bool negative, const char *suffix, const veskns_short_options *options);

}  // namespace model

#endif  // VESKNS_FUZZ_SHORT_MODEL_H
