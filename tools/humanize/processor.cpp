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

// What convert_lines() needs past a line's own bytes in the output buffer,
// besides the library's width + 1: room for copy_short()'s whole move.
constexpr size_t kCopySlack = 16;

// Copies `n` bytes; a short run as one 16-byte move when the source has that
// many before `from_end` (the destination always has the room).
inline void copy_short(char *to, const char *from, size_t n, const char *from_end) {
  if (n <= kCopySlack && static_cast<size_t>(from_end - from) >= kCopySlack) {
    std::memcpy(to, from, kCopySlack);
  } else {
    std::memcpy(to, from, n);
  }
}

// The bytes parse_count_wide() may read from where it starts.
constexpr size_t kWideRead = 24;

// Eight bytes from `p`, the first in the lowest bits.
inline uint64_t load8(const char *p) {
  uint64_t x = 0;
  std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap64(x);
#endif
  return x;
}

// How many of the eight bytes in `x`, from the first, are ASCII digits. A byte
// is one when its high half is 3 and its low half plus 6 stays below 16; no
// step carries from one byte into the next.
inline unsigned leading_digits(uint64_t x) {
  const uint64_t high = (x & 0xf0f0f0f0f0f0f0f0u) ^ 0x3030303030303030u;
  const uint64_t low = ((x & 0x0f0f0f0f0f0f0f0fu) + 0x0606060606060606u) & 0x1010101010101010u;
  const uint64_t other = high | low;
  return other == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(other)) / 8;
}

// The value of the first `n` (0 to 8) digits in `x`: shifted to the top, so
// zero bytes lead, then combined in pairs, fours and the eight.
inline uint64_t digits_value(uint64_t x, unsigned n) {
  const unsigned shift = 4 * (8 - n);  // twice: n == 0 shifts out all 64 bits
  x = ((x & 0x0f0f0f0f0f0f0f0fu) << shift) << shift;
  x = (x * 2561) >> 8;
  x = ((x & 0x00ff00ff00ff00ffu) * 6553601) >> 16;
  return ((x & 0x0000ffff0000ffffu) * 42949672960001u) >> 32;
}

constexpr uint64_t kLowBits = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

inline uint64_t every_byte(char c) { return kLowBits * static_cast<unsigned char>(c); }

// 0x80 in each byte of `x` that equals `c` (given as every_byte(c)), 0 in the
// others; exact, as no step carries from one byte into the next.
inline uint64_t equal_bytes(uint64_t x, uint64_t c) {
  const uint64_t t = x ^ c;
  return ~(((t & ~kHighBits) + ~kHighBits) | t | ~kHighBits);
}

// The offset of the first byte flagged in `flags`, which is not 0.
inline size_t first_flagged(uint64_t flags) {
  return static_cast<size_t>(__builtin_ctzll(flags)) / 8;
}

// Keeps the flags of the bytes before the first one flagged in `stops`.
inline uint64_t before_first(uint64_t flags, uint64_t stops) {
  return stops == 0 ? flags : flags & ((stops & (0 - stops)) - 1);
}

// The following scans read eight bytes at a time while these lie at or before
// `last`, the terminator that ends the line or a later one, and then a byte at
// a time; they never pass the line's terminator.

// The start of the `field`-th run of non-blanks in the line at `p`, or the
// line's terminator if it has fewer fields.
inline const char *blank_field(const char *p, const char *last, size_t field, char terminator) {
  const uint64_t spaces = every_byte(' ');
  const uint64_t tabs = every_byte('\t');
  const uint64_t ends = every_byte(terminator);
  uint64_t after_blank = 0x80;  // the line's start counts as a blank before it
  size_t seen = 0;
  const char *q = p;
  for (; last - q >= 7; q += 8) {
    const uint64_t x = load8(q);
    const uint64_t blanks = equal_bytes(x, spaces) | equal_bytes(x, tabs);
    const uint64_t stops = equal_bytes(x, ends);
    uint64_t starts = before_first(~blanks & ((blanks << 8) | after_blank) & kHighBits, stops);
    for (; starts != 0; starts &= starts - 1) {
      if (++seen == field) {
        return q + first_flagged(starts);
      }
    }
    if (stops != 0) {
      return q + first_flagged(stops);
    }
    after_blank = blanks >> 56;
  }
  bool blank_before = after_blank != 0;
  for (;; ++q) {
    const char c = *q;
    if (c == terminator) {
      return q;
    }
    const bool blank = is_blank(c);
    if (!blank && blank_before && ++seen == field) {
      return q;
    }
    blank_before = blank;
  }
}

