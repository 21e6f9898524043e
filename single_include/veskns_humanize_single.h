/* SPDX-License-Identifier: MIT */
/* clang-format off */
/*
 * veskns_humanize_single.h: the veskns_subr library 1.2.0 in one file.
 * Generated from the library's sources by tools/single_header/generate.py
 * (cmake --build BUILD_DIR --target single_header); never edit it by hand.
 *
 * Included anywhere, from C or C++, it declares the C interface of
 * veskns/humanize.h and veskns/str.h. In one C++17 translation unit, define
 * VESKNS_HUMANIZE_IMPLEMENTATION before including it, and the routines are
 * compiled there:
 *
 *   #define VESKNS_HUMANIZE_IMPLEMENTATION
 *   #include "veskns_humanize_single.h"
 *
 * The routines allocate nothing, keep no writable data, use no floating
 * point and call nothing outside the library, so that translation unit can
 * be compiled with -ffreestanding, -fno-exceptions and -fno-rtti. Define
 * VESKNS_HUMANIZE_NO_STR there as well to leave out the string layer
 * (veskns_snprintf, veskns_vsnprintf, veskns_strlen, veskns_strcmp) for a
 * system that has its own.
 */
#ifndef VESKNS_HUMANIZE_SINGLE_H
#define VESKNS_HUMANIZE_SINGLE_H

/* ---- include/veskns/str.h ---- */
/*
 * The system's small string layer: a bounded formatted print, a string length
 * and a string compare. Freestanding: no allocation, no state, no C library.
 */
#ifndef VESKNS_STR_H
#define VESKNS_STR_H

#include <stdarg.h>
#include <stddef.h>

/* ---- include/veskns/export.h ---- */
/* Symbol visibility for the veskns libraries. */
#ifndef VESKNS_EXPORT_H
#define VESKNS_EXPORT_H

#if defined(VESKNS_SHARED_BUILD) && defined(__GNUC__)
#define VESKNS_API __attribute__((visibility("default")))
#else
#define VESKNS_API
#endif

#endif /* VESKNS_EXPORT_H */

#ifdef __cplusplus
extern "C" {
#endif

/* Lets GCC and Clang check a caller's arguments against its format. */
#if defined(__GNUC__)
#define VESKNS_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#else
#define VESKNS_PRINTF_FORMAT(format_index, first_argument)
#endif

/*
 * Formats like C's snprintf and writes at most `size` bytes at `buffer`, the
 * NUL included: a longer text is cut to `size` - 1 characters, and nothing at
 * all is written when `size` is 0 or `buffer` is null. Returns the length of
 * the complete text, the NUL not counted, or -1 if that length exceeds
 * INT_MAX (the buffer then holds a NUL-terminated beginning of the text) or
 * `format` is null (the buffer then holds an empty text). A caller whose
 * text surely fits may pass a `size` far beyond its buffer, even SIZE_MAX:
 * nothing past the text's NUL is written.
 *
 * Conversions: %d %i %u %x %X %o %c %s %p %%, with the flags - 0 + space #,
 * a field width and a precision (either may be *), and the length modifiers
 * hh h l ll q j z t; %qu is an unsigned 64-bit decimal. %c, %s and %p take
 * the width and '-' only, and %s the precision too, reading no byte past it
 * (so the text need not be terminated). A null %s argument prints "(null)",
 * cut by the precision like any other text; a null %p prints "(nil)", any
 * other %p 0x and lower-case hex digits. A width or precision too large for
 * an int makes the text too long for an int, so the result is -1.
 *
 * A conversion it does not know (%f, %n, %y, %lc, %ls, %qs, %5%, ...) is
 * copied to the output as it stands, from its '%' through the unknown
 * character, flags, width, precision and length modifiers included, and takes
 * no argument, not even for a '*'; so %n never writes anywhere. One that the
 * end of the format cuts short is copied up to there.
 *
 * veskns_vsnprintf is the same on a caller's argument list, which the caller
 * still ends with va_end.
 */
VESKNS_API int veskns_snprintf(char *buffer, size_t size, const char *format, ...)
    VESKNS_PRINTF_FORMAT(3, 4);
VESKNS_API int veskns_vsnprintf(char *buffer, size_t size, const char *format, va_list args)
    VESKNS_PRINTF_FORMAT(3, 0);

/* Returns the number of characters before the NUL. */
VESKNS_API size_t veskns_strlen(const char *text);

/*
 * Compares the two texts byte by byte as unsigned char. Returns 0 if they are
 * equal, a negative value if `a` sorts first, a positive value otherwise.
 */
VESKNS_API int veskns_strcmp(const char *a, const char *b);

#ifdef __cplusplus
}
#endif

#endif /* VESKNS_STR_H */
/* ---- include/veskns/humanize.h ---- */
/*
 * Human-readable counts: render an unsigned 64-bit count as a short text such
 * as "117 MB", "1500 B" or "118M" inside a buffer that the caller supplies,
 * and read such texts back.
 *
 * Every routine writes at most `size` bytes at `buffer`, the terminating NUL
 * included, keeps no state, allocates nothing and may run concurrently on
 * distinct buffers. The fitted texts of veskns_humanize_number and
 * veskns_format_bytes are never rounded: every division truncates. The short
 * texts of veskns_humanize_short are rounded as the caller asks.
 */
#ifndef VESKNS_HUMANIZE_H
#define VESKNS_HUMANIZE_H

#include <stddef.h>
#include <stdint.h>


