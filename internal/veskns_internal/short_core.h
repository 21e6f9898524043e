// SPDX-License-Identifier: MIT
// The short form's one rounding and spelling code: an exact decimal value,
// the power of the divisor it is shown in, its digits rounded once in the
// chosen mode, and the text measured before it is written. The template
// rounds and spells any magnitude type (Ops<uint64_t> below, the program's
// wide exact numbers of short_wide.h); only the division of the magnitude
// differs. A whole 64-bit count, the library's every count, takes the same
// rules in 64-bit steps: round_count for any precision, round_default for
// the default one, and their writers, which round_exact and put_text choose
// for it, so that a caller of the template gets them too.
//
// Nothing here allocates, keeps state or uses floating point or a 128-bit
// type.
#ifndef VESKNS_INTERNAL_SHORT_CORE_H
#define VESKNS_INTERNAL_SHORT_CORE_H

#include <stddef.h>
#include <stdint.h>

#include "veskns_internal/digits.h"

namespace veskns_short {

// The divisor between neighbouring prefix letters; kNone never divides.
enum class Base : unsigned char { kNone, k1000, k1024 };

// How many decimals the number gets.
enum class Kind : unsigned char {
  kDefault,   // one decimal below ten, else none; an undivided value none
  kDecimals,  // `precision` decimals at every power, the undivided one too
  kDigits,    // `precision` significant digits, whole numbers never cut;
              // an undivided value none
  kOwn,       // the value's own decimals (its scale, 19 at most)
};

// The five roundings, defined on the signed value.
enum class Round : unsigned char {
  kFromZero,     // away from zero: the magnitude up
  kTowardsZero,  // the magnitude down
  kNearest,      // to the nearer; halves away from zero
  kCeiling,      // towards +infinity
  kFloor,        // towards -infinity
};

// What an exact quotient has beyond its last kept digit, in units of that
// digit: nothing, less than a half, a half, more than a half.
enum class Tail : unsigned char { kZero, kBelowHalf, kHalf, kAboveHalf };

// The letter after i divisions is at index i; index 0 is never printed.
inline constexpr char kBinaryLetters[] = " KMGTPEZY";
inline constexpr char kDecimalLetters[] = " kMGTPEZY";
constexpr unsigned kMaxExponent = 8;  // Y
constexpr unsigned kMaxDecimals = 19;

// A text that need not end in a NUL. Its constructors, like Style's, keep
// unoptimised builds from copying it out of writable data.
struct Text {
  Text() : data(""), size(0) {}
  Text(const char *text, size_t length) : data(text), size(length) {}

  const char *data;
  size_t size;
};

// What a short text looks like. The defaults are those of
// veskns_humanize_short with flags 0.
struct Style {
  // Provided, so that a Style is built by stores: the implicit one lets an
  // unoptimised s390x build copy it from a template in writable data, which
  // the library may not have (the freestanding test reads the objects).
  Style() {}  // NOLINT

