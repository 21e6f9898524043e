// SPDX-License-Identifier: MIT
// Counts with a prefix and a unit, read through veskns_parse_count.

#include "unit_reader.h"

#include <string>

#include "veskns/humanize.h"

namespace humanize_cli {

namespace {

const char *unit_of(const Options &options) {
  return options.number_mode ? options.suffix.c_str() : "B";
}

}  // namespace

int read_unit_count(const Options &options, std::string_view text, uint64_t &value) {
  const char *const unit = unit_of(options);
  if (options.from == From::kIec) {
    return veskns_parse_count(text.data(), text.size(), unit, 1024, &value);
  }
  const int result = veskns_parse_count(text.data(), text.size(), unit, 1000, &value);
  // Only a prefix followed by 'i' fails with 1000 and reads with 1024.
  if (options.from == From::kAuto && result == VESKNS_PARSE_NOT_A_COUNT) {
    return veskns_parse_count(text.data(), text.size(), unit, 1024, &value);
  }
  return result;
}

bool is_unit_word(const Options &options, std::string_view word) {
  if (word.size() > most_unit_word(options)) {
    return false;
  }
  std::string text = "1 ";
  text += word;
  uint64_t value = 0;
  return read_unit_count(options, text, value) != VESKNS_PARSE_NOT_A_COUNT;
}

size_t most_unit_word(const Options &options) {
  return (options.number_mode ? options.suffix.size() : 1) + 2;
}

}  // namespace humanize_cli
