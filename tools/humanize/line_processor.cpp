// SPDX-License-Identifier: MIT
// The line processor: fields found, counts read and judged, texts rendered
// and aligned, bad lines passed or reported.

#include "line_processor.h"

#include <algorithm>
#include <cstring>

#include "byte_text.h"
#include "scan.h"
#include "unit_reader.h"
#include "veskns/humanize.h"
#include "veskns_internal/digits.h"

namespace humanize {

namespace {

// Room in the output buffer past what a line may hold: enough for the
// longest text and for a piece of final output between two flushes.
constexpr size_t kSlack = size_t{64} << 10;
// A bad field longer than this is quoted in part, followed by "...".
constexpr size_t kQuoteLimit = 64;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Copies `n` bytes to `o` and returns the end of the copy. Most copies in a
// line are a few bytes, or none, for which a call costs more than the copy.
char *copy_bytes(char *o, const char *from, size_t n) {
  if (n > 16) {
    std::memcpy(o, from, n);
  } else if (n >= 8) {  // two moves that overlap in the middle
    std::memcpy(o, from, 8);
    std::memcpy(o + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(o, from, 4);
    std::memcpy(o + n - 4, from + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) {
      o[i] = from[i];
    }
  }
  return o + n;
}

// The spaces before a converted field that had spaces before it: the text
// is right-aligned where the count's right edge was, in the `span` of those
// spaces and the count, with one space at least after a field before it.
template <typename Width>
Width alignment_spaces(Width span, size_t length, bool after_a_field) {
  const Width spaces = span > length ? span - length : 0;
  return after_a_field && spaces == 0 ? 1 : spaces;
}

// Writes `n` spaces at `o` and returns their end; as copy_bytes(), most runs
// are short.
char *put_spaces(char *o, size_t n) {
  constexpr uint64_t kEight = 0x2020202020202020u;
  if (n > 16) {
    std::memset(o, ' ', n);
  } else if (n >= 8) {
    std::memcpy(o, &kEight, 8);
    std::memcpy(o + n - 8, &kEight, 8);
  } else if (n >= 4) {
    std::memcpy(o, &kEight, 4);
    std::memcpy(o + n - 4, &kEight, 4);
  } else {
    for (size_t i = 0; i < n; ++i) {
      o[i] = ' ';
    }
  }
  return o + n;
}

// The field as the message shows it: blanks after it dropped, bytes that a
// terminal would not show as themselves written as \xHH.
std::string quoted(const std::string &field) {
  size_t length = field.size();
  const bool cut = length > kQuoteLimit;
  if (cut) {
    length = kQuoteLimit;
  } else {
    while (length > 0 && is_blank(field[length - 1])) {
      --length;
    }
  }
  static const char kHex[] = "0123456789abcdef";
  std::string text = "'";
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      text += static_cast<char>(c);
    } else {
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 0xf];
    }
  }
  if (cut) {
    text += "...";
  }
  text += '\'';
  return text;
}

}  // namespace

LineProcessor::LineProcessor(const Options &options, Sink &out, Sink &err, size_t hold_limit)
    : options_(options),
      out_(out),
      err_(err),
      hold_limit_(std::max<size_t>(hold_limit, 1)),
      blank_fields_(options.delimiter < 0),
      delimiter_(options.delimiter < 0 ? '\0' : static_cast<char>(options.delimiter)),
      several_fields_(options.fields.several()),
      from_(options.from != From::kPlain),
      byte_text_(!options.number_mode),
      bytes_in_place_(byte_text_ && !options.plain && !options.pad && !options.compact),
      count_lines_(bytes_in_place_ && blank_fields_ && !from_ &&
                   options.fields.ranges().front().first == 1),
      one_field_(bytes_in_place_ && blank_fields_ && !from_ &&
                 options.fields.ranges().size() == 1 &&
                 options.fields.ranges().front().first == options.fields.ranges().front().last),
      first_listed_(options.fields.ranges().front().first),
      last_listed_(options.fields.ranges().back().last),
      one_range_(options.fields.ranges().size() == 1),
      buffer_(hold_limit_ + kSlack),
      // --to=none writes up to 20 digits whatever the width.
      text_(options.plain ? std::max<size_t>(options.width, 20) + 1 : options.width + 1),
      cursor_(options_.fields) {}

bool LineProcessor::flush() {
  const size_t final_end = holding_ ? committed_ : length_;
  if (final_end == 0) {
    return !write_failed_;
  }
  if (!write_failed_ && !out_.write(buffer_.data(), final_end)) {
    write_failed_ = true;
    stopped_ = true;
  }
  std::memmove(buffer_.data(), buffer_.data() + final_end, length_ - final_end);
  length_ -= final_end;
  committed_ = 0;
  return !write_failed_;
}