  Base base = Base::k1024;
  Kind kind = Kind::kDefault;
  unsigned precision = 0;  // decimals (0 to 18) or digits (1 to 19), as `kind` says
  Round round = Round::kFromZero;
  bool trim = false;                     // trailing zeros of the decimals dropped, and a bare mark
  bool i = false;                        // an 'i' after the prefix letter
  unsigned max_exponent = kMaxExponent;  // the last letter; beyond it the number grows
  const char *letters = kBinaryLetters;  // at least max_exponent + 1 characters
  Text separator = {"", 0};              // before the letter or suffix, if one follows
  Text mark = {".", 1};                  // the decimal mark
  Text suffix = {"", 0};
};

// An exact value: magnitude * 10^-scale, or a little more when `sticky`
// says that digits that are not all zero were dropped after the last one.
//
// Rounding with a sticky value is exact when the scale is at least one more
// than the decimals printed (a scale of 20 always is). Let u = 10^-scale be
// the magnitude's unit and T the rounding step in units of u: T is the
// divisor's power times 10^(scale - decimals), a whole multiple of ten and
// so even. The magnitude is q * T + r with r a whole number below T, and the
// value, in units of u, is that plus some e with 0 < e < 1. Then r + e lies
// strictly between r and r + 1: it is never 0 and never T / 2, it is below
// T / 2 exactly when r is, and below T always. So a tail of the magnitude
// that is zero becomes "below a half", a half becomes "above a half", and
// every other tail stays what it is.
template <class M>
struct Exact {
  M magnitude;
  unsigned scale;  // 0 for a whole number
  bool negative;
  bool sticky;
};

// The rounded number of a short text: `whole`, then `decimals` digits of
// `fraction` (zeros in front), shown with the prefix letter of `exponent`.
template <class M>
struct Rounded {
  M whole;
  uint64_t fraction;
  unsigned decimals;
  unsigned whole_digits;
  unsigned exponent;
  bool negative;  // never for a zero
};

// The arithmetic each magnitude type supplies:
//   struct Division { M whole; ... };  value / divisor^exponent, truncated,
//                                      and what it takes to go on
//   static unsigned exponent_of(const Exact<M> &, Base, unsigned max_exponent);
//       the largest power of the divisor, max_exponent at most, that is not
//       above the value (0 below the divisor)
//   static bool divide(const Exact<M> &, Base, unsigned exponent, Division &);
//   static bool fraction(const Division &, unsigned decimals, uint64_t &, Tail &);
//       the first `decimals` digits of the quotient's fraction and its tail
//   static unsigned digit_count(const M &);      1 for 0
//   static bool add_one(M &);
//   static bool below(const M &, uint64_t bound);
//   static bool is_zero(const M &);
//   static char *put_digits(char *end, const M &);  ends at `end`, returns the start
// Those that return bool return false for a value beyond their range.
template <class M>
struct Ops;

// The least tail that takes the magnitude's last kept digit up by one:
// kBelowHalf for any tail, kHalf for a half or more, and one past kAboveHalf
// for none.
constexpr unsigned away_from(Round round, bool negative) {
  constexpr unsigned kAny = static_cast<unsigned>(Tail::kBelowHalf);
  constexpr unsigned kNever = static_cast<unsigned>(Tail::kAboveHalf) + 1;
  switch (round) {
    case Round::kTowardsZero:
      return kNever;
    case Round::kNearest:
      return static_cast<unsigned>(Tail::kHalf);
    case Round::kCeiling:
      return negative ? kNever : kAny;
    case Round::kFloor:
      return negative ? kAny : kNever;
    case Round::kFromZero:
      break;
  }
  return kAny;
}

// The decimals for a quotient whose whole part is `whole`.
template <class M>
unsigned decimals_for(const Style &style, unsigned exponent, const M &whole, unsigned scale) {
  switch (style.kind) {
    case Kind::kDecimals:
      return style.precision;
    case Kind::kOwn:
      return scale < kMaxDecimals ? scale : kMaxDecimals;
    case Kind::kDigits: {
      const unsigned digits = Ops<M>::digit_count(whole);
      return exponent == 0 || digits >= style.precision ? 0 : style.precision - digits;
    }
    case Kind::kDefault:
      break;
  }
  return exponent != 0 && Ops<M>::below(whole, 10) ? 1 : 0;
}

// Rounds `value` as `style` says into `out`. A rounding that reaches the
// divisor moves to the next letter, if there is one, and rounds again there
// (1023.99K becomes 1.0M, not 1024K); one that adds a digit to the whole part
// keeps the count of significant digits (9.99K with three becomes 10.0K).
// Returns false, leaving `out` undefined, for a value beyond the magnitude
// type's arithmetic.
template <class M>
bool round_exact(const Exact<M> &value, const Style &style, Rounded<M> &out) {
  using O = Ops<M>;
  const bool divides = style.base != Base::kNone;
  const uint64_t divisor = style.base == Base::k1000 ? 1000 : 1024;
  const unsigned away = away_from(style.round, value.negative);
  unsigned exponent = divides ? O::exponent_of(value, style.base, style.max_exponent) : 0;
  for (;;) {
    typename O::Division division;
    if (!O::divide(value, style.base, exponent, division)) {
      return false;
    }
    M whole = division.whole;
    unsigned decimals = decimals_for(style, exponent, whole, value.scale);
    uint64_t fraction = 0;
    Tail tail = Tail::kZero;
    if (!O::fraction(division, decimals, fraction, tail)) {
      return false;
    }
    // With digits dropped, a zero tail is below a half and a half above it:
    // the odd tails.
    if ((static_cast<unsigned>(tail) | (value.sticky ? 1u : 0u)) >= away &&
        ++fraction == veskns_digits::kPowersOfTen[decimals]) {
      fraction = 0;
      const unsigned digits = O::digit_count(whole);
      if (!O::add_one(whole)) {
        return false;
      }
      if (decimals != 0 && (style.kind == Kind::kDigits || style.kind == Kind::kDefault) &&
          O::digit_count(whole) != digits) {
        --decimals;
      }
      if (divides && exponent < style.max_exponent && !O::below(whole, divisor)) {
        ++exponent;
        continue;
      }
    }
    if (style.trim) {
      for (; decimals != 0 && fraction % 10 == 0; --decimals) {
        fraction /= 10;
      }
    }
    out.whole = whole;
    out.fraction = fraction;
    out.decimals = decimals;
    out.whole_digits = O::digit_count(whole);
    out.exponent = exponent;
    out.negative = value.negative && !(O::is_zero(whole) && fraction == 0);
    return true;
  }
}

// Whether a letter or a suffix follows the number, and so the separator.
template <class M>
bool has_tail(const Rounded<M> &number, const Style &style) {
  return number.exponent != 0 || style.suffix.size != 0;
}

// The length of the text of `number`, the NUL not counted.
template <class M>
size_t text_length(const Rounded<M> &number, const Style &style) {
  size_t length = (number.negative ? 1u : 0u) + number.whole_digits;
  if (number.decimals != 0) {
    length += style.mark.size + number.decimals;
  }
  if (has_tail(number, style)) {
    length += style.separator.size;
  }
  if (number.exponent != 0) {
    length += style.i ? 2u : 1u;
  }
  return length + style.suffix.size;
}

// The digits of a whole number or of decimals, as put_decimal_backwards
// writes them; out of line, so that put_text's two places and the 64-bit
// counts' whole numbers share one copy: 186 bytes fewer in the library.
__attribute__((noinline)) inline char *put_count_digits(char *end, uint64_t value) {
  return veskns_digits::put_decimal_backwards(end, value);
}

inline char *put_text_bytes(char *at, Text text) {
  for (size_t i = 0; i != text.size; ++i) {
    at[i] = text.data[i];
  }
  return at + text.size;
}

// Writes the text_length() bytes of `number`'s text at `at`, no NUL; returns
// their end.
template <class M>
char *put_text(char *at, const Rounded<M> &number, const Style &style) {
  if (number.negative) {
    *at++ = '-';
  }
  at += number.whole_digits;
  Ops<M>::put_digits(at, number.whole);
  if (number.decimals != 0) {
    at = put_text_bytes(at, style.mark);
    char *const end = at + number.decimals;
    char *const digits = put_count_digits(end, number.fraction);
    for (; at != digits; ++at) {
      *at = '0';
    }
    at = end;
  }
  if (has_tail(number, style)) {
    at = put_text_bytes(at, style.separator);
  }
  if (number.exponent != 0) {
    *at++ = style.letters[number.exponent];
    if (style.i) {
      *at++ = 'i';
    }
  }
  return put_text_bytes(at, style.suffix);
}

// Stores the low `count` bytes of `word`, 1 to 8, at `at`, byte k from bits
// 8k to 8k + 7, so on every byte order; the bytes after them stay as they
// were. Two stores of four or of two bytes that overlap, each a loop of byte
// stores that g++ and clang make one store of and that never becomes a call.
inline void put_four(char *at, uint64_t word) {
  at[0] = static_cast<char>(word);
  at[1] = static_cast<char>(word >> 8);
  at[2] = static_cast<char>(word >> 16);
  at[3] = static_cast<char>(word >> 24);
}

inline void put_two(char *at, uint64_t word) {
  at[0] = static_cast<char>(word);
  at[1] = static_cast<char>(word >> 8);
}

inline void put_word(char *at, uint64_t word, unsigned count) {
  if (count >= 4) {
    put_four(at, word);
    put_four(at + (count - 4), word >> (8 * (count - 4)));
  } else if (count >= 2) {
    put_two(at, word);
    put_two(at + (count - 2), word >> (8 * (count - 2)));
  } else {
    at[0] = static_cast<char>(word);
  }
}

// The two digits of 00 to 99 as the low bytes of a word, the first lowest.
inline uint64_t pair_word(uint64_t pair) {
  return static_cast<unsigned char>(veskns_digits::kDigitPairs[2 * pair]) |
         uint64_t{static_cast<unsigned char>(veskns_digits::kDigitPairs[2 * pair + 1])} << 8;
}

// The sign, the whole number, and the mark and decimals if there are any,
// of a 64-bit magnitude; returns their end.
inline char *put_number(char *at, const Rounded<uint64_t> &number, Text mark) {
  if (number.negative) {
    *at++ = '-';
  }
  const uint64_t whole = number.whole;
  const unsigned decimals = number.decimals;
  if (whole < 10000 && decimals != 0 && mark.size + decimals >= 3) {
    // Four digits, zeros in front, shifted so that the whole number's come
    // first, stored at once: the mark and the decimals, at least three bytes,
    // then write over the rest. No branch on the number of digits, which
    // mixed counts guess wrong. The hundreds in 32 bits, where dividing by
    // 100 is one multiply and one shift.
    const uint32_t hundreds = static_cast<uint32_t>(whole) / 100u;
    put_four(at, (pair_word(hundreds) | pair_word(whole - 100 * hundreds) << 16) >>
                     (8 * (4 - number.whole_digits)));
    at += number.whole_digits;
  } else {
    at += number.whole_digits;
    put_count_digits(at, whole);
  }
  if (decimals != 0) {
    at = put_text_bytes(at, mark);
    char *const end = at + decimals;
    for (char *const digits = put_count_digits(end, number.fraction); at != digits; ++at) {
      *at = '0';
    }
    at = end;
  }
  return at;
}

// put_text for a 64-bit magnitude: the same bytes.
inline char *put_text(char *at, const Rounded<uint64_t> &number, const Style &style) {
  at = put_number(at, number, style.mark);
  if (has_tail(number, style)) {
    at = put_text_bytes(at, style.separator);
  }
  if (number.exponent != 0) {
    *at++ = style.letters[number.exponent];
    if (style.i) {
      *at++ = 'i';
    }
  }
  return put_text_bytes(at, style.suffix);
}

// The 64-bit counts of the library: whole numbers only (scale 0; any other
// is beyond this arithmetic), six letters at most (1024^7 passes 64 bits).
template <>
struct Ops<uint64_t> {
  struct Division {
    uint64_t whole;
    uint64_t rest;  // the remainder of the division, below the power
    unsigned exponent;
    bool binary;
  };

