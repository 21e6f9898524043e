// SPDX-License-Identifier: MIT
// veskns_snprintf: the bounded print's core on its own arguments.

#include "print_core.h"
#include "veskns/str.h"

extern "C" int veskns_snprintf(char *buffer, size_t size, const char *format, ...) {
  veskns_print::Arguments args;
  va_start(args.list, format);
  const int result = veskns_print_bounded(buffer, size, format, args);
  va_end(args.list);
  return result;
}