#ifdef __cplusplus
extern "C" {
#endif

/*
 * Writes `value` followed by a space, a prefix letter if the value had to be
 * divided, and `suffix`: "1500 B", "1 kB", "5 " (empty suffix). The value is
 * divided by `divisor`, truncating, as often as it takes (six times at most)
 * for its digits to fit beside the space, the prefix letter, the suffix and
 * the NUL. A divisor of exactly 1024 selects the prefix letters K M G T P E,
 * any other divisor k M G T P E. The divisor is widened with its sign, so -1
 * acts as 2^64 - 1.
 *
 * Returns -1, writing nothing, if `buffer` or `suffix` is null. Returns -1,
 * leaving an empty text, if `size` is less than strlen(suffix) + 4, if a
 * division falls due and `divisor` is 0, or if the text would be longer than
 * INT_MAX characters (a suffix of 2 GiB). Otherwise returns the length of the
 * complete text, the NUL not counted. That is less than `size` except when six
 * divisions still leave too many digits (a one-digit budget with a small
 * divisor); the text is then cut to `size` - 1 characters and the result is
 * `size` or more.
 *
 * A value that has no more digits than the room allows is never divided, even
 * when the room exceeds twenty digits: a buffer of `size` strlen(suffix) + 23
 * or more always shows the full count.
 */
VESKNS_API int veskns_humanize_number(char *buffer, size_t size, uint64_t value, const char *suffix,
                                      int32_t divisor);

/*
 * Writes a byte count with the unit "B" and the prefix letters K M G T P E
 * (divisor 1024): "117 MB", "1 KB". A count that is not divided appears as the
 * bare number, "1024" rather than "1024 B".
 *
 * Returns -1 if `buffer` is null (nothing written) or `size` is less than 5
 * (the text left empty). Otherwise returns the length of the text before the
 * " B" of an undivided count was removed: for 1024 in 8 bytes the buffer
 * holds "1024" and the result is 6. Only the NUL moves; the bytes behind it
 * stay as they were written.
 */
VESKNS_API int veskns_format_bytes(char *buffer, size_t size, uint64_t value);

/* The flags of veskns_humanize_short; 0 selects divisor 1024, rounding up. */
#define VESKNS_SHORT_SI 0x01u            /* divisor 1000, prefix letters k M G T P E */
#define VESKNS_SHORT_IEC_I 0x02u         /* an 'i' after the prefix letter: "KiB" */
#define VESKNS_SHORT_SPACE 0x04u         /* a space after the number: "118 MB" */
#define VESKNS_SHORT_ROUND_DOWN 0x08u    /* round towards zero */
#define VESKNS_SHORT_ROUND_NEAREST 0x10u /* round to nearest, halves away from zero */

/*
 * Writes `value` in the short form that ls -h, du -h and numfmt print: "118M",
 * "1.5K", "1023", with `suffix` "118MB". A value below the divisor (1024, or
 * 1000 with VESKNS_SHORT_SI) is its digits. A larger one is divided by the
 * largest power of the divisor, the sixth at most, that leaves it at least 1;
 * the exact quotient is rounded to one decimal ("1.5") if it is below ten,
 * else to a whole number ("118"). A quotient that rounds to ten prints as
 * "10", and a whole number that reaches the divisor takes the next prefix
 * letter as "1.0". Then come the prefix letter (K M G T P E, or k M G T P E
 * with VESKNS_SHORT_SI), an 'i' with VESKNS_SHORT_IEC_I, and the suffix.
 * VESKNS_SHORT_SPACE puts one space between the number and what follows it,
 * if anything does: "118 MB", "1023 B", and "5" with an empty suffix. Rounding
 * is up, as those tools round by default, unless VESKNS_SHORT_ROUND_DOWN or
 * VESKNS_SHORT_ROUND_NEAREST selects another way.
 *
 * The flags below, VESKNS_SHORT_ROUND_CEILING, VESKNS_SHORT_ROUND_FLOOR and
 * VESKNS_SHORT_TRIM, are taken here too; for a count, which is never
 * negative, CEILING rounds as no flag does and FLOOR as ROUND_DOWN does.
 *
 * Returns the length of the text, the NUL not counted. Returns -1, writing
 * nothing, if `buffer` or `suffix` is null. Returns -1 if `flags` holds an
 * unknown bit, two rounding flags or VESKNS_SHORT_IEC_I with VESKNS_SHORT_SI,
 * if the text would be longer than INT_MAX characters, or if `size` cannot
 * hold the whole text and its NUL; the buffer then holds an empty text, and is
 * untouched if `size` is 0. A text is never cut. A `size` of
 * strlen(suffix) + 8 always suffices.
 *
 * veskns_humanize_short(buffer, size, value, suffix, flags) writes what
 * veskns_humanize_short_with writes with the magnitude `value`, not negative,
 * and options whose only non-zero field is `flags`.
 */
VESKNS_API int veskns_humanize_short(char *buffer, size_t size, uint64_t value, const char *suffix,
                                     unsigned flags);

/*
 * More flags of veskns_humanize_short and of veskns_short_options. The
 * rounding flags, with the names numfmt gives its --round modes, defined on
 * the signed value:
 *   none                        from-zero (up, for a count that is not negative)
 *   VESKNS_SHORT_ROUND_DOWN     towards-zero
 *   VESKNS_SHORT_ROUND_NEAREST  nearest, halves away from zero
 *   VESKNS_SHORT_ROUND_CEILING  up, towards +infinity
 *   VESKNS_SHORT_ROUND_FLOOR    down, towards -infinity
 * At most one of them. -1500 prints as "-1.5K" with none, "-1.4K" with DOWN,
 * "-1.5K" with NEAREST, "-1.4K" with CEILING and "-1.5K" with FLOOR.
 */
#define VESKNS_SHORT_ROUND_CEILING 0x20u
#define VESKNS_SHORT_ROUND_FLOOR 0x40u
#define VESKNS_SHORT_TRIM 0x80u /* trailing zeros dropped: "1.5K" for "1.50K", "1K" for "1.0K" */

/* How many figures the number of a short text has (veskns_short_options). */
enum {
  VESKNS_PRECISION_DEFAULT = 0,  /* one decimal below ten, else a whole number */
  VESKNS_PRECISION_DECIMALS = 1, /* `precision` decimals, 0 to 18: "117.74M", "1023.00" */
  VESKNS_PRECISION_DIGITS = 2    /* `precision` significant digits, 1 to 19: "1.23K", "123K" */
};

/*
 * The options of veskns_humanize_short_with. A zero-initialised struct
 * (`struct veskns_short_options options = {0};`) selects what
 * veskns_humanize_short prints with flags 0, and so does a null pointer.
 *
 * size            0, or sizeof(struct veskns_short_options); any other value
 *                 is refused. A later, larger struct will be told apart by it.
 * flags           VESKNS_SHORT_*, default 0: divisor 1024, from-zero rounding,
 *                 nothing between the number and what follows it.
 * precision_kind  VESKNS_PRECISION_*, default VESKNS_PRECISION_DEFAULT:
 *   DEFAULT       one decimal below ten, else a whole number: "1.5K", "118M";
 *                 `precision` must be 0.
 *   DECIMALS      `precision` decimals, 0 to 18, at every power and for a
 *                 count below the divisor too: with 2, 123456789 is "117.74M"
 *                 and 1023 "1023.00"; with 0, 1536 is "2K".
 *   DIGITS        `precision` significant digits, 1 to 19, but never fewer
 *                 than the whole number has: with 3, "1.23K", "12.3K",
 *                 "123K", "1023K"; a count below the divisor is its digits,
 *                 "5" and not "5.00".
 * precision       as precision_kind says; default 0.
 * separator       NULL (default) for none, or the text put between the number
 *                 and what follows it, when anything does: " ", a no-break
 *                 space "\xc2\xa0" (U+00A0 in UTF-8) or a narrow one
 *                 "\xe2\x80\xaf" (U+202F): "1.5\xc2\xa0KB", but "5" with
 *                 an empty suffix. VESKNS_SHORT_SPACE is the separator
 *                 " "; it and a separator that is not NULL are refused
 *                 together.
 * decimal_mark    NULL (default) for ".", or the text put before the
 *                 decimals, of one or more bytes: "," gives "1,5K". An empty
 *                 one is refused.
 *
 * The texts are read up to their NUL, and no further than the room the
 * buffer leaves; none of them is kept after the call.
 */
struct veskns_short_options {
  size_t size;              /* 0 or sizeof(struct veskns_short_options) */
  unsigned flags;           /* VESKNS_SHORT_*; default 0 */
  unsigned precision_kind;  /* VESKNS_PRECISION_*; default VESKNS_PRECISION_DEFAULT */
  unsigned precision;       /* decimals or significant digits, as precision_kind says */
  const char *separator;    /* NULL, or the text between the number and what follows it */
  const char *decimal_mark; /* NULL for ".", or a text of one or more bytes: "," */
};

/*
 * Writes the count whose magnitude is `magnitude` (any 64-bit count),
 * negative if `negative` is not 0, in the short form with `options` (NULL
 * for the defaults), then `suffix`.
 *
 * The text is a '-' for a negative count, the number, the separator if a
 * prefix letter or a suffix follows, the prefix letter (K M G T P E, or
 * k M G T P E with VESKNS_SHORT_SI) and an 'i' with VESKNS_SHORT_IEC_I if the
 * count was divided, then the suffix. A magnitude below the divisor is not
 * divided; a larger one is divided by the largest power of the divisor, the
 * sixth at most, that leaves it at least 1. The printed digits are the exact
 * quotient rounded once, in the chosen rounding, to the precision's
 * decimals; VESKNS_SHORT_TRIM then drops the trailing zeros of the decimals,
 * and the mark with them if none is left: "1.5K", "1K", "2M". A rounding
 * that reaches the divisor moves to the next prefix letter and rounds there
 * with the same precision: 1048575 with 2 decimals is "1.00M", not
 * "1024.00K". With significant digits, or by default, a rounding that gives
 * the whole number another digit drops a decimal: 10230 with 3 digits is
 * "10.0K", and 10188 by default "10K". A zero is never negative: "0", and
 * "0.0" with one decimal.
 *
 * Returns the length of the text, the NUL not counted. Returns -1, writing
 * nothing, if `buffer` or `suffix` is null. Returns -1, leaving an empty text
 * (nothing if `size` is 0), if the options are refused (a `size` field other
 * than 0 and sizeof(struct veskns_short_options), an unknown flag bit, two
 * rounding flags, VESKNS_SHORT_SI with VESKNS_SHORT_IEC_I, a separator that
 * is not NULL with VESKNS_SHORT_SPACE, an empty decimal mark, an unknown
 * precision kind, or a precision out of its kind's range), if the text would
 * be longer than INT_MAX characters, or if `size` cannot hold the whole text
 * and its NUL. A text is never cut.
 *
 * The longest text, with S the length of the separator (1 with
 * VESKNS_SHORT_SPACE), D that of the decimal mark and L that of the suffix,
 * is 1 + N + S + 2 + L characters, where N, the longest number, is
 *   max(4, 2 + D)             by default ("1023", "9.9");
 *   4 with 0 decimals, 4 + D + P with P of them ("1023.00");
 *   4 with 1 digit, max(4, P + D) with P of them ("1.23", "1023").
 * A `size` one more than that always suffices: by default, with a one-byte
 * separator, strlen(suffix) + 9 (veskns_humanize_short's strlen(suffix) + 8,
 * and a sign).
 */
VESKNS_API int veskns_humanize_short_with(char *buffer, size_t size, uint64_t magnitude,
                                          int negative, const char *suffix,
                                          const struct veskns_short_options *options);

/*
 * veskns_humanize_short_with for a signed count, INT64_MIN included: -1536 is
 * "-1.5K", and INT64_MIN "-8.0E".
 */
VESKNS_API int veskns_humanize_short_signed(char *buffer, size_t size, int64_t value,
                                            const char *suffix,
                                            const struct veskns_short_options *options);

/* The results of veskns_parse_count other than 0. */
enum { VESKNS_PARSE_NOT_A_COUNT = -1, VESKNS_PARSE_OUT_OF_RANGE = -2 };

/*
 * Reads back a count as the routines above write it: "1024", "1500 B",
 * "117 MB", "1.5K", "118MiB". Reads the `length` bytes at `text`
 * and no others; the text needs no NUL, and a NUL inside it is not part of a
 * count. `suffix` is a NUL-terminated unit that is matched byte for byte.
 *
 * A count is one or more digits, optionally a '.' and one or more digits,
 * then one of these, the first that fits:
 *   - nothing: "1024";
 *   - `suffix`, with or without one space before it: "1500 B", "999B", and
 *     with an empty suffix "5 ";
 *   - an optional space, a prefix letter, then `suffix` or nothing: "117 MB",
 *     "1.5K";
 *   - with a divisor of 1024 only: an optional space, a prefix letter, 'i',
 *     then `suffix` or nothing: "1.5KiB".
 * The number takes every digit it can: a '.' followed by a digit begins its
 * fraction, and any other '.' is the first byte of what follows the number.
 * So with suffix ".B" both "9.B" and "9.5.B" are 9, "9." is a count only
 * with suffix ".", and with suffix ".5K" the text "1.5K" is 1.5 K, not 1.
 * Nothing else is a count: no sign, no blank before or after, no exponent, no
 * digit grouping. The prefix letters are K or k (one power of the divisor), M,
 * G, T, P and E (six). The count is the number times that power, exactly, any
 * fraction of a unit dropped: "1.33K" with divisor 1024 is 1361. The divisor
 * is widened with its sign, so -1 stands for 2^64 - 1; with a divisor of 0 a
 * prefix letter is not a count. Leading zeros and any number of fraction
 * digits are allowed.
 *
 * Returns 0 and stores the count in `*value`. Returns
 * VESKNS_PARSE_NOT_A_COUNT if `text`, `suffix` or `value` is null or the text
 * is not a count, and VESKNS_PARSE_OUT_OF_RANGE if the count exceeds
 * 2^64 - 1; `*value` is then left as it was.
 *
 * Any text that veskns_humanize_number or veskns_format_bytes writes in full
 * (a result less than `size`) reads back, with the same suffix and divisor,
 * as the count it was written from with the part lost to its divisions
 * removed: floor(count / d^k) * d^k after k divisions by d.
 */
VESKNS_API int veskns_parse_count(const char *text, size_t length, const char *suffix,
                                  int32_t divisor, uint64_t *value);

#ifdef __cplusplus
}
#endif

