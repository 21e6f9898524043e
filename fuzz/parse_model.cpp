// SPDX-License-Identifier: MIT
#include "parse_model.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace model {
namespace {

std::string trimmed(const std::string &digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// Schoolbook multiplication of two numerals.
std::string times(const std::string &a, const std::string &b) {
  std::vector<int> sum(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      sum[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    }
  }
  for (std::size_t i = sum.size() - 1; i > 0; --i) {
    sum[i - 1] += sum[i] / 10;
    sum[i] %= 10;
  }
  std::string out;
  for (const int digit : sum) {
    out += static_cast<char>('0' + digit);
  }
  return trimmed(out);
}

// The divisor as the renderers divide by it: widened with its sign, then
// read as unsigned, so a negative d stands for 2^64 + d.
std::string divisor_numeral(std::int32_t divisor) {
  if (divisor >= 0) {
    return std::to_string(divisor);
  }
  return add(std::to_string(UINT64_MAX - static_cast<std::uint64_t>(-std::int64_t{divisor})), "1");
}

// The endings a count may have after its number, each with the power of the
// divisor that it names, in the order in which they are tried.
std::vector<std::pair<std::string, int>> endings(const std::string &suffix, bool binary) {
  std::vector<std::pair<std::string, int>> endings = {{"", 0}, {suffix, 0}, {" " + suffix, 0}};
  const std::string letters = "KkMGTPE";
  const int powers[] = {1, 1, 2, 3, 4, 5, 6};
  for (const char *space : {"", " "}) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const std::string prefix = space + std::string(1, letters[i]);
      endings.push_back({prefix, powers[i]});
      endings.push_back({prefix + suffix, powers[i]});
      if (binary) {
        const std::string binary_prefix = prefix + "i";
        endings.push_back({binary_prefix, powers[i]});
        endings.push_back({binary_prefix + suffix, powers[i]});
      }
    }
  }
  return endings;
}

}  // namespace

bool less(const std::string &a, const std::string &b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string add(const std::string &a, const std::string &b) {
  std::string out;
  int carry = 0;
  for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
    const int digit = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) +
                      (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    out.insert(out.begin(), static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  return trimmed(out);
}

Reading parse_count(const std::string &text, const std::string &suffix, std::int32_t divisor) {
  const std::string digits = "0123456789";
  const std::size_t whole_end = std::min(text.find_first_not_of(digits), text.size());
  if (whole_end == 0) {
    return {-1, "", "1"};
  }
  // A fraction is a '.' and at least one digit; a '.' without a digit after
  // it belongs to the ending.
  std::size_t end = whole_end;
  std::string fraction;
  if (text.compare(end, 1, ".") == 0) {
    const std::size_t fraction_end = std::min(text.find_first_not_of(digits, end + 1), text.size());
    if (fraction_end > end + 1) {
      fraction = text.substr(end + 1, fraction_end - end - 1);
      end = fraction_end;
    }
  }

  const std::string rest = text.substr(end);
  int power = -1;
  for (const auto &[ending, named] : endings(suffix, divisor == 1024)) {
    if (rest == ending) {
      power = named;
      break;
    }
  }
  if (power < 0 || (power > 0 && divisor == 0)) {
    return {-1, "", "1"};
  }

  std::string scale = "1";
  for (int i = 0; i < power; ++i) {
    scale = times(scale, divisor_numeral(divisor));
  }
  // whole.fraction * scale, truncated: the product of all the digits with
  // as many digits dropped at the end as the fraction had.
  const std::string product = times(trimmed(text.substr(0, whole_end) + fraction), scale);
  const std::string count =
      product.size() > fraction.size() ? product.substr(0, product.size() - fraction.size()) : "0";
  if (less("18446744073709551615", count)) {
    return {-2, "", scale};
  }
  return {0, count, scale};
}

}  // namespace model
