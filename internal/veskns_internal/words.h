// SPDX-License-Identifier: MIT
// Reading a text a machine word at a time. An aligned word never reaches
// into a page that its first byte does not share, so a loop that loads only
// aligned words may read a few bytes past a text's NUL without ever
// faulting. Those bytes lie outside the object, which AddressSanitizer would
// report; the functions that run such loops carry VESKNS_WORD_READS so that
// it leaves their loads alone.
#ifndef VESKNS_INTERNAL_WORDS_H
#define VESKNS_INTERNAL_WORDS_H

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#if defined(__clang__)
#define VESKNS_WORD_READS __attribute__((no_sanitize("address")))
#else
#define VESKNS_WORD_READS __attribute__((no_sanitize_address))
#endif

namespace veskns_words {

using Word = uintptr_t;
constexpr size_t kWordBytes = sizeof(Word);

// A word for loads that may alias any object, and one for stores that need
// no alignment either.
using AliasWord = Word __attribute__((may_alias));
struct __attribute__((packed, may_alias)) UnalignedWord {
  Word value;
};

constexpr Word kOnes = ~Word{0} / UCHAR_MAX;      // 0x0101...01
constexpr Word kHighs = kOnes << (CHAR_BIT - 1);  // 0x8080...80

// Non-zero when any byte of `word` is 0, on either byte order.
inline Word zero_byte_bits(Word word) { return (word - kOnes) & ~word & kHighs; }
inline bool has_zero_byte(Word word) { return zero_byte_bits(word) != 0; }

// The high bit of each byte of `word` equal to `c`, and no other bit: exact,
// as no step carries from one byte into the next, so that the first bit set
// marks the first such byte on either byte order (zero_byte_bits may flag
// bytes after a hit as well).
inline Word equal_byte_bits(Word word, unsigned char c) {
  const Word t = word ^ (kOnes * c);
  return ~(((t & ~kHighs) + ~kHighs) | t | ~kHighs);
}

// Loops that load several words at a time keep them in one aligned block,
// so that none reaches into a page that the first does not share.
constexpr size_t kBlockBytes = 2 * kWordBytes;
inline bool starts_block(const char *at, size_t block_bytes = kBlockBytes) {
  return (reinterpret_cast<uintptr_t>(at) & (block_bytes - 1)) == 0;
}

// The aligned word that holds `at`.
inline const char *word_start(const char *at) {
  return at - (reinterpret_cast<uintptr_t>(at) & (kWordBytes - 1));
}

VESKNS_WORD_READS inline Word load_aligned(const char *at) {
  return *reinterpret_cast<const AliasWord *>(at);
}

inline void store_unaligned(char *at, Word word) {
  reinterpret_cast<UnalignedWord *>(at)->value = word;
}

}  // namespace veskns_words

#endif  // VESKNS_INTERNAL_WORDS_H
