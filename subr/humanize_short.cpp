// SPDX-License-Identifier: MIT
// veskns_humanize_short and its options: a count in the rounded short form of
// ls -h and du -h, through the one short-form core.

#include <limits.h>

#include "veskns/humanize.h"

#include "veskns_internal/short_core.h"

namespace {

using veskns_short::Base;
using veskns_short::Round;
using veskns_short::Text;

constexpr unsigned kRoundingFlags = VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST |
                                    VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR;
constexpr unsigned kKnownFlags =
    VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE | kRoundingFlags | VESKNS_SHORT_TRIM;
constexpr unsigned kSiAndI = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I;

constexpr bool flags_valid(unsigned flags) {
  const unsigned rounding = flags & kRoundingFlags;
  return (flags & ~kKnownFlags) == 0 && (rounding & (rounding - 1)) == 0 &&
         (flags & kSiAndI) != kSiAndI;
}

constexpr Round round_of(unsigned flags) {
  switch (flags & kRoundingFlags) {
    case VESKNS_SHORT_ROUND_DOWN:
      return Round::kTowardsZero;
    case VESKNS_SHORT_ROUND_NEAREST:
      return Round::kNearest;
    case VESKNS_SHORT_ROUND_CEILING:
      return Round::kCeiling;
    case VESKNS_SHORT_ROUND_FLOOR:
      return Round::kFloor;
    default:
      return Round::kFromZero;
  }
}

// By the flags less VESKNS_SHORT_SPACE and VESKNS_SHORT_TRIM, which decide
// neither whether flags are valid nor how a count rounds: 0 for flags that
// are refused, else away_from() of a count's rounding, which is never 0. One
// load in place of a test of each rule and of two switches.
constexpr unsigned kIgnoredFlags = VESKNS_SHORT_SPACE | VESKNS_SHORT_TRIM;
constexpr unsigned kForms = 128;
static_assert((kKnownFlags & ~kIgnoredFlags) < kForms, "every flag that counts in the table");
static_assert(static_cast<unsigned>(veskns_short::Tail::kZero) == 0, "0 is no rounding's");

struct FormTable {
  unsigned char away[kForms];
};

constexpr FormTable make_forms() {
  FormTable table = {};
  for (unsigned flags = 0; flags != kForms; ++flags) {
    table.away[flags] =
        (flags & kIgnoredFlags) == 0 && flags_valid(flags)
            ? static_cast<unsigned char>(veskns_short::away_from(round_of(flags), false))
            : 0u;
  }
  return table;
}

constexpr FormTable kFormTable = make_forms();

// away_from() of flags' rounding for a count, or 0 if the flags are refused.
unsigned form_of_flags(unsigned flags) {
  const unsigned index = flags & ~kIgnoredFlags;
  return index < kForms ? kFormTable.away[index] : 0u;
}

constexpr unsigned kAnyTail = veskns_short::away_from(Round::kFromZero, false);
constexpr unsigned kNoTail = veskns_short::away_from(Round::kTowardsZero, false);

// Every refusal leaves an empty text, or nothing when there is no room.
int refuse(char *buffer, size_t size) {
  if (size != 0) {
    buffer[0] = '\0';
  }
  return -1;
}

// Read-only: a zeroed struct on the stack is a call to memset in an
// unoptimised clang build, which the library may not make.
constexpr veskns_short_options kDefaultOptions = {};

// The text's length may not pass INT_MAX: a buffer larger than that leaves
// no more room than this.
constexpr size_t kLargestSize = static_cast<size_t>(INT_MAX) + 1;

// The length of `text`, read no further than `limit` bytes: `limit` when it
// is that long or longer.
size_t bounded_length(const char *text, size_t limit) {
  size_t length = 0;
  while (length != limit && text[length] != '\0') {
    ++length;
  }
  return length;
}

// The buffer's room, which a text's length may not pass: INT_MAX at most.
size_t limit_of(size_t size) { return size < kLargestSize ? size : kLargestSize; }

// The short text of the word from plain_word, `count` bytes, and a suffix
// that is not empty.
int put_with_suffix(char *buffer, size_t size, uint64_t word, unsigned count, const char *suffix) {
  // The suffix is read no further than the limit and the word is 7 bytes
  // at most: the sum cannot wrap, even in 32 bits.
  const size_t limit = limit_of(size);
  const size_t length = count + bounded_length(suffix, limit);
  if (length >= limit) {
    return refuse(buffer, size);
  }
  veskns_short::put_word(buffer, word, count);
  *veskns_short::put_text_bytes(buffer + count, {suffix, length - count}) = '\0';
  return static_cast<int>(length);
}

}  // namespace

