// SPDX-License-Identifier: MIT
// The bounded formatted print, as include/veskns/str.h describes it:
// veskns_vsnprintf and the core that veskns_snprintf shares.
//
// One pass over the format. Literal runs and every piece of a conversion go
// to the buffer as blocks with one bounds check each; what no longer fits is
// only counted, so a cut text costs no more than a whole one and a huge field
// width costs nothing once the buffer is full. The conversions that callers
// use most (%s %c %qu %d %i %u %% without flags, width or precision) are
// tried first and skip the general parse.

#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "print_core.h"
#include "veskns/str.h"
#include "veskns_internal/digits.h"
#include "veskns_internal/words.h"

namespace {

using veskns_digits::decimal_digit_count;
using veskns_digits::put_decimal_backwards;
using veskns_print::Arguments;

static_assert(sizeof(uintmax_t) <= sizeof(uint64_t), "integers wider than 64 bits");
static_assert(sizeof(size_t) == sizeof(ptrdiff_t), "%z and %t share one width");

// Widths and precisions saturate here: any of them this large already makes
// the text longer than an int can tell.
constexpr size_t kFieldLimit = static_cast<size_t>(INT_MAX) + 1;

const char kLowerHex[17] = "0123456789abcdef";
const char kUpperHex[17] = "0123456789ABCDEF";

// copy_text copies this many bytes of a text one at a time before it goes
// a word at a time: most texts are names and units, shorter than this, and
// a short rest costs more through the word loop than byte by byte.
constexpr size_t kTextHead = 16;

// copy_text past its head: from the aligned word that holds text[kTextHead]
// (whose bytes before it are known not to be NUL), a word at a time up to an
// aligned block of two words, then two at a time, then byte by byte. Out of
// line, so that the loop has registers of its own inside the print's large
// loop; only texts longer than the head come here.
// Inlined, g++ 12 -O2: the library's code 7,956 -> 8,238 bytes (budget 8,192), a long suffix
// 1.83 -> 1.96 instructions a byte, format_bytes 349 -> 344 instructions a call.
__attribute__((noinline)) VESKNS_WORD_READS size_t copy_long_text(char *out, const char *text,
                                                                  size_t room) {
  using namespace veskns_words;
  size_t at = static_cast<size_t>(word_start(text + kTextHead) - text);
  bool in_blocks = true;
  if (!starts_block(text + at)) {
    const Word word = load_aligned(text + at);
    in_blocks = room - at >= kWordBytes && !has_zero_byte(word);
    if (in_blocks) {
      store_unaligned(out + at, word);
      at += kWordBytes;
    }
  }
  if (in_blocks) {
    for (size_t blocks = (room - at) / kBlockBytes; blocks != 0; --blocks) {
      const Word first = load_aligned(text + at);
      const Word second = load_aligned(text + at + kWordBytes);
      if ((zero_byte_bits(first) | zero_byte_bits(second)) != 0) {
        break;
      }
      store_unaligned(out + at, first);
      store_unaligned(out + at + kWordBytes, second);
      at += kBlockBytes;
    }
  }
  while (at < room && text[at] != '\0') {
    out[at] = text[at];
    ++at;
  }
  return at;
}

// Copies the text at `text` to `out` until its NUL or until `room` bytes are
// copied, whichever comes first, and returns how many were: the head byte
// by byte, the rest by copy_long_text.
size_t copy_text(char *out, const char *text, size_t room) {
  // One loop for the head whatever the room: a test of the room first is a
  // branch that callers' mixed buffer sizes make hard to predict.
  const size_t head = room < kTextHead ? room : kTextHead;
  // Unrolled, so that each byte of the head has a NUL test of its own: the
  // lengths of a caller's texts vary from call to call, and a test for each
  // place is predicted better than the one exit of a loop.
  // Rolled, g++ 12 -O2: format_bytes 349 -> 357 instructions a call, "%s=%u" 28.0 -> 30.7 ns,
  // 481 bytes less.
#pragma GCC unroll 16
  for (size_t i = 0; i < head; ++i) {
    const char c = text[i];
    if (c == '\0') {
      return i;
    }
    out[i] = c;
  }
  return head < kTextHead ? head : copy_long_text(out, text, room);
}

// Stores `count` bytes at `out`, read from `bytes` onwards, moving `step`
// bytes on after each. Out of line: it serves every piece of every
// conversion, and one copy of the loop is enough.
// Inlined, clang++ 14 -O2: into every put(), 713 bytes more. g++ 12 inlines it only into put(),
// which it keeps out of line, so there the directive saves nothing (and costs 129 bytes).
__attribute__((noinline)) void copy_with_step(char *out, const char *bytes, size_t count,
                                              size_t step) {
  for (size_t i = 0; i < count; ++i, bytes += step) {
    out[i] = *bytes;
  }
}

// The length of a %s argument: up to its NUL, and with a precision no more
// than `most` bytes, not one byte past them read.
size_t text_length(const char *text, bool bounded, size_t most) {
  if (!bounded) {
    return veskns_strlen(text);
  }
  size_t length = 0;
  while (length < most && text[length] != '\0') {
    ++length;
  }
  return length;
}

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kQuad, kMax, kSize, kPtrdiff };

