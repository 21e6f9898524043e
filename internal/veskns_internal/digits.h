// SPDX-License-Identifier: MIT
// Decimal digits for the bounded print, and for anything else that writes a
// count: how many digits a value has, and the digits themselves written two
// at a time from a table, ending at a given place. Read-only data only.
#ifndef VESKNS_INTERNAL_DIGITS_H
#define VESKNS_INTERNAL_DIGITS_H

#include <stddef.h>
#include <stdint.h>

namespace veskns_digits {

// The digits of 00 to 99, two by two. The tables are inline, so that a
// program has one copy of each however many of its objects use them.
inline constexpr char kDigitPairs[201] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 to 10^19, every power of ten that 64 bits hold.
inline constexpr uint64_t kPowersOfTen[20] = {
    1u,
    10u,
    100u,
    1000u,
    10000u,
    100000u,
    1000000u,
    10000000u,
    100000000u,
    1000000000u,
    10000000000u,
    100000000000u,
    1000000000000u,
    10000000000000u,
    100000000000000u,
    1000000000000000u,
    10000000000000000u,
    100000000000000000u,
    1000000000000000000u,
    10000000000000000000u,
};

inline size_t decimal_digit_count(uint64_t value) {
  // Counted for value | 1, which has as many digits (a power of ten is even)
  // and is not 0. 1233 / 4096 is just above log10(2): this guesses the
  // count from the bit length, one short at most, and the table corrects it.
  const uint64_t odd = value | 1u;
  const unsigned bits = 64u - static_cast<unsigned>(__builtin_clzll(odd));
  const unsigned guess = (bits * 1233u) >> 12;
  return guess + (odd >= kPowersOfTen[guess] ? 1u : 0u);
}

inline void put_pair(char *at, size_t pair) {
  at[0] = kDigitPairs[2 * pair];
  at[1] = kDigitPairs[2 * pair + 1];
}

// Writes the decimal digits of `value` so that they end just before `end`;
// returns where they begin. Up to 20 bytes before `end` are written.
inline char *put_decimal_backwards(char *end, uint64_t value) {
  // The 64-bit steps only run for values beyond 32 bits, which keeps 32-bit
  // machines away from their slow 64-bit division for everyday numbers.
  while (value > 0xFFFFFFFFu) {
    const uint64_t quotient = value / 100u;
    end -= 2;
    put_pair(end, static_cast<size_t>(value - quotient * 100u));
    value = quotient;
  }
  uint32_t small = static_cast<uint32_t>(value);
  while (small >= 100u) {
    const uint32_t quotient = small / 100u;
    end -= 2;
    put_pair(end, static_cast<size_t>(small - quotient * 100u));
    small = quotient;
  }
  if (small >= 10u) {
    end -= 2;
    put_pair(end, small);
  } else {
    *--end = static_cast<char>('0' + small);
  }
  return end;
}

}  // namespace veskns_digits

#endif  // VESKNS_INTERNAL_DIGITS_H
