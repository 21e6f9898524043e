// SPDX-License-Identifier: MIT
// The call log of the counting string routines (counting_str.cpp).
#ifndef VESKNS_TESTS_COUNTING_STR_H
#define VESKNS_TESTS_COUNTING_STR_H

#include <cstddef>
#include <string>
#include <vector>

struct StringCall {
  std::string routine;  // "strlen", "strcmp" or "snprintf"
  const void *first;    // the first pointer argument as passed
  const char *format;   // snprintf only: the format pointer
  std::size_t size;     // snprintf only: the size argument
  std::string text;     // strlen: its text; strcmp: "a|b"; snprintf: the format
};

std::vector<StringCall> &string_calls();

// When set, veskns_snprintf writes its text but reports -1, as a print does
// whose text is too long for an int.
bool &snprintf_fails();

#endif  // VESKNS_TESTS_COUNTING_STR_H
