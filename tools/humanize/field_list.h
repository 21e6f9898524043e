// SPDX-License-Identifier: MIT
// The fields that --field names: numbers and ranges as cut and numfmt take
// them, merged into ascending ranges that do not touch.
#ifndef VESKNS_TOOLS_HUMANIZE_FIELD_LIST_H
#define VESKNS_TOOLS_HUMANIZE_FIELD_LIST_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace humanize_cli {

struct FieldRange {
  uint64_t first;
  uint64_t last;  // UINT64_MAX: every field from `first` on
};

class FieldList {
 public:
  // Field 1 alone.
  FieldList() : ranges_{{1, 1}} {}

  // Reads "N", "N-M", "N-", "-M" and "-" (every field), separated by commas;
  // overlapping and touching ranges merge. False, leaving the list as it
  // was, for anything else: a 0, a range that runs backwards, an empty item.
  bool parse(std::string_view text);

  const std::vector<FieldRange> &ranges() const { return ranges_; }
  // True if the list names more than one field.
  bool several() const { return ranges_.size() > 1 || ranges_[0].first != ranges_[0].last; }

 private:
  std::vector<FieldRange> ranges_;
};

// Walks the list along the fields of a line, which come in ascending order.
class FieldCursor {
 public:
  explicit FieldCursor(const FieldList &list)
      : at_(list.ranges().data()), end_(at_ + list.ranges().size()) {}

  // Whether field `field` is listed; fields must be asked in ascending order.
  bool listed(uint64_t field) {
    while (at_ != end_ && at_->last < field) {
      ++at_;
    }
    return at_ != end_ && at_->first <= field;
  }
  // True once no field after `field` is listed.
  bool none_after(uint64_t field) const {
    return at_ == end_ || (at_->last <= field && at_ + 1 == end_);
  }

 private:
  const FieldRange *at_;
  const FieldRange *end_;
};

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_FIELD_LIST_H