  static unsigned exponent_of(const Exact<uint64_t> &value, Base base, unsigned max_exponent) {
    const uint64_t count = value.magnitude;
    unsigned exponent = 0;
    if (base == Base::k1024) {
      // The bit length tells the power: 11 to 20 bits are K, 61 to 64 E.
      exponent = (63u - static_cast<unsigned>(__builtin_clzll(count | 1u))) / 10u;
    } else {
      // count / 1000 >= 1000^k says that 1000^(k + 1) is not above the count,
      // without a power that could pass 64 bits.
      for (uint64_t power = 1; count / 1000 >= power; power *= 1000) {
        ++exponent;
      }
    }
    return exponent < max_exponent ? exponent : max_exponent;
  }

  static bool divide(const Exact<uint64_t> &value, Base base, unsigned exponent,
                     Division &division) {
    const uint64_t count = value.magnitude;
    division.exponent = exponent;
    division.binary = base == Base::k1024;
    if (exponent == 0) {
      division.whole = count;
      division.rest = 0;
    } else if (division.binary) {
      const unsigned shift = 10 * exponent;
      division.whole = count >> shift;
      division.rest = count & ((uint64_t{1} << shift) - 1);
    } else {
      const uint64_t power = veskns_digits::kPowersOfTen[3 * exponent];
      division.whole = count / power;
      division.rest = count - division.whole * power;
    }
    return value.scale == 0;
  }