#endif /* VESKNS_HUMANIZE_H */

#endif /* VESKNS_HUMANIZE_SINGLE_H */

#if defined(VESKNS_HUMANIZE_IMPLEMENTATION) && !defined(VESKNS_HUMANIZE_SINGLE_DEFINED)
#define VESKNS_HUMANIZE_SINGLE_DEFINED
#if !defined(__cplusplus) || __cplusplus < 201703L
#error "VESKNS_HUMANIZE_IMPLEMENTATION needs a C++17 translation unit"
#endif

/* ---- str/print_core.h ---- */
// The bounded print's core, which vsnprintf.cpp holds and both veskns_snprintf
// and veskns_vsnprintf call. Internal to the string layer.
#ifndef VESKNS_STR_PRINT_CORE_H
#define VESKNS_STR_PRINT_CORE_H

#include <stdarg.h>
#include <stddef.h>

namespace veskns_print {

// An argument list in a struct, so that helpers can take it by reference
// whatever type va_list has on the platform.
struct Arguments {
  va_list list;
};

}  // namespace veskns_print

// Formats into (buffer, size) as veskns_vsnprintf documents it, taking the
// arguments from `args`. A C name with the library's prefix, as every symbol
// that one of its objects needs from another; hidden, like everything that
// is not exported.
extern "C" int veskns_print_bounded(char *buffer, size_t size, const char *format,
                                    veskns_print::Arguments &args);

#endif  // VESKNS_STR_PRINT_CORE_H
/* ---- internal/veskns_internal/digits.h ---- */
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
/* ---- internal/veskns_internal/words.h ---- */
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
/* ---- internal/veskns_internal/scale.h ---- */
// The scaling arithmetic of the fitted texts: the room check, the power of
// ten and the divisions. subr_humanize.cpp, the short form's prefix letters,
// the program's byte texts and the benchmark variants share it, so that they
// all scale the very same way.
#ifndef VESKNS_INTERNAL_SCALE_H
#define VESKNS_INTERNAL_SCALE_H

#include <stddef.h>
#include <stdint.h>


namespace veskns_scale {

// The character at index i is printed after i divisions; index 0 is the blank
// that stands where a prefix letter would.
inline constexpr char kBinaryPrefixes[] = " KMGTPE";
inline constexpr char kDecimalPrefixes[] = " kMGTPE";

// Beside the digits: a space, a prefix letter, the suffix and the NUL.
constexpr size_t kFixedRoom = 3;

// 10^19 is the largest power of ten in 64 bits; a budget of twenty digits or
// more holds every count as it is.
constexpr size_t kMaxThresholdExponent = 19;

// Whether `size` holds the shortest text: one digit, a space, a prefix
// letter, the suffix and the NUL. Written so that no sum can wrap, however
// long the suffix.
inline bool has_room(size_t size, size_t suffix_length) {
  return size > kFixedRoom && size - kFixedRoom - 1 >= suffix_length;
}

struct Scaled {
  uint64_t value;  // the count after its divisions
  size_t scale;    // how many divisions were taken
  char prefix;     // what stands after the digits: the prefix letter, or ' '
  bool refused;    // a division fell due and the divisor is 0
};

// 10^exponent for an exponent of at most 19.
inline uint64_t power_of_ten(size_t exponent) { return veskns_digits::kPowersOfTen[exponent]; }

// The most divisions a count can take: one for each prefix letter.
constexpr size_t kMaxScale = sizeof kBinaryPrefixes - 2;
static_assert(sizeof kDecimalPrefixes == sizeof kBinaryPrefixes, "one letter a division");

// Divides the count by the divisor while it is at least `threshold` (has
// more digits than the budget) and a prefix letter is left: six times at most.
// A constant kDivisor lets the compiler divide by shift or multiplication;
// the quotient is the same. kDivisor 0 divides by `divisor`. The count and
// the scale stay in locals, so that the loop keeps them in registers.
template <uint64_t kDivisor>
inline void divide_while(Scaled &scaled, uint64_t threshold, uint64_t divisor,
                         const char *prefixes) {
  uint64_t value = scaled.value;
  size_t scale = scaled.scale;
  while (value >= threshold && scale < kMaxScale) {
    if constexpr (kDivisor != 0) {
      value /= kDivisor;
    } else {
      value /= divisor;
    }
    ++scale;
  }
  scaled.value = value;
  scaled.scale = scale;
  scaled.prefix = prefixes[scale];
}

// Where the count has more digits than `budget`, divides it as
// veskns_humanize_number does; a count that fits is left as it is. The
// divisor is looked at only when a division falls due: an undivided count
// has the blank after it whatever the series, and a test of the divisor
// before that would be a branch that mixed divisors make hard to predict.
inline Scaled scale_to_fit(uint64_t value, size_t budget, int32_t divisor) {
  Scaled scaled = {value, 0, kBinaryPrefixes[0], false};
  static_assert(kBinaryPrefixes[0] == kDecimalPrefixes[0], "one blank for both series");

  // A count below 10^budget has no more digits than the budget allows and is
  // printed as it is; twenty digits or more hold every count.
  if (budget > kMaxThresholdExponent) {
    return scaled;
  }
  const uint64_t threshold = power_of_ten(budget);
  if (value < threshold) {
    return scaled;
  }

  const uint64_t wide_divisor = static_cast<uint64_t>(static_cast<int64_t>(divisor));
  if (wide_divisor == 1024) {
    divide_while<1024>(scaled, threshold, wide_divisor, kBinaryPrefixes);
  } else if (wide_divisor == 1000) {
    divide_while<1000>(scaled, threshold, wide_divisor, kDecimalPrefixes);
  } else if (wide_divisor != 0) {
    divide_while<0>(scaled, threshold, wide_divisor, kDecimalPrefixes);
  } else {
    scaled.refused = true;
  }
  return scaled;
}

}  // namespace veskns_scale

