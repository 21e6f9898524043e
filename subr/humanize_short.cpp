// SPDX-License-Identifier: MIT
// veskns_humanize_short and its options: a count in the rounded short form of
// ls -h and du -h, through the one short-form core.

#include <limits.h>

#include "veskns/humanize.h"

#include "veskns_internal/short_core.h"

namespace {

using veskns_short::Base;
using veskns_short::Kind;
using veskns_short::Round;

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

// Bit f % 64 of word f / 64 says whether flags f are valid: one test of a
// table in place of three of the bits.
constexpr uint64_t valid_flags_word(unsigned word) {
  uint64_t bits = 0;
  for (unsigned bit = 0; bit != 64; ++bit) {
    bits |= flags_valid(word * 64 + bit) ? uint64_t{1} << bit : 0u;
  }
  return bits;
}

constexpr uint64_t kValidFlags[4] = {valid_flags_word(0), valid_flags_word(1), valid_flags_word(2),
                                     valid_flags_word(3)};
static_assert(kKnownFlags < 256, "every flag in the table");

bool flags_are_valid(unsigned flags) {
  return flags < 256 && ((kValidFlags[flags / 64] >> (flags % 64)) & 1u) != 0;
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

// away_from() of a non-negative count's rounding, by its flags shifted down
// to the lowest: a load in place of two switches.
constexpr unsigned kRoundingShift = 3;
static_assert((kRoundingFlags >> kRoundingShift) == 15, "four rounding bits from the lowest");
constexpr unsigned char away_of_bits(unsigned bits) {
  return static_cast<unsigned char>(
      veskns_short::away_from(round_of(bits << kRoundingShift), false));
}
constexpr unsigned char kAwayOfFlags[16] = {
    away_of_bits(0),  away_of_bits(1),  away_of_bits(2),  away_of_bits(3),
    away_of_bits(4),  away_of_bits(5),  away_of_bits(6),  away_of_bits(7),
    away_of_bits(8),  away_of_bits(9),  away_of_bits(10), away_of_bits(11),
    away_of_bits(12), away_of_bits(13), away_of_bits(14), away_of_bits(15),
};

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

// Measures the whole text before anything is written, so that a refusal
// leaves nothing behind, then writes it and its NUL. The suffix is read no
// further than the room the buffer leaves; `style` has the separator and the
// decimal mark, measured as far, and the rest of the form.
int write_short(char *buffer, size_t size, const veskns_short::Exact<uint64_t> &value,
                const char *suffix, size_t limit, veskns_short::Style &style) {
  veskns_short::Rounded<uint64_t> number;
  // The template itself: the default precision's overload would add 1,280
  // bytes here for a path that veskns_humanize_short already serves.
  if (!veskns_short::round_exact<uint64_t>(value, style, number)) {
    return refuse(buffer, size);  // not for a 64-bit count, which always rounds
  }
  style.suffix = {suffix, bounded_length(suffix, limit)};
  // Each text is below 2^31, so three of them cannot wrap a 64-bit size; a
  // 32-bit one first sums the ones that are printed in 64 bits.
  if (sizeof(size_t) < sizeof(uint64_t)) {
    const uint64_t texts = uint64_t{style.suffix.size} +
                           (veskns_short::has_tail(number, style) ? style.separator.size : 0u) +
                           (number.decimals != 0 ? style.mark.size : 0u);
    if (texts >= limit) {
      return refuse(buffer, size);
    }
  }
  const size_t length = veskns_short::text_length(number, style);
  if (length >= limit) {
    return refuse(buffer, size);
  }
  char *const end = veskns_short::put_text(buffer, number, style);
  *end = '\0';
  return static_cast<int>(length);
}

// The buffer's room, which a text's length may not pass: INT_MAX at most.
size_t limit_of(size_t size) { return size < kLargestSize ? size : kLargestSize; }

// The style of `flags` with the default precision.
veskns_short::Style style_of(unsigned flags) {
  veskns_short::Style style;
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  style.base = si ? Base::k1000 : Base::k1024;
  style.letters = si ? veskns_short::kDecimalLetters : veskns_short::kBinaryLetters;
  style.max_exponent = 6;
  style.round = round_of(flags);
  style.trim = (flags & VESKNS_SHORT_TRIM) != 0;
  style.i = (flags & VESKNS_SHORT_IEC_I) != 0;
  style.separator = {" ", (flags & VESKNS_SHORT_SPACE) != 0 ? 1u : 0u};
  return style;
}

}  // namespace

extern "C" int veskns_humanize_short(char *buffer, size_t size, uint64_t value, const char *suffix,
                                     unsigned flags) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (!flags_are_valid(flags)) {
    return refuse(buffer, size);
  }
  // The flags' own form, without a Style: round_default and the plain
  // writer.
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  veskns_short::Rounded<uint64_t> number;
  veskns_short::round_default(value, si ? Base::k1000 : Base::k1024,
                              kAwayOfFlags[(flags >> kRoundingShift) & 15u], false,
                              (flags & VESKNS_SHORT_TRIM) != 0, number);
  const size_t limit = limit_of(size);
  const veskns_short::Text tail = {suffix, bounded_length(suffix, limit)};
  const bool space = (flags & VESKNS_SHORT_SPACE) != 0;
  const bool i = (flags & VESKNS_SHORT_IEC_I) != 0;
  // The suffix is read no further than the limit and the rest of the text
  // is a few bytes: no sum here can wrap, even in 32 bits.
  const size_t length = veskns_short::plain_length(number, space, i, tail.size);
  if (length >= limit) {
    return refuse(buffer, size);
  }
  *veskns_short::put_plain(buffer, number,
                           si ? veskns_short::kDecimalLetters : veskns_short::kBinaryLetters, space,
                           i, tail) = '\0';
  return static_cast<int>(length);
}

