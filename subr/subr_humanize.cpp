// Human-readable counts: veskns_humanize_number and veskns_format_bytes.

#include "veskns/humanize.h"

#include "veskns/str.h"

#include "subr_humanize.h"

namespace {

int print_text(char *buffer, size_t size, uint64_t value, const char *separator, char prefix,
               const char *suffix, size_t /*suffix_length*/) {
  return veskns_snprintf(buffer, size, "%qu%s%c%s", value, separator, prefix, suffix);
}

}  // namespace

extern "C" int veskns_humanize_number(char *buffer, size_t size, uint64_t value, const char *suffix,
                                      int32_t divisor) {
  return veskns_humanize::humanize_number(buffer, size, value, suffix, divisor, veskns_strlen,
                                          print_text);
}

extern "C" int veskns_format_bytes(char *buffer, size_t size, uint64_t value) {
  return veskns_humanize::format_bytes(buffer, size, value, veskns_humanize_number, veskns_strlen,
                                       veskns_strcmp);
}
