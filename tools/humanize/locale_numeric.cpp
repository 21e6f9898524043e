// SPDX-License-Identifier: MIT
// LC_NUMERIC's conventions, read once at the start, and digit grouping.

#include "locale_numeric.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace humanize_cli {

namespace {

// The size of the group at `index` from the right (0 first): past the
// string, its last size again; 0 once the grouping has ended.
size_t group_size(const std::string &grouping, size_t index) {
  if (grouping.empty()) {
    return 0;
  }
  for (size_t i = 0; i <= index && i < grouping.size(); ++i) {
    const char size = grouping[i];
    if (size <= 0 || size == CHAR_MAX) {
      return 0;
    }
  }
  return static_cast<unsigned char>(
      grouping[index < grouping.size() ? index : grouping.size() - 1]);
}

// The name that setlocale(LC_NUMERIC, "") takes: the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty; null for none.
const char *numeric_locale_name() {
  for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char *const name = std::getenv(variable);
    if (name != nullptr && name[0] != '\0') {
      return name;
    }
  }
  return nullptr;
}

// True for the C locale under its names: none, "C", "POSIX", and "C" with a
// character set ("C.UTF-8"), which differs from it only there. Loading the
// last reads the locale alias file and the character-set cache: 8 % of the
// time of a run that converts one argument.
bool names_c_locale(const char *name) {
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

}  // namespace

NumericLocale numeric_locale_from_environment() {
  NumericLocale locale;
  if (names_c_locale(numeric_locale_name()) || std::setlocale(LC_NUMERIC, "") == nullptr) {
    return locale;
  }
  const std::lconv *const conventions = std::localeconv();
  if (conventions->decimal_point != nullptr && conventions->decimal_point[0] != '\0') {
    locale.decimal_mark = conventions->decimal_point;
  }
  if (conventions->thousands_sep != nullptr) {
    locale.thousands_separator = conventions->thousands_sep;
  }
  if (conventions->grouping != nullptr) {
    locale.grouping = conventions->grouping;
  }
  return locale;
}

bool groups_digits(const NumericLocale &locale) {
  return !locale.thousands_separator.empty() && group_size(locale.grouping, 0) != 0;
}

size_t grouped_length(size_t count, const NumericLocale &locale) {
  if (!groups_digits(locale)) {
    return count;
  }
  size_t separators = 0;
  size_t left = count;
  for (size_t index = 0;; ++index) {
    const size_t size = group_size(locale.grouping, index);
    if (size == 0 || left <= size) {
      break;
    }
    left -= size;
    ++separators;
  }
  return count + separators * locale.thousands_separator.size();
}

char *group_digits(const char *digits, size_t count, const NumericLocale &locale, char *out) {
  const size_t length = grouped_length(count, locale);
  if (length == count) {
    std::memcpy(out, digits, count);
    return out + count;
  }
  // From the right: a group, then a separator while digits are left.
  const std::string &separator = locale.thousands_separator;
  char *at = out + length;
  size_t left = count;
  for (size_t index = 0;; ++index) {
    const size_t size = group_size(locale.grouping, index);
    if (size == 0 || left <= size) {
      break;
    }
    at -= size;
    left -= size;
    std::memcpy(at, digits + left, size);
    at -= separator.size();
    std::copy(separator.begin(), separator.end(), at);
  }
  std::memcpy(out, digits, left);
  return out + length;
}

}  // namespace humanize_cli
