// SPDX-License-Identifier: MIT
// veskns_parse_count beside the host's strtoull on plain counts of 1 to 20
// digits, and on its own on counts with a prefix, with and without a
// fraction, a space and a unit. Before anything is timed, both must read
// every plain count alike and every other text must be a count; afterwards
// the program prints the ratios of times measured in this run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "veskns/humanize.h"

namespace {

constexpr std::size_t kSetSize = 4096;  // a power of two: the loops wrap with a mask

// Counts of every width, 1 to 64 bits in equal shares, from a fixed seed.
std::vector<std::string> PlainCounts() {
  std::mt19937_64 random(20261223);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kSetSize; ++i) {
    texts.push_back(std::to_string(random() >> (i % 64)));
  }
  return texts;
}

// The texts veskns_format_bytes writes for the same spread of counts.
std::vector<std::string> FormattedCounts() {
  std::mt19937_64 random(20261223);
  std::vector<std::string> texts;
  char buffer[16];
  for (std::size_t i = 0; i < kSetSize; ++i) {
    veskns_format_bytes(buffer, sizeof buffer - 10 + i % 8, random() >> (i % 64));
    texts.push_back(buffer);
  }
  return texts;
}

// The same spread of counts of 1024 or more, each with the largest prefix
// that leaves a whole part of at least 1, in one shape: `between` before
// the prefix letter and `after` behind it ("117M", "117 MB", "1023KiB"),
// with `fraction_digits` digits of the part the whole one leaves ("1.5K").
std::vector<std::string> ScaledCounts(const char *between, const char *after, int fraction_digits) {
  std::mt19937_64 random(20261223);
  std::vector<std::string> texts;
  for (std::size_t i = 0; texts.size() < kSetSize; ++i) {
    const uint64_t count = random() >> (i % 64);
    if (count < 1024) {
      continue;
    }
    int power = 0;
    while (power < 6 && (count >> (10 * (power + 1))) != 0) {
      ++power;
    }
    const int shift = 10 * power;
    std::string text = std::to_string(count >> shift);
    if (fraction_digits > 0) {
      uint64_t left = count & ((uint64_t{1} << shift) - 1);
      text += '.';
      for (int digit = 0; digit < fraction_digits; ++digit) {
        // left < 2^60, so left * 10 fits.
        left *= 10;
        text += static_cast<char>('0' + (left >> shift));
        left &= (uint64_t{1} << shift) - 1;
      }
    }
    texts.push_back(text + between + "KMGTPE"[power - 1] + after);
  }
  return texts;
}

struct Set {
  const char *name;
  std::vector<std::string> texts;
};

// The rows after the plain counts, each with the texts it reads.
const std::vector<Set> &PrefixedSets() {
  static const std::vector<Set> sets = {
      {"parse_count/format_bytes", FormattedCounts()},
      {"parse_count/117M", ScaledCounts("", "", 0)},
      {"parse_count/117 MB", ScaledCounts(" ", "B", 0)},
      {"parse_count/1023KiB", ScaledCounts("", "iB", 0)},
      {"parse_count/1.5K", ScaledCounts("", "", 1)},
      {"parse_count/1.33 KiB", ScaledCounts(" ", "iB", 2)},
  };
  return sets;
}

const std::vector<std::string> &Plain() {
  static const std::vector<std::string> texts = PlainCounts();
  return texts;
}

void ParseCount(benchmark::State &state, const std::vector<std::string> *texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string &text = (*texts)[i++ & (kSetSize - 1)];
    uint64_t value;
    benchmark::DoNotOptimize(veskns_parse_count(text.data(), text.size(), "B", 1024, &value));
    benchmark::DoNotOptimize(value);
  }
}

void Strtoull(benchmark::State &state, const std::vector<std::string> *texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string &text = (*texts)[i++ & (kSetSize - 1)];
    char *end;
    benchmark::DoNotOptimize(std::strtoull(text.c_str(), &end, 10));
    benchmark::DoNotOptimize(end);
  }
}

// Every plain count reads alike with both routines, and every text of the
// other rows is a count.
bool ReadAlike() {
  for (const std::string &text : Plain()) {
    uint64_t value = 0;
    if (veskns_parse_count(text.data(), text.size(), "B", 1024, &value) != 0 ||
        value != std::strtoull(text.c_str(), nullptr, 10)) {
      std::fprintf(stderr, "parse_count and strtoull disagree on %s\n", text.c_str());
      return false;
    }
  }
  for (const Set &set : PrefixedSets()) {
    for (const std::string &text : set.texts) {
      uint64_t value = 0;
      if (veskns_parse_count(text.data(), text.size(), "B", 1024, &value) != 0) {
        std::fprintf(stderr, "%s: parse_count refuses %s\n", set.name, text.c_str());
        return false;
      }
    }
  }
  return true;
}

// The console output as usual, and the time per call of every run kept by
// name for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const std::string &slower, const std::string &faster) const {
    const auto a = times_.find(slower);
    const auto b = times_.find(faster);
    if (a != times_.end() && b != times_.end() && b->second > 0) {
      std::printf("%s / %s: %.2f\n", slower.c_str(), faster.c_str(), a->second / b->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char **argv) {
  if (!ReadAlike()) {
    return 1;
  }
  benchmark::RegisterBenchmark("strtoull/plain", Strtoull, &Plain());
  benchmark::RegisterBenchmark("parse_count/plain", ParseCount, &Plain());
  for (const Set &set : PrefixedSets()) {
    benchmark::RegisterBenchmark(set.name, ParseCount, &set.texts);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("strtoull/plain", "parse_count/plain");
  reporter.PrintRatio("parse_count/117 MB", "parse_count/plain");
  reporter.PrintRatio("parse_count/1.5K", "parse_count/117M");
  benchmark::Shutdown();
  return 0;
}
