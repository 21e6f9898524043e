// SPDX-License-Identifier: MIT
// The shape every humanized text has, checked from the text alone.
#ifndef VESKNS_FUZZ_HUMANIZE_SHAPE_H
#define VESKNS_FUZZ_HUMANIZE_SHAPE_H

#include <cstddef>
#include <string>

#include "fuzz_support.h"
#include "humanize_model.h"

namespace fuzz {

// The length of the decimal number at the start of `text`: one or more
// digits, and no leading zero unless the number is 0. Returns 0 if there is
// no such number.
inline std::size_t number_length(const std::string &text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
    ++length;
  }
  if (length > 1 && text[0] == '0') {
    return 0;
  }
  return length;
}

// Whether `text` reads as a number, a space, then either `suffix` alone or
// one of the six prefix `letters` and `suffix`. Sets `scaled` to which.
inline bool has_humanized_shape(const std::string &text, const std::string &suffix,
                                const char *letters, bool &scaled) {
  std::size_t digits = number_length(text);
  if (digits == 0 || digits == text.size() || text[digits] != ' ') {
    return false;
  }
  std::string rest = text.substr(digits + 1);
  if (rest == suffix) {
    scaled = false;
    return true;
  }
  scaled = true;
  return rest.size() == suffix.size() + 1 &&
         std::string(letters).find(rest[0]) != std::string::npos &&
         rest.compare(1, std::string::npos, suffix) == 0;
}

// Fails the run unless the call `call` returned what the model `want` says
// and left exactly its bytes, with nothing after them touched.
inline void expect_outcome(int result, const GuardedBuffer &buffer, std::size_t size,
                           const model::Outcome &want, const std::string &call) {
  if (result != want.result) {
    fail("result " + std::to_string(result) + ", expected " + std::to_string(want.result), call);
  }
  if (!buffer.holds(want.written)) {
    fail("buffer " + quote(buffer.data(), size) + ", expected it to start with " +
             quote(want.written) + " and be untouched after that",
         call);
  }
}

}  // namespace fuzz

#endif  // VESKNS_FUZZ_HUMANIZE_SHAPE_H
