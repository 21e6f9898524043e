// SPDX-License-Identifier: MIT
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