#endif  // VESKNS_INTERNAL_SCALE_H
/* ---- internal/veskns_internal/short_core.h ---- */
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
/* ---- internal/veskns_internal/prefix.h ---- */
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

#ifndef VESKNS_HUMANIZE_NO_STR

/* ---- str/snprintf.cpp ---- */
// veskns_snprintf: the bounded print's core on its own arguments.

namespace veskns_unit_snprintf {

extern "C" int veskns_snprintf(char *buffer, size_t size, const char *format, ...) {
  veskns_print::Arguments args;
  va_start(args.list, format);
  const int result = veskns_print_bounded(buffer, size, format, args);
  va_end(args.list);
  return result;
}
}  // namespace veskns_unit_snprintf
/* ---- str/vsnprintf.cpp ---- */
// The bounded formatted print, as include/veskns/str.h describes it:
// veskns_vsnprintf and the core that veskns_snprintf shares.
//
// One pass over the format. Literal runs and every piece of a conversion go
// to the buffer as blocks with one bounds check each; what no longer fits is
// only counted, so a cut text costs no more than a whole one and a huge field
// width costs nothing once the buffer is full. The conversions that callers
// use most (%s %c %qu %d %i %u %% without flags, width or precision) are
// tried first and skip the general parse.

#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

namespace veskns_unit_vsnprintf {

namespace {

using veskns_digits::decimal_digit_count;
using veskns_digits::put_decimal_backwards;
using veskns_print::Arguments;

static_assert(sizeof(uintmax_t) <= sizeof(uint64_t), "integers wider than 64 bits");
static_assert(sizeof(size_t) == sizeof(ptrdiff_t), "%z and %t share one width");

// Widths and precisions saturate here: any of them this large already makes
// the text longer than an int can tell.
constexpr size_t kFieldLimit = static_cast<size_t>(INT_MAX) + 1;

const char kLowerHex[17] = "0123456789abcdef";
const char kUpperHex[17] = "0123456789ABCDEF";

// copy_text copies this many bytes of a text one at a time before it goes
// a word at a time: most texts are names and units, shorter than this, and
// a short rest costs more through the word loop than byte by byte.
constexpr size_t kTextHead = 16;

// copy_text past its head: from the aligned word that holds text[kTextHead]
// (whose bytes before it are known not to be NUL), a word at a time up to an
// aligned block of two words, then two at a time, then byte by byte. Out of
// line, so that the loop has registers of its own inside the print's large
// loop; only texts longer than the head come here.
// Inlined, g++ 12 -O2: the library's code 7,956 -> 8,238 bytes (budget 8,192), a long suffix
// 1.83 -> 1.96 instructions a byte, format_bytes 349 -> 344 instructions a call.
__attribute__((noinline)) VESKNS_WORD_READS size_t copy_long_text(char *out, const char *text,
                                                                  size_t room) {
  using namespace veskns_words;
  size_t at = static_cast<size_t>(word_start(text + kTextHead) - text);
  bool in_blocks = true;
  if (!starts_block(text + at)) {
    const Word word = load_aligned(text + at);
    in_blocks = room - at >= kWordBytes && !has_zero_byte(word);
    if (in_blocks) {
      store_unaligned(out + at, word);
      at += kWordBytes;
    }
  }
  if (in_blocks) {
    for (size_t blocks = (room - at) / kBlockBytes; blocks != 0; --blocks) {
      const Word first = load_aligned(text + at);
      const Word second = load_aligned(text + at + kWordBytes);
      if ((zero_byte_bits(first) | zero_byte_bits(second)) != 0) {
        break;
      }
      store_unaligned(out + at, first);
      store_unaligned(out + at + kWordBytes, second);
      at += kBlockBytes;
    }
  }
  while (at < room && text[at] != '\0') {
    out[at] = text[at];
    ++at;
  }
  return at;
}

// Copies the text at `text` to `out` until its NUL or until `room` bytes are
// copied, whichever comes first, and returns how many were: the head byte
// by byte, the rest by copy_long_text.
size_t copy_text(char *out, const char *text, size_t room) {
  // One loop for the head whatever the room: a test of the room first is a
  // branch that callers' mixed buffer sizes make hard to predict.
  const size_t head = room < kTextHead ? room : kTextHead;
  // Unrolled, so that each byte of the head has a NUL test of its own: the
  // lengths of a caller's texts vary from call to call, and a test for each
  // place is predicted better than the one exit of a loop.
  // Rolled, g++ 12 -O2: format_bytes 349 -> 357 instructions a call, "%s=%u" 28.0 -> 30.7 ns,
  // 481 bytes less.
#pragma GCC unroll 16
  for (size_t i = 0; i < head; ++i) {
    const char c = text[i];
    if (c == '\0') {
      return i;
    }
    out[i] = c;
  }
  return head < kTextHead ? head : copy_long_text(out, text, room);
}

// Stores `count` bytes at `out`, read from `bytes` onwards, moving `step`
// bytes on after each. Out of line: it serves every piece of every
// conversion, and one copy of the loop is enough.
// Inlined, clang++ 14 -O2: into every put(), 713 bytes more. g++ 12 inlines it only into put(),
// which it keeps out of line, so there the directive saves nothing (and costs 129 bytes).
__attribute__((noinline)) void copy_with_step(char *out, const char *bytes, size_t count,
                                              size_t step) {
  for (size_t i = 0; i < count; ++i, bytes += step) {
    out[i] = *bytes;
  }
}

// The length of a %s argument: up to its NUL, and with a precision no more
// than `most` bytes, not one byte past them read.
size_t text_length(const char *text, bool bounded, size_t most) {
  if (!bounded) {
    return veskns_strlen(text);
  }
  size_t length = 0;
  while (length < most && text[length] != '\0') {
    ++length;
  }
  return length;
}

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kQuad, kMax, kSize, kPtrdiff };

// `value` as 64 bits: sign-extended from the signed type of its width when
// `is_signed`, else zero-extended.
template <typename Signed, typename Unsigned>
uint64_t widen(Unsigned value, bool is_signed) {
  return is_signed ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<Signed>(value)))
                   : static_cast<uint64_t>(value);
}

// Takes the next integer argument of the type that `length` gives it and
// returns its value as 64 bits: sign-extended when `is_signed`, else
// zero-extended. hh and h convert the promoted int to char or short, as C
// has it.
uint64_t pop_integer(Arguments &args, Length length, bool is_signed) {
  switch (length) {
    case Length::kNone:
      break;
    case Length::kChar:
      return widen<signed char>(static_cast<unsigned char>(va_arg(args.list, unsigned int)),
                                is_signed);
    case Length::kShort:
      return widen<short>(static_cast<unsigned short>(va_arg(args.list, unsigned int)), is_signed);
    case Length::kLong:
      return widen<long>(va_arg(args.list, unsigned long), is_signed);
    case Length::kLongLong:
      return widen<long long>(va_arg(args.list, unsigned long long), is_signed);
    case Length::kQuad:
      return va_arg(args.list, uint64_t);
    case Length::kMax:
      return widen<intmax_t>(va_arg(args.list, uintmax_t), is_signed);
    case Length::kSize:
    case Length::kPtrdiff:
      return widen<ptrdiff_t>(va_arg(args.list, size_t), is_signed);
  }
  return widen<int>(va_arg(args.list, unsigned int), is_signed);
}

