// The streaming line processor: finds the count in each line, checks it and
// replaces its digits with the library's text, passing every other byte on.

#include <algorithm>
#include <cstring>
#include <string>

#include "humanize_cli.h"
#include "veskns/humanize.h"

namespace humanize {

namespace {

constexpr size_t kOutBufferSize = size_t{1} << 16;
// A bad field longer than this is quoted in part, followed by "...".
constexpr size_t kQuoteLimit = 64;
constexpr uint64_t kTenthOfMax = UINT64_MAX / 10;
constexpr int kLastDigitOfMax = static_cast<int>(UINT64_MAX % 10);

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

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
    const unsigned char c = static_cast<unsigned char>(field[i]);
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

Processor::Processor(const Options &options, Sink &out, Sink &err, size_t hold_limit)
    : options_(options),
      out_(out),
      err_(err),
      hold_limit_(std::max<size_t>(hold_limit, 1)),
      out_buffer_(kOutBufferSize),
      text_(options.width + 1) {}

int Processor::exit_status() const { return failed_ || write_failed_ ? 1 : 0; }

bool Processor::flush() {
  if (out_length_ != 0 && !write_failed_ && !out_.write(out_buffer_.data(), out_length_)) {
    write_failed_ = true;
    stopped_ = true;
  }
  out_length_ = 0;
  return !write_failed_;
}

void Processor::put_slow(const char *p, size_t n) {
  flush();
  if (n < out_buffer_.size()) {
    std::memcpy(out_buffer_.data(), p, n);
    out_length_ = n;
  } else if (!write_failed_ && !out_.write(p, n)) {
    write_failed_ = true;
    stopped_ = true;
  }
}

void Processor::put_repeated(char c, uint64_t count) {
  while (count > 0) {
    if (out_length_ == out_buffer_.size()) {
      flush();
    }
    const size_t room = out_buffer_.size() - out_length_;
    const size_t n = count < room ? static_cast<size_t>(count) : room;
    std::memset(out_buffer_.data() + out_length_, c, n);
    out_length_ += n;
    count -= n;
  }
}

void Processor::feed(const char *data, size_t size) {
  const char *p = data;
  const char *const end = data + size;
  while (p < end && !stopped_) {
    if (!in_line_) {
      start_line();
    }
    const char *newline = static_cast<const char *>(
        std::memchr(p, options_.terminator, static_cast<size_t>(end - p)));
    const char *const stop = newline != nullptr ? newline : end;
    if (cr_pending_) {
      // The CR that ended the previous piece: part of the line ending only
      // if the terminator follows at once.
      cr_pending_ = false;
      if (stop == p) {
        end_line(true, true);
        p = newline + 1;
        continue;
      }
      static const char kCr = '\r';
      scan(&kCr, &kCr + 1);
    }
    const char *content_end = stop;
    bool cr = false;
    if (content_end > p && content_end[-1] == '\r') {
      --content_end;
      if (newline != nullptr) {
        cr = true;
      } else {
        cr_pending_ = true;
      }
    }
    if (newline != nullptr && at_line_start_ && !header_line_ &&
        convert_plain_line(p, content_end, cr)) {
      in_line_ = false;
      p = newline + 1;
      continue;
    }
    at_line_start_ = false;
    scan(p, content_end);
    if (stopped_ || newline == nullptr) {
      break;
    }
    end_line(cr, true);
    p = newline + 1;
  }
}

void Processor::finish() {
  if (!stopped_ && in_line_) {
    const bool cr = cr_pending_;
    cr_pending_ = false;
    end_line(cr, false);
  }
  flush();
}

void Processor::argument(std::string_view text) {
  arguments_ = true;
  if (stopped_) {
    return;
  }
  start_line();
  const bool cr = !text.empty() && text.back() == '\r';
  if (cr) {
    text.remove_suffix(1);
  }
  scan(text.data(), text.data() + text.size());
  if (!stopped_) {
    end_line(cr, true);
  }
}

void Processor::start_line() {
  ++line_number_;
  in_line_ = true;
  at_line_start_ = true;
  header_line_ = !arguments_ && line_number_ <= options_.header;
  head_direct_ = options_.invalid != Invalid::kAbort;
  head_.clear();
  trail_.clear();
  quote_.clear();
  zeros_ = 0;
  digit_count_ = 0;
  value_ = 0;
  fault_ = Fault::kNone;
  bad_after_blank_ = false;
  after_blank_ = true;
  field_number_ = 0;
  if (header_line_) {
    phase_ = Phase::kRest;
  } else if (options_.field == 0) {
    phase_ = Phase::kLead;
  } else if (options_.delimiter >= 0) {
    field_number_ = 1;
    phase_ = options_.field == 1 ? Phase::kLead : Phase::kPrefix;
  } else {
    phase_ = Phase::kPrefix;
  }
}

bool Processor::token_ends(char c) const {
  if (options_.field == 0) {
    return false;
  }
  if (options_.delimiter >= 0) {
    return c == static_cast<char>(options_.delimiter);
  }
  return is_blank(c);
}

// Bytes before the count: the same whether the line is converted or not, but
// under kAbort not to be written before the line is judged.
void Processor::pass(const char *p, size_t n) {
  if (head_direct_) {
    put(p, n);
    return;
  }
  if (head_.size() + n > hold_limit_) {
    put(head_.data(), head_.size());
    head_.clear();
    head_direct_ = true;
    put(p, n);
    return;
  }
  head_.append(p, n);
}

void Processor::scan(const char *p, const char *end) {
  while (p < end && !stopped_) {
    switch (phase_) {
      case Phase::kRest:
        put(p, static_cast<size_t>(end - p));
        return;

      case Phase::kPrefix: {
        const char *const start = p;
        bool found = false;
        if (options_.delimiter >= 0) {
          const char delimiter = static_cast<char>(options_.delimiter);
          while (!found && p < end) {
            const char *hit =
                static_cast<const char *>(std::memchr(p, delimiter, static_cast<size_t>(end - p)));
            if (hit == nullptr) {
              p = end;
            } else {
              p = hit + 1;
              found = ++field_number_ == options_.field;
            }
          }
        } else {
          for (; p < end; ++p) {
            const bool blank = is_blank(*p);
            if (!blank && after_blank_ && ++field_number_ == options_.field) {
              found = true;
              break;
            }
            after_blank_ = blank;
          }
        }
        pass(start, static_cast<size_t>(p - start));
        if (found) {
          phase_ = Phase::kLead;
        }
        break;
      }

      case Phase::kLead: {
        const char c = *p;
        if (token_ends(c)) {
          end_token();
        } else if (is_digit(c)) {
          phase_ = Phase::kDigits;
        } else if (is_blank(c)) {
          pass(p, 1);
          ++p;
        } else {
          go_bad(Fault::kNotCount);
        }
        break;
      }

      case Phase::kDigits: {
        // A delimiter may itself be a digit; it still ends the field.
        for (; p < end && is_digit(*p) && !token_ends(*p); ++p) {
          const int digit = *p - '0';
          if (digit_count_ == 0 && digit == 0) {
            ++zeros_;
            continue;
          }
          if (digit_count_ >= 19 && (digit_count_ == 20 || value_ > kTenthOfMax ||
                                     (value_ == kTenthOfMax && digit > kLastDigitOfMax))) {
            break;
          }
          value_ = value_ * 10 + static_cast<unsigned>(digit);
          digits_[digit_count_++] = *p;
        }
        if (p == end) {
          break;
        }
        const char c = *p;
        if (token_ends(c)) {
          end_token();
        } else if (is_digit(c)) {
          go_bad(Fault::kOutOfRange);
        } else if (is_blank(c)) {
          phase_ = Phase::kTrail;
        } else {
          go_bad(Fault::kNotCount);
        }
        break;
      }

      case Phase::kTrail: {
        const char c = *p;
        if (token_ends(c)) {
          end_token();
        } else if (!is_blank(c)) {
          go_bad(Fault::kNotCount);
        } else if (trail_.size() < hold_limit_) {
          trail_ += c;
          ++p;
        } else if (convert()) {
          phase_ = Phase::kConverted;
        } else {
          go_bad(fault_);
        }
        break;
      }

      case Phase::kConverted: {
        const char c = *p;
        if (token_ends(c)) {
          end_token();
        } else if (is_blank(c)) {
          put(c);
          ++p;
        } else {
          go_bad(Fault::kNotCount);
        }
        break;
      }

      case Phase::kBadToken: {
        const char c = *p;
        if (token_ends(c)) {
          end_token();
          break;
        }
        if (fault_ == Fault::kOutOfRange) {
          if (is_blank(c)) {
            bad_after_blank_ = true;
          } else if (!is_digit(c) || bad_after_blank_) {
            fault_ = Fault::kNotCount;
          }
        }
        if (quote_.size() <= kQuoteLimit) {
          quote_ += c;
        }
        if (options_.invalid != Invalid::kAbort) {
          put(c);
        }
        ++p;
        break;
      }
    }
  }
}

// A whole line at hand whose count is plain digits that cannot overflow, in
// a field found without doubt: converted here in one go. False, having
// written nothing, for any other line; scan() then takes it byte by byte.
bool Processor::convert_plain_line(const char *begin, const char *end, bool cr) {
  const char *token = begin;
  const char *token_end = end;
  if (options_.field != 0) {
    if (options_.delimiter >= 0) {
      const char delimiter = static_cast<char>(options_.delimiter);
      for (size_t field = 1; field < options_.field; ++field) {
        const void *hit = std::memchr(token, delimiter, static_cast<size_t>(end - token));
        if (hit == nullptr) {
          return false;
        }
        token = static_cast<const char *>(hit) + 1;
      }
      const void *hit = std::memchr(token, delimiter, static_cast<size_t>(end - token));
      token_end = hit != nullptr ? static_cast<const char *>(hit) : end;
    } else {
      for (size_t field = 1;; ++field) {
        while (token < end && is_blank(*token)) {
          ++token;
        }
        if (token == end) {
          return false;
        }
        token_end = token;
        while (token_end < end && !is_blank(*token_end)) {
          ++token_end;
        }
        if (field == options_.field) {
          break;
        }
        token = token_end;
      }
    }
  }
  const size_t length = static_cast<size_t>(token_end - token);
  if (length == 0 || length > 19) {
    return false;
  }
  uint64_t value = 0;
  for (const char *q = token; q < token_end; ++q) {
    if (!is_digit(*q)) {
      return false;
    }
    value = value * 10 + static_cast<unsigned>(*q - '0');
  }
  size_t text_length = 0;
  if (!render(value, text_length)) {
    fault_ = Fault::kNone;
    return false;
  }
  put(begin, static_cast<size_t>(token - begin));
  if (options_.pad && text_length < options_.width) {
    put_repeated(' ', options_.width - text_length);
  }
  put(text_.data(), text_length);
  put(token_end, static_cast<size_t>(end - token_end));
  if (cr) {
    put('\r');
  }
  put(options_.terminator);
  return true;
}

// The library's text for `value` in text_, if it gave one whole.
bool Processor::render(uint64_t value, size_t &length) {
  if (options_.number_mode) {
    const int result = veskns_humanize_number(text_.data(), text_.size(), value,
                                              options_.suffix.c_str(), options_.divisor);
    if (result < 0) {
      fault_ = Fault::kDivisorZero;
      return false;
    }
    length = static_cast<size_t>(result);
  } else {
    const int result = veskns_format_bytes(text_.data(), text_.size(), value);
    if (result < 0) {
      fault_ = Fault::kDivisorZero;
      return false;
    }
    // The result counts a " B" that was cut off behind the NUL.
    length = static_cast<size_t>(result);
    if (length >= 2 && length < text_.size() && text_[length - 2] == '\0') {
      length -= 2;
    }
  }
  if (length >= text_.size()) {
    fault_ = Fault::kNoFit;
    return false;
  }
  return true;
}

// The count is well formed and its field has ended (or its blanks outgrew the
// hold): write the held bytes before it, the text and the held blanks. False,
// writing nothing, if the library refused or had to cut the text.
bool Processor::convert() {
  size_t length = 0;
  if (!render(value_, length)) {
    return false;
  }
  put(head_.data(), head_.size());
  head_.clear();
  head_direct_ = true;
  if (options_.pad && length < options_.width) {
    put_repeated(' ', options_.width - length);
  }
  put(text_.data(), length);
  put(trail_.data(), trail_.size());
  trail_.clear();
  return true;
}

// The field cannot be converted: keep what it held for the message and, unless
// the line is to be dropped, write it back unchanged.
void Processor::go_bad(Fault fault) {
  fault_ = fault;
  quote_.assign(static_cast<size_t>(std::min<uint64_t>(zeros_, kQuoteLimit + 1)), '0');
  quote_.append(digits_, digit_count_);
  quote_.append(trail_, 0, kQuoteLimit + 1);
  bad_after_blank_ = !trail_.empty();
  if (options_.invalid != Invalid::kAbort) {
    put_repeated('0', zeros_);
    put(digits_, digit_count_);
    put(trail_.data(), trail_.size());
  }
  zeros_ = 0;
  digit_count_ = 0;
  trail_.clear();
  phase_ = Phase::kBadToken;
}

void Processor::end_token() {
  if (phase_ == Phase::kLead) {
    go_bad(Fault::kNotCount);
  } else if ((phase_ == Phase::kDigits || phase_ == Phase::kTrail) && !convert()) {
    go_bad(fault_);
  }
  if (phase_ == Phase::kBadToken && options_.invalid == Invalid::kAbort) {
    failed_ = true;
    report();
    stopped_ = true;
    return;
  }
  phase_ = Phase::kRest;
}

void Processor::end_line(bool cr, bool terminator) {
  if (phase_ == Phase::kPrefix) {
    fault_ = Fault::kNoField;
    phase_ = Phase::kBadToken;
  }
  if (phase_ != Phase::kRest) {
    end_token();
    if (stopped_) {
      return;
    }
  }
  if (cr) {
    put('\r');
  }
  if (terminator) {
    put(options_.terminator);
  }
  in_line_ = false;
  if (fault_ != Fault::kNone && options_.invalid != Invalid::kIgnore) {
    if (options_.invalid == Invalid::kFail) {
      failed_ = true;
    }
    report();
  }
}

void Processor::report() {
  // The lines before this one go out first, so that on a shared terminal the
  // message follows them.
  flush();
  std::string message = arguments_ ? "humanize: argument " : "humanize: line ";
  message += std::to_string(line_number_);
  message += ": ";
  switch (fault_) {
    case Fault::kNoField:
      message += "no field " + std::to_string(options_.field);
      break;
    case Fault::kOutOfRange:
      message += quoted(quote_) + " is out of range";
      break;
    case Fault::kNoFit:
      message += quoted(quote_) + " does not fit in " + std::to_string(options_.width) +
                 (options_.width == 1 ? " character" : " characters");
      break;
    case Fault::kDivisorZero:
      message += quoted(quote_) + " cannot be divided by 0";
      break;
    case Fault::kNone:
    case Fault::kNotCount:
      message += quoted(quote_) + " is not a count";
      break;
  }
  message += '\n';
  err_.write(message.data(), message.size());
}

}  // namespace humanize