extern "C" int veskns_humanize_short(char *buffer, size_t size, uint64_t value, const char *suffix,
                                     unsigned flags) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  const unsigned away = form_of_flags(flags);
  if (away == 0) {
    return refuse(buffer, size);
  }
  // The flags' own form, without a Style: round_default and the plain
  // writer's word, which holds all of the text but the suffix.
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  veskns_short::Rounded<uint64_t> number;
  veskns_short::round_default(value, si ? Base::k1000 : Base::k1024, away, false,
                              (flags & VESKNS_SHORT_TRIM) != 0, number);
  const bool tail = suffix[0] != '\0';
  unsigned count = 0;
  const uint64_t word = veskns_short::plain_word(
      number, si ? veskns_short::kDecimalLetters : veskns_short::kBinaryLetters,
      (flags & VESKNS_SHORT_SPACE) != 0, (flags & VESKNS_SHORT_IEC_I) != 0, tail, count);
  if (!tail) {
    // The word's byte after the text is 0: the NUL, stored with it.
    if (count >= size) {
      return refuse(buffer, size);
    }
    veskns_short::put_word(buffer, word, count + 1);
    return static_cast<int>(count);
  }
  return put_with_suffix(buffer, size, word, count, suffix);
}

extern "C" int veskns_humanize_short_with(char *buffer, size_t size, uint64_t magnitude,
                                          int negative, const char *suffix,
                                          const struct veskns_short_options *options) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  const veskns_short_options &given = options != nullptr ? *options : kDefaultOptions;
  const unsigned flags = given.flags;
  const unsigned kind = given.precision_kind;
  unsigned away = form_of_flags(flags);
  // DEFAULT takes 0, DECIMALS 0 to 18, DIGITS 1 to 19: the precision less
  // the kind's least, which wraps for a digit count of 0, at most 0 or 18.
  if (kind > VESKNS_PRECISION_DIGITS || away == 0 ||
      given.precision - (kind == VESKNS_PRECISION_DIGITS ? 1u : 0u) >
          (kind == VESKNS_PRECISION_DEFAULT ? 0u : 18u)) {
    return refuse(buffer, size);
  }
  if ((given.size != 0 && given.size != sizeof(veskns_short_options)) ||
      (given.separator != nullptr && (flags & VESKNS_SHORT_SPACE) != 0) ||
      (given.decimal_mark != nullptr && given.decimal_mark[0] == '\0')) {
    return refuse(buffer, size);
  }
  // Ceiling and floor are each the other for a negative count.
  if (negative != 0 && (flags & (VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR)) != 0) {
    away ^= kAnyTail ^ kNoTail;
  }
  veskns_short::CountForm form;
  form.base = (flags & VESKNS_SHORT_SI) != 0 ? Base::k1000 : Base::k1024;
  form.significant = kind != VESKNS_PRECISION_DECIMALS;
  form.precision =
      static_cast<unsigned char>(kind == VESKNS_PRECISION_DEFAULT ? 2u : given.precision);
  form.away = static_cast<unsigned char>(away);
  form.trim = (flags & VESKNS_SHORT_TRIM) != 0;
  veskns_short::Rounded<uint64_t> number;
  veskns_short::round_count(magnitude, negative != 0, form, number);

  const size_t limit = limit_of(size);
  const Text separator = given.separator != nullptr
                             ? Text{given.separator, bounded_length(given.separator, limit)}
                             : Text{" ", (flags & VESKNS_SHORT_SPACE) != 0 ? 1u : 0u};
  const Text mark = given.decimal_mark != nullptr
                        ? Text{given.decimal_mark, bounded_length(given.decimal_mark, limit)}
                        : Text{".", 1};
  const Text tail = {suffix, bounded_length(suffix, limit)};
  const bool letter = number.exponent != 0;
  const bool i = (flags & VESKNS_SHORT_IEC_I) != 0;
  // Each text is below 2^31 bytes, so their sum cannot wrap 64 bits, even
  // where size_t has 32.
  const uint64_t length = uint64_t{number.negative ? 1u : 0u} + number.whole_digits +
                          (number.decimals != 0 ? uint64_t{mark.size} + number.decimals : 0u) +
                          (letter || tail.size != 0 ? uint64_t{separator.size} : 0u) +
                          (letter ? (i ? 2u : 1u) : 0u) + tail.size;
  if (length >= limit) {
    return refuse(buffer, size);
  }
  char *at = veskns_short::put_number(buffer, number, mark);
  if (letter || tail.size != 0) {
    at = veskns_short::put_text_bytes(at, separator);
  }
  if (letter) {
    *at++ = ((flags & VESKNS_SHORT_SI) != 0 ? veskns_short::kDecimalLetters
                                            : veskns_short::kBinaryLetters)[number.exponent];
    if (i) {
      *at++ = 'i';
    }
  }
  *veskns_short::put_text_bytes(at, tail) = '\0';
  return static_cast<int>(length);
}

extern "C" int veskns_humanize_short_signed(char *buffer, size_t size, int64_t value,
                                            const char *suffix,
                                            const struct veskns_short_options *options) {
  // The magnitude of INT64_MIN is 2^63, which the unsigned negation gives.
  const uint64_t bits = static_cast<uint64_t>(value);
  return veskns_humanize_short_with(buffer, size, value < 0 ? 0 - bits : bits, value < 0, suffix,
                                    options);
}
