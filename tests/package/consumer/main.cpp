// SPDX-License-Identifier: MIT
// Uses the installed C++ headers: prints one count through veskns/humanize.hpp
// and, built with VESKNS_CONSUMER_FMT, through veskns/fmt.h, and checks the
// texts.
#include <cstdint>
#include <cstdio>

#include <veskns/humanize.hpp>
#ifdef VESKNS_CONSUMER_FMT
#include <string>

#include <veskns/fmt.h>
#endif

int main() {
  constexpr uint64_t count = 123456789;
  const veskns::count_text fitted = veskns::format_bytes(count);
  const veskns::count_text short_text = veskns::humanize_short(count);
  std::puts(fitted.c_str());
  std::puts(short_text.c_str());
  bool good = fitted.view() == "117 MB" && short_text.view() == "118M" &&
              veskns::parse_count(fitted, "B", 1024).value() == 117u << 20;
#ifdef VESKNS_CONSUMER_FMT
  const std::string both = fmt::format("{} {:fit}", veskns::bytes{count}, veskns::bytes{count});
  std::puts(both.c_str());
  good = good && both == "118M 117 MB";
#endif
  return good ? 0 : 1;
}
