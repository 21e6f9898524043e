// SPDX-License-Identifier: MIT
// Fuzz target for veskns_humanize_short and veskns_humanize_short_with. The
// input is read as
//   mode (1 byte), flags (1 byte), size (2 bytes, below 4096),
//   value (8 bytes), then with mode bit 2 the options (4 bytes), suffix (rest)
// Mode 0xff passes a null buffer, 0xfe a null suffix. Mode bit 0 puts the
// value near a rounding boundary: the value's bytes then pick a power of the
// divisor, a point on its grid of halves of tenths and a small offset from
// it. Mode bit 1 adds an unknown flag bit. Mode bit 2 calls
// veskns_humanize_short_with: the options' bytes are the precision kind and
// precision (kind in the top two bits, 3 being unknown; precision 0 to 63),
// the separator and the decimal mark (an index each into a short list, NULL
// first), and the size field with the sign (bit 0 the sign, bits 1 and 2: 0
// for a size field of 0, 1 for the struct's size, 2 and 3 for wrong ones).
// Mode bit 3 puts the value near a grid point of the precision's decimals.
// Every call is checked against the contract and the plain model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "humanize_shape.h"
#include "short_model.h"
#include "veskns/humanize.h"

namespace {

// Half a tenth of divisor^k times `halves`, plus a small signed `offset`;
// wraps past 64 bits, which is as good a count as any.
std::uint64_t near_boundary(std::uint64_t raw, bool si) {
  const unsigned exponent = 1 + static_cast<unsigned>(raw % 6);
  const std::uint64_t halves = (raw >> 8) % 20480;
  const auto offset = static_cast<std::int8_t>(raw >> 24);
  std::uint64_t power = 1;
  for (unsigned k = 0; k < exponent; ++k) {
    power *= si ? 1000u : 1024u;
  }
  return halves * (power / 20) + (halves * (power % 20)) / 20 +
         static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
}

// Near the grid point g * divisor^k / 10^decimals for a g from the raw
// bits, or a half-way point, plus a small signed offset.
std::uint64_t near_decimal_grid(std::uint64_t raw, bool si, unsigned decimals) {
  const unsigned exponent = static_cast<unsigned>(raw % 7);
  std::uint64_t power = 1;
  for (unsigned k = 0; k < exponent; ++k) {
    power *= si ? 1000u : 1024u;
  }
  std::uint64_t scale = 1;
  for (unsigned i = 0; i < decimals && i < 19; ++i) {
    scale *= 10;
  }
  // g below 2048 * 10^decimals, in halves of a step.
  const std::uint64_t halves = (raw >> 8) % (4096 * (scale < 1000000 ? scale : 1000000));
  const auto offset = static_cast<std::int8_t>(raw >> 56);
  const std::uint64_t step_whole = power / scale;
  const std::uint64_t step_rest = power % scale;
  return halves * step_whole / 2 + halves * step_rest / (2 * scale) +
         static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
}

const char *const kSeparators[] = {nullptr, "", " ", "\u00a0", "\u202f", " | "};
const char *const kMarks[] = {nullptr, ".", ",", "\u066b", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length) {
  fuzz::ByteReader in(data, length);
  const std::uint8_t mode = in.u8();
  const std::uint8_t flag_byte = in.u8();
  const std::size_t size = in.u16() % 4096u;
  const std::uint64_t raw = in.u64();
  const bool with_options = (mode & 4) != 0 && mode < 0xfe;
  const std::uint8_t precision_byte = with_options ? in.u8() : 0;
  const std::uint8_t separator_byte = with_options ? in.u8() : 0;
  const std::uint8_t mark_byte = with_options ? in.u8() : 0;
  const std::uint8_t shape_byte = with_options ? in.u8() : 0;
  const std::string suffix_text = in.text(length);

  unsigned flags = with_options ? flag_byte : flag_byte & 0x1fu;
  if ((mode & 2) != 0) {
    flags |= 1u << ((with_options ? 8 : 5) + flag_byte % (with_options ? 24 : 27));
  }
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  veskns_short_options options = {};
  options.flags = flags;
  options.precision_kind = precision_byte >> 6;
  options.precision = precision_byte & 0x3fu;
  options.separator = kSeparators[separator_byte % 6];
  options.decimal_mark = kMarks[mark_byte % 5];
  const unsigned size_field = (shape_byte >> 1) & 3u;
  options.size = size_field == 0   ? 0
                 : size_field == 1 ? sizeof options
                 : size_field == 2 ? sizeof options - 1
                                   : 2 * sizeof options;
  const bool negative = (shape_byte & 1) != 0;
  const unsigned decimals = options.precision_kind == VESKNS_PRECISION_DECIMALS ? options.precision
                            : options.precision_kind == VESKNS_PRECISION_DIGITS ? 3
                                                                                : 1;
  const std::uint64_t value = (mode & 8) != 0   ? near_decimal_grid(raw, si, decimals)
                              : (mode & 1) != 0 ? near_boundary(raw, si)
                                                : raw;
  const bool buffer_null = mode == 0xff;
  const char *suffix = mode == 0xfe ? nullptr : suffix_text.c_str();

  fuzz::GuardedBuffer buffer(size);
  char *const target = buffer_null ? nullptr : buffer.data();
  const int result = with_options ? veskns_humanize_short_with(target, size, value,
                                                               negative ? 1 : 0, suffix, &options)
                                  : veskns_humanize_short(target, size, value, suffix, flags);
  const model::Outcome want =
      with_options
          ? model::humanize_short_with(buffer_null, size, value, negative, suffix, &options)
          : model::humanize_short(buffer_null, size, value, suffix, flags);

  std::string call = std::string(with_options ? "humanize_short_with(" : "humanize_short(") +
                     (buffer_null ? "NULL" : "buffer") + ", " + std::to_string(size) + ", " +
                     (negative ? "-" : "") + std::to_string(value) + ", " +
                     (suffix != nullptr ? fuzz::quote(suffix) : std::string("NULL")) + ", flags " +
                     std::to_string(flags);
  if (with_options) {
    call += ", kind " + std::to_string(options.precision_kind) + ", precision " +
            std::to_string(options.precision) + ", separator " +
            (options.separator != nullptr ? fuzz::quote(options.separator) : "NULL") + ", mark " +
            (options.decimal_mark != nullptr ? fuzz::quote(options.decimal_mark) : "NULL") +
            ", size " + std::to_string(options.size);
  }
  call += ")";
  fuzz::expect_outcome(result, buffer, size, want, call);

  // strlen(suffix) + 8 bytes hold every text of the flags-only routine.
  if (!with_options && result > static_cast<int>(suffix_text.size() + 7)) {
    fuzz::fail("a text longer than strlen(suffix) + 7", call);
  }
  return 0;
}
