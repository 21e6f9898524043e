// SPDX-License-Identifier: MIT
// Side-by-side timings of the humanize routines and the bounded print: the
// shipped code and the variants of bench/variants.h. Before anything is
// timed, every variant must agree with the shipped routines on every input,
// byte for byte; otherwise the program stops with status 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "inputs.h"
#include "support/guarded_buffer.h"
#include "support/quote.h"
#include "variants.h"

namespace {

using veskns_test::GuardedBuffer;

struct NamedSet {
  std::string name;
  std::vector<Input> inputs;
  std::vector<PrintInput> prints;
  std::size_t largest_size;
};

// A suffix of 10,000 bytes: the cost of a call must not grow much with it.
const std::string kLongSuffix(10000, 'x');

const std::vector<NamedSet> &input_sets() {
  static const std::vector<NamedSet> sets = [] {
    std::vector<std::pair<std::string, std::vector<Input>>> all{
        {"mix", mixed_inputs()},
        {"small", small_inputs()},
        {"largest", largest_inputs()},
        {"repeat", repeated_inputs()},
        {"suffix:0", with_suffix(mixed_inputs(), "")},
        {"suffix:10000", with_suffix(mixed_inputs(), kLongSuffix.c_str())}};
    for (const std::size_t size :
         {std::size_t{9}, std::size_t{24}, std::size_t{64}, std::size_t{4096}}) {
      all.emplace_back("size:" + std::to_string(size), with_size(mixed_inputs(), size));
    }
    std::vector<NamedSet> named;
    for (auto &[name, inputs] : all) {
      std::size_t largest = 0;
      for (const Input &in : inputs) {
        largest = std::max(largest, in.size);
      }
      named.push_back({name, inputs, print_inputs(inputs), std::max(largest, kPrintSize)});
    }
    return named;
  }();
  return sets;
}

bool agree(const std::string &what, std::size_t index, int expected, const GuardedBuffer &ours,
           int got, const GuardedBuffer &theirs) {
  if (expected == got && ours == theirs) {
    return true;
  }
  std::fprintf(stderr,
               "agreement check FAILED: %s, input %zu: ours returned %d and wrote %s, the "
               "variant returned %d and wrote %s\n",
               what.c_str(), index, expected, veskns_test::quote(ours.text()).c_str(), got,
               veskns_test::quote(theirs.text()).c_str());
  return false;
}

// Every variant against the shipped routines on every input of every set, and
// the host's print against ours on every print input; false on the first
// difference.
bool check_agreement() {
  std::size_t checked = 0;
  for (const NamedSet &set : input_sets()) {
    GuardedBuffer ours(set.largest_size);
    GuardedBuffer theirs(set.largest_size);
    for (std::size_t i = 0; i < set.inputs.size(); ++i) {
      const Input &in = set.inputs[i];
      for (const Variant &v : kVariants) {
        const std::string where = set.name + ", variant " + v.name;
        int expected = kVariants[0].format_bytes(ours.reset(), in.size, in.value);
        int got = v.format_bytes(theirs.reset(), in.size, in.value);
        if (!agree("format_bytes/" + where, i, expected, ours, got, theirs)) {
          return false;
        }
        expected =
            kVariants[0].humanize_number(ours.reset(), in.size, in.value, in.suffix, in.divisor);
        got = v.humanize_number(theirs.reset(), in.size, in.value, in.suffix, in.divisor);
        if (!agree("humanize_number/" + where, i, expected, ours, got, theirs)) {
          return false;
        }
        checked += 2;
      }
      for (const PrintFormat &format : kPrintFormats) {
        const PrintInput &p = set.prints[i];
        const std::size_t size = format.own_size ? p.size : kPrintSize;
        const int expected = format.ours(ours.reset(), size, p);
        const int got = format.host(theirs.reset(), size, p);
        if (!agree(std::string("print ") + format.name + "/" + set.name, i, expected, ours, got,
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

// The double variant against veskns_humanize_short on the values of the
// mixed set below 2^53, with its sizes and suffixes and with every flag
// combination (bad ones too), and on the short form's own row.
bool check_short_agreement() {
  std::vector<ShortInput> inputs = short_inputs();
  for (const Input &in : mixed_inputs()) {
    for (unsigned flags = 0; flags < 0x100; ++flags) {
      inputs.push_back({in.value, in.size, in.suffix, flags});
    }
  }
  const HumanizeShort ours_call = kShortVariants[0].humanize_short;
  std::size_t checked = 0;
  GuardedBuffer ours(64);
  GuardedBuffer theirs(64);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const ShortInput &in = inputs[i];
    if (in.value >= uint64_t{1} << 53) {
      continue;
    }
    const int expected = ours_call(ours.reset(), in.size, in.value, in.suffix, in.flags);
    for (const ShortVariant &v : kShortVariants) {
      const int got = v.humanize_short(theirs.reset(), in.size, in.value, in.suffix, in.flags);
      if (!agree(std::string("humanize_short/") + v.name, i, expected, ours, got, theirs)) {
        return false;
      }
      ++checked;
    }
  }
  std::fprintf(stderr, "agreement check passed: %zu short form calls below 2^53\n", checked);

  // The two-decimal row: its counts below 2^46, and every count there is at
  // a power of 1024 with two decimals, up to 1023.99 and the carry after it.
  std::vector<ShortInput> decimal_inputs = short_inputs();
  for (uint64_t power = 1; power < uint64_t{1} << 40; power *= 1024) {
    for (const uint64_t value : {power * 1023 + power / 100 * 99, power * 1024 - 1, power * 1024,
                                 power + 1, power * 117 + power / 4 * 3}) {
      decimal_inputs.push_back({value, 32, "", 0});
    }
  }
  checked = 0;
  const HumanizeShort ours_2f = kShortDecimalVariants[0].humanize_short;
  for (std::size_t i = 0; i < decimal_inputs.size(); ++i) {
    const ShortInput &in = decimal_inputs[i];
    if (in.value >= uint64_t{1} << 46) {
      continue;
    }
    const int expected = ours_2f(ours.reset(), in.size, in.value, in.suffix, in.flags);
    const ShortVariant &v = kShortDecimalVariants[1];
    const int got = v.humanize_short(theirs.reset(), in.size, in.value, in.suffix, in.flags);
    if (!agree(std::string("humanize_short/") + v.name, i, expected, ours, got, theirs)) {
      return false;
    }
    ++checked;
  }
  std::fprintf(stderr, "agreement check passed: %zu two-decimal calls below 2^46\n", checked);
  return true;
}

// One call per iteration, walking the set, so the time per iteration is the
// time per call. Every row goes through a plain function pointer.
template <typename Call>
void register_row(const std::string &name, const NamedSet *set, Call call) {
  benchmark::RegisterBenchmark(name.c_str(), [set, call](benchmark::State &state) {
    std::vector<char> buffer(set->largest_size);
    std::size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(call(buffer.data(), i));
      benchmark::ClobberMemory();
      i = (i + 1) & (kSetSize - 1);
    }
  });
}

void register_rows(const NamedSet &set) {
  const NamedSet *s = &set;
  for (const Variant &v : kVariants) {
    const FormatBytes format_bytes = v.format_bytes;
    const HumanizeNumber humanize = v.humanize_number;
    register_row("format_bytes/" + set.name + "/" + v.name, s,
                 [s, format_bytes](char *buffer, std::size_t i) {
                   const Input &in = s->inputs[i];
                   return format_bytes(buffer, in.size, in.value);
                 });
    register_row("humanize_number/" + set.name + "/" + v.name, s,
                 [s, humanize](char *buffer, std::size_t i) {
                   const Input &in = s->inputs[i];
                   return humanize(buffer, in.size, in.value, in.suffix, in.divisor);
                 });
  }
  if (set.name == "mix") {
    for (const ShortVariant &v : {kShortVariants[0], kShortVariants[1], kShortDecimalVariants[0],
                                  kShortDecimalVariants[1]}) {
      const HumanizeShort humanize_short = v.humanize_short;
      const std::vector<ShortInput> *inputs = &short_inputs();
      register_row(std::string("humanize_short/mix/") + v.name, s,
                   [inputs, humanize_short](char *buffer, std::size_t i) {
                     const ShortInput &in = (*inputs)[i];
                     return humanize_short(buffer, in.size, in.value, in.suffix, in.flags);
                   });
    }
  }
  // The print of the humanize text on every set, the other formats on the mix.
  for (const PrintFormat &format : kPrintFormats) {
    if (!format.own_size && set.name != "mix") {
      continue;
    }
    for (const auto &[side, print] : {std::pair{"ours", format.ours}, {"libc", format.host}}) {
      const bool own_size = format.own_size;
      register_row(std::string("print ") + format.name + "/" + set.name + "/" + side, s,
                   [s, print = print, own_size](char *buffer, std::size_t i) {
                     const PrintInput &p = s->prints[i];
                     return print(buffer, own_size ? p.size : kPrintSize, p);
                   });
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  if (!check_agreement() || !check_short_agreement()) {
    return 1;
  }
  for (const NamedSet &set : input_sets()) {
    register_rows(set);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
