// SPDX-License-Identifier: MIT
#include "humanize_model.h"

#include <cstring>

#include "numerals.h"

namespace model {
namespace {

// Schoolbook long division, truncating; `divisor` is not "0".
std::string divide(const std::string &dividend, const std::string &divisor) {
  std::string quotient;
  std::string rest = "0";
  for (char digit : dividend) {
    if (rest == "0") {
      rest.assign(1, digit);
    } else {
      rest += digit;
    }
    char times = '0';
    while (!less(rest, divisor)) {
      rest = minus(rest, divisor);
      ++times;
    }
    if (!quotient.empty() || times != '0') {
      quotient += times;
    }
  }
  return quotient.empty() ? "0" : quotient;
}

// The divisor as the routine divides by it: widened with its sign to 64 bits
// and then read as unsigned, so a negative d stands for 2^64 + d.
std::string divisor_numeral(std::int32_t divisor) {
  if (divisor >= 0) {
    return numeral(static_cast<std::uint64_t>(divisor));
  }
  return minus("18446744073709551616",
               numeral(static_cast<std::uint64_t>(-static_cast<std::int64_t>(divisor))));
}

}  // namespace

Outcome humanize_number(bool buffer_null, std::size_t size, std::uint64_t value, const char *suffix,
                        std::int32_t divisor) {
  if (buffer_null || suffix == nullptr || size == 0) {
    return {-1, ""};
  }
  const std::size_t suffix_length = std::strlen(suffix);
  if (size < 4 || size - 4 < suffix_length) {
    return {-1, std::string(1, '\0')};
  }
  const std::size_t budget = size - suffix_length - 3;

  // A count that fits the budget is shown whole; a longer one is divided
  // until it fits, six times at most.
  std::string number = numeral(value);
  int steps = 0;
  while (number.size() > budget && steps < 6) {
    if (divisor == 0) {
      return {-1, std::string(1, '\0')};
    }
    number = divide(number, divisor_numeral(divisor));
    ++steps;
  }

  const char *letters = divisor == 1024 ? " KMGTPE" : " kMGTPE";
  std::string text = number;
  if (steps > 0) {
    text += ' ';
  }
  text += letters[steps];
  text += suffix;

  // The print keeps what fits before the NUL; the result is the full length.
  std::size_t kept = text.size() < size ? text.size() : size - 1;
  return {static_cast<long long>(text.size()), text.substr(0, kept) + '\0'};
}

Outcome format_bytes(bool buffer_null, std::size_t size, std::uint64_t value) {
  Outcome outcome = humanize_number(buffer_null, size, value, "B", 1024);
  if (outcome.result == -1) {
    return outcome;
  }
  // An undivided count loses its " B"; only the NUL moves, so the B and the
  // old NUL stay behind it.
  std::string &written = outcome.written;
  std::size_t length = written.size() - 1;
  if (length >= 2 && written.compare(length - 2, 2, " B") == 0) {
    written[length - 2] = '\0';
  }
  return outcome;
}

}  // namespace model
