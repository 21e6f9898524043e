// SPDX-License-Identifier: MIT
// The numeric conventions of the locale (LC_NUMERIC): the decimal mark, the
// thousands separator and the sizes of the digit groups, and integer digits
// grouped as they say.
#ifndef VESKNS_TOOLS_HUMANIZE_LOCALE_NUMERIC_H
#define VESKNS_TOOLS_HUMANIZE_LOCALE_NUMERIC_H

#include <cstddef>
#include <string>

namespace humanize_cli {

// A default NumericLocale is the C locale's: "." and no grouping.
struct NumericLocale {
  std::string decimal_mark = ".";
  // Between two groups of digits; empty for none.
  std::string thousands_separator;
  // The group sizes as localeconv() gives them: the first byte is the size
  // of the group at the right, each next byte the size of the group to its
  // left; the last size repeats for the digits left over, and CHAR_MAX (or
  // a byte of no positive size) ends the grouping. Empty: no grouping.
  std::string grouping;
};

// Sets the program's LC_NUMERIC from the environment (LC_ALL, LC_NUMERIC,
// LANG), as numfmt does, and returns that locale's conventions: the C
// locale's if the environment names none that the system has. Where it
// names the C locale ("C", "POSIX", "C.UTF-8"), LC_NUMERIC stays as it is
// and nothing is loaded.
NumericLocale numeric_locale_from_environment();

// True if digits are grouped in `locale`: there is a separator and a group
// size.
bool groups_digits(const NumericLocale &locale);

// The bytes that group_digits() writes for `count` digits.
size_t grouped_length(size_t count, const NumericLocale &locale);

// Writes the `count` digits at `digits`, the integer part of a number, to
// `out` with the locale's thousands separator between its groups:
// "123456789" as "123,456,789" (en_US), "123.456.789" (de_DE) or
// "12,34,56,789" (en_IN). Writes grouped_length(count, locale) bytes, and
// the digits as they are where the locale does not group them. `out` must
// not overlap `digits`. Returns the end of what it wrote.
char *group_digits(const char *digits, size_t count, const NumericLocale &locale, char *out);

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_LOCALE_NUMERIC_H
