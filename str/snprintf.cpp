// veskns_snprintf: veskns_vsnprintf on its own arguments.

#include "veskns/str.h"

extern "C" int veskns_snprintf(char *buffer, size_t size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int result = veskns_vsnprintf(buffer, size, format, args);
  va_end(args);
  return result;
}