bool LineProcessor::make_room(size_t n) {
  if (buffer_.size() - length_ < n) {
    flush();
  }
  return buffer_.size() - length_ >= n;
}

void LineProcessor::put(const char *p, size_t n) {
  if (make_room(n)) {
    std::memcpy(buffer_.data() + length_, p, n);
    length_ += n;
  } else if (!write_failed_ && !out_.write(p, n)) {
    // Only final bytes come this many at once, after all the others are out.
    write_failed_ = true;
    stopped_ = true;
  }
}

void LineProcessor::put_repeated(char c, uint64_t count) {
  while (count > 0) {
    if (!make_room(1)) {
      // Aligning a field after a run of blanks longer than the hold: what is
      // held is written as it stands.
      commit_held(nullptr);
      flush();
    }
    const size_t room = buffer_.size() - length_;
    const size_t n = count < room ? static_cast<size_t>(count) : room;
    std::memset(buffer_.data() + length_, c, n);
    length_ += n;
    count -= n;
  }
}

// Bytes that come out as they went in.
void LineProcessor::pass(const char *p, size_t n) {
  if (holding_ && held() + n > hold_limit_) {
    commit_held(nullptr);
    put(p, n);
    commit_held(p + n);
    return;
  }
  put(p, n);
}

// What the line holds becomes final, to be written as it stands; holding
// goes on from `restart` (a pending part, if any, is written back from its
// counts from now on).
void LineProcessor::commit_held(const char *restart) {
  committed_ = length_;
  original_.clear();
  if (pending_) {
    pending_at_ = nullptr;
    span_ = nullptr;
  } else {
    span_ = restart;
  }
}

// The pending part is now in the output (as text or as it was), up to `at`;
// the record of the input catches up with it.
void LineProcessor::settle(const char *at) {
  pending_ = false;
  pending_at_ = nullptr;
  if (span_ == nullptr) {
    const std::string_view digits = count_.digits();
    const uint64_t size = gap_spaces_ + count_.zeros() + digits.size() + tail_.size();
    if (original_.size() + size > hold_limit_) {
      commit_held(at);
    } else {
      original_.append(static_cast<size_t>(gap_spaces_), ' ');
      original_.append(static_cast<size_t>(count_.zeros()), '0');
      original_.append(digits.data(), digits.size());
      original_.append(tail_);
      span_ = at;
    }
  }
  gap_spaces_ = 0;
}

void LineProcessor::put_pending_original() {
  put_repeated(' ', gap_spaces_);
  put_repeated('0', count_.zeros());
  put(count_.digits().data(), count_.digits().size());
  put(tail_.data(), tail_.size());
}

// Scanning goes on at `p`, in a new piece: held input is taken from there on,
// unless the pending part is to be written back from its counts.
void LineProcessor::resume_span(const char *p) {
  if (holding_ && span_ == nullptr && !(pending_ && pending_at_ == nullptr)) {
    span_ = p;
  }
}

// The line goes on in the next piece: what is held of its input in this one
// is copied, and past the hold what the line holds becomes final.
void LineProcessor::keep_piece(const char *end) {
  if (!holding_) {
    return;
  }
  if (pending_ && pending_at_ != nullptr) {
    original_.append(span_, static_cast<size_t>(pending_at_ - span_));
    pending_at_ = nullptr;
    span_ = nullptr;
  } else if (span_ != nullptr) {
    original_.append(span_, static_cast<size_t>(end - span_));
    span_ = nullptr;
  }
  if (original_.size() > hold_limit_ || held() > hold_limit_) {
    commit_held(nullptr);
  }
}