// The flags of a conversion, one bit each: the bit of a flag character is
// its distance from ' ', so that reading them is one test a character.
constexpr unsigned flag_bit(char c) { return 1u << (c - ' '); }
constexpr unsigned kMinus = flag_bit('-');
constexpr unsigned kPlus = flag_bit('+');
constexpr unsigned kSpace = flag_bit(' ');
constexpr unsigned kZero = flag_bit('0');
constexpr unsigned kAlternate = flag_bit('#');
constexpr unsigned kFlagChars = kMinus | kPlus | kSpace | kZero | kAlternate;

// A parsed conversion: its flags, width and precision, without the
// conversion character.
// Member by member initialisers: a braced zeroing of the whole struct may
// become a memset call, which a freestanding object cannot have.
struct Form {
  unsigned flags = 0;
  bool has_precision = false;
  size_t width = 0;
  size_t precision = 0;

  bool has(unsigned flag) const { return (flags & flag) != 0; }
};

// The buffer being written: `room` bytes may still go in before the place
// kept for the NUL; what comes after is counted in `skipped`. The room is a
// count, not an end pointer: a caller may pass a size far larger than its
// buffer (SIZE_MAX, say) when the text surely fits, and buffer + size would
// then point outside the address space.
class Output {
 public:
  Output(char *buffer, size_t size)
      : start_(buffer), next_(buffer), room_(0), skipped_(0), terminate_(false) {
    if (buffer != nullptr && size != 0) {
      room_ = size - 1;
      terminate_ = true;
    }
  }

  // Member by member, like Form's initialisers: a copy of the whole object
  // may become a memcpy call.
  // "= default": a memcpy call with clang++ 14 -O0, which the freestanding check refuses; with
  // g++ 12 -O2, format_bytes 349 -> 351 instructions a call and 41 bytes more.
  Output(const Output &other)
      : start_(other.start_),
        next_(other.next_),
        room_(other.room_),
        skipped_(other.skipped_),
        terminate_(other.terminate_) {}
  Output &operator=(const Output &) = delete;

  // Goes on where `other`, a copy of this output, has got to.
  void take_over(const Output &other) {
    next_ = other.next_;
    room_ = other.room_;
    skipped_ = other.skipped_;
  }

  bool too_long() const { return skipped_ > static_cast<uint64_t>(INT_MAX); }

  int finish() {
    if (terminate_) {
      *next_ = '\0';
    }
    const uint64_t total = static_cast<uint64_t>(next_ - start_) + skipped_;
    return total > static_cast<uint64_t>(INT_MAX) ? -1 : static_cast<int>(total);
  }

  // Writes `count` bytes read from `bytes` onwards, moving `step` bytes on
  // after each: 1 copies a text, 0 repeats one byte. What does not fit is
  // counted.
  void put(const char *bytes, size_t count, size_t step) {
    size_t fits = count;
    if (fits > room_) {
      skipped_ += fits - room_;
      fits = room_;
    }
    // A conversion's pieces are often empty: no padding, no prefix.
    if (fits != 0) {
      copy_with_step(next_, bytes, fits, step);
    }
    next_ += fits;
    room_ -= fits;
  }
  void put(const char *text, size_t length) { put(text, length, 1); }
  void fill(char c, size_t count) { put(&c, count, 0); }

  // A run of the format's literal text: mostly a few bytes, copied here
  // rather than through the out-of-line loop when they fit.
  void put_literal(const char *run, size_t length) {
    if (length > room_) {
      put(run, length);
      return;
    }
    for (size_t i = 0; i < length; ++i) {
      next_[i] = run[i];
    }
    next_ += length;
    room_ -= length;
  }

  void put_char(char c) {
    if (room_ != 0) {
      *next_++ = c;
      --room_;
    } else {
      ++skipped_;
    }
  }

  // A whole text, no width or precision: copied until its NUL or the end of
  // the room, and the rest only measured. Returns false if the text was cut.
  bool put_text(const char *text) {
    const size_t copied = copy_text(next_, text, room_);
    next_ += copied;
    room_ -= copied;
    if (text[copied] == '\0') {
      return true;
    }
    skipped_ += veskns_strlen(text + copied);
    return false;
  }

  // The digits go straight to the buffer when they fit, else to the side
  // and from there as far as the room goes.
  void put_decimal(uint64_t value) {
    const size_t digits = decimal_digit_count(value);
    if (room_ >= digits) {
      next_ += digits;
      room_ -= digits;
      put_decimal_backwards(next_, value);
      return;
    }
    char scratch[20];
    put_decimal_backwards(scratch + sizeof scratch, value);
    put(scratch + sizeof scratch - digits, digits);
  }

  // A text in a field of `width`, left-aligned when `left`.
  void put_padded(const char *text, size_t length, size_t width, bool left) {
    const size_t pad = width > length ? width - length : 0;
    if (!left) {
      fill(' ', pad);
    }
    put(text, length);
    if (left) {
      fill(' ', pad);
    }
  }

  // An integer conversion in full: `sign` is 0 or the character to print
  // before the digits; `base` is 8, 10 or 16.
  void put_integer(uint64_t value, char sign, unsigned base, bool upper, const Form &form);

 private:
  char *start_;
  char *next_;
  size_t room_;
  uint64_t skipped_;
  bool terminate_;
};

// Writes the last `count` digits of `value` in base 8, 10 or 16 so that
// they end just before `end`: in base 8 and 16 the digits past the value's
// own are its leading zeros. For base 10, `count` must be the value's digit
// count, or 0 to write nothing.
// Marked hot: GCC builds what only cold code calls for size, which made
// each division by 100 of the decimal digits a divide instruction.
// Not hot, g++ 12 -O2: two divide instructions, "%zu" 36.9 -> 42.9 ns, "%08x" 350 -> 359
// instructions, 135 bytes less. clang++ 14 builds the same code either way.
__attribute__((hot)) void put_digits_backwards(char *end, uint64_t value, size_t count,
                                               unsigned base, bool upper) {
  char *const first = end - count;
  if (base == 10) {
    if (count != 0) {
      put_decimal_backwards(end, value);
    }
  } else if (base == 16) {
    const char *set = upper ? kUpperHex : kLowerHex;
    // Two digits a step, a byte of the value.
    for (size_t pairs = count / 2; pairs != 0; --pairs) {
      end -= 2;
      end[1] = set[value & 15u];
      end[0] = set[(value >> 4) & 15u];
      value >>= 8;
    }
    if (count % 2 != 0) {
      end[-1] = set[value & 15u];
    }
  } else {
    while (end != first) {
      *--end = static_cast<char>('0' + (value & 7u));
      value >>= 3;
    }
  }
}

// How many digits `value` has in base 8, 10 or 16: 1 for 0.
size_t digit_count(uint64_t value, unsigned base) {
  if (base == 10) {
    return decimal_digit_count(value);
  }
  const unsigned bits = 64u - static_cast<unsigned>(__builtin_clzll(value | 1u));
  if (base == 16) {
    return (bits + 3) / 4;
  }
  // (bits + 2) / 3, which code built for size would divide: 43 / 128 is
  // just above 1/3, close enough for any count below 128.
  return ((bits + 2) * 43u) >> 7;
}

char *fill_bytes(char *at, char c, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    *at++ = c;
  }
  return at;
}

