// SPDX-License-Identifier: MIT
// veskns_parse_count: a count as the humanize routines write it, read back
// exactly, with integer arithmetic only.

#include "veskns/humanize.h"

#include "veskns_internal/digits.h"
#include "veskns_internal/prefix.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when the `length` bytes at `text` are the NUL-terminated `suffix`.
// Stops at the suffix's NUL, so a NUL byte in the text never matches it.
bool is_suffix(const char *text, size_t length, const char *suffix) {
  for (size_t i = 0; i < length; ++i) {
    if (suffix[i] == '\0' || suffix[i] != text[i]) {
      return false;
    }
  }
  return suffix[length] == '\0';
}

// The power of the divisor that a prefix letter names, or 0 for any other
// byte: Z and Y name powers past 64 bits, which no count here reaches.
int prefix_power(char letter) {
  const unsigned power = veskns_prefix::prefix_power(letter);
  return power <= 6 ? static_cast<int>(power) : 0;
}

// The power of the divisor that the bytes after the number name (0 when they
// name none), or -1 when they do not belong to a count. The shapes are tried
// in the order the header gives, so with suffix "K" the rest "K" is the unit
// alone and "kK" one power.
int power_of_rest(const char *rest, size_t length, const char *suffix, bool binary) {
  if (length == 0 || is_suffix(rest, length, suffix) ||
      (rest[0] == ' ' && is_suffix(rest + 1, length - 1, suffix))) {
    return 0;
  }
  if (rest[0] == ' ') {
    ++rest;
    --length;
  }
  const int power = length == 0 ? 0 : prefix_power(rest[0]);
  if (power == 0) {
    return -1;
  }
  ++rest;
  --length;
  if (length == 0 || is_suffix(rest, length, suffix)) {
    return power;
  }
  if (binary && rest[0] == 'i' && (length == 1 || is_suffix(rest + 1, length - 1, suffix))) {
    return power;
  }
  return -1;
}

// True when the decimal digits, whose sum modulo 2^64 is `sum`, stand for at
// most 2^64 - 1. Leading zeros aside, nineteen digits always do, more than
// twenty never. Twenty do if they begin with 1 and the sum did not wrap,
// which it did exactly when it is below 10^19: a number from 2^64 to
// 2 * 10^19 wraps to less than 2 * 10^19 - 2^64, about 1.6 * 10^18.
bool fits_64_bits(const char *digits, size_t length, uint64_t sum) {
  while (length > 0 && digits[0] == '0') {
    ++digits;
    --length;
  }
  if (length != 20) {
    return length < 20;
  }
  return digits[0] == '1' && sum >= 10000000000000000000u;
}

// x = x * factor, or false if the product exceeds 2^64 - 1 (x is then of
// no use).
bool multiply_within(uint64_t &x, uint64_t factor) {
#if defined(__GNUC__)
  return !__builtin_mul_overflow(x, factor, &x);
#else
  if (factor != 0 && x > UINT64_MAX / factor) {
    return false;
  }
  x *= factor;
  return true;
#endif
}

// whole * divisor^power, or false if it exceeds 2^64 - 1. Each partial
// product is at most the whole one unless one of them is 0, and then every
// later one is 0 too, so the first that overflows shows that the count does.
bool scale_whole(uint64_t whole, uint64_t divisor, int power, uint64_t *count) {
  for (int i = 0; i < power; ++i) {
    if (!multiply_within(whole, divisor)) {
      return false;
    }
  }
  *count = whole;
  return true;
}

// floor(whole.fraction * scale) in 64-bit arithmetic, where it can be had
// so: it is whole * scale + floor(fraction * scale / 10^n) for the n digits
// of the fraction, exactly, since whole * scale is whole. Returns false
// (leaving the limbs to decide) if the fraction has more than 19 digits, or
// if scale or fraction * scale passes 2^64 - 1; otherwise true, with `*fits`
// saying whether the count stays within 2^64 - 1.
bool scale_short_fraction(uint64_t whole, const char *fraction, size_t fraction_length,
                          uint64_t divisor, int power, uint64_t *count, bool *fits) {
  uint64_t scale = 1;
  if (fraction_length > 19 || !scale_whole(1, divisor, power, &scale)) {
    return false;
  }
  uint64_t share = 0;
  for (size_t i = 0; i < fraction_length; ++i) {
    share = share * 10 + static_cast<unsigned>(fraction[i] - '0');
  }
  if (!multiply_within(share, scale)) {
    return false;
  }
  share /= veskns_digits::kPowersOfTen[fraction_length];
  *fits = multiply_within(whole, scale) && whole <= UINT64_MAX - share;
  *count = whole + share;
  return true;
}

// A number of 32-bit limbs, least significant first, wide enough for what a
// count with a prefix needs: d^6 < 2^384 times a 64-bit whole part, plus the
// fraction's share (less than d^6), stays below 2^449.
constexpr int kLimbs = 15;

struct Wide {
  uint32_t limb[kLimbs];
};

void set(Wide &x, uint64_t number) {
  x.limb[0] = static_cast<uint32_t>(number);
  x.limb[1] = static_cast<uint32_t>(number >> 32);
  for (int i = 2; i < kLimbs; ++i) {
    x.limb[i] = 0;
  }
}

