// veskns_vsnprintf: the bounded print on a caller's argument list.

#include "format.h"
#include "veskns/str.h"

extern "C" int veskns_vsnprintf(char *buffer, size_t size, const char *format, va_list args) {
  return veskns_format::format_bounded(buffer, size, format, args);
}
