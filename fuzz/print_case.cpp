// SPDX-License-Identifier: MIT
// Building the print fuzz target's cases, and calling a print with a case's
// arguments as a real argument list.
#include "print_case.h"

#include <climits>

namespace fuzz {

namespace {

// The type a length modifier gives an integer conversion, as a kind.
Kind integer_kind(const std::string &length, bool is_signed) {
  if (length == "l") {
    return is_signed ? kind_of<long>() : kind_of<unsigned long>();
  }
  if (length == "ll" || length == "q") {
    return is_signed ? kind_of<long long>() : kind_of<unsigned long long>();
  }
  if (length == "j") {
    return is_signed ? kind_of<std::intmax_t>() : kind_of<std::uintmax_t>();
  }
  if (length == "z") {
    return is_signed ? kind_of<std::make_signed_t<std::size_t>>() : kind_of<std::size_t>();
  }
  if (length == "t") {
    return is_signed ? kind_of<std::ptrdiff_t>() : kind_of<std::make_unsigned_t<std::ptrdiff_t>>();
  }
  return is_signed ? Kind::kInt : Kind::kUnsigned;  // none, hh and h take an int
}

// Narrows 64 random bits to a value of the kind's type, kept as its bits.
unsigned long long narrow(Kind kind, std::uint64_t bits) {
  switch (kind) {
    case Kind::kInt:
      return static_cast<unsigned long long>(static_cast<long long>(static_cast<int>(bits)));
    case Kind::kUnsigned:
      return static_cast<unsigned>(bits);
    case Kind::kLong:
      return static_cast<unsigned long long>(static_cast<long long>(static_cast<long>(bits)));
    case Kind::kULong:
      return static_cast<unsigned long>(bits);
    default:
      return bits;
  }
}

std::string decimal(unsigned value) { return std::to_string(value); }

// A format that prints `text` as it stands.
std::string escaped(const std::string &text) {
  std::string out;
  for (char ch : text) {
    out += ch;
    if (ch == '%') {
      out += '%';
    }
  }
  return out;
}

void add_width_or_precision(ByteReader &in, Case &c, std::string &piece, bool precision,
                            bool allow_star) {
  const std::uint8_t pick = in.u8();
  switch (pick % 4) {
    case 1:
      piece += precision ? "." + decimal(pick / 4u % 64u) : decimal(1u + pick / 4u % 64u);
      break;
    case 2:
      if (precision) {
        piece += '.';
        break;
      }
      [[fallthrough]];
    case 3:
      if (allow_star) {
        piece += precision ? ".*" : "*";
        // A negative width means '-'; a negative precision means none.
        const int value = static_cast<int>(static_cast<std::int8_t>(in.u8())) % 70;
        c.args.push_back(
            {Kind::kInt, narrow(Kind::kInt, static_cast<std::uint64_t>(value)), nullptr, nullptr});
      }
      break;
    default:
      break;
  }
}

// Appends one conversion to both formats and its arguments to the case.
void add_conversion(ByteReader &in, Case &c) {
  static const char kConversions[] = "diouxXcsp%";
  static const char kUnknown[] = "bfkmrvwyBFKMRVW%";  // %% is unknown with anything inside
  static const char *const kLengths[] = {"", "hh", "h", "l", "ll", "q", "j", "z", "t", ""};

  const std::uint8_t pick = in.u8();
  const std::uint8_t flag_bits = in.u8();
  const std::string length = kLengths[in.u8() % 10];

  if (pick >= 224) {
    // Unknown to this print: any flags, widths and precisions, '*' included,
    // and any length modifier, copied as they stand.
    std::string piece = "%";
    static const char kFlags[] = "-0+ #";
    for (int i = 0; i < 5; ++i) {
      if ((flag_bits >> i) & 1) {
        piece += kFlags[i];
      }
    }
    const std::uint8_t shape = in.u8();
    if (shape & 1) {
      piece += (shape & 2) ? "*" : decimal(shape / 4u % 40u + 1u);
    }
    if (shape & 4) {
      piece += (shape & 8) ? ".*" : "." + decimal(shape / 16u);
    }
    piece += length;
    // With a length modifier, c and s are unknown as well (%lc, %ls).
    const char letter =
        (pick & 16) && !length.empty() ? ((pick & 1) ? 'c' : 's') : kUnknown[pick % 16];
    piece += letter;
    c.ours_format += piece;
    c.host_format += piece == "%%" ? piece : escaped(piece);
    return;
  }

  const char conversion = kConversions[pick % 10];
  if (conversion == '%') {
    c.ours_format += "%%";
    c.host_format += "%%";
    return;
  }
  if (c.args.size() >= kMaxArgs) {
    return;
  }
  const bool is_integer = conversion != 'c' && conversion != 's' && conversion != 'p';
  const bool is_signed = conversion == 'd' || conversion == 'i';

  // Only the flags that C defines for the conversion.
  std::string flags;
  if (flag_bits & 1) {
    flags += '-';
  }
  if ((flag_bits & 2) && is_integer) {
    flags += '0';
  }
  if ((flag_bits & 4) && is_signed) {
    flags += '+';
  }
  if ((flag_bits & 8) && is_signed) {
    flags += ' ';
  }
  if ((flag_bits & 16) && (conversion == 'o' || conversion == 'x' || conversion == 'X')) {
    flags += '#';
  }
  if (flag_bits & 32) {
    flags = std::string(flags.rbegin(), flags.rend());
  }

  // A '*' takes an argument slot only while one stays free for the value.
  std::string piece = "%" + flags;
  add_width_or_precision(in, c, piece, false, c.args.size() + 2 <= kMaxArgs);
  if (conversion == 's' || is_integer) {
    add_width_or_precision(in, c, piece, true, c.args.size() + 2 <= kMaxArgs);
  }

  Arg arg{Kind::kInt, 0, nullptr, nullptr};
  if (is_integer) {
    piece += length;
    arg.kind = integer_kind(length, is_signed);
    arg.bits = narrow(arg.kind, in.u64());
  } else if (conversion == 'c') {
    arg.bits = narrow(Kind::kInt, in.u16());
  } else if (conversion == 's') {
    arg.kind = Kind::kPointer;
    const std::uint8_t text_pick = in.u8();
    if (text_pick == 0xff) {
      arg.host = "(null)";
    } else {
      c.texts.push_back(in.text(text_pick % 48u));
      arg.ours = arg.host = c.texts.back().c_str();
    }
  } else {
    // %p: both print the pointer's own value, null included.
    arg.kind = Kind::kPointer;
    const std::uintptr_t address = static_cast<std::uintptr_t>(in.u64());
    // Any address: %p prints it and reads nothing there.
    arg.ours = arg.host =
        reinterpret_cast<const char *>(address);  // NOLINT(performance-no-int-to-ptr)
  }
  piece += conversion;
  c.ours_format += piece;
  c.host_format += piece;
  c.args.push_back(arg);
}

void add_literal(ByteReader &in, Case &c) {
  const unsigned length = 1u + in.u8() % 12u;
  for (unsigned i = 0; i < length && !in.empty(); ++i) {
    const char ch = static_cast<char>(in.u8());
    if (ch == '\0') {
      continue;
    }
    c.ours_format += ch;
    c.host_format += ch;
    if (ch == '%') {
      c.ours_format += '%';
      c.host_format += '%';
    }
  }
}

// Appends a field with a width or a precision near INT_MAX, its arguments
// passed through '*' or written into the format, when two argument slots
// are free.
void add_huge_field(ByteReader &in, Case &c, std::uint8_t pick) {
  if (c.args.size() + 2 > kMaxArgs) {
    return;
  }
  HugeField &huge = c.huge;
  huge.present = true;
  huge.prefix_format = c.host_format;
  huge.prefix_args = c.args.size();
  huge.precision = pick % 4 == 3;
  huge.left = !huge.precision && (pick & 4) != 0;
  const bool star = (pick & 8) != 0;
  // Up to 8191 below INT_MAX: the whole text may or may not fit an int.
  huge.amount = static_cast<std::size_t>(INT_MAX) - in.u16() % 8192u;
  const std::string amount = star ? "*" : std::to_string(huge.amount);
  std::string piece =
      std::string("%") + (huge.left ? "-" : "") + (huge.precision ? "." : "") + amount;
  if (star) {
    c.args.push_back({Kind::kInt, huge.amount, nullptr, nullptr});
  }
  Arg value{Kind::kInt, narrow(Kind::kInt, in.u64()), nullptr, nullptr};
  switch (huge.precision ? 4 : pick % 4) {
    case 0: {
      value.kind = Kind::kPointer;
      c.texts.push_back(in.text(in.u8() % 48u));
      value.ours = value.host = c.texts.back().c_str();
      huge.body_format = "%s";
      break;
    }
    case 1:
      huge.body_format = "%c";
      break;
    case 2:
      huge.body_format = "%d";
      break;
    default:
      value.kind = Kind::kUnsigned;
      value.bits = static_cast<unsigned>(value.bits);
      huge.body_format = "%u";
      break;
  }
  piece += huge.body_format.substr(1);
  c.ours_format += piece;
  c.host_format += piece;
  huge.body_arg = c.args.size();
  c.args.push_back(value);
}

}  // namespace

Case build_print_case(ByteReader &in) {
  Case c;
  for (int pieces = 0; pieces < 12 && !in.empty(); ++pieces) {
    const std::uint8_t op = in.u8();
    if (op == 0xfe) {
      // A field near INT_MAX wide ends the case.
      add_huge_field(in, c, in.u8());
      return c;
    }
    if (op % 3 == 0) {
      add_literal(in, c);
    } else {
      add_conversion(in, c);
    }
    if (op == 0xff) {
      // A conversion cut short by the end of the format.
      const std::string tails[] = {"%", "%-", "%08", "%.", "%5.2", "%l", "%hh", "%+*"};
      const std::string &tail = tails[in.u8() % 8];
      c.ours_format += tail;
      c.host_format += escaped(tail);
      return c;
    }
  }
  return c;
}

namespace {

// Each list of argument types is a template instance of its own; left to
// coverage, they would make every type sequence look like new code and swell
// the corpus without reaching new code in the print.
#if defined(__clang__)
#define VESKNS_FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define VESKNS_FUZZ_NO_COVERAGE
#endif

struct Call {
  VariadicPrint print;
  char *buffer;
  std::size_t size;
  const char *format;
  const std::vector<Arg> *args;
  std::size_t count;
  Side side;
};

// Turns the arguments into a real argument list of the right types, one at
// a time, then makes the call with it.
template <typename... Passed>
__attribute__((noinline)) VESKNS_FUZZ_NO_COVERAGE int invoke(const Call &call, std::size_t next,
                                                             Passed... passed) {
  if constexpr (sizeof...(Passed) < kMaxArgs) {
    if (next < call.count) {
      const Arg &a = (*call.args)[next];
      switch (a.kind) {
        case Kind::kInt:
          return invoke(call, next + 1, passed...,
                        static_cast<int>(static_cast<long long>(a.bits)));
        case Kind::kUnsigned:
          return invoke(call, next + 1, passed..., static_cast<unsigned>(a.bits));
        case Kind::kLong:
          return invoke(call, next + 1, passed...,
                        static_cast<long>(static_cast<long long>(a.bits)));
        case Kind::kULong:
          return invoke(call, next + 1, passed..., static_cast<unsigned long>(a.bits));
        case Kind::kLongLong:
          return invoke(call, next + 1, passed..., static_cast<long long>(a.bits));
        case Kind::kULongLong:
          return invoke(call, next + 1, passed..., a.bits);
        case Kind::kPointer:
          return invoke(call, next + 1, passed..., call.side == Side::kHost ? a.host : a.ours);
      }
    }
  }
  return call.print(call.buffer, call.size, call.format, passed...);
}

}  // namespace

int print_with(VariadicPrint print, char *buffer, std::size_t size, const std::string &format,
               const std::vector<Arg> &args, std::size_t count, Side side) {
  return invoke(Call{print, buffer, size, format.c_str(), &args, count, side}, 0);
}

}  // namespace fuzz