// A field that fits whole is written in place, the digits straight to
// where they end up; the pieces of one that does not go through put and
// fill, which count what is cut.
void Output::put_integer(uint64_t value, char sign, unsigned base, bool upper, const Form &form) {
  const bool is_zero = value == 0;
  // A precision of 0 prints no digits for the value 0.
  const size_t digits =
      form.has_precision && form.precision == 0 && is_zero ? 0 : digit_count(value, base);

  char prefix[2];
  size_t prefix_length = 0;
  if (sign != 0) {
    prefix[prefix_length++] = sign;
  }
  if (form.has(kAlternate) && base == 16 && !is_zero) {
    prefix[0] = '0';
    prefix[1] = upper ? 'X' : 'x';
    prefix_length = 2;
  }
  size_t zeros = 0;
  if (form.has_precision && form.precision > digits) {
    zeros = form.precision - digits;
  }
  // '#' with %o: the first digit printed is a 0, which only the value 0
  // has of itself.
  if (form.has(kAlternate) && base == 8 && zeros == 0 && (digits == 0 || !is_zero)) {
    zeros = 1;
  }
  const size_t body = prefix_length + zeros + digits;
  size_t pad = form.width > body ? form.width - body : 0;
  if (form.has(kZero) && !form.has(kMinus) && !form.has_precision) {
    zeros += pad;
    pad = 0;
  }
  const size_t leading = form.has(kMinus) ? 0 : pad;
  const size_t trailing = pad - leading;
  // Mostly the whole field fits.
  if (pad + prefix_length + zeros + digits <= room_) {
    char *at = fill_bytes(next_, ' ', leading);
    for (size_t i = 0; i < prefix_length; ++i) {
      *at++ = prefix[i];
    }
    // Octal and hex zeros are more digits of the same loop, which then runs
    // as many times at every call of a zero-padded format.
    if (base == 10) {
      at = fill_bytes(at, '0', zeros);
      at += digits;
      put_digits_backwards(at, value, digits, base, upper);
    } else {
      at += zeros + digits;
      put_digits_backwards(at, value, zeros + digits, base, upper);
    }
    at = fill_bytes(at, ' ', trailing);
    room_ -= static_cast<size_t>(at - next_);
    next_ = at;
    return;
  }
  char scratch[24];
  put_digits_backwards(scratch + digits, value, digits, base, upper);
  fill(' ', leading);
  put(prefix, prefix_length);
  fill('0', zeros);
  put(scratch, digits);
  fill(' ', trailing);
}

// The flag bit of `c`, or 0 if it is no flag character.
unsigned flag_of(char c) {
  const unsigned distance = static_cast<unsigned>(static_cast<unsigned char>(c)) - ' ';
  return distance <= '0' - ' ' ? kFlagChars & (1u << distance) : 0;
}

// Reads the flag characters, any of them in any order, as flag bits.
unsigned read_flags(const char *&f) {
  unsigned flags = 0;
  for (unsigned flag; (flag = flag_of(*f)) != 0; ++f) {
    flags |= flag;
  }
  return flags;
}

// The value of a decimal digit; above 9 for any other character.
size_t digit_value(char c) {
  return static_cast<size_t>(static_cast<unsigned char>(c)) - static_cast<size_t>('0');
}

// Reads a width or a precision: a run of decimal digits, saturating at
// kFieldLimit. Inlined into the general conversions, which are built for
// size and would otherwise call it with the format pointer in memory.
// Called, g++ 12 -O2: "%08x" 350 -> 369 instructions (11-26 more on every general
// conversion), 99 bytes more. clang++ 14 inlines it anyway.
__attribute__((always_inline)) inline size_t read_field_size(const char *&format) {
  size_t count = 0;
  for (size_t digit; (digit = digit_value(*format)) <= 9; ++format) {
    count = count <= kFieldLimit / 10 ? count * 10 + digit : kFieldLimit;
  }
  return count < kFieldLimit ? count : kFieldLimit;
}

Length read_length(const char *&f) {
  switch (*f) {
    case 'h':
      ++f;
      if (*f == 'h') {
        ++f;
        return Length::kChar;
      }
      return Length::kShort;
    case 'l':
      ++f;
      if (*f == 'l') {
        ++f;
        return Length::kLongLong;
      }
      return Length::kLong;
    case 'q':
      ++f;
      return Length::kQuad;
    case 'j':
      ++f;
      return Length::kMax;
    case 'z':
      ++f;
      return Length::kSize;
    case 't':
      ++f;
      return Length::kPtrdiff;
    default:
      return Length::kNone;
  }
}

// One conversion that the common ones did not catch, from `f`, just after
// its '%' at `start`. Returns where the format goes on after it, or null
// when the format ends inside it. Cold, so that it and what only it calls
// are built for size; out of line, so that the core stays small.
// g++ 12 -O2: not cold, the library's code 7,956 -> 10,130 bytes; inlined, 8,449 (budget
// 8,192), for 8-39 fewer instructions a general conversion. clang++ 14 -O2: not cold, +615.
__attribute__((cold, noinline)) const char *put_conversion(Output &out, Arguments &args,
                                                           const char *start, const char *f) {
  // The flags, width and precision are read into locals and the fields
  // built from them in one initialiser: cleared first and filled in later,
  // they became a string store in this code built for size, slow to start.
  const unsigned flags = read_flags(f);
  size_t width = 0;
  const bool width_from_argument = *f == '*';
  if (width_from_argument) {
    ++f;
  } else {
    width = read_field_size(f);
  }
  const bool has_precision = *f == '.';
  bool precision_from_argument = false;
  size_t precision = 0;
  if (has_precision) {
    ++f;
    precision_from_argument = *f == '*';
    if (precision_from_argument) {
      ++f;
    } else {
      precision = read_field_size(f);
    }
  }
  Form form = {flags, has_precision, width, precision};
  const Length length = read_length(f);

  const char conversion = *f;
  bool known = false;
  switch (conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      known = true;
      break;
    case 'c':
    case 's':
    case 'p':
      known = length == Length::kNone;
      break;
    default:
      break;
  }
  if (!known) {
    // Copied as it stands, taking no argument; cut short by the format's
    // end, up to there.
    if (conversion == '\0') {
      out.put(start, static_cast<size_t>(f - start));
      return nullptr;
    }
    ++f;
    out.put(start, static_cast<size_t>(f - start));
    return f;
  }
  ++f;

  if (width_from_argument) {
    const int given = va_arg(args.list, int);
    if (given < 0) {
      form.flags |= kMinus;
      form.width = static_cast<size_t>(0u - static_cast<unsigned int>(given));
    } else {
      form.width = static_cast<size_t>(given);
    }
  }
  if (precision_from_argument) {
    const int given = va_arg(args.list, int);
    form.has_precision = given >= 0;
    form.precision = given >= 0 ? static_cast<size_t>(given) : 0;
  }

  uint64_t value = 0;
  char sign = 0;
  switch (conversion) {
    case 'c': {
      const char c = static_cast<char>(va_arg(args.list, int));
      out.put_padded(&c, 1, form.width, form.has(kMinus));
      return f;
    }
    case 's': {
      const char *text = va_arg(args.list, const char *);
      if (text == nullptr) {
        text = "(null)";
      }
      out.put_padded(text, text_length(text, form.has_precision, form.precision), form.width,
                     form.has(kMinus));
      return f;
    }
    case 'p': {
      const void *pointer = va_arg(args.list, const void *);
      if (pointer == nullptr) {
        out.put_padded("(nil)", 5, form.width, form.has(kMinus));
        return f;
      }
      // As %#x of the address, keeping only the width and the '-' flag.
      value = reinterpret_cast<uintptr_t>(pointer);
      form.flags = (form.flags & kMinus) | kAlternate;
      form.has_precision = false;
      break;
    }
    case 'd':
    case 'i':
      value = pop_integer(args, length, true);
      if ((value >> 63) != 0) {
        sign = '-';
        value = 0u - value;
      } else if (form.has(kPlus)) {
        sign = '+';
      } else if (form.has(kSpace)) {
        sign = ' ';
      }
      break;
    default:  // u o x X
      value = pop_integer(args, length, false);
      break;
  }
  const unsigned base = conversion == 'o'                                             ? 8u
                        : conversion == 'x' || conversion == 'X' || conversion == 'p' ? 16u
                                                                                      : 10u;
  out.put_integer(value, sign, base, conversion == 'X', form);
  return f;
}

}  // namespace