// `value` as 64 bits: sign-extended from the signed type of its width when
// `is_signed`, else zero-extended.
template <typename Signed, typename Unsigned>
uint64_t widen(Unsigned value, bool is_signed) {
  return is_signed ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<Signed>(value)))
                   : static_cast<uint64_t>(value);
}

// Takes the next integer argument of the type that `length` gives it and
// returns its value as 64 bits: sign-extended when `is_signed`, else
// zero-extended. hh and h convert the promoted int to char or short, as C
// has it.
uint64_t pop_integer(Arguments &args, Length length, bool is_signed) {
  switch (length) {
    case Length::kNone:
      break;
    case Length::kChar:
      return widen<signed char>(static_cast<unsigned char>(va_arg(args.list, unsigned int)),
                                is_signed);
    case Length::kShort:
      return widen<short>(static_cast<unsigned short>(va_arg(args.list, unsigned int)), is_signed);
    case Length::kLong:
      return widen<long>(va_arg(args.list, unsigned long), is_signed);
    case Length::kLongLong:
      return widen<long long>(va_arg(args.list, unsigned long long), is_signed);
    case Length::kQuad:
      return va_arg(args.list, uint64_t);
    case Length::kMax:
      return widen<intmax_t>(va_arg(args.list, uintmax_t), is_signed);
    case Length::kSize:
    case Length::kPtrdiff:
      return widen<ptrdiff_t>(va_arg(args.list, size_t), is_signed);
  }
  return widen<int>(va_arg(args.list, unsigned int), is_signed);
}

// The flags of a conversion, one bit each: the bit of a flag character is
// its distance from ' ', so that reading them is one test a character.
constexpr unsigned flag_bit(char c) { return 1u << (c - ' '); }
constexpr unsigned kMinus = flag_bit('-');
constexpr unsigned kPlus = flag_bit('+');
constexpr unsigned kSpace = flag_bit(' ');
constexpr unsigned kZero = flag_bit('0');
constexpr unsigned kAlternate = flag_bit('#');
constexpr unsigned kFlagChars = kMinus | kPlus | kSpace | kZero | kAlternate;

// A parsed conversion: its flags, width and precision, without the
// conversion character.
// Member by member initialisers: a braced zeroing of the whole struct may
// become a memset call, which a freestanding object cannot have.
struct Form {
  unsigned flags = 0;
  bool has_precision = false;
  size_t width = 0;
  size_t precision = 0;

  bool has(unsigned flag) const { return (flags & flag) != 0; }
};

// The buffer being written: `room` bytes may still go in before the place
// kept for the NUL; what comes after is counted in `skipped`. The room is a
// count, not an end pointer: a caller may pass a size far larger than its
// buffer (SIZE_MAX, say) when the text surely fits, and buffer + size would
// then point outside the address space.
class Output {
 public:
  Output(char *buffer, size_t size)
      : start_(buffer), next_(buffer), room_(0), skipped_(0), terminate_(false) {
    if (buffer != nullptr && size != 0) {
      room_ = size - 1;
      terminate_ = true;
    }
  }

