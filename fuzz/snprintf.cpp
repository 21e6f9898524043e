// Differential fuzz target for veskns_snprintf and veskns_vsnprintf against
// the host C library's vsnprintf. The input is a little program that builds
// a format, piece by piece, from literal runs and conversions with flags,
// widths, precisions and length modifiers, each with an argument of the type
// it takes. Only combinations that C defines are built, so the host is a
// fair oracle. Where this print decides a case differently on purpose, the
// host is handed the text our print promises instead:
// - a null %s prints "(null)" cut by the precision, so the host gets that
//   string;
// - a conversion this print does not know (%y, %f, %lc, %5%, ...) and a
//   conversion cut short by the end of the format are copied as they stand
//   and take no argument, so the host gets them with the '%' doubled.
// Every size from 0 to two past the full length is tried, each with a heap
// block of exactly that size.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "fuzz_support.h"
#include "veskns/str.h"

namespace {

enum class Kind { kInt, kUnsigned, kLong, kULong, kLongLong, kULongLong, kPointer };

template <typename T>
constexpr Kind kind_of() {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, unsigned> || std::is_same_v<T, long> ||
                    std::is_same_v<T, unsigned long> || std::is_same_v<T, long long> ||
                    std::is_same_v<T, unsigned long long>,
                "a length modifier names a type outside the seven kinds");
  if constexpr (std::is_same_v<T, int>) {
    return Kind::kInt;
  } else if constexpr (std::is_same_v<T, unsigned>) {
    return Kind::kUnsigned;
  } else if constexpr (std::is_same_v<T, long>) {
    return Kind::kLong;
  } else if constexpr (std::is_same_v<T, unsigned long>) {
    return Kind::kULong;
  } else if constexpr (std::is_same_v<T, long long>) {
    return Kind::kLongLong;
  } else {
    return Kind::kULongLong;
  }
}

struct Arg {
  Kind kind;
  unsigned long long bits;  // integers, already narrowed to their type
  const char *ours;         // pointers: what our print gets
  const char *host;         // and what the host gets
};

// Every list of argument types up to this length is a template instance, so
// the count grows as 7^n; three keep the build quick.
constexpr std::size_t kMaxArgs = 3;

struct Case {
  std::string ours_format;
  std::string host_format;
  std::vector<Arg> args;
  std::deque<std::string> texts;  // storage for %s arguments
};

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

void add_width_or_precision(fuzz::ByteReader &in, Case &c, std::string &piece, bool precision,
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
void add_conversion(fuzz::ByteReader &in, Case &c) {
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
    arg.ours = arg.host = reinterpret_cast<const char *>(address);
  }
  piece += conversion;
  c.ours_format += piece;
  c.host_format += piece;
  c.args.push_back(arg);
}

void add_literal(fuzz::ByteReader &in, Case &c) {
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

Case build(fuzz::ByteReader &in) {
  Case c;
  for (int pieces = 0; pieces < 12 && !in.empty(); ++pieces) {
    const std::uint8_t op = in.u8();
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
      break;
    }
  }
  return c;
}

struct Job {
  const Case *c;
  bool host;
  std::string host_text;  // the host's complete text
  int host_result;
  fuzz::GuardedBuffer *direct;  // where our variadic entry point writes, if set
  int direct_result;
};