void LineProcessor::feed(const char *data, size_t size) {
  const char *p = data;
  const char *const end = data + size;
  const char terminator = options_.terminator;
  // The piece's last terminator, for convert_field_line(): sought once, when
  // a line first needs it (not in a long line that goes on from the last
  // piece, nor among lines that convert_count_line() takes).
  const char *last = nullptr;
  bool last_sought = false;
  while (p < end && !stopped_) {
    if (!in_line_ && line_number_ >= options_.header) {
      const char *next = count_lines_ ? convert_count_line(p, end) : nullptr;
      if (next == nullptr && one_field_) {
        if (!last_sought) {
          last = find_last_byte(p, end, terminator);
          last_sought = true;
        }
        if (last != nullptr && p <= last) {
          next = convert_field_line(p, end, last);
        }
      }
      if (next != nullptr) {
        p = next;
        continue;
      }
    }
    const char *const newline =
        static_cast<const char *>(std::memchr(p, terminator, static_cast<size_t>(end - p)));
    if (!in_line_ && newline != nullptr && line_number_ >= options_.header && !from_) {
      const bool cr = newline > p && newline[-1] == '\r';
      if (convert_line(p, newline - (cr ? 1 : 0), cr, end)) {
        p = newline + 1;
        continue;
      }
    }
    if (!in_line_) {
      start_line(p);
    }
    const char *const stop = newline != nullptr ? newline : end;
    if (cr_pending_) {
      // The CR that ended the previous piece: part of the line's ending only
      // if the terminator follows at once.
      cr_pending_ = false;
      if (stop == p && newline != nullptr) {
        end_line(p, true, true);
        p = newline + 1;
        continue;
      }
      static const char kCr = '\r';
      scan(&kCr, &kCr + 1);
      keep_piece(&kCr + 1);
    }
    const char *content_end = stop;
    bool cr = false;
    if (content_end > p && content_end[-1] == '\r') {
      --content_end;
      cr = newline != nullptr;
      cr_pending_ = newline == nullptr;
    }
    scan(p, content_end);
    if (stopped_) {
      break;
    }
    if (newline == nullptr) {
      keep_piece(content_end);
      break;
    }
    end_line(content_end, cr, true);
    p = newline + 1;
  }
}

void LineProcessor::finish() {
  if (!stopped_ && in_line_) {
    const bool cr = cr_pending_;
    cr_pending_ = false;
    end_line(nullptr, cr, false);
  }
  flush();
}

void LineProcessor::argument(std::string_view text) {
  arguments_ = true;
  if (stopped_) {
    return;
  }
  start_line(text.data());
  const bool cr = !text.empty() && text.back() == '\r';
  if (cr) {
    text.remove_suffix(1);
  }
  const char *const end = text.data() + text.size();
  scan(text.data(), end);
  if (!stopped_) {
    end_line(end, cr, true);
  }
}

// A line at `p` that is a count alone, its digits right up to the terminator
// (as `du -b | cut -f1` or `wc -c <` gives them): its text and terminator
// written straight into the output, with no search for the line's end, as
// the count's run ends there. Returns the start of the next line, or null,
// with nothing written, for any other line or where the block ends too soon
// to load the count in words; convert_line() or scan() then takes it, with
// the same result.
const char *LineProcessor::convert_count_line(const char *p, const char *end) {
  uint64_t count = 0;
  const char *const stop = take_whole_count(p, end, count);
  uint64_t value = 0;
  if (stop == nullptr || stop == p || *stop != options_.terminator ||
      __builtin_mul_overflow(count, options_.from_unit, &value)) {
    return nullptr;
  }
  const ByteText bytes(value, options_.width);
  if (bytes.length() == 0 || !make_room(bytes.length() + 1)) {
    return nullptr;
  }
  char *const o = bytes.put(buffer_.data() + length_);
  *o = options_.terminator;
  length_ = static_cast<size_t>(o + 1 - buffer_.data());
  ++line_number_;
  return stop + 1;
}

// A line at `p` whose one listed field holds a count, converted in one pass:
// the fields before it are skipped a byte at a time (they are short, and the
// same loop watches for the line's end, so no search for it comes first), and
// only the bytes after the count are searched for the terminator, then
// copied as they are. `last` is the block's last terminator, at or after `p`:
// the loops stop at a terminator, so they need no bound of their own.
// Returns the start of the next line, or null, with nothing written, for any
// other line (the field missing, not a count, not read in words);
// convert_line() or scan() then takes it, with the same result.
const char *LineProcessor::convert_field_line(const char *p, const char *const end,
                                              const char *const last) {
  const char terminator = options_.terminator;
  // Blanks, the terminator and the CR before it are all at most ' ': one
  // compare passes the other bytes of a field.
  const auto is_plain = [](char c) { return static_cast<unsigned char>(c) > ' '; };
  const char *gap = p;
  const char *q = p;
  bool tab = false;
  for (uint64_t field = 1;; ++field) {
    gap = q;
    while (*q == ' ') {
      ++q;
    }
    tab = *q == '\t';
    while (is_blank(*q)) {
      ++q;
    }
    if (*q == terminator) {
      return nullptr;  // the line lacks the field
    }
    if (field == first_listed_) {
      break;
    }
    do {
      ++q;
    } while (is_plain(*q) || (!is_blank(*q) && *q != terminator));
  }
  uint64_t count = 0;
  const char *const stop = take_whole_count(q, end, count);
  if (stop == nullptr || stop == q) {
    return nullptr;
  }
  // The count ends the field: a blank follows it, or the line's end.
  const char *newline = stop;
  if (*stop == '\r' && end - stop >= 2 && stop[1] == terminator) {
    newline = stop + 1;
  } else if (is_blank(*stop)) {
    newline = find_byte(stop, last + 1, terminator);
  } else if (*stop != terminator) {
    return nullptr;
  }
  uint64_t value = 0;
  if (__builtin_mul_overflow(count, options_.from_unit, &value)) {
    return nullptr;
  }
  const ByteText bytes(value, options_.width);
  const size_t length = bytes.length();
  // The output is at most the line, the text and a space.
  if (length == 0 || !make_room(static_cast<size_t>(newline + 1 - p) + length + 1)) {
    return nullptr;
  }
  const bool spaces_before = gap < q && !tab;
  char *o =
      copy_bytes(buffer_.data() + length_, p, static_cast<size_t>((spaces_before ? gap : q) - p));
  if (spaces_before) {
    o = put_spaces(o, alignment_spaces(static_cast<size_t>(stop - gap), length, first_listed_ > 1));
  }
  o = copy_bytes(bytes.put(o), stop, static_cast<size_t>(newline + 1 - stop));
  length_ = static_cast<size_t>(o - buffer_.data());
  ++line_number_;
  return newline + 1;
}