// The start of the `field`-th field of the line at `p`, fields ended by
// `delimiter`, or the line's terminator if it has fewer.
inline const char *delimited_field(const char *p, const char *last, size_t field, char delimiter,
                                   char terminator) {
  const uint64_t delimiters = every_byte(delimiter);
  const uint64_t ends = every_byte(terminator);
  size_t seen = 1;  // fields begun
  if (seen == field) {
    return p;
  }
  const char *q = p;
  for (; last - q >= 7; q += 8) {
    const uint64_t x = load8(q);
    const uint64_t stops = equal_bytes(x, ends);
    uint64_t hits = before_first(equal_bytes(x, delimiters), stops);
    for (; hits != 0; hits &= hits - 1) {
      if (++seen == field) {
        return q + first_flagged(hits) + 1;
      }
    }
    if (stops != 0) {
      return q + first_flagged(stops);
    }
  }
  for (;; ++q) {
    const char c = *q;
    if (c == terminator) {
      return q;
    }
    if (c == delimiter && ++seen == field) {
      return q + 1;
    }
  }
}

// The line's terminator, at or after `q`.
inline const char *line_terminator(const char *q, const char *last, char terminator) {
  const uint64_t ends = every_byte(terminator);
  for (; last - q >= 7; q += 8) {
    const uint64_t stops = equal_bytes(load8(q), ends);
    if (stops != 0) {
      return q + first_flagged(stops);
    }
  }
  while (*q != terminator) {
    ++q;
  }
  return q;
}

constexpr uint64_t kPowersOfTen[9] = {1,      10,      100,      1000,     10000,
                                      100000, 1000000, 10000000, 100000000};

// The count at `p`: 1 to 20 digits with a value of at most UINT64_MAX.
// Returns the byte after them, or nullptr if there is no digit, more than 20
// or a greater value. Reads kWideRead bytes from `p`.
inline const char *parse_count_wide(const char *p, uint64_t &value) {
  uint64_t x = load8(p);
  unsigned n = leading_digits(x);
  if (n < 8) {
    value = digits_value(x, n);
    return n == 0 ? nullptr : p + n;
  }
  uint64_t v = digits_value(x, 8);
  x = load8(p + 8);
  n = leading_digits(x);
  if (n < 8) {
    value = v * kPowersOfTen[n] + digits_value(x, n);
    return p + 8 + n;
  }
  v = v * kPowersOfTen[8] + digits_value(x, 8);
  x = load8(p + 16);
  n = leading_digits(x);
  const uint64_t last = digits_value(x, n);
  // Twenty digits overflow past UINT64_MAX / 10^4 and UINT64_MAX % 10^4.
  if (n > 4 || (n == 4 && (v > UINT64_MAX / 10000 ||
                           (v == UINT64_MAX / 10000 && last > UINT64_MAX % 10000)))) {
    return nullptr;
  }
  value = v * kPowersOfTen[n] + last;
  return p + 16 + n;
}