extern "C" int veskns_humanize_short_with(char *buffer, size_t size, uint64_t magnitude,
                                          int negative, const char *suffix,
                                          const struct veskns_short_options *options) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  const veskns_short_options &given = options != nullptr ? *options : kDefaultOptions;
  const unsigned flags = given.flags;
  const unsigned precision = given.precision;
  const bool size_known = given.size == 0 || given.size == sizeof(veskns_short_options);
  bool precision_valid = false;
  Kind kind = Kind::kDefault;
  switch (given.precision_kind) {
    case VESKNS_PRECISION_DEFAULT:
      precision_valid = precision == 0;
      break;
    case VESKNS_PRECISION_DECIMALS:
      kind = Kind::kDecimals;
      precision_valid = precision <= 18;
      break;
    case VESKNS_PRECISION_DIGITS:
      kind = Kind::kDigits;
      precision_valid = precision >= 1 && precision <= 19;
      break;
    default:
      break;
  }
  const bool separator_valid = given.separator == nullptr || (flags & VESKNS_SHORT_SPACE) == 0;
  const bool mark_valid = given.decimal_mark == nullptr || given.decimal_mark[0] != '\0';
  if (!size_known || !flags_are_valid(flags) || !precision_valid || !separator_valid ||
      !mark_valid) {
    return refuse(buffer, size);
  }
  veskns_short::Style style = style_of(flags);
  style.kind = kind;
  style.precision = precision;
  const size_t limit = limit_of(size);
  if (given.separator != nullptr) {
    style.separator = {given.separator, bounded_length(given.separator, limit)};
  }
  if (given.decimal_mark != nullptr) {
    style.mark = {given.decimal_mark, bounded_length(given.decimal_mark, limit)};
  }
  return write_short(buffer, size, {magnitude, 0, negative != 0, false}, suffix, limit, style);
}

extern "C" int veskns_humanize_short_signed(char *buffer, size_t size, int64_t value,
                                            const char *suffix,
                                            const struct veskns_short_options *options) {
  // The magnitude of INT64_MIN is 2^63, which the unsigned negation gives.
  const uint64_t bits = static_cast<uint64_t>(value);
  return veskns_humanize_short_with(buffer, size, value < 0 ? 0 - bits : bits, value < 0, suffix,
                                    options);
}
