// SPDX-License-Identifier: MIT
// A second, deliberately plain reading of counts, kept apart from subr/ so
// that the parse fuzz target can hold veskns_parse_count against it. It
// matches the text against the list of endings a count may have, and works
// on decimal numerals of any length, so it shares neither the routine's
// scanning nor its arithmetic.
#ifndef VESKNS_FUZZ_PARSE_MODEL_H
#define VESKNS_FUZZ_PARSE_MODEL_H

#include <cstdint>
#include <string>

namespace model {

// What veskns_parse_count must return for a text, and, when that is 0, the
// count as a decimal numeral without leading zeros. `scale` is d^k for the
// power k that the text names, as a numeral, whatever the result.
struct Reading {
  int result;
  std::string count;
  std::string scale;
};

Reading parse_count(const std::string &text, const std::string &suffix, std::int32_t divisor);

// a + b, and whether a < b, for numerals without leading zeros.
std::string add(const std::string &a, const std::string &b);
bool less(const std::string &a, const std::string &b);

}  // namespace model

#endif  // VESKNS_FUZZ_PARSE_MODEL_H
