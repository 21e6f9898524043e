// The bounded formatted print of the string layer, shared by veskns_snprintf
// and veskns_vsnprintf so that neither call pays for the other.
//
// One pass over the format. Literal runs and every piece of a conversion go
// to the buffer as blocks with one bounds check each; what no longer fits is
// only counted, so a cut text costs no more than a whole one and a huge field
// width costs nothing once the buffer is full. Decimal digits come two at a
// time from a table, and the conversions that callers use most (%s %c %d %i
// %u %qu %% without flags, width or precision) skip the general parse.
//
// Behaviour the C standard leaves open, as this print decides it:
// - A conversion it does not know (%f, %n, %y, %lc, %ls, %qs, a '%' with
//   flags such as %5%, ...) is copied as it stands: every byte from the '%'
//   through the unknown conversion character, flags, width, precision and
//   length modifiers included, and it takes no argument, not even for a '*'.
//   A conversion cut short by the end of the format is copied up to there.
//   So %n never writes anything anywhere.
// - %c, %s and %p honour the width and '-' and ignore the other flags; %c
//   and %p ignore a precision. A null %s prints "(null)", cut by the
//   precision like any other text; a null %p prints "(nil)"; any other %p
//   prints 0x and lower-case hex digits.
// - A width or precision too large for an int makes the text too long for
//   an int, so the result is -1.
// - A null buffer is taken as a size of 0; a null format gives -1 and an
//   empty text.
// - When the result is -1 because the text would exceed INT_MAX, the buffer
//   (if `size` is not 0) holds a NUL-terminated beginning of that text.

#ifndef VESKNS_STR_FORMAT_H
#define VESKNS_STR_FORMAT_H

#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

namespace veskns_format {

static_assert(sizeof(uintmax_t) <= sizeof(uint64_t), "integers wider than 64 bits");
static_assert(sizeof(size_t) == sizeof(ptrdiff_t), "%z and %t share one width");

// Widths and precisions saturate here: any of them this large already makes
// the text longer than an int can tell.
constexpr size_t kFieldLimit = static_cast<size_t>(INT_MAX) + 1;

static const char kDigitPairs[201] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

static const char kLowerHex[17] = "0123456789abcdef";
static const char kUpperHex[17] = "0123456789ABCDEF";

// kDecimalThresholds[d] is the smallest value of d + 1 digits, except that
// index 0 holds 0 so that 0 counts as one digit.
static const uint64_t kDecimalThresholds[20] = {
    0u,
    10u,
    100u,
    1000u,
    10000u,
    100000u,
    1000000u,
    10000000u,
    100000000u,
    1000000000u,
    10000000000u,
    100000000000u,
    1000000000000u,
    10000000000000u,
    100000000000000u,
    1000000000000000u,
    10000000000000000u,
    100000000000000000u,
    1000000000000000000u,
    10000000000000000000u,
};

inline size_t decimal_digit_count(uint64_t value) {
  // 1233 / 4096 is just above log10(2): this guesses the count from the bit
  // length, one short at most, and the table corrects it.
  const unsigned bits = 64u - static_cast<unsigned>(__builtin_clzll(value | 1u));
  const unsigned guess = (bits * 1233u) >> 12;
  return guess + (value >= kDecimalThresholds[guess] ? 1u : 0u);
}

// Writes the decimal digits of `value` so that they end just before `end`;
// returns where they begin.
inline char *put_decimal_backwards(char *end, uint64_t value) {
  // The 64-bit steps only run for values beyond 32 bits, which keeps 32-bit
  // machines away from their slow 64-bit division for everyday numbers.
  while (value > 0xFFFFFFFFu) {
    const uint64_t quotient = value / 100u;
    const size_t pair = static_cast<size_t>(value - quotient * 100u) * 2u;
    value = quotient;
    end -= 2;
    end[0] = kDigitPairs[pair];
    end[1] = kDigitPairs[pair + 1];
  }
  uint32_t small = static_cast<uint32_t>(value);
  while (small >= 100u) {
    const uint32_t quotient = small / 100u;
    const size_t pair = static_cast<size_t>(small - quotient * 100u) * 2u;
    small = quotient;
    end -= 2;
    end[0] = kDigitPairs[pair];
    end[1] = kDigitPairs[pair + 1];
  }
  if (small >= 10u) {
    end -= 2;
    const size_t pair = static_cast<size_t>(small) * 2u;
    end[0] = kDigitPairs[pair];
    end[1] = kDigitPairs[pair + 1];
  } else {
    *--end = static_cast<char>('0' + small);
  }
  return end;
}

// A parsed conversion specification, without its conversion character.
// Member by member initialisers: a braced zeroing of the whole struct may
// become a memset call, which a freestanding object cannot have.
struct Spec {
  bool minus = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  bool alternate = false;
  bool has_precision = false;
  size_t width = 0;
  size_t precision = 0;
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

