// SPDX-License-Identifier: MIT
// Differential fuzz target for veskns_snprintf and veskns_vsnprintf against
// the host C library's snprintf, over the cases of print_case.h. Each print
// under test is called at every size from 0 to two past the full length,
// each into a guarded buffer of exactly that size, and must give the host's
// result and the host's text cut at the size. A case that ends in a field
// near INT_MAX wide is checked against a model built from the host's text of
// its pieces instead.
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "print_case.h"
#include "veskns/str.h"

namespace {

using fuzz::Case;
using fuzz::Side;
using fuzz::VariadicPrint;

// veskns_vsnprintf behind snprintf's arguments, so that both entry points
// are driven the same way.
int vsnprintf_through_list(char *buffer, std::size_t size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int result = veskns_vsnprintf(buffer, size, format, args);
  va_end(args);
  return result;
}

struct Under {
  const char *name;
  VariadicPrint print;
};

const Under kUnderTest[] = {{"veskns_snprintf", veskns_snprintf},
                            {"veskns_vsnprintf", vsnprintf_through_list}};

// The host's complete text for a case, or false if the host refuses it.
bool host_text(const Case &c, const std::string &format, std::size_t count, std::string &text) {
  const int length =
      fuzz::print_with(std::snprintf, nullptr, 0, format, c.args, count, Side::kHost);
  if (length < 0) {
    return false;
  }
  std::vector<char> bytes(static_cast<std::size_t>(length) + 1);
  fuzz::print_with(std::snprintf, bytes.data(), bytes.size(), format, c.args, count, Side::kHost);
  text.assign(bytes.data(), static_cast<std::size_t>(length));
  return true;
}

// Checks one print at `size` against the expected result and the text of
// `text_length` bytes given as `expected_byte(i)`: its first size - 1 bytes
// and a NUL must be written, and nothing else.
template <typename ExpectedByte>
void check_size(const Under &under, const Case &c, std::size_t size, long long expected_result,
                unsigned long long text_length, ExpectedByte expected_byte) {
  fuzz::GuardedBuffer buffer(size);
  // Size 0 alternates between a null buffer and a real one.
  char *target = size == 0 && (c.ours_format.size() & 1) != 0 ? nullptr : buffer.data();
  const int result = fuzz::print_with(under.print, target, size, c.ours_format, c.args,
                                      c.args.size(), Side::kOurs);
  std::string expected;
  if (size != 0) {
    for (std::size_t i = 0; i + 1 < size && i < text_length; ++i) {
      expected += expected_byte(i);
    }
    expected += '\0';
  }
  const std::string call = std::string(under.name) + "(buffer, " + std::to_string(size) + ", " +
                           fuzz::quote(c.ours_format) + ", ...)";
  if (result != expected_result) {
    fuzz::fail("result " + std::to_string(result) + ", expected " + std::to_string(expected_result),
               call);
  }
  if (!buffer.holds(expected)) {
    fuzz::fail("buffer " + fuzz::quote(buffer.data(), size) + ", expected " +
                   fuzz::quote(expected) + " and nothing else written",
               call);
  }
}

void check_against_host(const Case &c) {
  std::string want;
  if (!host_text(c, c.host_format, c.args.size(), want)) {
    return;  // nothing to compare with
  }
  for (const Under &under : kUnderTest) {
    for (std::size_t size = 0; size <= want.size() + 2; ++size) {
      check_size(under, c, size, static_cast<long long>(want.size()), want.size(),
                 [&](std::size_t i) { return want[i]; });
    }
  }
}

// The text with the huge field is the host's text before it, then the
// field: its body padded with spaces to the width (before it, or after it
// with '-'), or its digits after as many zeros as the precision asks.
void check_huge_field(const Case &c) {
  const fuzz::HugeField &huge = c.huge;
  std::string prefix;
  std::string body;
  if (!host_text(c, huge.prefix_format, huge.prefix_args, prefix)) {
    return;
  }
  std::vector<fuzz::Arg> value{c.args[huge.body_arg]};
  const int body_length =
      fuzz::print_with(std::snprintf, nullptr, 0, huge.body_format, value, 1, Side::kHost);
  std::vector<char> bytes(static_cast<std::size_t>(body_length) + 1);
  fuzz::print_with(std::snprintf, bytes.data(), bytes.size(), huge.body_format, value, 1,
                   Side::kHost);
  body.assign(bytes.data(), static_cast<std::size_t>(body_length));

  const std::size_t fill = huge.amount > body.size() ? huge.amount - body.size() : 0;
  const char pad = huge.precision ? '0' : ' ';
  const unsigned long long total = prefix.size() + fill + body.size();
  const long long result =
      total > static_cast<unsigned long long>(INT_MAX) ? -1 : static_cast<long long>(total);
  const auto expected_byte = [&](std::size_t i) -> char {
    if (i < prefix.size()) {
      return prefix[i];
    }
    i -= prefix.size();
    if (huge.left) {
      return i < body.size() ? body[i] : pad;
    }
    return i < fill ? pad : body[i - fill];
  };
  // Sizes around the prefix and the start of the field, and one far in.
  std::vector<std::size_t> sizes{0, 1, 2};
  for (std::size_t extra = 0; extra <= body.size() + 2; ++extra) {
    sizes.push_back(prefix.size() + extra);
  }
  sizes.push_back(prefix.size() + 4096);
  for (const Under &under : kUnderTest) {
    for (const std::size_t size : sizes) {
      check_size(under, c, size, result, total, expected_byte);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length) {
  fuzz::ByteReader in(data, length);
  const Case c = fuzz::build_print_case(in);
  if (c.huge.present) {
    check_huge_field(c);
  } else {
    check_against_host(c);
  }
  return 0;
}