// The two sides, behind one variadic door so that both get a va_list made
// from the same arguments.
void run_with(Job *job, ...) {
  va_list args;
  va_start(args, job);
  const Case &c = *job->c;
  if (job->host) {
    va_list copy;
    va_copy(copy, args);
    job->host_result = std::vsnprintf(nullptr, 0, c.host_format.c_str(), copy);
    va_end(copy);
    if (job->host_result >= 0) {
      std::vector<char> text(static_cast<std::size_t>(job->host_result) + 1);
      va_copy(copy, args);
      std::vsnprintf(text.data(), text.size(), c.host_format.c_str(), copy);
      va_end(copy);
      job->host_text.assign(text.data(), static_cast<std::size_t>(job->host_result));
    }
    va_end(args);
    return;
  }

  const std::string call =
      "veskns_vsnprintf(buffer, size, " + fuzz::quote(c.ours_format) + ", ...)";
  const std::string &want = job->host_text;
  const std::size_t full = want.size();
  for (std::size_t size = 0; size <= full + 2; ++size) {
    va_list copy;
    va_copy(copy, args);
    fuzz::GuardedBuffer buffer(size == 0 ? 1 : size);
    const int result = veskns_vsnprintf(size == 0 && (full & 1) ? nullptr : buffer.data(), size,
                                        c.ours_format.c_str(), copy);
    va_end(copy);
    if (result != job->host_result) {
      fuzz::fail("size " + std::to_string(size) + ": result " + std::to_string(result) + ", host " +
                     std::to_string(job->host_result) + " for " + fuzz::quote(want),
                 call);
    }
    const std::string expected = size == 0 ? std::string() : want.substr(0, size - 1) + '\0';
    if (!buffer.holds(expected)) {
      fuzz::fail("size " + std::to_string(size) + ": buffer " +
                     fuzz::quote(buffer.data(), buffer.size()) + ", expected " +
                     fuzz::quote(expected) + " and nothing after it",
                 call);
    }
  }
  va_end(args);
}

// Each list of argument types is a template instance of its own; left to
// coverage, they would make every type sequence look like new code and swell
// the corpus without reaching new code in the print.
#if defined(__clang__)
#define VESKNS_FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define VESKNS_FUZZ_NO_COVERAGE
#endif

// The formats are built at run time, so the compiler cannot check them.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

// Turns the case's arguments into a real argument list of the right types,
// one at a time, then runs one side with it.
template <typename... Passed>
__attribute__((noinline)) VESKNS_FUZZ_NO_COVERAGE void invoke(Job &job, std::size_t next,
                                                              Passed... passed) {
  const std::vector<Arg> &args = job.c->args;
  if constexpr (sizeof...(Passed) < kMaxArgs) {
    if (next < args.size()) {
      const Arg &a = args[next];
      switch (a.kind) {
        case Kind::kInt:
          return invoke(job, next + 1, passed..., static_cast<int>(static_cast<long long>(a.bits)));
        case Kind::kUnsigned:
          return invoke(job, next + 1, passed..., static_cast<unsigned>(a.bits));
        case Kind::kLong:
          return invoke(job, next + 1, passed...,
                        static_cast<long>(static_cast<long long>(a.bits)));
        case Kind::kULong:
          return invoke(job, next + 1, passed..., static_cast<unsigned long>(a.bits));
        case Kind::kLongLong:
          return invoke(job, next + 1, passed..., static_cast<long long>(a.bits));
        case Kind::kULongLong:
          return invoke(job, next + 1, passed..., a.bits);
        case Kind::kPointer:
          return invoke(job, next + 1, passed..., job.host ? a.host : a.ours);
      }
    }
  }
  run_with(&job, passed...);
  if (job.direct != nullptr) {
    job.direct_result = veskns_snprintf(job.direct->data(), job.direct->size(),
                                        job.c->ours_format.c_str(), passed...);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length) {
  fuzz::ByteReader in(data, length);
  const Case c = build(in);
  Job job{&c, true, std::string(), 0, nullptr, 0};
  invoke(job, 0);
  if (job.host_result < 0) {
    return 0;  // nothing to compare with
  }

  job.host = false;
  fuzz::GuardedBuffer direct(job.host_text.size() + 1);
  job.direct = &direct;
  invoke(job, 0);

  // The variadic entry point must agree with the va_list one.
  if (job.direct_result != job.host_result || !direct.holds(job.host_text + '\0')) {
    fuzz::fail("veskns_snprintf gives " + std::to_string(job.direct_result) + " and " +
                   fuzz::quote(direct.data(), direct.size()) + ", host " +
                   fuzz::quote(job.host_text),
               "veskns_snprintf(buffer, size, " + fuzz::quote(c.ours_format) + ", ...)");
  }
  return 0;
}
