// SPDX-License-Identifier: MIT
// The humanize routines as shipped and written five other ways, for
// comparison only: over the host C library's snprintf, over {fmt}'s
// format_to_n, with std::to_chars for the digits (the practical limit),
// with the digits and the rest stored straight into the buffer (the floor),
// and the floor again with the string calls that the shipped routines make.
// All share the unit's arithmetic (internal/veskns_internal/scale.h) and must give
// exactly the bytes and results of the shipped routines; the agreement check
// holds them to it.
#ifndef VESKNS_BENCH_VARIANTS_H
#define VESKNS_BENCH_VARIANTS_H

#include <cstddef>
#include <cstdint>

#include "inputs.h"

using FormatBytes = int (*)(char *buffer, std::size_t size, uint64_t value);
using HumanizeNumber = int (*)(char *buffer, std::size_t size, uint64_t value, const char *suffix,
                               int32_t divisor);
using Print = int (*)(char *buffer, std::size_t size, const PrintInput &input);

struct Variant {
  const char *name;
  FormatBytes format_bytes;
  HumanizeNumber humanize_number;
};

// "ours" first; every other variant's routines are named
// bench_<routine>_<variant>, so that callgrind can count them.
extern const Variant kVariants[6];

// A format that the print rows time: veskns_snprintf and the host's snprintf
// on the same arguments, in the input's own size or in kPrintSize bytes.
struct PrintFormat {
  const char *name;
  Print ours;
  Print host;
  bool own_size;
};

constexpr std::size_t kPrintSize = 64;

// The humanize text first, whose host side is bench_print_humanize_host.
extern const PrintFormat kPrintFormats[4];

const Variant *find_variant(const char *name);

using HumanizeShort = int (*)(char *buffer, std::size_t size, uint64_t value, const char *suffix,
                              unsigned flags);

struct ShortVariant {
  const char *name;
  HumanizeShort humanize_short;
};

// veskns_humanize_short ("ours") and the same texts from double arithmetic
// and the host's snprintf ("double", bench_humanize_short_double), exact for
// counts below 2^53, where a double holds every count.
extern const ShortVariant kShortVariants[2];

// The options path with two decimals: veskns_humanize_short_with with
// VESKNS_PRECISION_DECIMALS 2 ("ours_2f") and the same texts from a double
// printed by the host's snprintf("%.2f") ("double_2f"), exact for counts
// below 2^46, where a hundred times the count is a whole double. Both take
// flags 0 only.
extern const ShortVariant kShortDecimalVariants[2];

// A variant of either table by its name.
const ShortVariant *find_short_variant(const char *name);

#endif  // VESKNS_BENCH_VARIANTS_H
