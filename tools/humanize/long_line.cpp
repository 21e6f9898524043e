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
  number_digit_ = false;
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
      const std::string_view mark = options_.numeric.decimal_mark;
      for (const char *r = p; number_ && r < q; ++r) {
        number_ = is_number_byte(*r, !seen_ && r == p, mark);
        number_digit_ = number_digit_ || is_digit(*r);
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
    if (listed_ ? is_number(text.data(), text.data() + text.size(), options_.numeric.decimal_mark)
                : number_ && number_digit_) {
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

// Field `field_` has ended: a listed one is converted. False if it was bad.
bool LineProcessor::end_field() {
  if (listed_ && !convert_long(true)) {
    return false;
  }
  next_field();
  return true;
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
  if (stopped_) {
    return;  // an abort in the line's last piece has said all
  }
  if (at_ == Long::kWord) {
    word_end();
    if (stopped_) {
      return;  // the number before the word was bad, and said so
    }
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
  some_bad_ = some_bad_ || bad_;
  if (bad_ && options_.invalid != Invalid::kIgnore) {
    failed_ = failed_ || options_.invalid == Invalid::kFail;
    report();
  }
}

}  // namespace humanize_cli
