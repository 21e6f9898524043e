// SPDX-License-Identifier: MIT
// The prefix letters that a count's text may carry after its number, as the
// library's reader and the program read them.
#ifndef VESKNS_INTERNAL_PREFIX_H
#define VESKNS_INTERNAL_PREFIX_H

namespace veskns_prefix {

// The power of the divisor that a prefix letter names: K (or k) 1, M 2,
// G 3, T 4, P 5, E 6, Z 7, Y 8; 0 for any other byte.
inline unsigned prefix_power(char letter) {
  switch (letter) {
    case 'k':
    case 'K':
      return 1;
    case 'M':
      return 2;
    case 'G':
      return 3;
    case 'T':
      return 4;
    case 'P':
      return 5;
    case 'E':
      return 6;
    case 'Z':
      return 7;
    case 'Y':
      return 8;
    default:
      return 0;
  }
}

}  // namespace veskns_prefix

#endif  // VESKNS_INTERNAL_PREFIX_H