// Adds `amount` to x at limb `at` and carries upwards.
void add_at(Wide &x, int at, uint64_t amount) {
  for (int i = at; amount != 0 && i < kLimbs; ++i) {
    const uint64_t sum = uint64_t{x.limb[i]} + (amount & UINT32_MAX);
    x.limb[i] = static_cast<uint32_t>(sum);
    amount = (amount >> 32) + (sum >> 32);
  }
}

// x = x * factor. From the top limb down, so each limb is read before the
// partial products of the limbs below it reach it.
void multiply(Wide &x, uint64_t factor) {
  for (int i = kLimbs - 1; i >= 0; --i) {
    const uint64_t limb = x.limb[i];
    if (limb == 0) {
      continue;
    }
    x.limb[i] = 0;
    add_at(x, i, limb * (factor & UINT32_MAX));
    add_at(x, i + 1, limb * (factor >> 32));
  }
}

// x = x + y * factor.
void add_product(Wide &x, const Wide &y, uint32_t factor) {
  uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const uint64_t sum = uint64_t{x.limb[i]} + uint64_t{y.limb[i]} * factor + carry;
    x.limb[i] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
}

// x = x / 10, truncating.
void divide_by_ten(Wide &x) {
  uint64_t rest = 0;
  for (int i = kLimbs - 1; i >= 0; --i) {
    const uint64_t part = (rest << 32) | x.limb[i];
    x.limb[i] = static_cast<uint32_t>(part / 10);
    rest = part % 10;
  }
}

// floor(whole.fraction * divisor^power), or false if it exceeds 2^64 - 1.
// The fraction's share, floor(0.f1 f2 ... fn * scale), is taken from the
// last digit to the first: s = 0, then s = floor((fi * scale + s) / 10) for
// i = n down to 1. Dropping the fraction of s at each step is exact, because
// fi * scale is whole and a fraction below 1 added to a whole number never
// reaches the next multiple of 10. Each s stays below scale.
bool scale_count(uint64_t whole, const char *fraction, size_t fraction_length, uint64_t divisor,
                 int power, uint64_t *count) {
  Wide scale;
  Wide total;
  set(scale, 1);
  set(total, whole);
  for (int i = 0; i < power; ++i) {
    multiply(scale, divisor);
    multiply(total, divisor);
  }
  Wide share;
  set(share, 0);
  for (size_t i = fraction_length; i > 0; --i) {
    add_product(share, scale, static_cast<uint32_t>(fraction[i - 1] - '0'));
    divide_by_ten(share);
  }
  add_product(total, share, 1);
  for (int i = 2; i < kLimbs; ++i) {
    if (total.limb[i] != 0) {
      return false;
    }
  }
  *count = (uint64_t{total.limb[1]} << 32) | total.limb[0];
  return true;
}

}  // namespace

extern "C" int veskns_parse_count(const char *text, size_t length, const char *suffix,
                                  int32_t divisor, uint64_t *value) {
  if (text == nullptr || suffix == nullptr || value == nullptr) {
    return VESKNS_PARSE_NOT_A_COUNT;
  }
  // The digits are summed as they are found, modulo 2^64: the sum is the
  // number whenever the number fits.
  uint64_t count = 0;
  size_t whole_length = 0;
  while (whole_length < length && is_digit(text[whole_length])) {
    count = count * 10 + static_cast<unsigned>(text[whole_length] - '0');
    ++whole_length;
  }
  if (whole_length == 0) {
    return VESKNS_PARSE_NOT_A_COUNT;
  }
  // A '.' begins the fraction only when a digit follows it. Any other '.'
  // is the first byte of the rest, as in "9.B" with the unit ".B".
  size_t end = whole_length;
  const char *fraction = text + end + 1;
  size_t fraction_length = 0;
  if (length - end >= 2 && text[end] == '.' && is_digit(text[end + 1])) {
    end += 2;
    while (end < length && is_digit(text[end])) {
      ++end;
    }
    fraction_length = end - whole_length - 1;
  }
  const int power = power_of_rest(text + end, length - end, suffix, divisor == 1024);
  // The renderer widens the divisor with its sign and divides unsigned.
  const auto unsigned_divisor = static_cast<uint64_t>(static_cast<int64_t>(divisor));
  if (power < 0 || (power > 0 && unsigned_divisor == 0)) {
    return VESKNS_PARSE_NOT_A_COUNT;
  }

  // Nineteen digits always fit (10^19 < 2^64).
  if (whole_length > 19 && !fits_64_bits(text, whole_length, count)) {
    return VESKNS_PARSE_OUT_OF_RANGE;
  }
  if (power > 0) {
    // Without a fraction the count is a product of 64-bit numbers, and so
    // mostly with a short one; only the rest needs the limbs.
    bool fits = false;
    if (fraction_length == 0) {
      fits = scale_whole(count, unsigned_divisor, power, &count);
    } else if (!scale_short_fraction(count, fraction, fraction_length, unsigned_divisor, power,
                                     &count, &fits)) {
      fits = scale_count(count, fraction, fraction_length, unsigned_divisor, power, &count);
    }
    if (!fits) {
      return VESKNS_PARSE_OUT_OF_RANGE;
    }
  }
  *value = count;
  return 0;
}
