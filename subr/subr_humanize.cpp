// Human-readable counts: veskns_humanize_number and veskns_format_bytes.

#include "veskns/humanize.h"

#include "veskns/str.h"

namespace {

// The character at index i is printed after i divisions; index 0 is the blank
// that stands where a prefix letter would.
constexpr char kBinaryPrefixes[] = " KMGTPE";
constexpr char kDecimalPrefixes[] = " kMGTPE";

// Digits beside a space, a prefix letter, the suffix and the NUL.
constexpr size_t kFixedRoom = 3;

// 10^19 is the largest power of ten in 64 bits; a budget of twenty digits or
// more holds every count as it is.
constexpr size_t kMaxThresholdSteps = 19;

}  // namespace

extern "C" int veskns_humanize_number(char *buffer, size_t size, uint64_t value, const char *suffix,
                                      int32_t divisor) {
  if (buffer == nullptr || suffix == nullptr) {
    return -1;
  }
  if (size != 0) {
    buffer[0] = '\0';
  }
  const size_t suffix_length = veskns_strlen(suffix);
  // Written so that no sum can wrap, however long the suffix.
  if (size <= kFixedRoom || size - kFixedRoom - 1 < suffix_length) {
    return -1;
  }

  const char *prefixes = divisor == 1024 ? kBinaryPrefixes : kDecimalPrefixes;
  const size_t budget = size - suffix_length - kFixedRoom;

  uint64_t threshold = 1;
  const size_t threshold_steps = budget < kMaxThresholdSteps ? budget : kMaxThresholdSteps;
  for (size_t step = 0; step < threshold_steps; ++step) {
    threshold *= 10;
    if (threshold > value) {
      break;
    }
  }

  size_t scale = 0;
  if (budget <= kMaxThresholdSteps) {
    const uint64_t wide_divisor = static_cast<uint64_t>(static_cast<int64_t>(divisor));
    while (value >= threshold && prefixes[scale + 1] != '\0') {
      if (wide_divisor == 0) {
        return -1;
      }
      value /= wide_divisor;
      ++scale;
    }
  }

  const char *separator = scale == 0 ? "" : " ";
  const int length =
      veskns_snprintf(buffer, size, "%qu%s%c%s", value, separator, prefixes[scale], suffix);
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
