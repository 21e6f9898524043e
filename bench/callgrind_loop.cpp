// A fixed loop for valgrind --tool=callgrind: calls one routine on every
// input of the mixed set, `passes` times, so that the instructions counted
// inside it divided by the number of calls give instructions per call.
//   callgrind_loop <routine> <passes>
// routine: format_bytes, format_bytes_libc, format_bytes_fmt,
// format_bytes_floor, snprintf, snprintf_host.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "inputs.h"
#include "variants.h"
#include "veskns/humanize.h"
#include "veskns/str.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: callgrind_loop <routine> <passes>\n");
    return 2;
  }
  const char *routine = argv[1];
  const long passes = std::strtol(argv[2], nullptr, 10);
  const std::vector<Input> &inputs = mixed_inputs();
  const std::vector<PrintInput> prints = print_inputs(inputs);
  char buffer[64];
  long sum = 0;
  int (*format_bytes)(char *, std::size_t, uint64_t) = nullptr;
  if (std::strcmp(routine, "format_bytes") == 0) {
    format_bytes = veskns_format_bytes;
  } else if (std::strcmp(routine, "format_bytes_libc") == 0) {
    format_bytes = bench_format_bytes_libc;
  } else if (std::strcmp(routine, "format_bytes_fmt") == 0) {
    format_bytes = bench_format_bytes_fmt;
  } else if (std::strcmp(routine, "format_bytes_floor") == 0) {
    format_bytes = bench_format_bytes_floor;
  }
  const bool host = std::strcmp(routine, "snprintf_host") == 0;
  if (format_bytes == nullptr && !host && std::strcmp(routine, "snprintf") != 0) {
    std::fprintf(stderr, "callgrind_loop: unknown routine %s\n", routine);
    return 2;
  }
  for (long pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (format_bytes != nullptr) {
        sum += format_bytes(buffer, inputs[i].size, inputs[i].value);
      } else {
        const PrintInput &p = prints[i];
        sum += host ? bench_host_snprintf_humanize(buffer, p.size, p.value, p.separator, p.prefix,
                                                   p.suffix)
                    : veskns_snprintf(buffer, p.size, "%qu%s%c%s", p.value, p.separator, p.prefix,
                                      p.suffix);
      }
    }
  }
  std::printf("%zu calls, checksum %ld\n", static_cast<std::size_t>(passes) * inputs.size(), sum);
  return 0;
}
