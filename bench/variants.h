// The humanize algorithm (subr/subr_humanize.h) with three other ways of
// writing its text, for comparison only: the host C library's snprintf,
// {fmt}'s format_to_n, and the floor, which stores the digits and the rest
// straight into the buffer. Each must give exactly the bytes and results of
// the shipped routines; the agreement check holds them to it.
#ifndef VESKNS_BENCH_VARIANTS_H
#define VESKNS_BENCH_VARIANTS_H

#include <cstddef>
#include <cstdint>

extern "C" {
int bench_humanize_number_libc(char *buffer, std::size_t size, uint64_t value, const char *suffix,
                               int32_t divisor);
int bench_humanize_number_fmt(char *buffer, std::size_t size, uint64_t value, const char *suffix,
                              int32_t divisor);
int bench_humanize_number_floor(char *buffer, std::size_t size, uint64_t value, const char *suffix,
                                int32_t divisor);
int bench_format_bytes_libc(char *buffer, std::size_t size, uint64_t value);
int bench_format_bytes_fmt(char *buffer, std::size_t size, uint64_t value);
int bench_format_bytes_floor(char *buffer, std::size_t size, uint64_t value);

// The host's snprintf on the humanize text, out of line like veskns_snprintf.
int bench_host_snprintf_humanize(char *buffer, std::size_t size, uint64_t value,
                                 const char *separator, char prefix, const char *suffix);
}

#endif  // VESKNS_BENCH_VARIANTS_H
