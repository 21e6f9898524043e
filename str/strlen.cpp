// veskns_strlen: the length of a NUL-terminated text.

#include "veskns/str.h"

extern "C" size_t veskns_strlen(const char *text) {
  // Byte by byte on purpose: reading whole words would look at bytes past the
  // NUL, which the caller never promised are there.
  const char *end = text;
  while (*end != '\0') {
    ++end;
  }
  return static_cast<size_t>(end - text);
}
