// Side-by-side timings of the humanize routines and the bounded print: the
// shipped code, the same algorithm over the host's snprintf and over {fmt},
// and the floor. Before anything is timed, every variant must agree with the
// shipped routines on every input, byte for byte; otherwise the program
// stops with status 1.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "inputs.h"
#include "variants.h"
#include "veskns/humanize.h"
#include "veskns/str.h"

namespace {

using FormatBytes = int (*)(char *, std::size_t, uint64_t);
using Humanize = int (*)(char *, std::size_t, uint64_t, const char *, int32_t);
using Print = std::function<int(char *, std::size_t, const PrintInput &)>;

struct Variant {
  const char *name;
  FormatBytes format_bytes;
  Humanize humanize_number;
};

const Variant kVariants[] = {
    {"ours", veskns_format_bytes, veskns_humanize_number},
    {"libc", bench_format_bytes_libc, bench_humanize_number_libc},
    {"fmt", bench_format_bytes_fmt, bench_humanize_number_fmt},
    {"floor", bench_format_bytes_floor, bench_humanize_number_floor},
};

struct PrintFormat {
  const char *name;
  Print ours;
  Print host;
  bool own_size;  // print into the input's size, else into kPrintSize
};

constexpr std::size_t kPrintSize = 64;
constexpr std::size_t kLargestSize = 4096;
constexpr std::size_t kGuard = 32;

const std::vector<PrintFormat> &print_formats() {
  static const std::vector<PrintFormat> formats{
      {"%qu%s%c%s",
       [](char *b, std::size_t n, const PrintInput &p) {
         return veskns_snprintf(b, n, "%qu%s%c%s", p.value, p.separator, p.prefix, p.suffix);
       },
       [](char *b, std::size_t n, const PrintInput &p) {
         return bench_host_snprintf_humanize(b, n, p.value, p.separator, p.prefix, p.suffix);
       },
       true},
      {"%d",
       [](char *b, std::size_t n, const PrintInput &p) {
         return veskns_snprintf(b, n, "%d", p.number);
       },
       [](char *b, std::size_t n, const PrintInput &p) {
         return std::snprintf(b, n, "%d", p.number);
       },
       false},
      {"%s=%u",
       [](char *b, std::size_t n, const PrintInput &p) {
         return veskns_snprintf(b, n, "%s=%u", p.name, p.count);
       },
       [](char *b, std::size_t n, const PrintInput &p) {
         return std::snprintf(b, n, "%s=%u", p.name, p.count);
       },
       false},
      {"%08x",
       [](char *b, std::size_t n, const PrintInput &p) {
         return veskns_snprintf(b, n, "%08x", p.count);
       },
       [](char *b, std::size_t n, const PrintInput &p) {
         return std::snprintf(b, n, "%08x", p.count);
       },
       false},
  };
  return formats;
}

struct NamedSet {
  std::string name;
  std::vector<Input> inputs;
};

const std::vector<NamedSet> &input_sets() {
  static const std::vector<NamedSet> sets = [] {
    std::vector<NamedSet> all{
        {"mix", mixed_inputs()}, {"small", small_inputs()}, {"largest", largest_inputs()}};
    for (const std::size_t size :
         {std::size_t{9}, std::size_t{24}, std::size_t{64}, kLargestSize}) {
      all.push_back({"size:" + std::to_string(size), with_size(mixed_inputs(), size)});
    }
    return all;
  }();
  return sets;
}

// A buffer with a fill pattern around it; `compare` sees every byte, inside
// and outside the size.
struct Scratch {
  std::vector<char> bytes = std::vector<char>(kLargestSize + 2 * kGuard);
  char *reset() {
    std::memset(bytes.data(), 0x5a, bytes.size());
    return bytes.data() + kGuard;
  }
};

bool agree(const char *what, const char *variant, std::size_t index, uint64_t value,
           std::size_t size, int expected, const Scratch &expected_bytes, int got,
           const Scratch &got_bytes) {
  if (expected == got && expected_bytes.bytes == got_bytes.bytes) {
    return true;
  }
  std::fprintf(stderr,
               "agreement check FAILED: %s, variant %s, input %zu (value %llu, size %zu): "
               "ours returned %d and wrote \"%s\", the variant returned %d and wrote \"%s\"\n",
               what, variant, index, static_cast<unsigned long long>(value), size, expected,
               expected_bytes.bytes.data() + kGuard, got, got_bytes.bytes.data() + kGuard);
  return false;
}

// Every variant against the shipped routines on every input of every set, and
// the host's print against ours on every print input; false on the first
// difference.
bool check_agreement() {
  Scratch ours;
  Scratch theirs;
  std::size_t checked = 0;
  for (const NamedSet &set : input_sets()) {
    for (std::size_t i = 0; i < set.inputs.size(); ++i) {
      const Input &in = set.inputs[i];
      for (const Variant &v : kVariants) {
        int expected = veskns_format_bytes(ours.reset(), in.size, in.value);
        int got = v.format_bytes(theirs.reset(), in.size, in.value);
        if (!agree("format_bytes", v.name, i, in.value, in.size, expected, ours, got, theirs)) {
          return false;
        }
        expected = veskns_humanize_number(ours.reset(), in.size, in.value, in.suffix, in.divisor);
        got = v.humanize_number(theirs.reset(), in.size, in.value, in.suffix, in.divisor);
        if (!agree("humanize_number", v.name, i, in.value, in.size, expected, ours, got, theirs)) {
          return false;
        }
        checked += 2;
      }
    }
    const std::vector<PrintInput> prints = print_inputs(set.inputs);
    for (const PrintFormat &format : print_formats()) {
      for (std::size_t i = 0; i < prints.size(); ++i) {
        const std::size_t size = format.own_size ? prints[i].size : kPrintSize;
        const int expected = format.ours(ours.reset(), size, prints[i]);
        const int got = format.host(theirs.reset(), size, prints[i]);
        if (!agree(format.name, "host snprintf", i, prints[i].value, size, expected, ours, got,
                   theirs)) {
          return false;
        }
        ++checked;
      }
    }
  }
  std::fprintf(stderr, "agreement check passed: %zu calls, every variant gave the same bytes\n",
               checked);
  return true;
}

// One call per iteration, walking the set, so the time per iteration is the
// time per call.
void register_humanize(const NamedSet &set, const Variant &variant) {
  const std::vector<Input> *inputs = &set.inputs;
  const FormatBytes format_bytes = variant.format_bytes;
  benchmark::RegisterBenchmark(
      ("format_bytes/" + set.name + "/" + variant.name).c_str(),
      [inputs, format_bytes](benchmark::State &state) {
        std::vector<char> buffer(kLargestSize);
        std::size_t i = 0;
        for (auto _ : state) {
          const Input &in = (*inputs)[i];
          i = (i + 1) & (kSetSize - 1);
          benchmark::DoNotOptimize(format_bytes(buffer.data(), in.size, in.value));
          benchmark::ClobberMemory();
        }
      });
  const Humanize humanize = variant.humanize_number;
  benchmark::RegisterBenchmark(("humanize_number/" + set.name + "/" + variant.name).c_str(),
                               [inputs, humanize](benchmark::State &state) {
                                 std::vector<char> buffer(kLargestSize);
                                 std::size_t i = 0;
                                 for (auto _ : state) {
                                   const Input &in = (*inputs)[i];
                                   i = (i + 1) & (kSetSize - 1);
                                   benchmark::DoNotOptimize(humanize(
                                       buffer.data(), in.size, in.value, in.suffix, in.divisor));
                                   benchmark::ClobberMemory();
                                 }
                               });
}

void register_print(const std::string &set_name, const std::vector<PrintInput> *prints,
                    const PrintFormat &format, const char *variant, const Print *print,
                    std::size_t fixed_size) {
  const bool own_size = format.own_size && fixed_size == 0;
  const std::size_t size = fixed_size != 0 ? fixed_size : kPrintSize;
  benchmark::RegisterBenchmark(
      ("print " + std::string(format.name) + "/" + set_name + "/" + variant).c_str(),
      [prints, print, own_size, size](benchmark::State &state) {
        std::vector<char> buffer(kLargestSize);
        std::size_t i = 0;
        for (auto _ : state) {
          const PrintInput &p = (*prints)[i];
          i = (i + 1) & (kSetSize - 1);
          benchmark::DoNotOptimize((*print)(buffer.data(), own_size ? p.size : size, p));
          benchmark::ClobberMemory();
        }
      });
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  if (!check_agreement()) {
    return 1;
  }
  static std::vector<std::vector<PrintInput>> prints;
  prints.reserve(input_sets().size());
  for (const NamedSet &set : input_sets()) {
    for (const Variant &variant : kVariants) {
      register_humanize(set, variant);
    }
    prints.push_back(print_inputs(set.inputs));
  }
  // The print on the humanize text for each set; the other formats on the mix.
  const PrintFormat &shape = print_formats()[0];
  for (std::size_t s = 0; s < input_sets().size(); ++s) {
    const NamedSet &set = input_sets()[s];
    const std::size_t fixed = set.name.rfind("size:", 0) == 0 ? set.inputs[0].size : 0;
    register_print(set.name, &prints[s], shape, "ours", &shape.ours, fixed);
    register_print(set.name, &prints[s], shape, "libc", &shape.host, fixed);
  }
  for (std::size_t f = 1; f < print_formats().size(); ++f) {
    const PrintFormat &format = print_formats()[f];
    register_print("mix", &prints[0], format, "ours", &format.ours, 0);
    register_print("mix", &prints[0], format, "libc", &format.host, 0);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
