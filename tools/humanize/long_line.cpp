// SPDX-License-Identifier: MIT
// A line longer than the hold, in pieces as they come: nothing of it is held
// but what a field's text still depends on (the spaces before a listed
// field, counted; its leading zeros, counted; its other bytes, at most the
// hold), so what is written is written as it stands. A bad field further on
// is reported and passes as it was, with the rest of the line.

#include <algorithm>
#include <cstring>

#include "fields.h"
#include "line_processor.h"
#include "unit_reader.h"

namespace humanize_cli {

namespace {

constexpr size_t kQuoteLimit = 64;

}  // namespace

void LineProcessor::long_begin() {
  ++line_number_;
  fault_ = Fault::kNone;
  bad_ = false;
  field_ = 0;
  cursor_ = FieldCursor(options_.fields);
  if (!arguments_ && line_number_ <= options_.header) {
    at_ = Long::kRest;
  } else if (blank_fields_) {
    long_gap();
  } else {
    long_field();
  }
}

// Blanks after field `field_`, or at the line's start.
void LineProcessor::long_gap() {
  spaces_ = 0;
  gap_kept_ = false;
  next_listed_ = listed(cursor_, field_ + 1);
  at_ = Long::kGap;
}

void LineProcessor::long_field() {
  ++field_;
  listed_ = blank_fields_ ? next_listed_ : listed(cursor_, field_);
  lead_ = !blank_fields_;
  zeros_ = 0;
  core_size_ = 0;
  seen_ = false;
  number_ = true;
  at_ = Long::kField;
}

void LineProcessor::next_field() {
  if (field_ >= last_listed_) {
    at_ = Long::kRest;
  } else if (blank_fields_) {
    long_gap();
  } else {
    long_field();
  }
}

void LineProcessor::long_piece(const char *p, const char *const end) {
  while (p < end && !stopped_) {
    switch (at_) {
      case Long::kRest:
        put(p, static_cast<size_t>(end - p));
        return;
      case Long::kGap: {
        const char *const q = skip_blanks(p, end);
        if (!next_listed_ || gap_kept_) {
          put(p, static_cast<size_t>(q - p));
        } else {
          const char *const tab = find_byte(p, q, '\t');
          spaces_ += static_cast<uint64_t>(tab - p);
          if (tab != q) {
            put_repeated(' ', spaces_);
            spaces_ = 0;
            gap_kept_ = true;
            put(tab, static_cast<size_t>(q - tab));
          }
        }
        p = q;
        if (p < end) {
          long_field();
        }
        break;
      }
      case Long::kField:
        p = field_bytes(p, end);
        break;
      case Long::kWord:
        p = word_bytes(p, end);
        break;
      case Long::kTrail:
        p = trail_bytes(p, end);
        break;
      case Long::kBadField:
        p = bad_bytes(p, end);
        break;
    }
  }
}

// The bytes of field `field_` from `p` on; returns where the scan goes on.
const char *LineProcessor::field_bytes(const char *p, const char *end) {
  const char *const q = blank_fields_ ? find_blank(p, end) : find_byte(p, end, delimiter_);
  if (!listed_) {
    put(p, static_cast<size_t>(q - p));
    if (from_ && blank_fields_ && number_ && q > p) {
      number_ = seen_ || is_digit(*p);
      for (const char *r = p; number_ && r < q; ++r) {
        number_ = *r == '.' || is_digit(*r);
      }
    }
    seen_ = seen_ || q > p;
  } else {
    const char *r = p;
    if (lead_) {
      r = skip_blanks(p, q);
      put(p, static_cast<size_t>(r - p));
      lead_ = r == q;
    }
    if (core_size_ == 0) {
      const char *const zeros = r;
      while (r < q && *r == '0') {
        ++r;
      }
      zeros_ += static_cast<uint64_t>(r - zeros);
    }
    if (!blank_fields_ && !from_) {
      // The count ends at its first blank and is judged there: the blanks
      // after it are kept as they are, whatever follows them.
      const char *const blank = find_blank(r, q);
      if (!keep(r, static_cast<size_t>(blank - r))) {
        return blank;
      }
      if (blank < q) {
        quote_.assign(static_cast<size_t>(std::min<uint64_t>(zeros_, kQuoteLimit + 1)), '0');
        quote_.append(core_.get() + 1, std::min(core_size_, kQuoteLimit + 1));
        if (convert_long(false)) {
          at_ = Long::kTrail;
        }
        return blank;
      }
    } else if (!keep(r, static_cast<size_t>(q - r))) {
      return q;
    }
  }
  if (q == end) {
    return q;
  }
  // The field ends at `q`, unless with --from a number goes on after one
  // space with its prefix and unit.
  if (from_ && blank_fields_ && *q == ' ') {
    const std::string_view text = core_text();
    if (listed_ ? is_number(text.data(), text.data() + text.size()) : number_ && seen_) {
      word_.clear();
      at_ = Long::kWord;
      return q + 1;
    }
  }
  if (!end_field() || blank_fields_ || at_ == Long::kRest) {
    return q;  // the blanks, or the delimiter with the rest of the line
  }
  put(q, 1);
  return q + 1;
}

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

// Field `field_` has ended: a listed one is converted. False if it was bad.
bool LineProcessor::end_field() {
  if (listed_ && !convert_long(true)) {
    return false;
  }
  next_field();
  return true;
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
    const uint64_t spaces = span > length ? span - length : 0;
    put_repeated(' ', field_ > 1 && spaces == 0 ? 1 : spaces);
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

// With -d: the blanks after a converted count, to the delimiter.
const char *LineProcessor::trail_bytes(const char *p, const char *end) {
  const char *q = p;
  for (; q < end && is_blank(*q) && *q != delimiter_; ++q) {
    if (quote_.size() <= kQuoteLimit) {
      quote_ += *q;
    }
  }
  put(p, static_cast<size_t>(q - p));
  if (q == end) {
    return q;
  }
  if (*q != delimiter_) {
    // Not a count after all, though its text is written.
    fault_ = Fault::kNotCount;
    bad_field_ = field_;
    bad_ = true;
    bad_after_blank_ = true;
    at_ = Long::kBadField;
    return q;
  }
  next_field();
  if (at_ == Long::kRest) {
    return q;
  }
  put(q, 1);
  return q + 1;
}

// The rest of the bad field, for the message and (unless aborting) the
// output.
const char *LineProcessor::bad_bytes(const char *p, const char *end) {
  const char *const q = blank_fields_ ? find_blank(p, end) : find_byte(p, end, delimiter_);
  for (const char *r = p; r < q; ++r) {
    if (quote_.size() <= kQuoteLimit) {
      quote_ += *r;
    } else if (fault_ == Fault::kNotCount) {
      break;
    }
    // Digits too many for a count, or blanks after a count, then anything
    // else: not a count at all.
    if (is_blank(*r)) {
      bad_after_blank_ = true;
    } else if (!is_digit(*r) || bad_after_blank_) {
      fault_ = Fault::kNotCount;
    }
  }
  if (options_.invalid != Invalid::kAbort) {
    put(p, static_cast<size_t>(q - p));
  }
  if (q < end) {
    if (options_.invalid == Invalid::kAbort) {
      failed_ = true;
      report();
      stopped_ = true;
    } else {
      at_ = Long::kRest;
    }
  }
  return q;
}

void LineProcessor::long_end(const Piece &piece) {
  if (at_ == Long::kWord) {
    word_end();
  }
  switch (at_) {
    case Long::kField:
      end_field();
      break;
    case Long::kGap:
      if (field_ == 0 && next_listed_) {
        field_ = 1;  // field 1 is there, and empty
        zeros_ = 0;
        core_size_ = 0;
        long_bad(Fault::kNotCount, true);
      } else if (!gap_kept_) {
        put_repeated(' ', spaces_);
      }
      break;
    case Long::kBadField:
      if (options_.invalid == Invalid::kAbort) {
        failed_ = true;
        report();
        stopped_ = true;
      }
      break;
    case Long::kWord:
    case Long::kTrail:
    case Long::kRest:
      break;
  }
  if (stopped_) {
    return;
  }
  put_ending(piece);
  if (bad_ && options_.invalid != Invalid::kIgnore) {
    failed_ = failed_ || options_.invalid == Invalid::kFail;
    report();
  }
}

}  // namespace humanize_cli