  static bool fraction(const Division &division, unsigned decimals, uint64_t &fraction,
                       Tail &tail) {
    fraction = 0;
    tail = Tail::kZero;
    uint64_t rest = division.rest;
    if (division.exponent == 0 || decimals == 0) {
      // Only the tail of the rest counts.
    } else if (!division.binary) {
      // The rest of a division by 10^(3k) has 3k decimals of its own.
      const unsigned own = 3 * division.exponent;
      if (decimals >= own) {
        fraction = rest * veskns_digits::kPowersOfTen[decimals - own];
        return true;
      }
      const uint64_t step = veskns_digits::kPowersOfTen[own - decimals];
      fraction = rest / step;
      rest -= fraction * step;
      // A step of 1 leaves no rest, and so no tail.
      tail = tail_of(rest, step / 2);
      return true;
    } else {
      // rest / 2^shift in decimals, as many at a time as rest * 10^n keeps
      // within 64 bits: rest is below 2^shift, so 10^n below 2^(64 - shift).
      static_assert(sizeof(kBinaryChunk) == 7, "one chunk a power");
      const unsigned shift = 10 * division.exponent;
      const uint64_t mask = (uint64_t{1} << shift) - 1;
      const unsigned chunk = kBinaryChunk[division.exponent];
      for (unsigned left = decimals; left != 0;) {
        const unsigned n = left < chunk ? left : chunk;
        const uint64_t scale = veskns_digits::kPowersOfTen[n];
        rest *= scale;
        fraction = fraction * scale + (rest >> shift);
        rest &= mask;
        left -= n;
      }
    }
    if (division.exponent != 0) {
      const uint64_t half = division.binary
                                ? uint64_t{1} << (10 * division.exponent - 1)
                                : veskns_digits::kPowersOfTen[3 * division.exponent] / 2;
      tail = tail_of(rest, half);
    }
    return true;
  }

