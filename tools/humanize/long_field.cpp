// SPDX-License-Identifier: MIT
// A listed field of a line longer than the hold: its bytes kept (up to the
// hold, 64 KiB at least, its leading zeros counted), its unit joined with
// --from, its text written in the spaces before it, or its bytes as they
// were if it is bad.

#include <algorithm>
#include <cstring>

#include "alignment.h"
#include "fields.h"
#include "line_processor.h"
#include "unit_reader.h"

namespace humanize_cli {

// A listed field's bytes after its leading zeros, kept up to the hold (64
// KiB at least). A longer field is no count: it is bad, and written as it was.
bool LineProcessor::keep(const char *p, size_t n) {
  if (n <= core_capacity_ - core_size_) {
    std::memcpy(core_.get() + 1 + core_size_, p, n);
    core_size_ += n;
    return true;
  }
  // What fits is kept, so that the message can quote the field's start.
  const size_t fits = core_capacity_ - core_size_;
  std::memcpy(core_.get() + 1 + core_size_, p, fits);
  core_size_ += fits;
  const auto digit = [](char c) { return is_digit(c); };
  const bool digits = std::all_of(core_.get() + 1, core_.get() + 1 + core_size_, digit) &&
                      std::all_of(p + fits, p + n, digit);
  long_bad(digits ? Fault::kOutOfRange : Fault::kNotCount, false);
  if (options_.invalid != Invalid::kAbort) {
    put(p + fits, n - fits);
  }
  return false;
}

// The field's text as read: its bytes after the leading zeros, after one
// zero if there were some and no digit follows them.
std::string_view LineProcessor::core_text() const {
  const bool zero = zeros_ > 0 && (core_size_ == 0 || !is_digit(core_[1]));
  return {core_.get() + (zero ? 0 : 1), core_size_ + (zero ? 1 : 0)};
}

// With --from: a word after a number and one space, which may be its unit.
const char *LineProcessor::word_bytes(const char *p, const char *end) {
  const size_t most = most_unit_word(options_);
  const char *q = p;
  for (; q < end && !is_blank(*q); ++q) {
    if ((word_.empty() && is_digit(*q)) || word_.size() == most) {
      split_word();
      return q;
    }
    word_ += *q;
  }
  if (q < end) {
    word_end();
  }
  return q;
}

// The word has ended: with the number it is one field, read once, or the
// number is a field of its own and the word begins the next.
void LineProcessor::word_end() {
  if (word_.empty()) {
    split_word();
    return;
  }
  if (listed_) {
    const size_t size = core_size_;
    if (word_.size() + 1 <= core_capacity_ - core_size_) {
      core_[1 + core_size_] = ' ';
      std::memcpy(core_.get() + 2 + core_size_, word_.data(), word_.size());
      core_size_ += word_.size() + 1;
      uint64_t value = 0;
      const char *core_end = nullptr;
      const Fault fault = read_core(value, core_end);
      if (fault != Fault::kNotCount || is_unit_word(options_, word_)) {
        word_.clear();
        at_ = Long::kField;
        if (write_long(fault, value, core_end, true)) {
          next_field();
        }
        return;
      }
    }
    core_size_ = size;
  } else if (is_unit_word(options_, word_)) {
    put(" ", 1);
    put(word_.data(), word_.size());
    word_.clear();
    at_ = Long::kField;
    next_field();
    return;
  }
  split_word();
}

// The number ended before the space: the space and the word so far are
// taken again as the blanks and the start of the next field.
void LineProcessor::split_word() {
  const std::string again = " " + word_;
  word_.clear();
  at_ = Long::kField;
  end_field();
  if (!stopped_) {
    long_piece(again.data(), again.data() + again.size());
  }
}

// Reads the field's text, with -d --from without the blanks that end it.
Fault LineProcessor::read_core(uint64_t &value, const char *&core_end) {
  const std::string_view text = core_text();
  const char *const begin = text.data();
  const char *end = begin + text.size();
  // The bytes that the read may load past the field, set.
  std::memset(core_.get() + 1 + core_size_, 0, kFieldPadding);
  if (!blank_fields_ && from_) {
    while (end > begin && is_blank(end[-1])) {
      --end;
    }
  }
  core_end = end;
  return text_.read(begin, end, value);
}

bool LineProcessor::convert_long(bool field_done) {
  uint64_t value = 0;
  const char *core_end = nullptr;
  const Fault fault = read_core(value, core_end);
  return write_long(fault, value, core_end, field_done);
}

// The text of the field, aligned as a whole line's would be; false, the line
// gone bad, if it has none.
bool LineProcessor::write_long(Fault fault, uint64_t value, const char *core_end, bool field_done) {
  if (fault == Fault::kNone) {
    fault = text_.make(value);
  }
  if (fault != Fault::kNone) {
    long_bad(fault, field_done);
    return false;
  }
  const size_t length = text_.length();
  if (blank_fields_ && !gap_kept_ && spaces_ > 0) {
    const uint64_t span = spaces_ + zeros_ + core_size_;
    put_repeated(' ', aligning_spaces(span, length, field_ > 1, options_.padding));
  }
  reserve(length);
  length_ = static_cast<size_t>(text_.put(buffer_.get() + length_) - buffer_.get());
  // With -d --from, the blanks that end the field.
  const char *const kept_end = core_.get() + 1 + core_size_;
  put(core_end, static_cast<size_t>(kept_end - core_end));
  spaces_ = 0;
  zeros_ = 0;
  return true;
}

// Field `field_` is bad: what is held of it is written as it was, and the
// rest of the line passes (under abort, nothing more is written).
void LineProcessor::long_bad(Fault fault, bool field_done) {
  fault_ = fault;
  bad_field_ = field_;
  bad_ = true;
  bad_after_blank_ = false;
  quote_.assign(static_cast<size_t>(std::min<uint64_t>(zeros_, kQuoteLimit + 1)), '0');
  quote_.append(core_.get() + 1, std::min(core_size_, kQuoteLimit + 1));
  if (options_.invalid != Invalid::kAbort) {
    if (!gap_kept_) {
      put_repeated(' ', spaces_);
    }
    put_repeated('0', zeros_);
    put(core_.get() + 1, core_size_);
  }
  spaces_ = 0;
  zeros_ = 0;
  if (!field_done) {
    at_ = Long::kBadField;
  } else if (options_.invalid == Invalid::kAbort) {
    failed_ = true;
    report();
    stopped_ = true;
  } else {
    at_ = Long::kRest;
  }
}

}  // namespace humanize_cli