  // Member by member, like Form's initialisers: a copy of the whole object
  // may become a memcpy call.
  // "= default": a memcpy call with clang++ 14 -O0, which the freestanding check refuses; with
  // g++ 12 -O2, format_bytes 349 -> 351 instructions a call and 41 bytes more.
  Output(const Output &other)
      : start_(other.start_),
        next_(other.next_),
        room_(other.room_),
        skipped_(other.skipped_),
        terminate_(other.terminate_) {}
  Output &operator=(const Output &) = delete;

  // Goes on where `other`, a copy of this output, has got to.
  void take_over(const Output &other) {
    next_ = other.next_;
    room_ = other.room_;
    skipped_ = other.skipped_;
  }

  bool too_long() const { return skipped_ > static_cast<uint64_t>(INT_MAX); }

  int finish() {
    if (terminate_) {
      *next_ = '\0';
    }
    const uint64_t total = static_cast<uint64_t>(next_ - start_) + skipped_;
    return total > static_cast<uint64_t>(INT_MAX) ? -1 : static_cast<int>(total);
  }

  // Writes `count` bytes read from `bytes` onwards, moving `step` bytes on
  // after each: 1 copies a text, 0 repeats one byte. What does not fit is
  // counted.
  void put(const char *bytes, size_t count, size_t step) {
    size_t fits = count;
    if (fits > room_) {
      skipped_ += fits - room_;
      fits = room_;
    }
    // A conversion's pieces are often empty: no padding, no prefix.
    if (fits != 0) {
      copy_with_step(next_, bytes, fits, step);
    }
    next_ += fits;
    room_ -= fits;
  }
  void put(const char *text, size_t length) { put(text, length, 1); }
  void fill(char c, size_t count) { put(&c, count, 0); }

  // A run of the format's literal text: mostly a few bytes, copied here
  // rather than through the out-of-line loop when they fit.
  void put_literal(const char *run, size_t length) {
    if (length > room_) {
      put(run, length);
      return;
    }
    for (size_t i = 0; i < length; ++i) {
      next_[i] = run[i];
    }
    next_ += length;
    room_ -= length;
  }

  void put_char(char c) {
    if (room_ != 0) {
      *next_++ = c;
      --room_;
    } else {
      ++skipped_;
    }
  }

  // A whole text, no width or precision: copied until its NUL or the end of
  // the room, and the rest only measured. Returns false if the text was cut.
  bool put_text(const char *text) {
    const size_t copied = copy_text(next_, text, room_);
    next_ += copied;
    room_ -= copied;
    if (text[copied] == '\0') {
      return true;
    }
    skipped_ += veskns_strlen(text + copied);
    return false;
  }

  // The digits go straight to the buffer when they fit, else to the side
  // and from there as far as the room goes.
  void put_decimal(uint64_t value) {
    const size_t digits = decimal_digit_count(value);
    if (room_ >= digits) {
      next_ += digits;
      room_ -= digits;
      put_decimal_backwards(next_, value);
      return;
    }
    char scratch[20];
    put_decimal_backwards(scratch + sizeof scratch, value);
    put(scratch + sizeof scratch - digits, digits);
  }

  // A text in a field of `width`, left-aligned when `left`.
  void put_padded(const char *text, size_t length, size_t width, bool left) {
    const size_t pad = width > length ? width - length : 0;
    if (!left) {
      fill(' ', pad);
    }
    put(text, length);
    if (left) {
      fill(' ', pad);
    }
  }

  // An integer conversion in full: `sign` is 0 or the character to print
  // before the digits; `base` is 8, 10 or 16.
  void put_integer(uint64_t value, char sign, unsigned base, bool upper, const Form &form);

 private:
  char *start_;
  char *next_;
  size_t room_;
  uint64_t skipped_;
  bool terminate_;
};