// A whole line, its content at [p, end), whose listed fields all hold counts:
// written straight into the output buffer with its line end. The input
// before `readable` (past the line end) may be loaded. False, with
// nothing written, for any other line, which scan() then takes: the result
// is the same, this is only the short way for the common case.
bool LineProcessor::convert_line(const char *p, const char *const end, bool cr,
                                 const char *readable) {
  const auto size = static_cast<size_t>(end - p);
  if (!make_room(size + options_.width + 3)) {
    return false;
  }
  Emit emit = {buffer_.data() + length_, buffer_.data() + buffer_.size(), p, readable};
  FieldCursor cursor(options_.fields);
  const auto listed = [&](uint64_t field) {
    return one_range_ ? field >= first_listed_ && field <= last_listed_ : cursor.listed(field);
  };
  uint64_t field = 0;
  const char *q = p;
  for (;;) {
    const char *const gap = q;
    const char *begin = q;
    const char *field_end = nullptr;
    if (blank_fields_) {
      begin = skip_blanks(q, end);
      if (begin == end) {
        if (field == 0 && listed(1)) {
          return false;  // field 1 is there, and empty
        }
        break;
      }
      ++field;
      // A listed field ends where its count does.
      field_end =
          listed(field) ? emit_field(emit, gap, begin, end, field == 1) : find_blank(begin, end);
    } else {
      field_end = find_byte(begin, end, delimiter_);
      ++field;
      if (listed(field) && emit_field(emit, gap, begin, field_end, false) == nullptr) {
        return false;
      }
    }
    if (field_end == nullptr) {
      return false;
    }
    if (field_end == end || field >= last_listed_) {
      break;
    }
    q = blank_fields_ ? field_end : field_end + 1;
  }
  const auto rest = static_cast<size_t>(end - emit.copied);
  if (static_cast<size_t>(emit.end - emit.at) < rest + 2) {
    return false;
  }
  char *o = copy_bytes(emit.at, emit.copied, rest);
  if (cr) {
    *o++ = '\r';
  }
  *o++ = options_.terminator;
  length_ = static_cast<size_t>(o - buffer_.data());
  ++line_number_;
  return true;
}

