// SPDX-License-Identifier: MIT
// Field lists: "1,3-5,7-".

#include "field_list.h"

#include <algorithm>

#include "count_reader.h"

namespace humanize_cli {

namespace {

// One item: "N", "N-M", "N-", "-M" or "-".
bool parse_range(std::string_view item, FieldRange &range) {
  const size_t dash = item.find('-');
  if (dash == std::string_view::npos) {
    uint64_t field = 0;
    if (!read_decimal(item, UINT64_MAX, field) || field == 0) {
      return false;
    }
    range = {field, field};
    return true;
  }
  const std::string_view first = item.substr(0, dash);
  const std::string_view last = item.substr(dash + 1);
  // An end left out keeps its default here, so "-3" is 1 to 3 and "5-" has no upper limit. A
  // second dash falls into `last`, where read_decimal() rejects it.
  range = {1, UINT64_MAX};
  if (!first.empty() && (!read_decimal(first, UINT64_MAX, range.first) || range.first == 0)) {
    return false;
  }
  if (!last.empty() && !read_decimal(last, UINT64_MAX, range.last)) {
    return false;
  }
  // This also turns down "-0", since 0 is below the default first field of 1.
  return range.first <= range.last;
}

}  // namespace

bool FieldList::parse(std::string_view text) {
  std::vector<FieldRange> ranges;
  for (;;) {
    const size_t comma = text.find(',');
    FieldRange range{};
    // An empty text or a trailing comma gives an empty item, which fails, so a parsed list holds
    // at least one range.
    if (!parse_range(text.substr(0, comma), range)) {
      return false;
    }
    ranges.push_back(range);
    if (comma == std::string_view::npos) {
      break;
    }
    text.remove_prefix(comma + 1);
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const FieldRange &a, const FieldRange &b) { return a.first < b.first; });
  std::vector<FieldRange> merged;
  for (const FieldRange &range : ranges) {
    // The UINT64_MAX test comes first because adding 1 to it would wrap to 0. The + 1 joins
    // neighbours: "1-3,4" becomes 1-4.
    if (!merged.empty() &&
        (merged.back().last == UINT64_MAX || range.first <= merged.back().last + 1)) {
      // In "1-9,2-3" the later range ends sooner, so the larger end stays.
      merged.back().last = std::max(merged.back().last, range.last);
    } else {
      merged.push_back(range);
    }
  }
  ranges_ = std::move(merged);
  return true;
}

}  // namespace humanize_cli
