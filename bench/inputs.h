// SPDX-License-Identifier: MIT
// The fixed input sets that every benchmark variant and the agreement check
// share.
#ifndef VESKNS_BENCH_INPUTS_H
#define VESKNS_BENCH_INPUTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct Input {
  uint64_t value;
  std::size_t size;
  const char *suffix;
  int32_t divisor;
};

// The arguments that humanize_number hands to its print for one input.
struct PrintInput {
  std::size_t size;
  uint64_t value;
  const char *separator;
  char prefix;
  const char *suffix;
  // For the other common formats.
  int number;
  unsigned int count;
  const char *name;
};

constexpr std::size_t kSetSize = 4096;  // a power of two: the loops wrap with a mask

// 4096 inputs from a fixed seed: bit lengths 1..64 in equal shares, sizes
// 5..24, suffixes "", "B" and "B/s", divisors 1024 and 1000, in shuffled order.
const std::vector<Input> &mixed_inputs();
// The same spread of sizes, suffixes and divisors with values of 1 to 3
// digits, and with values of 64 bits.
const std::vector<Input> &small_inputs();
const std::vector<Input> &largest_inputs();
// One input 4096 times over (123456789 bytes in 9 bytes of buffer): what a
// call costs when the processor guesses every branch right, to set beside
// the cost on the mixed set.
const std::vector<Input> &repeated_inputs();
// The mixed inputs with every size replaced by `size`.
std::vector<Input> with_size(const std::vector<Input> &inputs, std::size_t size);
// The inputs with every suffix replaced by `suffix` (which must outlive them)
// and its length added to every size, so that the digit budgets stay.
std::vector<Input> with_suffix(const std::vector<Input> &inputs, const char *suffix);

std::vector<PrintInput> print_inputs(const std::vector<Input> &inputs);

// The arguments of veskns_humanize_short.
struct ShortInput {
  uint64_t value;
  std::size_t size;
  const char *suffix;
  unsigned flags;
};

// The values of the mixed set (bit lengths 1..64) in 32 bytes, with an empty
// suffix and no flags: the short form's row.
const std::vector<ShortInput> &short_inputs();

#endif  // VESKNS_BENCH_INPUTS_H