// For convert_line(): the input from `emit.copied` to the count at `begin`,
// and the count's text, aligned in the blanks from `gap` on (blank-separated
// fields; the count ends at the first blank or `end`), or with -d between
// the field's own blanks up to `end`. Returns the field's end, or null if the
// field is not a count, has no text, or the output has no room for it.
const char *LineProcessor::emit_field(Emit &emit, const char *gap, const char *begin,
                                      const char *end, bool first) {
  const char *digits = begin;
  const char *digits_end = end;
  if (!blank_fields_) {
    while (digits < end && is_blank(*digits) && *digits != delimiter_) {
      ++digits;
    }
    while (digits_end > digits && is_blank(digits_end[-1]) && digits_end[-1] != delimiter_) {
      --digits_end;
    }
  }
  // Most counts are read in words at once; the reader takes the others.
  uint64_t count = 0;
  const char *stop = blank_fields_ ? take_whole_count(digits, emit.readable, count) : nullptr;
  if (stop == nullptr || stop > end) {
    CountReader reader;
    reader.reset();
    stop = reader.take(digits, digits_end, delimiter_);
    if (reader.out_of_range()) {
      return nullptr;
    }
    count = reader.value();
  }
  if (blank_fields_) {
    if (stop < end && !is_blank(*stop)) {
      return nullptr;
    }
    digits_end = stop;
    end = stop;
  }
  uint64_t value = 0;
  if (digits == digits_end || stop != digits_end ||
      __builtin_mul_overflow(count, options_.from_unit, &value)) {
    return nullptr;
  }
  ByteText bytes;
  size_t length = 0;
  if (bytes_in_place_) {
    bytes = ByteText(value, options_.width);
    length = bytes.length();
    if (length == 0) {
      return nullptr;
    }
  } else if (render(value, length) != Fault::kNone) {
    return nullptr;
  }
  // The field's output is at most its input, the text and a space; text_
  // holds the longest text and its NUL.
  if (static_cast<size_t>(emit.end - emit.at) <
      static_cast<size_t>(end - emit.copied) + text_.size() + 1) {
    return nullptr;
  }
  const bool spaces_before = blank_fields_ && gap < begin && std::find(gap, begin, '\t') == begin;
  char *o = copy_bytes(emit.at, emit.copied,
                       static_cast<size_t>((spaces_before ? gap : digits) - emit.copied));
  if (spaces_before) {
    o = put_spaces(o, alignment_spaces(static_cast<size_t>(end - gap), length, !first));
  }
  o = bytes_in_place_ ? bytes.put(o) : copy_bytes(o, text_.data(), length);
  emit.at = copy_bytes(o, digits_end, static_cast<size_t>(end - digits_end));
  emit.copied = end;
  return end;
}

void LineProcessor::start_line(const char *p) {
  ++line_number_;
  in_line_ = true;
  fault_ = Fault::kNone;
  original_.clear();
  pending_ = false;
  pending_at_ = nullptr;
  if (!arguments_ && line_number_ <= options_.header) {
    holding_ = false;
    where_ = Where::kRest;
    return;
  }
  holding_ = true;
  committed_ = length_;
  span_ = p;
  cursor_ = FieldCursor(options_.fields);
  field_ = 0;
  if (blank_fields_) {
    enter_gap(p);
  } else {
    start_field(p);
  }
}

// Blanks follow field `field_` (or begin the line) from `at` on.
void LineProcessor::enter_gap(const char *at) {
  where_ = Where::kGap;
  next_listed_ = cursor_.listed(field_ + 1);
  gap_kept_ = false;
  gap_spaces_ = 0;
  if (next_listed_) {
    pending_ = true;
    pending_at_ = at;
    count_.reset();
    tail_.clear();
  }
}

// A field begins at `at`.
void LineProcessor::start_field(const char *at) {
  ++field_;
  if (blank_fields_) {
    if (!next_listed_) {
      where_ = Where::kPlain;
      plain_number_ = from_ && is_digit(*at);
      return;
    }
    where_ = Where::kDigits;
    if (gap_kept_) {
      pending_ = true;
      pending_at_ = at;
    }
    return;
  }
  if (!cursor_.listed(field_)) {
    where_ = Where::kPlain;
    return;
  }
  where_ = Where::kLead;
  count_.reset();
  trail_.clear();
  tail_.clear();
}

// Field `field_` has ended at `at` (a blank, the delimiter or the line's
// end) without fault. Returns where scanning goes on.
const char *LineProcessor::end_field(const char *at) {
  if (cursor_.none_after(field_)) {
    // Nothing further can change the line: it is judged.
    holding_ = false;
    where_ = Where::kRest;
    return at;
  }
  if (blank_fields_) {
    enter_gap(at);
    return at;
  }
  pass(at, 1);
  start_field(at + 1);
  return at + 1;
}

