// SPDX-License-Identifier: MIT
// A fixed loop for valgrind --tool=callgrind: calls one routine of one
// variant on every input of a set, `passes` times, so that the instructions
// counted inside the routine divided by the number of calls give
// instructions per call.
//   callgrind_loop <variant> <routine> <set> <passes>
// variant: a name from bench/variants.cpp (ours, libc, fmt, to_chars,
// floor, floor_calls); routine: format_bytes, humanize_number, or print
// (the humanize text through veskns_snprintf for ours, the host's snprintf
// for libc) or print:<format> for another format of the print rows
// ("print:%08x"); set: mix, suffix:0 or suffix:10000.
//   callgrind_loop <ours|double|ours_2f|double_2f> humanize_short mix <passes>
// calls veskns_humanize_short or its double variant on the short form's row,
// or the two-decimal options path and its snprintf("%.2f") variant.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "inputs.h"
#include "variants.h"

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: callgrind_loop <variant> <routine> <set> <passes>\n");
    return 2;
  }
  const std::string routine = argv[2];
  const std::string set = argv[3];
  const long passes = std::strtol(argv[4], nullptr, 10);
  if (routine == "humanize_short") {
    const ShortVariant *short_variant = find_short_variant(argv[1]);
    if (short_variant == nullptr || set != "mix") {
      std::fprintf(stderr, "callgrind_loop: unknown variant or set\n");
      return 2;
    }
    const std::vector<ShortInput> &inputs = short_inputs();
    std::vector<char> buffer(64);
    long sum = 0;
    for (long pass = 0; pass < passes; ++pass) {
      for (const ShortInput &in : inputs) {
        sum += short_variant->humanize_short(buffer.data(), in.size, in.value, in.suffix, in.flags);
      }
    }
    std::printf("%zu calls, checksum %ld\n", static_cast<std::size_t>(passes) * inputs.size(), sum);
    return 0;
  }
  const Variant *variant = find_variant(argv[1]);
  const std::string long_suffix(10000, 'x');
  std::vector<Input> inputs;
  if (set == "mix") {
    inputs = mixed_inputs();
  } else if (set == "suffix:0") {
    inputs = with_suffix(mixed_inputs(), "");
  } else if (set == "suffix:10000") {
    inputs = with_suffix(mixed_inputs(), long_suffix.c_str());
  }
  const PrintFormat *format = nullptr;
  for (const PrintFormat &candidate : kPrintFormats) {
    if (routine == "print" || routine == std::string("print:") + candidate.name) {
      format = &candidate;
      break;
    }
  }
  const bool print = format != nullptr;
  if (variant == nullptr || inputs.empty() ||
      (routine != "format_bytes" && routine != "humanize_number" && !print) ||
      (print && std::strcmp(variant->name, "ours") != 0 &&
       std::strcmp(variant->name, "libc") != 0)) {
    std::fprintf(stderr, "callgrind_loop: unknown variant, routine or set\n");
    return 2;
  }
  const std::vector<PrintInput> prints = print_inputs(inputs);
  const Print print_call = !print                                    ? nullptr
                           : std::strcmp(variant->name, "ours") == 0 ? format->ours
                                                                     : format->host;
  std::vector<char> buffer(long_suffix.size() + 64);
  long sum = 0;
  for (long pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const Input &in = inputs[i];
      if (print) {
        sum += print_call(buffer.data(), format->own_size ? prints[i].size : kPrintSize, prints[i]);
      } else if (routine == "format_bytes") {
        sum += variant->format_bytes(buffer.data(), in.size, in.value);
      } else {
        sum += variant->humanize_number(buffer.data(), in.size, in.value, in.suffix, in.divisor);
      }
    }
  }
  std::printf("%zu calls, checksum %ld\n", static_cast<std::size_t>(passes) * inputs.size(), sum);
  return 0;
}
