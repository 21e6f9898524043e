// SPDX-License-Identifier: MIT
// The line processor's output: the buffer of what is final and what a line
// still holds, a bad line written again as it was, and the messages about
// bad lines.

#include <algorithm>
#include <cstring>
#include <string>

#include "fields.h"
#include "line_processor.h"

namespace humanize_cli {

namespace {

// The field as the message shows it: blanks after it dropped, bytes that a
// terminal would not show as themselves written as \xHH.
std::string quoted(const std::string &field, size_t limit) {
  size_t length = field.size();
  const bool cut = length > limit;
  if (cut) {
    length = limit;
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

void LineProcessor::put_ending(const Piece &line) {
  if (line.cr) {
    put("\r", 1);
  }
  if (line.terminator) {
    put(&options_.terminator, 1);
  }
}

bool LineProcessor::flush() {
  const size_t final_end = holding_ ? line_out_ : length_;
  if (final_end == 0) {
    return !write_failed_;
  }
  if (!write_failed_ && !out_.write(buffer_.get(), final_end)) {
    write_failed_ = true;
    stopped_ = true;
  }
  std::memmove(buffer_.get(), buffer_.get() + final_end, length_ - final_end);
  length_ -= final_end;
  line_out_ -= holding_ ? final_end : line_out_;
  return !write_failed_;
}

// Room for `n` more bytes of output. The buffer holds twice the hold and
// more, so flushing what is final always makes it; should a line's output
// ever need more, what it holds becomes final.
void LineProcessor::make_room(size_t n) {
  flush();
  if (capacity_ - length_ < n && holding_) {
    line_out_ = length_;
    kept_ = copied_;
    flush();
  }
}

void LineProcessor::put(const char *p, size_t n) {
  while (n > 0) {
    if (capacity_ == length_) {
      flush();
    }
    const size_t k = std::min(n, capacity_ - length_);
    std::memcpy(buffer_.get() + length_, p, k);
    length_ += k;
    p += k;
    n -= k;
  }
}

void LineProcessor::put_repeated(char c, uint64_t count) {
  while (count > 0) {
    if (capacity_ == length_) {
      flush();
    }
    const size_t room = capacity_ - length_;
    const size_t k = count < room ? static_cast<size_t>(count) : room;
    std::memset(buffer_.get() + length_, c, k);
    length_ += k;
    count -= k;
  }
}

// Field `field` of the line, [begin, end), has no text: the line's output
// gives way to its bytes as they were (from kept_ on), unless the line is to
// be dropped, and the fault is reported.
void LineProcessor::bad_line(Fault fault, uint64_t field, const char *begin, const char *end) {
  fault_ = fault;
  some_bad_ = true;
  bad_field_ = field;
  quote_.assign(begin, std::min(static_cast<size_t>(end - begin), kQuoteLimit + 1));
  length_ = line_out_;
  holding_ = false;
  if (options_.invalid == Invalid::kAbort) {
    failed_ = true;
    report();
    stopped_ = true;
    next_line_ = ends_.last + 1;
    return;
  }
  const char *const t = line_end(end);
  next_line_ = t + 1;
  put(kept_, through_end(kept_, t, unwritten_));
  if (options_.invalid != Invalid::kIgnore) {
    failed_ = failed_ || options_.invalid == Invalid::kFail;
    report();
  }
}

void LineProcessor::report() {
  some_bad_ = true;
  // The lines before this one go out first, so that on a shared terminal the
  // message follows them.
  flush();
  std::string message = arguments_ ? "humanize: argument " : "humanize: line ";
  message += std::to_string(line_number_);
  message += ": ";
  if (options_.fields.several()) {
    message += "field " + std::to_string(bad_field_) + ": ";
  }
  message += quoted(quote_, kQuoteLimit);
  switch (fault_) {
    case Fault::kOutOfRange:
      message += " is out of range";
      break;
    case Fault::kProductOutOfRange:
      message += " times " + std::to_string(unit_value(options_.from_unit)) + " is out of range";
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

}  // namespace humanize_cli
