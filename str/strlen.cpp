// SPDX-License-Identifier: MIT
// veskns_strlen: the length of a NUL-terminated text.

#include "veskns/str.h"
#include "veskns_internal/words.h"

namespace {

// Texts up to this long are read a byte at a time, as most are short. It
// also spares a text that was just written byte by byte, such as a print's
// result, a word load that would have to wait for those stores.
constexpr size_t kHead = 32;

}  // namespace

// Past the head, a word at a time from the aligned word that holds the next
// byte (its bytes before that belong to the text and are not NUL) up to an
// aligned block of four words, then four words at a time.
extern "C" VESKNS_WORD_READS size_t veskns_strlen(const char *text) {
  using namespace veskns_words;
  // Eight bytes a step, with one bound check for the eight.
  for (size_t i = 0; i < kHead; i += 8) {
    if (text[i] == '\0') {
      return i;
    }
    if (text[i + 1] == '\0') {
      return i + 1;
    }
    if (text[i + 2] == '\0') {
      return i + 2;
    }
    if (text[i + 3] == '\0') {
      return i + 3;
    }
    if (text[i + 4] == '\0') {
      return i + 4;
    }
    if (text[i + 5] == '\0') {
      return i + 5;
    }
    if (text[i + 6] == '\0') {
      return i + 6;
    }
    if (text[i + 7] == '\0') {
      return i + 7;
    }
  }
  constexpr size_t kQuad = 4 * kWordBytes;
  const char *at = word_start(text + kHead);
  bool found = false;
  while (!found && !starts_block(at, kQuad)) {
    found = has_zero_byte(load_aligned(at));
    if (!found) {
      at += kWordBytes;
    }
  }
  if (!found) {
    for (;; at += kQuad) {
      const Word zeros = zero_byte_bits(load_aligned(at)) |
                         zero_byte_bits(load_aligned(at + kWordBytes)) |
                         zero_byte_bits(load_aligned(at + 2 * kWordBytes)) |
                         zero_byte_bits(load_aligned(at + 3 * kWordBytes));
      if (zeros != 0) {
        break;
      }
    }
  }
  while (*at != '\0') {
    ++at;
  }
  return static_cast<size_t>(at - text);
}