void LineProcessor::scan(const char *p, const char *const end) {
  resume_span(p);
  while (p < end && !stopped_) {
    switch (where_) {
      case Where::kRest:
        put(p, static_cast<size_t>(end - p));
        return;

      case Where::kGap: {
        const char *const q = skip_blanks(p, end);
        if (!next_listed_ || gap_kept_) {
          pass(p, static_cast<size_t>(q - p));
        } else {
          const char *const tab = find_byte(p, q, '\t');
          gap_spaces_ += static_cast<uint64_t>(tab - p);
          if (tab != q) {
            // A tab among the blanks: they stay as they are.
            put_repeated(' ', gap_spaces_);
            settle(tab);
            gap_kept_ = true;
            pass(tab, static_cast<size_t>(q - tab));
          }
        }
        p = q;
        if (p < end) {
          start_field(p);
        }
        break;
      }

      case Where::kPlain: {
        const char *const q = blank_fields_ ? find_blank(p, end) : find_byte(p, end, delimiter_);
        pass(p, static_cast<size_t>(q - p));
        plain_number_ = plain_number_ && is_number({p, static_cast<size_t>(q - p)});
        if (q < end && plain_number_ && *q == ' ') {
          // With --from, "117 MB" is one field, listed or not.
          plain_number_ = false;
          p = q + 1;
          enter_word(p, false);
        } else {
          p = q < end ? end_field(q) : q;
        }
        break;
      }

      case Where::kLead: {
        const char *q = p;
        while (q < end && is_blank(*q) && *q != delimiter_) {
          ++q;
        }
        pass(p, static_cast<size_t>(q - p));
        p = q;
        if (p == end) {
          break;
        }
        if (is_digit(*p) && *p != delimiter_) {
          where_ = Where::kDigits;
          pending_ = true;
          pending_at_ = p;
        } else {
          go_bad(Fault::kNotCount, p);
        }
        break;
      }

      case Where::kDigits: {
        p = count_.take(p, end, delimiter_);
        if (count_.out_of_range()) {
          // With --from the digits past the reader's go on with the field's
          // other bytes: "1.5 EB" may still follow them.
          if (from_) {
            where_ = Where::kUnit;
          } else {
            go_bad(Fault::kOutOfRange, p);
          }
          break;
        }
        if (p == end) {
          break;
        }
        const char c = *p;
        if (from_ && !count_.empty()) {
          // A fraction, a prefix or a unit may follow the digits.
          if (blank_fields_ && c == ' ') {
            ++p;
            enter_word(p, true);
            break;
          }
          if (blank_fields_ ? !is_blank(c) : c != delimiter_) {
            where_ = Where::kUnit;
            break;
          }
        }
        if (!blank_fields_ && c == delimiter_) {
          if (convert(p)) {
            p = end_field(p);
          }
        } else if (is_blank(c)) {
          if (convert(p)) {
            if (blank_fields_) {
              p = end_field(p);
            } else {
              where_ = Where::kTrail;
            }
          }
        } else {
          go_bad(Fault::kNotCount, p);
        }
        break;
      }

      case Where::kUnit: {
        const char *const q = blank_fields_ ? find_blank(p, end) : find_byte(p, end, delimiter_);
        const size_t room = kMostUnitBytes - tail_.size();
        if (static_cast<size_t>(q - p) > room) {
          tail_.append(p, room);
          go_bad(Fault::kNotCount, p + room);
          break;
        }
        tail_.append(p, static_cast<size_t>(q - p));
        p = q;
        if (p == end) {
          break;
        }
        if (blank_fields_ && *p == ' ' && is_number(tail_)) {
          ++p;
          enter_word(p, true);
        } else if (convert(p)) {
          p = end_field(p);
        }
        break;
      }

      case Where::kWord: {
        const char *q = p;
        while (q < end && !is_blank(*q) && may_be_unit_word(options_, word_, *q)) {
          word_ += *q;
          ++q;
        }
        p = q;
        if (p == end) {
          break;
        }
        if (is_blank(*p) && join_word(p)) {
          if (word_listed_ && convert(p)) {
            p = end_field(p);
          }
        } else {
          split_word(p);
        }
        break;
      }

      case Where::kTrail: {
        const char *q = p;
        while (q < end && is_blank(*q) && *q != delimiter_) {
          if (trail_.size() <= kQuoteLimit) {
            trail_ += *q;
          }
          ++q;
        }
        pass(p, static_cast<size_t>(q - p));
        p = q;
        if (p == end) {
          break;
        }
        if (*p == delimiter_) {
          p = end_field(p);
        } else {
          go_bad(Fault::kNotCount, p);
        }
        break;
      }

      case Where::kBadField:
        p = bad_field_bytes(p, end);
        break;
    }
  }
}