// Writes the last `count` digits of `value` in base 8, 10 or 16 so that
// they end just before `end`: in base 8 and 16 the digits past the value's
// own are its leading zeros. For base 10, `count` must be the value's digit
// count, or 0 to write nothing.
// Marked hot: GCC builds what only cold code calls for size, which made
// each division by 100 of the decimal digits a divide instruction.
// Not hot, g++ 12 -O2: two divide instructions, "%zu" 36.9 -> 42.9 ns, "%08x" 350 -> 359
// instructions, 135 bytes less. clang++ 14 builds the same code either way.
__attribute__((hot)) void put_digits_backwards(char *end, uint64_t value, size_t count,
                                               unsigned base, bool upper) {
  char *const first = end - count;
  if (base == 10) {
    if (count != 0) {
      put_decimal_backwards(end, value);
    }
  } else if (base == 16) {
    const char *set = upper ? kUpperHex : kLowerHex;
    // Two digits a step, a byte of the value.
    for (size_t pairs = count / 2; pairs != 0; --pairs) {
      end -= 2;
      end[1] = set[value & 15u];
      end[0] = set[(value >> 4) & 15u];
      value >>= 8;
    }
    if (count % 2 != 0) {
      end[-1] = set[value & 15u];
    }
  } else {
    while (end != first) {
      *--end = static_cast<char>('0' + (value & 7u));
      value >>= 3;
    }
  }
}

// How many digits `value` has in base 8, 10 or 16: 1 for 0.
size_t digit_count(uint64_t value, unsigned base) {
  if (base == 10) {
    return decimal_digit_count(value);
  }
  const unsigned bits = 64u - static_cast<unsigned>(__builtin_clzll(value | 1u));
  if (base == 16) {
    return (bits + 3) / 4;
  }
  // (bits + 2) / 3, which code built for size would divide: 43 / 128 is
  // just above 1/3, close enough for any count below 128.
  return ((bits + 2) * 43u) >> 7;
}

char *fill_bytes(char *at, char c, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    *at++ = c;
  }
  return at;
}

// A field that fits whole is written in place, the digits straight to
// where they end up; the pieces of one that does not go through put and
// fill, which count what is cut.
void Output::put_integer(uint64_t value, char sign, unsigned base, bool upper, const Form &form) {
  const bool is_zero = value == 0;
  // A precision of 0 prints no digits for the value 0.
  const size_t digits =
      form.has_precision && form.precision == 0 && is_zero ? 0 : digit_count(value, base);

  char prefix[2];
  size_t prefix_length = 0;
  if (sign != 0) {
    prefix[prefix_length++] = sign;
  }
  if (form.has(kAlternate) && base == 16 && !is_zero) {
    prefix[0] = '0';
    prefix[1] = upper ? 'X' : 'x';
    prefix_length = 2;
  }
  size_t zeros = 0;
  if (form.has_precision && form.precision > digits) {
    zeros = form.precision - digits;
  }
  // '#' with %o: the first digit printed is a 0, which only the value 0
  // has of itself.
  if (form.has(kAlternate) && base == 8 && zeros == 0 && (digits == 0 || !is_zero)) {
    zeros = 1;
  }
  const size_t body = prefix_length + zeros + digits;
  size_t pad = form.width > body ? form.width - body : 0;
  if (form.has(kZero) && !form.has(kMinus) && !form.has_precision) {
    zeros += pad;
    pad = 0;
  }
  const size_t leading = form.has(kMinus) ? 0 : pad;
  const size_t trailing = pad - leading;
  // Mostly the whole field fits.
  if (pad + prefix_length + zeros + digits <= room_) {
    char *at = fill_bytes(next_, ' ', leading);
    for (size_t i = 0; i < prefix_length; ++i) {
      *at++ = prefix[i];
    }
    // Octal and hex zeros are more digits of the same loop, which then runs
    // as many times at every call of a zero-padded format.
    if (base == 10) {
      at = fill_bytes(at, '0', zeros);
      at += digits;
      put_digits_backwards(at, value, digits, base, upper);
    } else {
      at += zeros + digits;
      put_digits_backwards(at, value, zeros + digits, base, upper);
    }
    at = fill_bytes(at, ' ', trailing);
    room_ -= static_cast<size_t>(at - next_);
    next_ = at;
    return;
  }
  char scratch[24];
  put_digits_backwards(scratch + digits, value, digits, base, upper);
  fill(' ', leading);
  put(prefix, prefix_length);
  fill('0', zeros);
  put(scratch, digits);
  fill(' ', trailing);
}

// The flag bit of `c`, or 0 if it is no flag character.
unsigned flag_of(char c) {
  const unsigned distance = static_cast<unsigned>(static_cast<unsigned char>(c)) - ' ';
  return distance <= '0' - ' ' ? kFlagChars & (1u << distance) : 0;
}

