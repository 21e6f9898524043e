// SPDX-License-Identifier: MIT
// Counting stand-ins for the string layer. Linked in place of veskns::str,
// they record every call the humanize unit makes and do the work through the
// host C library, so the tests can check which calls are made, in what order
// and with which arguments. They also show that a system can bring its own
// string routines.

#include "counting_str.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "veskns/str.h"

std::vector<StringCall> &string_calls() {
  static std::vector<StringCall> calls;
  return calls;
}

bool &snprintf_fails() {
  static bool fails = false;
  return fails;
}

extern "C" size_t veskns_strlen(const char *text) {
  string_calls().push_back({"strlen", text, nullptr, 0, text});
  return std::strlen(text);
}

extern "C" int veskns_strcmp(const char *a, const char *b) {
  string_calls().push_back({"strcmp", a, nullptr, 0, std::string(a) + "|" + b});
  return std::strcmp(a, b);
}

extern "C" int veskns_vsnprintf(char *buffer, size_t size, const char *format, va_list args) {
  return std::vsnprintf(buffer, size, format, args);
}

extern "C" int veskns_snprintf(char *buffer, size_t size, const char *format, ...) {
  string_calls().push_back({"snprintf", buffer, format, size, format});
  va_list args;
  va_start(args, format);
  const int result = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  return snprintf_fails() ? -1 : result;
}
