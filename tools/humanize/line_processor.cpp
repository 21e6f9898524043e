// SPDX-License-Identifier: MIT
// The line processor: a line that fits the hold is taken whole, its fields
// found, its listed counts read and judged, and their texts aligned.

#include "line_processor.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "alignment.h"
#include "count_reader.h"
#include "fields.h"
#include "short_copy.h"
#include "unit_reader.h"

namespace humanize_cli {

LineProcessor::LineProcessor(const Options &options, Sink &out, Sink &err, size_t hold_limit)
    : options_(options),
      out_(out),
      err_(err),
      hold_limit_(std::max<size_t>(hold_limit, 1)),
      blank_fields_(options.delimiter < 0),
      delimiter_(options.delimiter < 0 ? '\0' : static_cast<char>(options.delimiter)),
      from_(options.from != From::kPlain ||
            (options.has_unit_separator && options.unit_separator == " ")),
      first_listed_(options.fields.ranges().front().first),
      last_listed_(options.fields.ranges().back().last),
      one_range_(options.fields.ranges().size() == 1),
      one_field_(blank_fields_ && one_range_ && first_listed_ == last_listed_ &&
                 (!from_ || first_listed_ == 1)),
      text_(options_),
      reader_(hold_limit_, kReadSize, options.terminator),
      // Not value-initialised, as the reader's: untouched until written.
      // A field's text, which --padding may make longer than the slack,
      // fits whole past the held output.
      buffer_(new (std::nothrow) char[2 * hold_limit_ + kSlack + text_.most() + kOverrun]),
      capacity_(2 * hold_limit_ + kSlack + text_.most()),
      cursor_(options_.fields),
      // A field's bytes in a long line: as many as the hold, and never so
      // few that a count or a unit does not fit.
      core_capacity_(std::max(hold_limit_, kSlack)),
      core_(new (std::nothrow) char[core_capacity_ + 1 + kFieldPadding]) {
  if (core_ != nullptr) {
    core_[0] = '0';  // before the core: the zero that stands for leading zeros
  }
}

bool LineProcessor::ready() const {
  return text_.ready() && reader_.ready() && buffer_ != nullptr && core_ != nullptr;
}

bool LineProcessor::listed(FieldCursor &cursor, uint64_t field) const {
  return one_range_ ? field >= first_listed_ && field <= last_listed_ : cursor.listed(field);
}

char *LineProcessor::read_space(size_t &size) { return reader_.space(size); }

void LineProcessor::read_done(size_t size) {
  reader_.commit(size);
  process(false);
}

void LineProcessor::feed(const char *data, size_t size) {
  while (size > 0 && !stopped_) {
    size_t room = 0;
    char *const at = read_space(room);
    const size_t n = std::min(room, size);
    std::memcpy(at, data, n);
    read_done(n);
    data += n;
    size -= n;
  }
}

void LineProcessor::finish() {
  if (!stopped_) {
    process(true);
  }
  flush();
}

void LineProcessor::process(bool at_end) {
  Piece piece{};
  while (!stopped_ && reader_.next(piece, at_end)) {
    take(piece);
  }
}

void LineProcessor::take(const Piece &piece) {
  if (piece.whole) {
    take_lines(piece.begin, piece.end, piece.begin, piece.terminator);
    return;
  }
  if (!in_long_) {
    in_long_ = true;
    long_begin();
  }
  long_piece(piece.begin, piece.end);
  if (piece.ends_line) {
    in_long_ = false;
    long_end(piece);
  }
}

void LineProcessor::argument(std::string_view text) {
  arguments_ = true;
  if (stopped_) {
    return;
  }
  if (text.size() + 1 <= hold_limit_ && text.size() <= reader_.capacity()) {
    // One line, ended only by the terminator stored after it, which is
    // written as any other.
    const char *const p = reader_.place(text.data(), text.size());
    take_lines(p, p + text.size(), p + text.size(), true);
  } else {
    const bool cr = !text.empty() && text.back() == '\r';
    const char *const end = text.data() + text.size() - (cr ? 1 : 0);
    take({text.data(), end, false, true, cr, true});
  }
  // An argument's line is whole: the next one starts afresh.
  in_long_ = false;
}

// The terminator that ends the line of `p`.
const char *LineProcessor::line_end(const char *p) const { return ends_.terminator_from(p); }

// One field listed, of blank fields (with --from, the first), and a number
// where it begins (as `du` and `ls -l` print counts): the line's bytes before the
// field, the text aligned as convert_field() aligns it, and the rest of the
// line, written at once. Returns the next line's start; null, with nothing
// written, for any other line and for a count with no text, which
// whole_line() then takes and writes the same.
__attribute__((always_inline)) inline const char *LineProcessor::one_field_line(
    const char *const line_begin, const Scan &scan) {
  const LineEnds &ends = scan.ends;
  const char *gap = line_begin;
  const char *begin = line_begin;  // field 1: the count must begin the line
  if (scan.first_listed > 1) {
    begin = gap_end(gap);
    for (uint64_t field = 1; field < scan.first_listed; ++field) {
      gap = field_end(begin, ends);
      if (!is_blank(*gap)) {
        return nullptr;  // the line ends before the field
      }
      begin = gap_end(gap);
    }
  }
  uint64_t value = 0;
  const char *digits_end = scan.from ? nullptr : text_.take_number(begin, ends, value);
  if (digits_end == nullptr) {
    // Any other number (with --from "5.1G"), read as convert_field() reads
    // it. With --from a space may join the next word to the field, as
    // whole_line() tests.
    digits_end = field_end(begin, ends);
    if (digits_end == begin || (scan.from && *digits_end == ' ') ||
        text_.read(begin, digits_end, value) != Fault::kNone) {
      return nullptr;
    }
  }
  if (text_.make(value) != Fault::kNone) {
    return nullptr;
  }
  const char *const t = *digits_end == ends.terminator && digits_end >= ends.limit
                            ? digits_end
                            : line_end(digits_end);
  const size_t length = text_.length();
  const auto rest = through_end(digits_end, t, scan.unwritten);
  char *o = nullptr;
  if (begin == line_begin) {
    // Field 1, the default: nothing before the text, nothing to align (10
    // instructions a line fewer than the way below takes).
    reserve(length + rest);
    o = buffer_.get() + length_;
  } else {
    const bool align = aligns_in_gap(gap, begin);
    const char *const before = align ? gap : begin;
    const auto span = static_cast<size_t>(digits_end - gap);
    reserve(static_cast<size_t>(before - line_begin) + span + 1 + length + rest);
    o = copy_short(buffer_.get() + length_, line_begin, static_cast<size_t>(before - line_begin));
    if (align) {
      o = put_spaces(o, static_cast<size_t>(aligning_spaces(span, length, true, options_.padding)));
    }
  }
  o = copy_short(text_.put(o), digits_end, rest);
  length_ = static_cast<size_t>(o - buffer_.get());
  return t + 1;
}

// Where each line begins: its number, and nothing of it in the output yet.
// A header line is written as it is; returns the next line's start, else
// null.
__attribute__((always_inline)) inline const char *LineProcessor::line_start(
    const char *const line_begin, const Scan &scan) {
  ++line_number_;
  copied_ = kept_ = line_begin;
  if (line_number_ <= options_.header && !arguments_) {
    const char *const t = line_end(line_begin);
    put(line_begin, through_end(line_begin, t, scan.unwritten));
    return t + 1;
  }
  return nullptr;
}

const char *LineProcessor::other_line(const char *line_begin, const Scan &scan) {
  return whole_line(line_begin, scan);
}

// A line of at most the hold, whole in memory from `line_begin` on: each
// field found once, each listed one read once, and the line written with
// their texts, or as it was. The line's end is found by the scan as it meets
// it, or searched for after the last listed field. Returns the next line's
// start.
// Inlined into take_lines()' loop of lines that are not one-field lines,
// which keeps `scan` in registers: 1,457 instructions a line against 1,499
// as a call with --field=- of five counts (callgrind, 200,000 lines).
__attribute__((always_inline)) inline const char *LineProcessor::whole_line(
    const char *const line_begin, const Scan &scan) {
  const LineEnds &ends = scan.ends;
  holding_ = true;
  line_out_ = length_;
  const bool blank = scan.blank;
  const bool from = scan.from;
  const bool one_range = scan.one_range;
  const uint64_t first = scan.first_listed;
  const uint64_t last = scan.last_listed;
  FieldCursor cursor(options_.fields);
  const auto is_listed_field = [&](uint64_t n) {
    return one_range ? n >= first && n <= last : cursor.listed(n);
  };
  uint64_t field = 0;
  const char *q = line_begin;
  const char *stop = nullptr;  // the line's content end, once the scan meets it
  // Fields before the first listed one are only passed (with --from, a unit
  // after a space may join a field to the next word: they are taken below).
  while (field + 1 < first && !(from && blank)) {
    const char *const begin = blank ? gap_end(q) : q;
    if (blank && ends.at(begin)) {
      break;
    }
    ++field;
    const char *const end = blank ? field_end(begin, ends) : delimited_end(q, delimiter_, ends);
    if (blank ? !is_blank(*end) : ends.at(end)) {
      stop = end;
      break;
    }
    q = blank ? end : end + 1;
  }
  while (stop == nullptr) {
    const char *const gap = q;
    const char *const begin = blank ? gap_end(q) : q;
    if (blank && ends.at(begin)) {
      if (field == 0 && is_listed_field(1)) {
        bad_line(Fault::kNotCount, 1, begin, begin);  // field 1 is there, and empty
        return next_line_;
      }
      stop = begin;
      break;
    }
    ++field;
    // The loop stops after the last listed field, and passes those before
    // the first unless --from may join them to the next: in one range, every
    // field from the first on is listed. The second compare of a range cost
    // 6 % of the time with --field=- of five counts.
    const bool is_listed = one_range ? field >= first : cursor.listed(field);
    const char *end = nullptr;
    bool read = false;
    Fault fault = Fault::kNone;
    uint64_t value = 0;
    if (blank && !from && is_listed) {
      // A listed number is read as it is found: the field ends where it
      // does. Any other is read by convert_field().
      end = text_.take_number(begin, ends, value);
      read = end != nullptr;
    }
    if (end == nullptr) {
      end = blank ? field_end(begin, ends) : delimited_end(q, delimiter_, ends);
    }
    if (from && blank && *end == ' ') {
      end = join_unit(begin, end, is_listed, read, fault, value);
    }
    if (is_listed && !convert_field(gap, begin, end, field, read, fault, value)) {
      return next_line_;
    }
    // A blank field ends at a blank or the line's end, a delimited one at
    // the delimiter or the line's end.
    if (blank ? !is_blank(*end) : ends.at(end)) {
      stop = end;
      break;
    }
    if (field >= last) {
      q = end;
      break;
    }
    q = blank ? end : end + 1;
  }
  // The rest of the line and its ending as they are: the CR and terminator
  // are the input's own bytes.
  const char *const t = stop == nullptr ? line_end(q) : *stop == ends.terminator ? stop : stop + 1;
  const auto rest = through_end(copied_, t, scan.unwritten);
  reserve(rest);
  char *const o = copy_short(buffer_.get() + length_, copied_, rest);
  length_ = static_cast<size_t>(o - buffer_.get());
  holding_ = false;
  return t + 1;
}

// The whole lines from `begin` to the terminator at `last`, which is
// `written` unless the input ended without one; a terminator before `limit`
// ends no line.
void LineProcessor::take_lines(const char *begin, const char *last, const char *limit,
                               bool written) {
  ends_ = {options_.terminator, limit, last};
  unwritten_ = written ? nullptr : last;
  const Scan scan = {ends_,         unwritten_, first_listed_, last_listed_,
                     blank_fields_, from_,      one_range_,    one_field_};
  // Two loops: one-field lines, which take the general way only where the
  // one-field way cannot, as a call; and the rest. In one loop, each way's
  // values and spills were the other's too: --field=- of five counts 6 %
  // slower, 3 to 4 % more instructions on every row (callgrind, 200,000
  // lines; times the fastest of fifteen runs, pinned).
  if (scan.one_field) {
    for (const char *p = begin; p <= last && !stopped_;) {
      const char *next = line_start(p, scan);
      if (next == nullptr) {
        next = one_field_line(p, scan);
      }
      p = next != nullptr ? next : other_line(p, scan);
    }
    return;
  }
  for (const char *p = begin; p <= last && !stopped_;) {
    const char *const next = line_start(p, scan);
    p = next != nullptr ? next : whole_line(p, scan);
  }
}

// With --from or a blank --unit-separator, the field [begin, end) is
// followed by a space: if it is a
// number and the word after the space its prefix and/or unit ("117 MB"), the
// field goes on to the word's end, which is returned. A listed field is read
// here, once, as the test: `read` is then set, with its fault and value.
const char *LineProcessor::join_unit(const char *begin, const char *end, bool listed, bool &read,
                                     Fault &fault, uint64_t &value) const {
  const char *const word = end + 1;
  if (ends_.at(word) || is_blank(*word) || is_digit(*word) ||
      !is_number(begin, end, options_.numeric.decimal_mark)) {
    return end;
  }
  const char *const word_end = field_end(word, ends_);
  if (static_cast<size_t>(word_end - word) > most_unit_word(options_)) {
    return end;
  }
  if (listed) {
    fault = text_.read(begin, word_end, value);
    if (fault != Fault::kNotCount) {
      read = true;
      return word_end;
    }
  }
  if (!is_unit_word(options_, {word, static_cast<size_t>(word_end - word)})) {
    return end;
  }
  read = listed;  // a word that is a unit after a number that is not one
  return word_end;
}

// The listed field [begin, end), blanks from `gap` before it: its text
// replaces its count, or the line is bad. False once the line is done.
__attribute__((always_inline)) inline bool LineProcessor::convert_field(
    const char *gap, const char *begin, const char *end, uint64_t field, bool read, Fault fault,
    uint64_t value) {
  const char *core = begin;
  const char *core_end = end;
  if (!blank_fields_) {  // the blanks around a delimited count stay as they are
    core = skip_blanks(begin, end);
    while (core_end > core && is_blank(core_end[-1])) {
      --core_end;
    }
  }
  if (!read) {
    fault = text_.read(core, core_end, value);
  }
  if (fault == Fault::kNone) {
    fault = text_.make(value);
  }
  if (fault != Fault::kNone) {
    bad_line(fault, field, core, end);
    return false;
  }
  const size_t length = text_.length();
  // Spaces before the count give way to the text as aligning_spaces() says;
  // blanks with a tab stay as they are. The tab test as a loop inline, not
  // memchr, saves 20 instructions a line with --field=3 of 5 and 80 with
  // --field=- (callgrind, 200,000 lines of five random counts).
  const bool align = blank_fields_ && aligns_in_gap(gap, begin);
  const char *const before = align ? gap : core;
  const auto span = static_cast<size_t>(end - gap);
  reserve(static_cast<size_t>(before - copied_) + span + length + 1);
  char *o = copy_short(buffer_.get() + length_, copied_, static_cast<size_t>(before - copied_));
  if (align) {
    o = put_spaces(o,
                   static_cast<size_t>(aligning_spaces(span, length, field > 1, options_.padding)));
  }
  o = text_.put(o);
  length_ = static_cast<size_t>(o - buffer_.get());
  copied_ = core_end;
  if (length_ - line_out_ > hold_limit_) {
    // Past the hold the output so far stands.
    line_out_ = length_;
    kept_ = copied_;
  }
  return true;
}

}  // namespace humanize_cli