// Reads the flag characters, any of them in any order, as flag bits.
unsigned read_flags(const char *&f) {
  unsigned flags = 0;
  for (unsigned flag; (flag = flag_of(*f)) != 0; ++f) {
    flags |= flag;
  }
  return flags;
}

// The value of a decimal digit; above 9 for any other character.
size_t digit_value(char c) {
  return static_cast<size_t>(static_cast<unsigned char>(c)) - static_cast<size_t>('0');
}

// Reads a width or a precision: a run of decimal digits, saturating at
// kFieldLimit. Inlined into the general conversions, which are built for
// size and would otherwise call it with the format pointer in memory.
// Called, g++ 12 -O2: "%08x" 350 -> 369 instructions (11-26 more on every general
// conversion), 99 bytes more. clang++ 14 inlines it anyway.
__attribute__((always_inline)) inline size_t read_field_size(const char *&format) {
  size_t count = 0;
  for (size_t digit; (digit = digit_value(*format)) <= 9; ++format) {
    count = count <= kFieldLimit / 10 ? count * 10 + digit : kFieldLimit;
  }
  return count < kFieldLimit ? count : kFieldLimit;
}

Length read_length(const char *&f) {
  switch (*f) {
    case 'h':
      ++f;
      if (*f == 'h') {
        ++f;
        return Length::kChar;
      }
      return Length::kShort;
    case 'l':
      ++f;
      if (*f == 'l') {
        ++f;
        return Length::kLongLong;
      }
      return Length::kLong;
    case 'q':
      ++f;
      return Length::kQuad;
    case 'j':
      ++f;
      return Length::kMax;
    case 'z':
      ++f;
      return Length::kSize;
    case 't':
      ++f;
      return Length::kPtrdiff;
    default:
      return Length::kNone;
  }
}

// One conversion that the common ones did not catch, from `f`, just after
// its '%' at `start`. Returns where the format goes on after it, or null
// when the format ends inside it. Cold, so that it and what only it calls
// are built for size; out of line, so that the core stays small.
// g++ 12 -O2: not cold, the library's code 7,956 -> 10,130 bytes; inlined, 8,449 (budget
// 8,192), for 8-39 fewer instructions a general conversion. clang++ 14 -O2: not cold, +615.
__attribute__((cold, noinline)) const char *put_conversion(Output &out, Arguments &args,
                                                           const char *start, const char *f) {
  // The flags, width and precision are read into locals and the fields
  // built from them in one initialiser: cleared first and filled in later,
  // they became a string store in this code built for size, slow to start.
  const unsigned flags = read_flags(f);
  size_t width = 0;
  const bool width_from_argument = *f == '*';
  if (width_from_argument) {
    ++f;
  } else {
    width = read_field_size(f);
  }
  const bool has_precision = *f == '.';
  bool precision_from_argument = false;
  size_t precision = 0;
  if (has_precision) {
    ++f;
    precision_from_argument = *f == '*';
    if (precision_from_argument) {
      ++f;
    } else {
      precision = read_field_size(f);
    }
  }
  Form form = {flags, has_precision, width, precision};
  const Length length = read_length(f);

  const char conversion = *f;
  bool known = false;
  switch (conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      known = true;
      break;
    case 'c':
    case 's':
    case 'p':
      known = length == Length::kNone;
      break;
    default:
      break;
  }
  if (!known) {
    // Copied as it stands, taking no argument; cut short by the format's
    // end, up to there.
    if (conversion == '\0') {
      out.put(start, static_cast<size_t>(f - start));
      return nullptr;
    }
    ++f;
    out.put(start, static_cast<size_t>(f - start));
    return f;
  }
  ++f;

  if (width_from_argument) {
    const int given = va_arg(args.list, int);
    if (given < 0) {
      form.flags |= kMinus;
      form.width = static_cast<size_t>(0u - static_cast<unsigned int>(given));
    } else {
      form.width = static_cast<size_t>(given);
    }
  }
  if (precision_from_argument) {
    const int given = va_arg(args.list, int);
    form.has_precision = given >= 0;
    form.precision = given >= 0 ? static_cast<size_t>(given) : 0;
  }

  uint64_t value = 0;
  char sign = 0;
  switch (conversion) {
    case 'c': {
      const char c = static_cast<char>(va_arg(args.list, int));
      out.put_padded(&c, 1, form.width, form.has(kMinus));
      return f;
    }
    case 's': {
      const char *text = va_arg(args.list, const char *);
      if (text == nullptr) {
        text = "(null)";
      }
      out.put_padded(text, text_length(text, form.has_precision, form.precision), form.width,
                     form.has(kMinus));
      return f;
    }
    case 'p': {
      const void *pointer = va_arg(args.list, const void *);
      if (pointer == nullptr) {
        out.put_padded("(nil)", 5, form.width, form.has(kMinus));
        return f;
      }
      // As %#x of the address, keeping only the width and the '-' flag.
      value = reinterpret_cast<uintptr_t>(pointer);
      form.flags = (form.flags & kMinus) | kAlternate;
      form.has_precision = false;
      break;
    }
    case 'd':
    case 'i':
      value = pop_integer(args, length, true);
      if ((value >> 63) != 0) {
        sign = '-';
        value = 0u - value;
      } else if (form.has(kPlus)) {
        sign = '+';
      } else if (form.has(kSpace)) {
        sign = ' ';
      }
      break;
    default:  // u o x X
      value = pop_integer(args, length, false);
      break;
  }
  const unsigned base = conversion == 'o'                                             ? 8u
                        : conversion == 'x' || conversion == 'X' || conversion == 'p' ? 16u
                                                                                      : 10u;
  out.put_integer(value, sign, base, conversion == 'X', form);
  return f;
}

}  // namespace

