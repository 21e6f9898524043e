// SPDX-License-Identifier: MIT
// The cases of the differential print fuzz target: a little program read
// from the fuzzer's bytes builds a format, piece by piece, from literal runs
// and conversions with flags, widths, precisions and length modifiers, each
// with an argument of the type it takes. Only combinations that C defines
// are built, so the host is a fair oracle. Where this print decides a case
// differently on purpose, the host is handed the text our print promises
// instead:
// - a null %s prints "(null)" cut by the precision, so the host gets that
//   string;
// - a conversion this print does not know (%y, %f, %lc, %5%, ...) and a
//   conversion cut short by the end of the format are copied as they stand
//   and take no argument, so the host gets them with the '%' doubled.
#ifndef VESKNS_FUZZ_PRINT_CASE_H
#define VESKNS_FUZZ_PRINT_CASE_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "fuzz_support.h"

namespace fuzz {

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

// A field at the end of the case whose width or precision lies near
// INT_MAX. The host takes seconds to render one, so the target checks it
// against what the host renders of the text before it and of the field's
// body without the width or precision.
struct HugeField {
  bool present = false;
  std::string prefix_format;  // host format of everything before the field
  std::size_t prefix_args = 0;
  std::string body_format;   // host format of the field without width or precision
  std::size_t body_arg = 0;  // the field's value among the arguments
  bool precision = false;    // a precision (zeros before the digits), else a width
  bool left = false;         // '-': the padding follows the body
  std::size_t amount = 0;    // the width or the precision
};

struct Case {
  std::string ours_format;
  std::string host_format;
  std::vector<Arg> args;
  std::deque<std::string> texts;  // storage for %s arguments
  HugeField huge;
};

Case build_print_case(ByteReader &in);

// Which of a case's two formats and %s pointers a call gets.
enum class Side { kOurs, kHost };

// A print with snprintf's arguments: the function under test or the host's.
using VariadicPrint = int (*)(char *buffer, std::size_t size, const char *format, ...);

// Calls `print(buffer, size, format, ...)` with the first `count` of `args`
// as C arguments of their own types, their %s pointers taken from `side`.
int print_with(VariadicPrint print, char *buffer, std::size_t size, const std::string &format,
               const std::vector<Arg> &args, std::size_t count, Side side);

}  // namespace fuzz

#endif  // VESKNS_FUZZ_PRINT_CASE_H
