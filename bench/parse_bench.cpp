// SPDX-License-Identifier: MIT
// veskns_parse_count beside the host's strtoull on plain counts of 1 to 20
// digits, and on its own on counts with a prefix. Before anything is timed,
// both must read every plain count alike; afterwards the program prints the
// ratio of the two times measured in this run.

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
std::vector<std::string> PrefixedCounts() {
  std::mt19937_64 random(20261223);
  std::vector<std::string> texts;
  char buffer[16];
  for (std::size_t i = 0; i < kSetSize; ++i) {
    veskns_format_bytes(buffer, sizeof buffer - 10 + i % 8, random() >> (i % 64));
    texts.push_back(buffer);
  }
  return texts;
}

const std::vector<std::string> &Plain() {
  static const std::vector<std::string> texts = PlainCounts();
  return texts;
}

const std::vector<std::string> &Prefixed() {
  static const std::vector<std::string> texts = PrefixedCounts();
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

bool ReadAlike() {
  for (const std::string &text : Plain()) {
    uint64_t value = 0;
    if (veskns_parse_count(text.data(), text.size(), "B", 1024, &value) != 0 ||
        value != std::strtoull(text.c_str(), nullptr, 10)) {
      std::fprintf(stderr, "parse_count and strtoull disagree on %s\n", text.c_str());
      return false;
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
  benchmark::RegisterBenchmark("parse_count/prefixed", ParseCount, &Prefixed());
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("strtoull/plain", "parse_count/plain");
  benchmark::Shutdown();
  return 0;
}