extern "C" int veskns_print_bounded(char *buffer, size_t size, const char *format,
                                    Arguments &args) {
  Output out(buffer, size);
  if (format == nullptr) {
    out.finish();
    return -1;
  }
  const char *f = format;
  for (;;) {
    if (*f != '%') {
      if (*f == '\0') {
        break;
      }
      const char *run = f;
      do {
        ++f;
      } while (*f != '\0' && *f != '%');
      out.put_literal(run, static_cast<size_t>(f - run));
      continue;
    }
    const char *const start = f++;

    // The common conversions, most frequent first, as a chain of tests: the
    // pattern of a format repeats from call to call, so each test is well
    // predicted, and the chain is shorter than a table jump.
    const char first = *f;
    if (first == 's') {
      ++f;
      const char *text = va_arg(args.list, const char *);
      // Only a cut text can add much to the count; the check waits for one.
      if (!out.put_text(text != nullptr ? text : "(null)") && out.too_long()) {
        break;
      }
      continue;
    }
    if (first == 'c') {
      ++f;
      out.put_char(static_cast<char>(va_arg(args.list, int)));
      continue;
    }
    uint64_t number = 0;
    if (first == 'q' && f[1] == 'u') {
      f += 2;
      number = va_arg(args.list, uint64_t);
    } else if (first == 'd' || first == 'i') {
      ++f;
      const int value = va_arg(args.list, int);
      if (value < 0) {
        out.put_char('-');
      }
      number = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    } else if (first == 'u') {
      ++f;
      number = va_arg(args.list, unsigned int);
    } else if (first == '%') {
      ++f;
      out.put_char('%');
      continue;
    } else {
      // The general conversions can add a width or a precision near INT_MAX
      // to the count; the fast ones add at most 20 bytes each.
      // On a copy of the output, so that the fast path can keep its own in
      // registers.
      // On `out` itself, g++ 12 -O2: format_bytes 349 -> 365 instructions a call, the library's
      // code 7,956 -> 8,483 bytes (budget 8,192).
      Output general = out;
      f = put_conversion(general, args, start, f);
      out.take_over(general);
      if (f == nullptr || out.too_long()) {
        break;
      }
      continue;
    }
    out.put_decimal(number);
  }
  return out.finish();
}

extern "C" int veskns_vsnprintf(char *buffer, size_t size, const char *format, va_list list) {
  Arguments args;
  va_copy(args.list, list);
  const int result = veskns_print_bounded(buffer, size, format, args);
  va_end(args.list);
  return result;
}
