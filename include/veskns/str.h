/* SPDX-License-Identifier: MIT */
/*
 * The system's small string layer: a bounded formatted print, a string length
 * and a string compare. Freestanding: no allocation, no state, no C library.
 */
#ifndef VESKNS_STR_H
#define VESKNS_STR_H

#include <stdarg.h>
#include <stddef.h>

#include "veskns/export.h"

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