// The text for `value` in text_ (in byte mode ByteText's, which is the
// library's), shortened and padded as asked.
LineProcessor::Fault LineProcessor::render(uint64_t value, size_t &length) {
  if (options_.plain) {
    const size_t n = veskns_digits::decimal_digit_count(value);
    const size_t spaces = options_.pad && n < options_.width ? options_.width - n : 0;
    std::memset(text_.data(), ' ', spaces);
    veskns_digits::put_decimal_backwards(text_.data() + spaces + n, value);
    length = spaces + n;
    return Fault::kNone;
  }
  char *const text = text_.data();
  size_t n = 0;
  if (byte_text_) {
    const ByteText bytes(value, options_.width);
    n = bytes.length();
    if (n == 0) {
      return Fault::kNoFit;
    }
    bytes.put(text);
  } else {
    const size_t size = text_.size();
    const int result =
        options_.number_mode
            ? veskns_humanize_number(text, size, value, options_.suffix.c_str(), options_.divisor)
            : veskns_format_bytes(text, size, value);
    if (result < 0) {
      return Fault::kDivisorZero;
    }
    n = static_cast<size_t>(result);
    // In byte mode the result counts a " B" that was cut off behind the NUL.
    if (!options_.number_mode && n >= 2 && n < size && text[n - 2] == '\0') {
      n -= 2;
    }
    if (n >= size) {
      return Fault::kNoFit;
    }
  }
  // The space after the digits goes with --compact, and by default where no
  // unit follows it.
  if (options_.compact || (options_.number_mode && options_.suffix.empty())) {
    size_t digits = 0;
    while (digits < n && is_digit(text[digits])) {
      ++digits;
    }
    if (digits < n && text[digits] == ' ' && (options_.compact || digits + 1 == n)) {
      std::memmove(text + digits, text + digits + 1, n - digits - 1);
      --n;
    }
  }
  if (options_.pad && n < options_.width) {
    std::memmove(text + (options_.width - n), text, n);
    std::memset(text, ' ', options_.width - n);
    n = options_.width;
  }
  length = n;
  return Fault::kNone;
}

// The count of field `field_` ends at `at`: its text replaces it, aligned
// in the blanks before it. False, the line gone bad, if it has no text.
bool LineProcessor::convert(const char *at) {
  uint64_t value = count_.value();
  Fault fault = from_ ? read_with_unit(value) : Fault::kNone;
  size_t length = 0;
  if (fault != Fault::kNone) {
    // the field itself is not a count
  } else if (__builtin_mul_overflow(value, options_.from_unit, &value)) {
    fault = Fault::kProductOutOfRange;
  } else {
    fault = render(value, length);
  }
  if (fault != Fault::kNone) {
    go_bad(fault, at);
    return false;
  }
  uint64_t spaces = 0;
  if (blank_fields_ && !gap_kept_ && gap_spaces_ > 0) {
    const uint64_t span = gap_spaces_ + count_.zeros() + count_.digits().size() + tail_.size();
    spaces = alignment_spaces(span, length, field_ > 1);
  }
  if (held() + spaces + length > hold_limit_) {
    commit_held(nullptr);
  }
  put_repeated(' ', spaces);
  put(text_.data(), length);
  // The blanks that end a delimited field read with --from.
  put(tail_.data() + unit_length(), tail_.size() - unit_length());
  settle(at);
  return true;
}

// The count of field `field_` as --from reads it.
LineProcessor::Fault LineProcessor::read_with_unit(uint64_t &value) {
  const int result = read_count(options_, unit_text(), value);
  if (result == VESKNS_PARSE_OUT_OF_RANGE) {
    return Fault::kOutOfRange;
  }
  return result == 0 ? Fault::kNone : Fault::kNotCount;
}

// The field's text in reading_: its digits (one zero if all are zeros), then
// the bytes after them but the blanks that end a delimited field.
std::string_view LineProcessor::unit_text() {
  const std::string_view digits = count_.digits();
  reading_.assign(digits.empty() ? std::string_view("0") : digits);
  reading_.append(tail_, 0, unit_length());
  return reading_;
}

size_t LineProcessor::unit_length() const {
  size_t length = tail_.size();
  if (!blank_fields_) {
    while (length > 0 && is_blank(tail_[length - 1]) && tail_[length - 1] != delimiter_) {
      --length;
    }
  }
  return length;
}

// A number and one space, the space before `at`: the word after it decides
// whether the field goes on. Until then the space and the word are held
// apart, as a pending part that is written back from what was read of it, so
// that they can be scanned again from a copy however the pieces fell.
void LineProcessor::enter_word(const char *at, bool listed) {
  if (span_ != nullptr) {
    const char *const taken = listed ? pending_at_ : at - 1;
    if (taken != nullptr) {
      original_.append(span_, static_cast<size_t>(taken - span_));
    }
  }
  span_ = nullptr;
  pending_ = true;
  pending_at_ = nullptr;
  word_listed_ = listed;
  word_.clear();
  where_ = Where::kWord;
}

// The word has ended at `at`: true if it is the number's prefix and/or unit,
// which then go with a listed field's count, or out as they came.
bool LineProcessor::join_word(const char *at) {
  if (word_.empty() || !is_unit_word(options_, word_)) {
    return false;
  }
  if (word_listed_) {
    tail_ += ' ';
    tail_ += word_;
  } else {
    pending_ = false;
    std::string again(1, ' ');
    again += word_;
    resume_span(again.data());
    pass(again.data(), again.size());
    keep_piece(again.data() + again.size());
    resume_span(at);
    where_ = Where::kPlain;
  }
  word_.clear();
  return true;
}

