// Human-readable counts: veskns_humanize_number and veskns_format_bytes.

#include "veskns/humanize.h"

#include "veskns/str.h"

#include "humanize_scale.h"

extern "C" int veskns_humanize_number(char *buffer, size_t size, uint64_t value, const char *suffix,
                                      int32_t divisor) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  const size_t suffix_length = veskns_strlen(suffix);
  if (!veskns_humanize::has_room(size, suffix_length)) {
    return -1;
  }
  const veskns_humanize::Scaled scaled = veskns_humanize::scale_to_fit(
      value, size - suffix_length - veskns_humanize::kFixedRoom, divisor);
  if (scaled.refused) {
    return -1;
  }

  const char *separator = scaled.scale == 0 ? "" : " ";
  const int length = veskns_snprintf(buffer, size, "%qu%s%c%s", scaled.value, separator,
                                     scaled.prefixes[scaled.scale], suffix);
  // A print that cannot tell the length (a suffix beyond INT_MAX bytes) has
  // failed; so does this call, and like every refusal it leaves no text.
  if (length < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return length;
}

extern "C" int veskns_format_bytes(char *buffer, size_t size, uint64_t value) {
  const int result = veskns_humanize_number(buffer, size, value, "B", 1024);
  if (result == -1) {
    return -1;
  }
  const size_t length = veskns_strlen(buffer);
  // A conforming print leaves at least "0 B" here; the guard keeps a foreign
  // one that leaves less from reading before the buffer.
  if (length >= 2 && veskns_strcmp(buffer + length - 2, " B") == 0) {
    buffer[length - 2] = '\0';
  }
  return result;
}