  bool too_long() const { return skipped_ > static_cast<uint64_t>(INT_MAX); }

  int finish() {
    if (terminate_) {
      *next_ = '\0';
    }
    const uint64_t total = static_cast<uint64_t>(next_ - start_) + skipped_;
    return total > static_cast<uint64_t>(INT_MAX) ? -1 : static_cast<int>(total);
  }

  void put(const char *text, size_t length) {
    size_t room = room_;
    if (length > room) {
      skipped_ += length - room;
    } else {
      room = length;
    }
    for (size_t i = 0; i < room; ++i) {
      next_[i] = text[i];
    }
    next_ += room;
    room_ -= room;
  }

  void fill(char c, size_t count) {
    size_t room = room_;
    if (count > room) {
      skipped_ += count - room;
    } else {
      room = count;
    }
    for (size_t i = 0; i < room; ++i) {
      next_[i] = c;
    }
    next_ += room;
    room_ -= room;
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
  // the room, whichever comes first, and the rest only measured.
  // Returns false if the text was cut.
  bool put_text(const char *text) {
    const size_t room = room_;
    size_t copied = 0;
    while (copied < room && text[copied] != '\0') {
      next_[copied] = text[copied];
      ++copied;
    }
    next_ += copied;
    room_ -= copied;
    if (copied == room) {
      const char *rest = text + copied;
      while (*rest != '\0') {
        ++rest;
      }
      skipped_ += static_cast<uint64_t>(rest - (text + copied));
      return false;
    }
    return true;
  }

  void put_decimal(uint64_t value) {
    const size_t digits = decimal_digit_count(value);
    if (room_ >= digits) {
      next_ += digits;
      room_ -= digits;
      put_decimal_backwards(next_, value);
    } else {
      char scratch[20];
      put(put_decimal_backwards(scratch + sizeof scratch, value), digits);
    }
  }

  void put_signed_decimal(int64_t value) {
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
      put_char('-');
      magnitude = 0u - magnitude;
    }
    put_decimal(magnitude);
  }

  void put_padded(const char *text, size_t length, const Spec &spec) {
    const size_t pad = spec.width > length ? spec.width - length : 0;
    if (!spec.minus) {
      fill(' ', pad);
    }
    put(text, length);
    if (spec.minus) {
      fill(' ', pad);
    }
  }

  // An integer conversion in full: `sign` is 0 or the character to print
  // before the digits; `base` is 8, 10 or 16.
  void put_integer(uint64_t value, char sign, unsigned base, bool upper, const Spec &spec) {
    char digits[24];
    char *const end = digits + sizeof digits;
    char *first = end;
    const bool is_zero = value == 0;
    if (base == 10) {
      first = put_decimal_backwards(end, value);
    } else if (base == 16) {
      const char *set = upper ? kUpperHex : kLowerHex;
      do {
        *--first = set[value & 15u];
        value >>= 4;
      } while (value != 0);
    } else {
      do {
        *--first = static_cast<char>('0' + (value & 7u));
        value >>= 3;
      } while (value != 0);
    }
    size_t digit_count = static_cast<size_t>(end - first);
    // A precision of 0 prints no digits for the value 0.
    if (spec.has_precision && spec.precision == 0 && is_zero) {
      digit_count = 0;
    }

    char prefix[2];
    size_t prefix_length = 0;
    if (sign != 0) {
      prefix[prefix_length++] = sign;
    }
    if (spec.alternate && base == 16 && !is_zero) {
      prefix[0] = '0';
      prefix[1] = upper ? 'X' : 'x';
      prefix_length = 2;
    }
    size_t zeros = 0;
    if (spec.has_precision && spec.precision > digit_count) {
      zeros = spec.precision - digit_count;
    }
    // '#' with %o: the first digit printed is a 0.
    if (spec.alternate && base == 8 && zeros == 0 && (digit_count == 0 || *first != '0')) {
      zeros = 1;
    }
    const size_t body = prefix_length + zeros + digit_count;
    size_t pad = spec.width > body ? spec.width - body : 0;
    if (spec.zero && !spec.minus && !spec.has_precision) {
      zeros += pad;
      pad = 0;
    }
    if (!spec.minus) {
      fill(' ', pad);
    }
    put(prefix, prefix_length);
    fill('0', zeros);
    put(first, digit_count);
    if (spec.minus) {
      fill(' ', pad);
    }
  }

