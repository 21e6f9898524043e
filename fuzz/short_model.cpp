// SPDX-License-Identifier: MIT
#include "short_model.h"

#include <climits>
#include <cstring>
#include <string>

#include "numerals.h"
#include "veskns/humanize.h"

namespace model {
namespace {

// Multiplies from the last digit up, carrying as on paper. The five extra places hold the final
// carry: a factor of 1024 lengthens the numeral by at most four digits.
std::string times(const std::string &a, unsigned factor) {
  std::string out(a.size() + 5, '0');
  unsigned carry = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned digit = i < a.size() ? static_cast<unsigned>(a[a.size() - 1 - i] - '0') : 0;
    const unsigned product = digit * factor + carry;
    out[out.size() - 1 - i] = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  return trimmed(out);
}

// Schoolbook long division; `rest` takes the remainder.
std::string divide(const std::string &dividend, const std::string &divisor, std::string &rest) {
  std::string quotient;
  rest = "0";
  for (const char digit : dividend) {
    rest += digit;
    rest = trimmed(rest);
    char count = '0';
    // The rest was below the divisor before the new digit joined it, so at most nine subtractions
    // follow and count stays a digit. A divisor of zero would never end this loop.
    while (!less(rest, divisor)) {
      rest = minus(rest, divisor);
      ++count;
    }
    quotient += count;
  }
  return trimmed(quotient);
}

// The leading zero stops the run of nines: "99" becomes "099", then "100".
std::string plus_one(const std::string &a) {
  std::string out = "0" + a;
  std::size_t at = out.size() - 1;
  while (out[at] == '9') {
    out[at--] = '0';
  }
  ++out[at];
  return trimmed(out);
}

// A refusal leaves an empty text, or nothing when the size is 0.
Outcome refusal(std::size_t size) { return {-1, size == 0 ? "" : std::string(1, '\0')}; }

// Whether rounding takes the next step, given the dropped part rest / unit.
bool rounds_away(const std::string &rest, const std::string &unit, unsigned flags) {
  if ((flags & VESKNS_SHORT_ROUND_DOWN) != 0) {
    return false;
  }
  if ((flags & VESKNS_SHORT_ROUND_NEAREST) != 0) {
    // Doubling the rest compares it with half a unit without a fraction; an exact half rounds up.
    return !less(times(rest, 2), unit);
  }
  return rest != "0";
}

}  // namespace

Outcome humanize_short(bool buffer_null, std::size_t size, std::uint64_t value, const char *suffix,
                       unsigned flags) {
  if (buffer_null || suffix == nullptr) {
    return {-1, ""};
  }
  const unsigned all = VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I | VESKNS_SHORT_SPACE |
                       VESKNS_SHORT_ROUND_DOWN | VESKNS_SHORT_ROUND_NEAREST;
  const bool known = (flags & ~all) == 0;
  const bool both_roundings =
      (flags & VESKNS_SHORT_ROUND_DOWN) != 0 && (flags & VESKNS_SHORT_ROUND_NEAREST) != 0;
  const bool si_with_i = (flags & VESKNS_SHORT_SI) != 0 && (flags & VESKNS_SHORT_IEC_I) != 0;
  if (!known || both_roundings || si_with_i) {
    return refusal(size);
  }
  const bool si = (flags & VESKNS_SHORT_SI) != 0;
  const std::string divisor = si ? "1000" : "1024";
  const std::string count = numeral(value);

  // The powers of the divisor up to the largest that is not above the count.
  std::string power = "1";
  int exponent = 0;
  // Stops at exponent 6, the last entry in the letters below.
  while (exponent < 6 && !less(count, times(power, si ? 1000u : 1024u))) {
    power = times(power, si ? 1000u : 1024u);
    ++exponent;
  }

  std::string number;
  if (exponent == 0) {
    number = count;
  } else {
    std::string rest;
    // The appended zero multiplies the count by ten: 1536 gives 15360 / 1024 = 15, shown as "1.5".
    std::string tenths = divide(count + "0", power, rest);
    if (less(tenths, "100")) {
      if (rounds_away(rest, power, flags)) {
        tenths = plus_one(tenths);
      }
      // The count is at least one power, so tenths has two digits here unless rounding made it
      // 100: 10239 gives 99 rest 1014, rounds up to 100 and prints "10".
      number = tenths == "100" ? "10" : std::string(1, tenths[0]) + "." + tenths[1];
    } else {
      // Divides the count afresh, so that rounding sees the whole dropped part and happens once.
      std::string whole = divide(count, power, rest);
      if (rounds_away(rest, power, flags)) {
        whole = plus_one(whole);
      }
      // Rounding can reach the next unit: 1048575 gives 1023 rest 1023, rounds up to 1024 and
      // becomes "1.0" with M.
      if (whole == divisor && exponent < 6) {
        whole = "1.0";
        ++exponent;
      }
      number = whole;
    }
  }

  const std::string letters = si ? " kMGTPE" : " KMGTPE";
  std::string after;
  if (exponent != 0) {
    after += letters[static_cast<std::size_t>(exponent)];
    if ((flags & VESKNS_SHORT_IEC_I) != 0) {
      after += 'i';
    }
  }
  after += suffix;
  std::string text = number;
  if ((flags & VESKNS_SHORT_SPACE) != 0 && !after.empty()) {
    text += ' ';
  }
  text += after;
  // The NUL needs a byte too, so "1.5K" is refused at size 4 and fits at 5.
  if (text.size() > static_cast<std::size_t>(INT_MAX) || text.size() >= size) {
    return refusal(size);
  }
  return {static_cast<long long>(text.size()), text + '\0'};
}

}  // namespace model
