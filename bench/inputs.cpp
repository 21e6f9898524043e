// SPDX-License-Identifier: MIT
#include "inputs.h"

#include <cstring>

#include "veskns_internal/scale.h"

namespace {

// splitmix64: small, fixed and the same on every platform.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    // The odd step takes the state through all 2^64 values before it repeats; the multiplies and
    // shifts mix only the copy in `z`.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // In 0..bound - 1; a bound of 0 would divide by zero.
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

 private:
  uint64_t state_;
};

// The sets are seeded with this value plus a small offset, so changing it changes their data and
// makes timings incomparable with earlier runs.
constexpr uint64_t kSeed = 20240611;
// The draws below use the literal bounds 3 and 5, which must follow the lengths of these two
// arrays.
const char *const kSuffixes[] = {"", "B", "B/s"};
const char *const kNames[] = {"files", "bytes", "entries", "size", "directories"};

// All fields come from one generator, so the order of the draws is part of the data: moving or
// adding one changes every later input.
template <typename MakeValue>
std::vector<Input> make_inputs(uint64_t seed, MakeValue make_value) {
  Random random(seed);
  std::vector<Input> inputs(kSetSize);
  for (std::size_t i = 0; i < kSetSize; ++i) {
    Input &input = inputs[i];
    input.value = make_value(random, i);
    input.size = 5 + random.below(20);
    input.suffix = kSuffixes[random.below(3)];
    input.divisor = random.below(2) == 0 ? 1024 : 1000;
  }
  // Fisher-Yates shuffle, from the same generator. Without it, values built from the index would
  // come in a regular cycle that a branch predictor could learn.
  for (std::size_t i = kSetSize - 1; i > 0; --i) {
    const std::size_t j = random.below(i + 1);
    const Input swap = inputs[i];
    inputs[i] = inputs[j];
    inputs[j] = swap;
  }
  return inputs;
}

// A value of exactly `bits` significant bits.
uint64_t value_of_bits(Random &random, unsigned bits) {
  // `bits` must be 1 to 64, as 0 would shift out of range. For 3 bits the top is 4 and the mask 3,
  // giving 4..7; for 1 bit the result is 1.
  const uint64_t top = uint64_t{1} << (bits - 1);
  return top | (random.next() & (top - 1));
}

}  // namespace

const std::vector<Input> &mixed_inputs() {
  static const std::vector<Input> inputs = make_inputs(kSeed, [](Random &random, std::size_t i) {
    return value_of_bits(random, static_cast<unsigned>(1 + i % 64));
  });
  return inputs;
}

const std::vector<Input> &small_inputs() {
  static const std::vector<Input> inputs =
      make_inputs(kSeed + 1, [](Random &random, std::size_t) { return 1 + random.next() % 999; });
  return inputs;
}

const std::vector<Input> &largest_inputs() {
  static const std::vector<Input> inputs =
      make_inputs(kSeed + 2, [](Random &random, std::size_t) { return value_of_bits(random, 64); });
  return inputs;
}

const std::vector<Input> &repeated_inputs() {
  static const std::vector<Input> inputs(kSetSize, Input{123456789, 9, "B", 1024});
  return inputs;
}

std::vector<Input> with_size(const std::vector<Input> &inputs, std::size_t size) {
  std::vector<Input> resized = inputs;
  for (Input &input : resized) {
    input.size = size;
  }
  return resized;
}

std::vector<Input> with_suffix(const std::vector<Input> &inputs, const char *suffix) {
  std::vector<Input> changed = inputs;
  for (Input &input : changed) {
    input.size += std::strlen(suffix);
    input.suffix = suffix;
  }
  return changed;
}

// Keeps the order of `inputs`, since callers pair the two by index. The suffix pointers are
// shared, not copied.
std::vector<PrintInput> print_inputs(const std::vector<Input> &inputs) {
  using namespace veskns_scale;
  std::vector<PrintInput> prints;
  prints.reserve(inputs.size());
  Random random(kSeed + 3);
  for (const Input &input : inputs) {
    // The scaled value and prefix as humanize_number finds them; an input
    // it refuses is printed unscaled.
    const std::size_t suffix_length = std::strlen(input.suffix);
    Scaled scaled = {input.value, 0, kBinaryPrefixes[0], false};
    // The budget is an unsigned subtraction, so it is computed only once the size has passed this
    // test.
    if (has_room(input.size, suffix_length)) {
      scaled = scale_to_fit(input.value, input.size - suffix_length - kFixedRoom, input.divisor);
    }
    PrintInput print{};
    print.size = input.size;
    print.value = scaled.value;
    print.separator = scaled.scale == 0 ? "" : " ";
    print.prefix = scaled.prefix;
    print.suffix = input.suffix;
    // Ints of 1 to 31 bits, either sign; counts of 1 to 32 bits.
    const unsigned bits = static_cast<unsigned>(1 + random.below(31));
    // The mask is at most 2^31 - 1, so the value fits an int and can be negated. With value 1000
    // and 4 bits, 1000 & 15 gives 8 or -8.
    const int magnitude = static_cast<int>(input.value & ((uint64_t{1} << bits) - 1));
    print.number = random.below(2) == 0 ? magnitude : -magnitude;
    // The cast keeps the low 32 bits of the shifted value; a small value can become 0.
    print.count = static_cast<unsigned int>(input.value >> random.below(33));
    print.name = kNames[random.below(5)];
    prints.push_back(print);
  }
  return prints;
}

const std::vector<ShortInput> &short_inputs() {
  static const std::vector<ShortInput> inputs = [] {
    std::vector<ShortInput> made;
    // One entry per mixed input, so the benchmark's index mask stays within range here too.
    for (const Input &input : mixed_inputs()) {
      made.push_back({input.value, 32, "", 0});
    }
    return made;
  }();
  return inputs;
}