extern "C" int veskns_print_bounded(char *buffer, size_t size, const char *format,
                                    Arguments &args) {
  Output out(buffer, size);
  if (format == nullptr) {
    out.finish();
    return -1;
  }
  const char *f = format;
  for (;;) {
    if (*f != '%') {
      if (*f == '\0') {
        break;
      }
      const char *run = f;
      do {
        ++f;
      } while (*f != '\0' && *f != '%');
      out.put_literal(run, static_cast<size_t>(f - run));
      continue;
    }
    const char *const start = f++;

    // The common conversions, most frequent first, as a chain of tests: the
    // pattern of a format repeats from call to call, so each test is well
    // predicted, and the chain is shorter than a table jump.
    const char first = *f;
    if (first == 's') {
      ++f;
      const char *text = va_arg(args.list, const char *);
      // Only a cut text can add much to the count; the check waits for one.
      if (!out.put_text(text != nullptr ? text : "(null)") && out.too_long()) {
        break;
      }
      continue;
    }
    if (first == 'c') {
      ++f;
      out.put_char(static_cast<char>(va_arg(args.list, int)));
      continue;
    }
    uint64_t number = 0;
    if (first == 'q' && f[1] == 'u') {
      f += 2;
      number = va_arg(args.list, uint64_t);
    } else if (first == 'd' || first == 'i') {
      ++f;
      const int value = va_arg(args.list, int);
      if (value < 0) {
        out.put_char('-');
      }
      number = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    } else if (first == 'u') {
      ++f;
      number = va_arg(args.list, unsigned int);
    } else if (first == '%') {
      ++f;
      out.put_char('%');
      continue;
    } else {
      // The general conversions can add a width or a precision near INT_MAX
      // to the count; the fast ones add at most 20 bytes each.
      // On a copy of the output, so that the fast path can keep its own in
      // registers.
      // On `out` itself, g++ 12 -O2: format_bytes 349 -> 365 instructions a call, the library's
      // code 7,956 -> 8,483 bytes (budget 8,192).
      Output general = out;
      f = put_conversion(general, args, start, f);
      out.take_over(general);
      if (f == nullptr || out.too_long()) {
        break;
      }
      continue;
    }
    out.put_decimal(number);
  }
  return out.finish();
}

extern "C" int veskns_vsnprintf(char *buffer, size_t size, const char *format, va_list list) {
  Arguments args;
  va_copy(args.list, list);
  const int result = veskns_print_bounded(buffer, size, format, args);
  va_end(args.list);
  return result;
}
}  // namespace veskns_unit_vsnprintf
/* ---- str/strlen.cpp ---- */
// veskns_strlen: the length of a NUL-terminated text.

namespace veskns_unit_strlen {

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
}  // namespace veskns_unit_strlen
/* ---- str/strcmp.cpp ---- */
// veskns_strcmp: compares two NUL-terminated texts as unsigned char.

namespace veskns_unit_strcmp {

extern "C" int veskns_strcmp(const char *a, const char *b) {
  const unsigned char *left = reinterpret_cast<const unsigned char *>(a);
  const unsigned char *right = reinterpret_cast<const unsigned char *>(b);
  while (*left != '\0' && *left == *right) {
    ++left;
    ++right;
  }
  return static_cast<int>(*left) - static_cast<int>(*right);
}
}  // namespace veskns_unit_strcmp

#endif /* VESKNS_HUMANIZE_NO_STR */

/* ---- subr/subr_humanize.cpp ---- */
// Human-readable counts: veskns_humanize_number and veskns_format_bytes.



namespace veskns_unit_subr_humanize {

using veskns_scale::has_room;
using veskns_scale::kFixedRoom;
using veskns_scale::scale_to_fit;
using veskns_scale::Scaled;

extern "C" int veskns_humanize_number(char *buffer, size_t size, uint64_t value, const char *suffix,
                                      int32_t divisor) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  const size_t suffix_length = veskns_strlen(suffix);
  if (!has_room(size, suffix_length)) {
    return -1;
  }
  const Scaled scaled = scale_to_fit(value, size - suffix_length - kFixedRoom, divisor);
  if (scaled.refused) {
    return -1;
  }
  const char *separator = scaled.scale == 0 ? "" : " ";
  // %qu is the print's unsigned 64-bit conversion; the compiler's format
  // check knows q only as non-ISO long long.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  const int length =
      veskns_snprintf(buffer, size, "%qu%s%c%s", scaled.value, separator, scaled.prefix, suffix);
#pragma GCC diagnostic pop
  // A print that cannot tell the length (a suffix beyond INT_MAX bytes) has
  // failed; so does this call, and like every refusal it leaves no text.
  if (length < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return length;
}

// Flattened: the humanize call is inlined here at -O2 too, which saves its
// call and argument set-up on the path that most callers take.
// Not flattened, g++ 12 -O2: 349 -> 369 instructions a call (mixed set), 46.3 -> 50.4 ns, for
// 208 bytes less. clang++ 14 builds the same code either way.
extern "C" __attribute__((flatten)) int veskns_format_bytes(char *buffer, size_t size,
                                                            uint64_t value) {
  const int result = veskns_humanize_number(buffer, size, value, "B", 1024);
  if (result == -1) {
    return -1;
  }
  const size_t length = veskns_strlen(buffer);
  // The print leaves at least "0 B" here; the guard keeps one brought by
  // another system that leaves less from reading before the buffer.
  if (length >= 2 && veskns_strcmp(buffer + length - 2, " B") == 0) {
    buffer[length - 2] = '\0';
  }
  return result;
}
}  // namespace veskns_unit_subr_humanize
/* ---- subr/humanize_short.cpp ---- */
// veskns_humanize_short and its options: a count in the rounded short form of
// ls -h and du -h, through the one short-form core.

#include <limits.h>


namespace veskns_unit_humanize_short {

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
}  // namespace veskns_unit_humanize_short
/* ---- subr/parse_count.cpp ---- */
// veskns_parse_count: a count as the humanize routines write it, read back
// exactly, with integer arithmetic only.