// The word that ends, or goes on, at `at` is not the number's: the number is
// a field of its own, and the space and the word so far are scanned again as
// the blanks and the start of the next field.
void LineProcessor::split_word(const char *at) {
  std::string again(1, ' ');
  again += word_;
  word_.clear();
  if (!word_listed_) {
    pending_ = false;
    end_field(again.data());
  } else if (convert(again.data())) {
    end_field(again.data());
  }
  rescan(again, at);
}

// Scans `bytes`, input taken earlier, as a piece of its own that ends before
// `at`.
void LineProcessor::rescan(const std::string &bytes, const char *at) {
  const char *const end = bytes.data() + bytes.size();
  scan(bytes.data(), end);
  keep_piece(end);
  resume_span(at);
}

// Field `field_` is not a count, as seen at `at`: the line is bad. Its output
// so far is replaced by its input, unless the line is to be dropped.
void LineProcessor::go_bad(Fault fault, const char *at) {
  fault_ = fault;
  bad_field_ = field_;
  bad_after_blank_ = !trail_.empty();
  quote_.assign(static_cast<size_t>(std::min<uint64_t>(count_.zeros(), kQuoteLimit + 1)), '0');
  quote_.append(count_.digits());
  quote_.append(tail_);
  quote_.append(trail_);
  quote_.resize(std::min(quote_.size(), kQuoteLimit + 1));
  length_ = committed_;
  holding_ = false;
  if (options_.invalid != Invalid::kAbort) {
    put(original_.data(), original_.size());
    if (span_ != nullptr) {
      put(span_, static_cast<size_t>(at - span_));
    } else if (pending_) {
      put_pending_original();
    }
  }
  original_.clear();
  pending_ = false;
  where_ = Where::kBadField;
}

// The rest of the bad field, for the message and (unless aborting) the
// output. Returns where scanning goes on.
const char *LineProcessor::bad_field_bytes(const char *p, const char *end) {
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
      where_ = Where::kRest;
    }
  }
  return q;
}

void LineProcessor::end_line(const char *at, bool cr, bool terminator) {
  if (where_ == Where::kWord && !join_word(at)) {
    split_word(at);
    if (stopped_) {
      return;
    }
  }
  switch (where_) {
    case Where::kGap:
      if (field_ == 0 && next_listed_) {
        // Field 1 is always there, empty on a line of blanks.
        field_ = 1;
        go_bad(Fault::kNotCount, at);
      } else if (pending_) {
        put_repeated(' ', gap_spaces_);
        settle(at);
      }
      break;
    case Where::kLead:
      go_bad(Fault::kNotCount, at);
      break;
    case Where::kDigits:
    case Where::kUnit:
    case Where::kWord:  // a word that is the count's unit
      convert(at);
      break;
    case Where::kPlain:
    case Where::kTrail:
    case Where::kBadField:
    case Where::kRest:
      break;
  }
  if (where_ == Where::kBadField && options_.invalid == Invalid::kAbort) {
    failed_ = true;
    report();
    stopped_ = true;
    return;
  }
  holding_ = false;
  original_.clear();
  if (cr) {
    put("\r", 1);
  }
  if (terminator) {
    put(&options_.terminator, 1);
  }
  in_line_ = false;
  if (fault_ != Fault::kNone && options_.invalid != Invalid::kIgnore) {
    if (options_.invalid == Invalid::kFail) {
      failed_ = true;
    }
    report();
  }
}

void LineProcessor::report() {
  // The lines before this one go out first, so that on a shared terminal the
  // message follows them.
  flush();
  std::string message = arguments_ ? "humanize: argument " : "humanize: line ";
  message += std::to_string(line_number_);
  message += ": ";
  if (several_fields_) {
    message += "field " + std::to_string(bad_field_) + ": ";
  }
  message += quoted(quote_);
  switch (fault_) {
    case Fault::kOutOfRange:
      message += " is out of range";
      break;
    case Fault::kProductOutOfRange:
      message += " times " + std::to_string(options_.from_unit) + " is out of range";
      break;
    case Fault::kNoFit:
      message += " does not fit in " + std::to_string(options_.width) +
                 (options_.width == 1 ? " character" : " characters");
      break;
    case Fault::kDivisorZero:
      message += " cannot be divided by 0";
      break;
    case Fault::kNone:
    case Fault::kNotCount:
      message += " is not a count";
      break;
  }
  message += '\n';
  err_.write(message.data(), message.size());
}

}  // namespace humanize
