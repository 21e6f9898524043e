// veskns_snprintf: the bounded print on its own arguments. It formats in
// place rather than through veskns_vsnprintf: one call less on the path that
// the humanize unit takes for every text.

#include "format.h"
#include "veskns/str.h"

extern "C" int veskns_snprintf(char *buffer, size_t size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int result = veskns_format::format_bounded(buffer, size, format, args);
  va_end(args);
  return result;
}
