/* SPDX-License-Identifier: MIT */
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

#include "veskns/export.h"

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
