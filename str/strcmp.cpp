// SPDX-License-Identifier: MIT
// veskns_strcmp: compares two NUL-terminated texts as unsigned char.

#include "veskns/str.h"

extern "C" int veskns_strcmp(const char *a, const char *b) {
  const unsigned char *left = reinterpret_cast<const unsigned char *>(a);
  const unsigned char *right = reinterpret_cast<const unsigned char *>(b);
  while (*left != '\0' && *left == *right) {
    ++left;
    ++right;
  }
  return static_cast<int>(*left) - static_cast<int>(*right);
}
