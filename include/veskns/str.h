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

/*
 * Formats like C's snprintf and writes at most `size` bytes at `buffer`, the
 * NUL included: a longer text is cut to `size` - 1 characters, and nothing at
 * all is written when `size` is 0 or `buffer` is null. Returns the length of
 * the complete text, the NUL not counted, or -1 if that length exceeds
 * INT_MAX (the buffer then holds the text's beginning) or `format` is null
 * (the buffer then holds an empty text).
 *
 * Conversions: %d %i %u %x %X %o %c %s %p %%, with the flags - 0 + space #,
 * a field width and a precision (either may be *), and the length modifiers
 * hh h l ll q j z t; %qu is an unsigned 64-bit decimal. %c, %s and %p take
 * the width and '-' only (and %s the precision, reading no byte past it). A
 * null %s argument prints "(null)", a null %p "(nil)".
 *
 * A conversion it does not know (%f, %n, %ls, %5%, ...) is copied to the
 * output as it stands, from its '%' through the unknown character, and takes
 * no argument, not even for a '*'; so %n never writes anywhere. One that the
 * end of the format cuts short is copied up to there.
 */
VESKNS_API int veskns_snprintf(char *buffer, size_t size, const char *format, ...);
VESKNS_API int veskns_vsnprintf(char *buffer, size_t size, const char *format, va_list args);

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
