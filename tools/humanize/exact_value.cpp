// SPDX-License-Identifier: MIT
// Exact values: wide integers in 32-bit words, and rounding at a decimal.

#include "exact_value.h"

#include <algorithm>

#include "short_text.h"
#include "veskns_internal/short_core.h"

namespace humanize_cli {

namespace {

// Integer arithmetic on 32-bit words, lowest first, and on top of it decimals kept as a magnitude
// over 10^scale with a separate sign. After a successful change used_ counts the words up to the
// highest nonzero one and the words above it are zero, which bits(), compare() and low64() rely
// on. divide() leaves spare digits and a mark for an inexact quotient, so that a later round_to()
// can tell a true half from slightly more. When the arithmetic returns false the width ran out,
// and the value may be partly changed.
constexpr uint32_t kPowersOfTen32[] = {1,      10,      100,      1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

void Wide::set(uint64_t value) {
  std::fill(words_, words_ + kWords, 0u);
  words_[0] = static_cast<uint32_t>(value);
  words_[1] = static_cast<uint32_t>(value >> 32);
  used_ = 2;
  trim();
}

void Wide::trim() {
  while (used_ > 0 && words_[used_ - 1] == 0) {
    --used_;
  }
}

uint64_t Wide::low64() const { return (uint64_t{words_[1]} << 32) | words_[0]; }

// Zero has no top word and is answered first, since __builtin_clz(0) is undefined. 2^32 has two
// words, the top one 1, so 64 - 31 = 33 bits.
size_t Wide::bits() const {
  if (used_ == 0) {
    return 0;
  }
  const uint32_t top = words_[used_ - 1];
  return 32 * used_ - static_cast<size_t>(__builtin_clz(top));
}

bool Wide::mul_add(uint32_t factor, uint32_t addend) {
  uint64_t carry = addend;
  for (size_t i = 0; i < used_; ++i) {
    // Cannot overflow: (2^32 - 1)^2 + 2^32 - 1 is below 2^64. For zero the loop does not run and
    // the addend alone becomes the first word.
    const uint64_t product = uint64_t{words_[i]} * factor + carry;
    words_[i] = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    if (used_ == kWords) {
      return false;
    }
    words_[used_++] = static_cast<uint32_t>(carry);
  }
  trim();
  return true;
}

bool Wide::mul(uint64_t factor) {
  Wide other(factor);
  return mul(other);
}

bool Wide::mul(const Wide &factor) {
  if (used_ == 0 || factor.used_ == 0) {
    set(0);
    return true;
  }
  // A product of n and m words has n + m or n + m - 1 of them, so a sum of kWords + 1 may still
  // fit; that case is settled once the product is known.
  if (used_ + factor.used_ > kWords + 1) {
    return false;
  }
  uint32_t product[2 * kWords] = {};
  for (size_t i = 0; i < used_; ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < factor.used_; ++j) {
      const uint64_t t = uint64_t{words_[i]} * factor.words_[j] + product[i + j] + carry;
      product[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    product[i + factor.used_] = static_cast<uint32_t>(carry);
  }
  size_t used = used_ + factor.used_;
  while (used > 0 && product[used - 1] == 0) {
    --used;
  }
  if (used > kWords) {
    return false;
  }
  std::copy(product, product + kWords, words_);
  used_ = used;
  return true;
}

bool Wide::scale_up(unsigned n) {
  while (n > 0) {
    // 10^9 is the largest power of ten in 32 bits, so 10^20 is applied as 10^9, 10^9 and 10^2.
    const unsigned step = std::min(n, 9u);
    if (!mul_add(kPowersOfTen32[step], 0)) {
      return false;
    }
    n -= step;
  }
  return true;
}

uint32_t Wide::div_small(uint32_t divisor) {
  uint64_t remainder = 0;
  for (size_t i = used_; i-- > 0;) {
    // The remainder is below the divisor, so each quotient fits one word.
    const uint64_t t = (remainder << 32) | words_[i];
    words_[i] = static_cast<uint32_t>(t / divisor);
    remainder = t % divisor;
  }
  trim();
  return static_cast<uint32_t>(remainder);
}

bool Wide::shift_left(unsigned n) {
  if (used_ == 0 || n == 0) {
    return true;
  }
  if (bits() + n > 32 * kWords) {
    return false;
  }
  const size_t whole = n / 32;
  const unsigned part = n % 32;
  // From the top down, because each word is built from words at or below its own index, which must
  // still be unshifted.
  for (size_t i = used_ + whole + 1; i-- > 0;) {
    uint32_t w = 0;
    if (i >= whole && i - whole < used_) {
      w = words_[i - whole] << part;
    }
    // With part 0 the shift would be by 32, which is undefined for a 32-bit word.
    if (part != 0 && i >= whole + 1 && i - whole - 1 < used_) {
      w |= words_[i - whole - 1] >> (32 - part);
    }
    if (i < kWords) {
      words_[i] = w;
    }
  }
  used_ = std::min(used_ + whole + 1, kWords);
  trim();
  return true;
}

void Wide::div(const Wide &divisor, Wide &remainder) {
  if (divisor.used_ == 1) {
    remainder.set(div_small(divisor.words_[0]));
    return;
  }
  // Bit by bit: this way is taken only for a --to-unit wider than a word.
  Wide quotient;
  remainder.set(0);
  // Long division in binary: the remainder is below the divisor before each step, so after
  // doubling it and adding a bit one subtraction is enough.
  for (size_t bit = bits(); bit-- > 0;) {
    remainder.shift_left(1);
    if ((words_[bit / 32] >> (bit % 32)) & 1u) {
      remainder.words_[0] |= 1u;
      // shift_left() leaves a zero remainder with used_ at 0, so the new low bit has to be counted
      // here.
      remainder.used_ = std::max<size_t>(remainder.used_, 1);
    }
    if (remainder.compare(divisor) >= 0) {
      // remainder -= divisor
      uint64_t borrow = 0;
      for (size_t i = 0; i < remainder.used_; ++i) {
        const uint64_t d = (i < divisor.used_ ? divisor.words_[i] : 0u) + borrow;
        borrow = remainder.words_[i] < d ? 1 : 0;
        remainder.words_[i] = static_cast<uint32_t>(remainder.words_[i] - d);
      }
      remainder.trim();
      quotient.words_[bit / 32] |= 1u << (bit % 32);
      quotient.used_ = std::max(quotient.used_, bit / 32 + 1);
    }
  }
  *this = quotient;
}

bool Wide::add_one() { return mul_add(1, 1); }

int Wide::compare(const Wide &other) const {
  if (used_ != other.used_) {
    return used_ < other.used_ ? -1 : 1;
  }
  for (size_t i = used_; i-- > 0;) {
    if (words_[i] != other.words_[i]) {
      return words_[i] < other.words_[i] ? -1 : 1;
    }
  }
  return 0;
}

// Uses up the number, which is zero afterwards. 1000000005 gives the chunk 5, padded to
// "000000005" because 1 is still left, then "1".
size_t Wide::take_decimal_backwards(char *end) {
  char *p = end;
  do {
    uint32_t chunk = div_small(kPowersOfTen32[9]);
    // Nine digits a chunk, but no leading zeros in the last.
    for (int i = 0; i < 9 && (chunk != 0 || !is_zero()); ++i) {
      *--p = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  } while (!is_zero());
  if (p == end) {
    *--p = '0';
  }
  return static_cast<size_t>(end - p);
}

size_t Wide::decimal_digits() const {
  Wide copy = *this;
  // Each decimal digit takes more than three bits, so a third of the bits, plus two, is room
  // enough.
  char digits[32 * kWords / 3 + 2];
  return copy.take_decimal_backwards(digits + sizeof digits);
}

bool round_to(ExactValue &value, unsigned decimals, Round round) {
  if (decimals >= value.scale) {
    if (!value.magnitude.scale_up(decimals - value.scale)) {
      return false;
    }
    value.scale = decimals;
    return true;
  }
  // Drop the digits past `decimals`, the most significant last: `last` is
  // the top of them, `rest` says whether any below it are set.
  unsigned drop = value.scale - decimals;
  bool rest = false;
  uint32_t last = 0;
  uint32_t last_power = 10;
  // Dropping 12 digits takes the low nine first, then three: `last` ends as those three, compared
  // with 500, and a nonzero nine only sets `rest`.
  while (drop > 0) {
    const unsigned step = std::min(drop, 9u);
    rest = rest || last != 0;
    last = value.magnitude.div_small(kPowersOfTen32[step]);
    last_power = kPowersOfTen32[step];
    drop -= step;
  }
  value.scale = decimals;
  // What was dropped, as the short-form core's tail, rounded by its rule.
  using veskns_short::Tail;
  const uint32_t half = last_power / 2;
  const Tail tail = last == 0 && !rest      ? Tail::kZero
                    : last < half           ? Tail::kBelowHalf
                    : last == half && !rest ? Tail::kHalf
                                            : Tail::kAboveHalf;
  // The magnitude is unsigned, so adding one moves the value away from zero for either sign.
  if (static_cast<unsigned>(tail) >= veskns_short::away_from(core_round(round), value.negative) &&
      !value.magnitude.add_one()) {
    return false;
  }
  if (value.magnitude.is_zero()) {
    value.negative = false;
  }
  return true;
}

bool divide(ExactValue &value, const Wide &divisor, unsigned decimals) {
  const unsigned scale = std::max(value.scale, decimals) + 2;
  if (!value.magnitude.scale_up(scale - value.scale)) {
    return false;
  }
  Wide remainder;
  value.magnitude.div(divisor, remainder);
  value.scale = scale;
  // An extra digit 1 stands for the lost remainder: 1 / 3 at 0 decimals is 100 / 3 = 33, stored as
  // 331 with scale 3. It also keeps a tiny quotient from becoming zero and losing its sign.
  if (!remainder.is_zero()) {
    if (!value.magnitude.mul_add(10, 1)) {
      return false;
    }
    ++value.scale;
  }
  if (value.magnitude.is_zero()) {
    value.negative = false;
  }
  return true;
}

bool in_range(const ExactValue &value) {
  // The whole part has at most kMostWholeDigits digits: the magnitude is
  // below 10^(kMostWholeDigits + scale).
  if (value.magnitude.bits() <= 129) {
    return true;  // below 2^129, and 10^39 is above it
  }
  // A limit too wide for Wide is above every magnitude that Wide can hold.
  Wide limit(1);
  if (!limit.scale_up(kMostWholeDigits + value.scale)) {
    return true;  // no magnitude of the width reaches it
  }
  return value.magnitude.compare(limit) < 0;
}

}  // namespace humanize_cli