 private:
  char *start_;
  char *next_;
  size_t room_;
  uint64_t skipped_;
  bool terminate_;
};

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kQuad, kMax, kSize, kPtrdiff };

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of decimal digits, saturating at kFieldLimit.
inline size_t read_count(const char *&format) {
  size_t count = 0;
  while (is_digit(*format)) {
    const size_t digit = static_cast<size_t>(*format - '0');
    count = count <= kFieldLimit / 10 ? count * 10 + digit : kFieldLimit;
    ++format;
  }
  return count < kFieldLimit ? count : kFieldLimit;
}

// Formats into (buffer, size) as veskns_vsnprintf documents it.
__attribute__((always_inline)) inline int format_bounded(char *buffer, size_t size,
                                                         const char *format, va_list args) {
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
      out.put(run, static_cast<size_t>(f - run));
      continue;
    }
    const char *const conversion_start = f++;

    // The common conversions, most frequent first, as a chain of tests: the
    // pattern of a format repeats from call to call, so each test is well
    // predicted, and the chain is shorter than a table jump.
    const char first = *f;
    if (first == 's') {
      ++f;
      const char *text = va_arg(args, const char *);
      // Only a cut text can add much to the count; the check waits for one.
      if (!out.put_text(text != nullptr ? text : "(null)") && out.too_long()) {
        return out.finish();
      }
      continue;
    }
    if (first == 'c') {
      ++f;
      out.put_char(static_cast<char>(va_arg(args, int)));
      continue;
    }
    if (first == 'q' && f[1] == 'u') {
      f += 2;
      out.put_decimal(va_arg(args, uint64_t));
      continue;
    }
    if (first == 'd' || first == 'i') {
      ++f;
      out.put_signed_decimal(va_arg(args, int));
      continue;
    }
    if (first == 'u') {
      ++f;
      out.put_decimal(va_arg(args, unsigned int));
      continue;
    }
    if (first == '%') {
      ++f;
      out.put_char('%');
      continue;
    }

    Spec spec;
    for (bool more = true; more;) {
      switch (*f) {
        case '-':
          spec.minus = true;
          break;
        case '+':
          spec.plus = true;
          break;
        case ' ':
          spec.space = true;
          break;
        case '0':
          spec.zero = true;
          break;
        case '#':
          spec.alternate = true;
          break;
        default:
          more = false;
          continue;
      }
      ++f;
    }
    bool width_from_argument = false;
    if (*f == '*') {
      width_from_argument = true;
      ++f;
    } else {
      spec.width = read_count(f);
    }
    bool precision_from_argument = false;
    if (*f == '.') {
      spec.has_precision = true;
      ++f;
      if (*f == '*') {
        precision_from_argument = true;
        ++f;
      } else {
        spec.precision = read_count(f);
      }
    }
    Length length = Length::kNone;
    switch (*f) {
      case 'h':
        ++f;
        length = Length::kShort;
        if (*f == 'h') {
          ++f;
          length = Length::kChar;
        }
        break;
      case 'l':
        ++f;
        length = Length::kLong;
        if (*f == 'l') {
          ++f;
          length = Length::kLongLong;
        }
        break;
      case 'q':
        ++f;
        length = Length::kQuad;
        break;
      case 'j':
        ++f;
        length = Length::kMax;
        break;
      case 'z':
        ++f;
        length = Length::kSize;
        break;
      case 't':
        ++f;
        length = Length::kPtrdiff;
        break;
      default:
        break;
    }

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
      if (conversion == '\0') {
        out.put(conversion_start, static_cast<size_t>(f - conversion_start));
        break;
      }
      ++f;
      out.put(conversion_start, static_cast<size_t>(f - conversion_start));
      continue;
    }
    ++f;

    if (width_from_argument) {
      const int width = va_arg(args, int);
      if (width < 0) {
        spec.minus = true;
        spec.width = static_cast<size_t>(0u - static_cast<unsigned int>(width));
      } else {
        spec.width = static_cast<size_t>(width);
      }
    }
    if (precision_from_argument) {
      const int precision = va_arg(args, int);
      spec.has_precision = precision >= 0;
      spec.precision = precision >= 0 ? static_cast<size_t>(precision) : 0;
    }

    switch (conversion) {
      case 'd':
      case 'i': {
        int64_t value = 0;
        switch (length) {
          case Length::kNone:
            value = va_arg(args, int);
            break;
          case Length::kChar:
            // %hhd: the argument, converted to signed char, as C has it.
            value =
                static_cast<signed char>(va_arg(args, int));  // NOLINT(bugprone-signed-char-misuse)
            break;
          case Length::kShort:
            value = static_cast<short>(va_arg(args, int));
            break;
          case Length::kLong:
            value = va_arg(args, long);
            break;
          case Length::kLongLong:
            value = va_arg(args, long long);
            break;
          case Length::kQuad:
            value = va_arg(args, int64_t);
            break;
          case Length::kMax:
            value = va_arg(args, intmax_t);
            break;
          case Length::kSize:
            value = static_cast<ptrdiff_t>(va_arg(args, size_t));
            break;
          case Length::kPtrdiff:
            value = va_arg(args, ptrdiff_t);
            break;
        }
        char sign = 0;
        uint64_t magnitude = static_cast<uint64_t>(value);
        if (value < 0) {
          sign = '-';
          magnitude = 0u - magnitude;
        } else if (spec.plus) {
          sign = '+';
        } else if (spec.space) {
          sign = ' ';
        }
        out.put_integer(magnitude, sign, 10, false, spec);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        uint64_t value = 0;
        switch (length) {
          case Length::kNone:
            value = va_arg(args, unsigned int);
            break;
          case Length::kChar:
            value = static_cast<unsigned char>(va_arg(args, unsigned int));
            break;
          case Length::kShort:
            value = static_cast<unsigned short>(va_arg(args, unsigned int));
            break;
          case Length::kLong:
            value = va_arg(args, unsigned long);
            break;
          case Length::kLongLong:
            value = va_arg(args, unsigned long long);
            break;
          case Length::kQuad:
            value = va_arg(args, uint64_t);
            break;
          case Length::kMax:
            value = va_arg(args, uintmax_t);
            break;
          case Length::kSize:
            value = va_arg(args, size_t);
            break;
          case Length::kPtrdiff:
            value = static_cast<size_t>(va_arg(args, ptrdiff_t));
            break;
        }
        const unsigned base = conversion == 'u' ? 10u : conversion == 'o' ? 8u : 16u;
        out.put_integer(value, 0, base, conversion == 'X', spec);
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(args, int));
        out.put_padded(&c, 1, spec);
        break;
      }
      case 's': {
        const char *text = va_arg(args, const char *);
        if (text == nullptr) {
          text = "(null)";
        }
        size_t text_length = 0;
        // With a precision, not one byte past it is read: the text need not
        // be terminated.
        const size_t most = spec.has_precision ? spec.precision : static_cast<size_t>(-1);
        while (text_length < most && text[text_length] != '\0') {
          ++text_length;
        }
        out.put_padded(text, text_length, spec);
        break;
      }
      default: {  // 'p'
        const void *pointer = va_arg(args, const void *);
        if (pointer == nullptr) {
          out.put_padded("(nil)", 5, spec);
        } else {
          Spec hex;
          hex.minus = spec.minus;
          hex.width = spec.width;
          hex.alternate = true;
          out.put_integer(reinterpret_cast<uintptr_t>(pointer), 0, 16, false, hex);
        }
        break;
      }
    }
    // The fast conversions add at most 20 bytes each to the count; these can
    // add a width or a precision near INT_MAX, so each is followed by a check.
    if (out.too_long()) {
      break;
    }
  }
  return out.finish();
}

}  // namespace veskns_format

#endif  // VESKNS_STR_FORMAT_H