// The same, a byte at a time, for the last bytes of a piece; a non-digit
// must follow within the memory. Takes up to 19 digits, which cannot
// overflow.
inline const char *parse_count_narrow(const char *p, uint64_t &value) {
  uint64_t v = 0;
  const char *q = p;
  for (; is_digit(*q); ++q) {
    if (q - p == 19) {
      return nullptr;
    }
    v = v * 10 + static_cast<unsigned>(*q - '0');
  }
  value = v;
  return q == p ? nullptr : q;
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
      text_(options.width + 1) {
  const int delimiter = options.delimiter;
  if (options.field == 0) {
    fast_layout_ = Layout::kWhole;
  } else if (delimiter < 0) {
    fast_layout_ = Layout::kBlanks;
  } else if (!is_digit(static_cast<char>(delimiter)) && delimiter != '\r' &&
             static_cast<char>(delimiter) != options.terminator) {
    fast_layout_ = Layout::kDelimiter;
  }
}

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
  // Every line that starts at or before the last terminator is whole here.
  const char *const last =
      size == 0 ? nullptr : static_cast<const char *>(memrchr(data, options_.terminator, size));
  while (p < end && !stopped_) {
    if (!in_line_) {
      if (fast_layout_ != Layout::kNone && last != nullptr && p <= last &&
          line_number_ >= options_.header) {
        p = convert_lines(p, last, end);
        if (p == end || stopped_) {
          break;
        }
      }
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

// The library's text for `value` at `at`, which has room for `style.size`
// bytes, and its length; else the fault, the bytes there spoilt.
inline Processor::Fault Processor::render_at(const Style &style, char *at, uint64_t value,
                                             size_t &length) {
  const size_t size = style.size;
  const int result = style.number_mode
                         ? veskns_humanize_number(at, size, value, style.suffix, style.divisor)
                         : veskns_format_bytes(at, size, value);
  if (result < 0) {
    return Fault::kDivisorZero;
  }
  length = static_cast<size_t>(result);
  // In byte mode the result counts a " B" that was cut off behind the NUL.
  if (!style.number_mode && length >= 2 && length < size && at[length - 2] == '\0') {
    length -= 2;
  }
  return length < size ? Fault::kNone : Fault::kNoFit;
}

// The lines from `p` that are whole (`last` is the last terminator before
// `end`) and have the common form of their layout: the count's field found
// without doubt, 1 to 20 digits with nothing around them but the line end or
// the field's end. Each is written straight into the output buffer, the text
// rendered in place. Stops, at a line start, before the first line of another
// form or one whose text the library refuses; scan() takes that one byte by
// byte, and a line longer than the output buffer.
const char *Processor::convert_lines(const char *p, const char *const last, const char *const end) {
  switch (fast_layout_) {
    case Layout::kWhole:
      return convert_lines_in<Layout::kWhole>(p, last, end);
    case Layout::kBlanks:
      return convert_lines_in<Layout::kBlanks>(p, last, end);
    case Layout::kDelimiter:
      return convert_lines_in<Layout::kDelimiter>(p, last, end);
    case Layout::kNone:
      break;
  }
  return p;
}

template <Processor::Layout kLayout>
const char *Processor::convert_lines_in(const char *p, const char *const last,
                                        const char *const end) {
  const char terminator = options_.terminator;
  const char delimiter = static_cast<char>(options_.delimiter);
  const size_t field = options_.field;
  const size_t pad_to = options_.pad ? options_.width : 0;
  const Style style = {options_.number_mode, options_.suffix.c_str(), options_.divisor,
                       text_.size()};
  const size_t text_room = style.size;
  char *const out = out_buffer_.data();
  const size_t capacity = out_buffer_.size();
  size_t length = out_length_;
  uint64_t converted = 0;
  while (p <= last) {
    const char *token = p;
    if constexpr (kLayout == Layout::kBlanks) {
      token = blank_field(p, last, field, terminator);
    } else if constexpr (kLayout == Layout::kDelimiter) {
      token = delimited_field(p, last, field, delimiter, terminator);
    }
    // A line without the field stops at its terminator, which is no digit.
    uint64_t value = 0;
    const char *const digits_end = static_cast<size_t>(end - token) >= kWideRead
                                       ? parse_count_wide(token, value)
                                       : parse_count_narrow(token, value);
    if (digits_end == nullptr) {
      break;
    }
    const char after = *digits_end;
    const char *line_end = nullptr;  // just past the terminator
    if (after == terminator) {
      line_end = digits_end + 1;
    } else if (after == '\r' && digits_end[1] == terminator) {
      line_end = digits_end + 2;
    } else if constexpr (kLayout == Layout::kWhole) {
      break;
    } else if ((kLayout == Layout::kBlanks && is_blank(after)) ||
               (kLayout == Layout::kDelimiter && after == delimiter)) {
      line_end = line_terminator(digits_end, last, terminator) + 1;
    } else {
      break;
    }
    const size_t head = static_cast<size_t>(token - p);
    const size_t tail = static_cast<size_t>(line_end - digits_end);
    const size_t room = head + text_room + tail + kCopySlack;
    if (capacity - length < room) {
      out_length_ = length;
      flush();
      length = out_length_;
      if (stopped_ || capacity < room) {
        break;
      }
    }
    char *at = out + length;
    if constexpr (kLayout != Layout::kWhole) {
      copy_short(at, p, head, end);
      at += head;
    }
    size_t text_length = 0;
    if (render_at(style, at, value, text_length) != Fault::kNone) {
      break;
    }
    if (text_length < pad_to) {
      std::memmove(at + (pad_to - text_length), at, text_length);
      std::memset(at, ' ', pad_to - text_length);
      text_length = pad_to;
    }
    at += text_length;
    if constexpr (kLayout == Layout::kWhole) {
      at[0] = after;
      at[1] = terminator;
    } else {
      copy_short(at, digits_end, tail, end);
    }
    length = static_cast<size_t>(at - out) + tail;
    p = line_end;
    ++converted;
  }
  out_length_ = length;
  line_number_ += converted;
  return p;
}

// The library's text for `value` in text_, if it gave one whole.
bool Processor::render(uint64_t value, size_t &length) {
  const Style style = {options_.number_mode, options_.suffix.c_str(), options_.divisor,
                       text_.size()};
  const Fault fault = render_at(style, text_.data(), value, length);
  if (fault != Fault::kNone) {
    fault_ = fault;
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