namespace veskns_unit_parse_count {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when the `length` bytes at `text` are the NUL-terminated `suffix`.
// Stops at the suffix's NUL, so a NUL byte in the text never matches it.
bool is_suffix(const char *text, size_t length, const char *suffix) {
  for (size_t i = 0; i < length; ++i) {
    if (suffix[i] == '\0' || suffix[i] != text[i]) {
      return false;
    }
  }
  return suffix[length] == '\0';
}

// The power of the divisor that a prefix letter names, or 0 for any other
// byte: Z and Y name powers past 64 bits, which no count here reaches.
int prefix_power(char letter) {
  const unsigned power = veskns_prefix::prefix_power(letter);
  return power <= 6 ? static_cast<int>(power) : 0;
}

// The power of the divisor that the bytes after the number name (0 when they
// name none), or -1 when they do not belong to a count. The shapes are tried
// in the order the header gives, so with suffix "K" the rest "K" is the unit
// alone and "kK" one power.
int power_of_rest(const char *rest, size_t length, const char *suffix, bool binary) {
  if (length == 0 || is_suffix(rest, length, suffix) ||
      (rest[0] == ' ' && is_suffix(rest + 1, length - 1, suffix))) {
    return 0;
  }
  if (rest[0] == ' ') {
    ++rest;
    --length;
  }
  const int power = length == 0 ? 0 : prefix_power(rest[0]);
  if (power == 0) {
    return -1;
  }
  ++rest;
  --length;
  if (length == 0 || is_suffix(rest, length, suffix)) {
    return power;
  }
  if (binary && rest[0] == 'i' && (length == 1 || is_suffix(rest + 1, length - 1, suffix))) {
    return power;
  }
  return -1;
}

// True when the decimal digits, whose sum modulo 2^64 is `sum`, stand for at
// most 2^64 - 1. Leading zeros aside, nineteen digits always do, more than
// twenty never. Twenty do if they begin with 1 and the sum did not wrap,
// which it did exactly when it is below 10^19: a number from 2^64 to
// 2 * 10^19 wraps to less than 2 * 10^19 - 2^64, about 1.6 * 10^18.
bool fits_64_bits(const char *digits, size_t length, uint64_t sum) {
  while (length > 0 && digits[0] == '0') {
    ++digits;
    --length;
  }
  if (length != 20) {
    return length < 20;
  }
  return digits[0] == '1' && sum >= 10000000000000000000u;
}

// x = x * factor, or false if the product exceeds 2^64 - 1 (x is then of
// no use).
bool multiply_within(uint64_t &x, uint64_t factor) {
#if defined(__GNUC__)
  return !__builtin_mul_overflow(x, factor, &x);
#else
  if (factor != 0 && x > UINT64_MAX / factor) {
    return false;
  }
  x *= factor;
  return true;
#endif
}

// whole * divisor^power, or false if it exceeds 2^64 - 1. Each partial
// product is at most the whole one unless one of them is 0, and then every
// later one is 0 too, so the first that overflows shows that the count does.
bool scale_whole(uint64_t whole, uint64_t divisor, int power, uint64_t *count) {
  for (int i = 0; i < power; ++i) {
    if (!multiply_within(whole, divisor)) {
      return false;
    }
  }
  *count = whole;
  return true;
}

// floor(whole.fraction * scale) in 64-bit arithmetic, where it can be had
// so: it is whole * scale + floor(fraction * scale / 10^n) for the n digits
// of the fraction, exactly, since whole * scale is whole. Returns false
// (leaving the limbs to decide) if the fraction has more than 19 digits, or
// if scale or fraction * scale passes 2^64 - 1; otherwise true, with `*fits`
// saying whether the count stays within 2^64 - 1.
bool scale_short_fraction(uint64_t whole, const char *fraction, size_t fraction_length,
                          uint64_t divisor, int power, uint64_t *count, bool *fits) {
  uint64_t scale = 1;
  if (fraction_length > 19 || !scale_whole(1, divisor, power, &scale)) {
    return false;
  }
  uint64_t share = 0;
  for (size_t i = 0; i < fraction_length; ++i) {
    share = share * 10 + static_cast<unsigned>(fraction[i] - '0');
  }
  if (!multiply_within(share, scale)) {
    return false;
  }
  share /= veskns_digits::kPowersOfTen[fraction_length];
  *fits = multiply_within(whole, scale) && whole <= UINT64_MAX - share;
  *count = whole + share;
  return true;
}

// A number of 32-bit limbs, least significant first, wide enough for what a
// count with a prefix needs: d^6 < 2^384 times a 64-bit whole part, plus the
// fraction's share (less than d^6), stays below 2^449.
constexpr int kLimbs = 15;

struct Wide {
  uint32_t limb[kLimbs];
};

void set(Wide &x, uint64_t number) {
  x.limb[0] = static_cast<uint32_t>(number);
  x.limb[1] = static_cast<uint32_t>(number >> 32);
  for (int i = 2; i < kLimbs; ++i) {
    x.limb[i] = 0;
  }
}

// Adds `amount` to x at limb `at` and carries upwards.
void add_at(Wide &x, int at, uint64_t amount) {
  for (int i = at; amount != 0 && i < kLimbs; ++i) {
    const uint64_t sum = uint64_t{x.limb[i]} + (amount & UINT32_MAX);
    x.limb[i] = static_cast<uint32_t>(sum);
    amount = (amount >> 32) + (sum >> 32);
  }
}

// x = x * factor. From the top limb down, so each limb is read before the
// partial products of the limbs below it reach it.
void multiply(Wide &x, uint64_t factor) {
  for (int i = kLimbs - 1; i >= 0; --i) {
    const uint64_t limb = x.limb[i];
    if (limb == 0) {
      continue;
    }
    x.limb[i] = 0;
    add_at(x, i, limb * (factor & UINT32_MAX));
    add_at(x, i + 1, limb * (factor >> 32));
  }
}

// x = x + y * factor.
void add_product(Wide &x, const Wide &y, uint32_t factor) {
  uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const uint64_t sum = uint64_t{x.limb[i]} + uint64_t{y.limb[i]} * factor + carry;
    x.limb[i] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
}

// x = x / 10, truncating.
void divide_by_ten(Wide &x) {
  uint64_t rest = 0;
  for (int i = kLimbs - 1; i >= 0; --i) {
    const uint64_t part = (rest << 32) | x.limb[i];
    x.limb[i] = static_cast<uint32_t>(part / 10);
    rest = part % 10;
  }
}

// floor(whole.fraction * divisor^power), or false if it exceeds 2^64 - 1.
// The fraction's share, floor(0.f1 f2 ... fn * scale), is taken from the
// last digit to the first: s = 0, then s = floor((fi * scale + s) / 10) for
// i = n down to 1. Dropping the fraction of s at each step is exact, because
// fi * scale is whole and a fraction below 1 added to a whole number never
// reaches the next multiple of 10. Each s stays below scale.
bool scale_count(uint64_t whole, const char *fraction, size_t fraction_length, uint64_t divisor,
                 int power, uint64_t *count) {
  Wide scale;
  Wide total;
  set(scale, 1);
  set(total, whole);
  for (int i = 0; i < power; ++i) {
    multiply(scale, divisor);
    multiply(total, divisor);
  }
  Wide share;
  set(share, 0);
  for (size_t i = fraction_length; i > 0; --i) {
    add_product(share, scale, static_cast<uint32_t>(fraction[i - 1] - '0'));
    divide_by_ten(share);
  }
  add_product(total, share, 1);
  for (int i = 2; i < kLimbs; ++i) {
    if (total.limb[i] != 0) {
      return false;
    }
  }
  *count = (uint64_t{total.limb[1]} << 32) | total.limb[0];
  return true;
}

}  // namespace

extern "C" int veskns_parse_count(const char *text, size_t length, const char *suffix,
                                  int32_t divisor, uint64_t *value) {
  if (text == nullptr || suffix == nullptr || value == nullptr) {
    return VESKNS_PARSE_NOT_A_COUNT;
  }
  // The digits are summed as they are found, modulo 2^64: the sum is the
  // number whenever the number fits.
  uint64_t count = 0;
  size_t whole_length = 0;
  while (whole_length < length && is_digit(text[whole_length])) {
    count = count * 10 + static_cast<unsigned>(text[whole_length] - '0');
    ++whole_length;
  }
  if (whole_length == 0) {
    return VESKNS_PARSE_NOT_A_COUNT;
  }
  // A '.' begins the fraction only when a digit follows it. Any other '.'
  // is the first byte of the rest, as in "9.B" with the unit ".B".
  size_t end = whole_length;
  const char *fraction = text + end + 1;
  size_t fraction_length = 0;
  if (length - end >= 2 && text[end] == '.' && is_digit(text[end + 1])) {
    end += 2;
    while (end < length && is_digit(text[end])) {
      ++end;
    }
    fraction_length = end - whole_length - 1;
  }
  const int power = power_of_rest(text + end, length - end, suffix, divisor == 1024);
  // The renderer widens the divisor with its sign and divides unsigned.
  const auto unsigned_divisor = static_cast<uint64_t>(static_cast<int64_t>(divisor));
  if (power < 0 || (power > 0 && unsigned_divisor == 0)) {
    return VESKNS_PARSE_NOT_A_COUNT;
  }

  // Nineteen digits always fit (10^19 < 2^64).
  if (whole_length > 19 && !fits_64_bits(text, whole_length, count)) {
    return VESKNS_PARSE_OUT_OF_RANGE;
  }
  if (power > 0) {
    // Without a fraction the count is a product of 64-bit numbers, and so
    // mostly with a short one; only the rest needs the limbs.
    bool fits = false;
    if (fraction_length == 0) {
      fits = scale_whole(count, unsigned_divisor, power, &count);
    } else if (!scale_short_fraction(count, fraction, fraction_length, unsigned_divisor, power,
                                     &count, &fits)) {
      fits = scale_count(count, fraction, fraction_length, unsigned_divisor, power, &count);
    }
    if (!fits) {
      return VESKNS_PARSE_OUT_OF_RANGE;
    }
  }
  *value = count;
  return 0;
}
}  // namespace veskns_unit_parse_count

#endif /* VESKNS_HUMANIZE_IMPLEMENTATION */