  static unsigned digit_count(const uint64_t &value) {
    return static_cast<unsigned>(veskns_digits::decimal_digit_count(value));
  }
  static bool add_one(uint64_t &value) { return ++value != 0; }
  static bool below(const uint64_t &value, uint64_t bound) { return value < bound; }
  static bool is_zero(const uint64_t &value) { return value == 0; }
  static char *put_digits(char *end, const uint64_t &value) { return put_count_digits(end, value); }

 private:
  // How many decimals of rest / 1024^k one 64-bit product holds, by k.
  static constexpr unsigned char kBinaryChunk[7] = {0, 16, 13, 10, 7, 4, 1};

  // The tail of `rest` in units of twice `half`.
  static Tail tail_of(uint64_t rest, uint64_t half) {
    const unsigned above_zero = rest != 0 ? 1u : 0u;
    return static_cast<Tail>(above_zero *
                             (1u + (rest >= half ? 1u : 0u) + (rest > half ? 1u : 0u)));
  }
};

// The rounding of round_default() below at a letter, `exponent` (1 or
// more), that the caller knows: exponent_of()'s for the count, or for a
// value whose tenths the count is (short_scaled.h in the program), whose
// letter is the same. The count is not 0.
//
// A rounding that reaches the divisor is 1.0 of the next letter: the count
// is then below that letter's power but more than (divisor - 1/2) times the
// one below it, so its tenths at the next letter are 9 and more than half a
// tenth, which rounds up in every mode that rounded up here. No 64-bit count
// reaches the divisor at the last letter (16E and 18E are the largest).
__attribute__((always_inline)) inline void round_divided(uint64_t count, Base base,
                                                         unsigned exponent, unsigned away,
                                                         bool negative, bool trim,
                                                         Rounded<uint64_t> &out) {
  out.negative = negative;
  const bool binary = base == Base::k1024;
  const unsigned shift = 10 * exponent;
  const uint64_t power = binary ? uint64_t{1} << shift : veskns_digits::kPowersOfTen[3 * exponent];
  uint64_t whole = binary ? count >> shift : count / power;
  uint64_t rest = count - whole * power;
  uint64_t fraction = 0;
  unsigned decimals = 0;
  if (whole < 10) {
    rest *= 10;
    fraction = binary ? rest >> shift : rest / power;
    rest -= fraction * power;
    decimals = 1;
  }
  // The least rest that takes the number up: any rest, half the power (which
  // is even), or none, as the least tail of `away` says.
  const uint64_t least = away <= static_cast<unsigned>(Tail::kBelowHalf) ? 1u
                         : away <= static_cast<unsigned>(Tail::kHalf)    ? power / 2
                                                                         : power;
  if (rest >= least) {
    if (decimals == 0) {
      if (++whole == (binary ? 1024u : 1000u)) {
        ++exponent;
        whole = 1;
        decimals = 1;
      }
    } else if (++fraction == 10) {
      fraction = 0;
      decimals = ++whole == 10 ? 0u : 1u;
    }
  }
  out.exponent = exponent;
  out.whole = whole;  // below 1024
  out.whole_digits =
      1u + (whole >= 10 ? 1u : 0u) + (whole >= 100 ? 1u : 0u) + (whole >= 1000 ? 1u : 0u);
  out.fraction = fraction;
  out.decimals = fraction == 0 && trim ? 0u : decimals;
}

// The default precision for a whole 64-bit count, the common case of the
// library and of the program, as round_exact rounds it: the exponent from
// the bit length or from divisions by 1000, one division for the whole
// number and, below ten, one of the rest times ten for the tenth (below ten
// times the power, which fits). `away` is away_from() of the rounding.
// Inline, for veskns_humanize_short: its call and the stores of `out` cost
// 32 instructions a call on the bench's mixed counts (206 against 174 when
// measured, before the one-word writer).
__attribute__((always_inline)) inline void round_default(uint64_t count, Base base, unsigned away,
                                                         bool negative, bool trim,
                                                         Rounded<uint64_t> &out) {
  using O = Ops<uint64_t>;
  const Exact<uint64_t> value = {count, 0, negative, false};
  const unsigned exponent = base != Base::kNone ? O::exponent_of(value, base, kMaxExponent) : 0;
  if (exponent == 0) {
    out.negative = negative && count != 0;
    out.whole = count;
    out.fraction = 0;
    out.decimals = 0;
    out.whole_digits = O::digit_count(count);
    out.exponent = 0;
    return;
  }
  round_divided(count, base, exponent, away, negative, trim, out);
}

// What the rounding of a whole 64-bit count needs of its style: the divisor,
// the precision, and away_from() of the rounding for the count's sign. The
// default precision is two significant digits: one decimal below ten.
struct CountForm {
  Base base;
  bool significant;         // `precision` significant digits (1 to 19), else decimals (0 to 18)
  unsigned char precision;  // as `significant` says
  unsigned char away;
  bool trim;
};

// The digits of a whole number below 10,000, as every divided one is.
inline unsigned small_digit_count(uint64_t whole) {
  // From the bit length and one compare, as decimal_digit_count counts, so
  // with no branch on the number: three compares compiled to branches that
  // mixed counts guess wrong (0.8 a call under callgrind's branch model).
  return static_cast<unsigned>(veskns_digits::decimal_digit_count(whole));
}

// The decimals of a divided number whose whole part has `digits` digits.
inline unsigned count_decimals(CountForm form, unsigned digits) {
  return !form.significant         ? form.precision
         : form.precision > digits ? form.precision - digits
                                   : 0u;
}

// Rounds a whole 64-bit count as round_exact does, at every precision, in
// 64-bit arithmetic: one shift or division by the power for the whole
// number, and one for each chunk of decimals of the rest, as many as
// rest * 10^n keeps within 64 bits (one chunk for up to 16 decimals of K,
// one decimal at a time at E).
//
// A rounding that reaches the divisor is 1 of the next letter with every
// decimal 0: the count is then below that letter's power P but above
// (1 - 10^-d / 1024) P with d decimals before, so the next letter's first
// d' <= d + 3 decimals are all 9 and what is left of them is above a half
// of the last one (10^3 / 1024 < 1; with 1000 at least a half, which takes
// the number up in every mode that took it up before). No 64-bit count
// reaches the divisor at the last letter (16E and 18E are the largest).
__attribute__((always_inline)) inline void round_count(uint64_t count, bool negative,
                                                       const CountForm &form,
                                                       Rounded<uint64_t> &out) {
  using veskns_digits::kPowersOfTen;
  const bool binary = form.base == Base::k1024;
  unsigned digits = 0;
  unsigned exponent = 0;
  if (binary) {
    // The bit length tells the power: 11 to 20 bits are K, 61 to 64 E.
    exponent = (63u - static_cast<unsigned>(__builtin_clzll(count | 1u))) / 10u;
  } else {
    digits = static_cast<unsigned>(veskns_digits::decimal_digit_count(count));
    exponent = form.base == Base::k1000 ? (digits - 1u) / 3u : 0u;
  }
  uint64_t whole = count;
  uint64_t fraction = 0;
  unsigned decimals = form.significant ? 0u : form.precision;
  if (exponent == 0) {
    if (binary) {
      digits = small_digit_count(count);  // below 1024
    }
  } else {
    const unsigned shift = 10 * exponent;
    const uint64_t power = binary ? uint64_t{1} << shift : kPowersOfTen[3 * exponent];
    // The largest n with 10^n * power within 64 bits.
    const unsigned chunk = binary ? ((64u - shift) * 1233u) >> 12 : 19u - 3 * exponent;
    whole = binary ? count >> shift : count / power;
    uint64_t rest = count - whole * power;
    digits = small_digit_count(whole);
    decimals = count_decimals(form, digits);
    if (decimals <= chunk) {
      // One product holds them: up to 16 decimals at K, 4 at P, 1 at E.
      rest *= kPowersOfTen[decimals];
      fraction = binary ? rest >> shift : rest / power;
      rest -= fraction * power;
    } else {
      for (unsigned left = decimals; left != 0;) {
        const unsigned n = left < chunk ? left : chunk;
        rest *= kPowersOfTen[n];
        const uint64_t next = binary ? rest >> shift : rest / power;
        fraction = fraction * kPowersOfTen[n] + next;
        rest -= next * power;
        left -= n;
      }
    }
    // The least rest that takes the number up: any, half the power (which
    // is even), or none.
    const uint64_t least = form.away <= static_cast<unsigned>(Tail::kBelowHalf) ? 1u
                           : form.away <= static_cast<unsigned>(Tail::kHalf)    ? power / 2
                                                                                : power;
    if (rest >= least && ++fraction == kPowersOfTen[decimals]) {
      fraction = 0;
      if (++whole == (binary ? 1024u : 1000u)) {
        ++exponent;
        whole = 1;
        decimals = count_decimals(form, 1);
      } else if (form.significant && decimals != 0 && whole == kPowersOfTen[digits]) {
        // A whole number with a digit more has a significant decimal less
        // (fraction is 0, so no digit is lost).
        --decimals;
      }
      digits = small_digit_count(whole);
    }
  }
  if (form.trim) {
    for (; decimals != 0 && fraction % 10 == 0; --decimals) {
      fraction /= 10;
    }
  }
  out.whole = whole;
  out.fraction = fraction;
  out.decimals = decimals;
  out.whole_digits = digits;
  out.exponent = exponent;
  out.negative = negative && count != 0;
}

// Whether round_count serves `style` for a whole 64-bit count, and its form.
inline bool count_form_of(const Exact<uint64_t> &value, const Style &style, CountForm &form) {
  const unsigned largest = style.kind == Kind::kDefault    ? 0u
                           : style.kind == Kind::kDecimals ? 18u
                           : style.kind == Kind::kDigits   ? 19u
                                                           : 0u;
  const unsigned least = style.kind == Kind::kDigits ? 1u : 0u;
  if (value.scale != 0 || value.sticky || style.kind == Kind::kOwn || style.max_exponent < 6 ||
      style.precision < least || style.precision > largest) {
    return false;
  }
  form.base = style.base;
  form.significant = style.kind != Kind::kDecimals;
  form.precision = static_cast<unsigned char>(style.kind == Kind::kDefault ? 2u : style.precision);
  form.away = static_cast<unsigned char>(away_from(style.round, value.negative));
  form.trim = style.trim;
  return true;
}

// The whole 64-bit counts in the styles round_count serves through it, every
// other value through the template.
inline bool round_exact(const Exact<uint64_t> &value, const Style &style, Rounded<uint64_t> &out) {
  CountForm form;
  if (count_form_of(value, style, form)) {
    round_count(value.magnitude, value.negative, form, out);
    return true;
  }
  return round_exact<uint64_t>(value, style, out);
}

// A plain text's bytes after its sign and before its suffix: the number (a
// whole number below 10,000, as every divided one is), "." and its tenth,
// the space, the letter and the 'i', as put_word stores them, at most 7 of
// them, so that the byte after them is 0. Their count in `length`.
inline uint64_t plain_word(const Rounded<uint64_t> &number, const char *letters, bool space, bool i,
                           bool suffix, unsigned &length) {
  const uint64_t whole = number.whole;
  uint64_t word;
  unsigned at;
  if (whole < 10) {
    word = '0' + whole;
    at = 1;
  } else if (whole < 100) {
    word = pair_word(whole);
    at = 2;
  } else {
    const uint64_t hundreds = whole / 100;
    const uint64_t low = pair_word(whole - 100 * hundreds);
    if (hundreds < 10) {
      word = ('0' + hundreds) | low << 8;
      at = 3;
    } else {
      word = pair_word(hundreds) | low << 16;
      at = 4;
    }
  }
  if (number.decimals != 0) {
    word |= (uint64_t{'.'} | uint64_t{'0' + number.fraction} << 8) << (8 * at);
    at += 2;
  }
  const bool letter = number.exponent != 0;
  if (space && (letter || suffix)) {
    word |= uint64_t{' '} << (8 * at);
    ++at;
  }
  if (letter) {
    word |= uint64_t{static_cast<unsigned char>(letters[number.exponent])} << (8 * at);
    ++at;
    if (i) {
      word |= uint64_t{'i'} << (8 * at);
      ++at;
    }
  }
  length = at;
  return word;
}

// The text of a number from round_default in the plain style of the flags:
// "." as the mark, one space before the letter or suffix when `space` says
// and one follows, the letter of `letters` and an 'i' when `i` says, then
// the suffix. Its length, the NUL not counted, and its bytes, no NUL.
inline size_t plain_length(const Rounded<uint64_t> &number, bool space, bool i,
                           size_t suffix_size) {
  const bool letter = number.exponent != 0;
  return (number.negative ? 1u : 0u) + number.whole_digits + 2 * number.decimals +
         (space && (letter || suffix_size != 0) ? 1u : 0u) + (letter ? (i ? 2u : 1u) : 0u) +
         suffix_size;
}

inline char *put_plain(char *at, const Rounded<uint64_t> &number, const char *letters, bool space,
                       bool i, Text suffix) {
  if (number.negative) {
    *at++ = '-';
  }
  if (number.whole < 10000) {
    unsigned length = 0;
    const uint64_t word = plain_word(number, letters, space, i, suffix.size != 0, length);
    put_word(at, word, length);
    at += length;
  } else {
    // Only an undivided count: no decimals and no letter.
    at += number.whole_digits;
    put_count_digits(at, number.whole);
    if (space && suffix.size != 0) {
      *at++ = ' ';
    }
  }
  return put_text_bytes(at, suffix);
}

}  // namespace veskns_short

#endif  // VESKNS_INTERNAL_SHORT_CORE_H
