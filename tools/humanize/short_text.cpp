// SPDX-License-Identifier: MIT
// The short forms through veskns_humanize_short.

#include "short_text.h"

#include "veskns/humanize.h"

namespace humanize_cli {

namespace {

unsigned short_flags(const Options &options) {
  unsigned flags = 0;
  if (options.form == Form::kSi) {
    flags |= VESKNS_SHORT_SI;
  } else if (options.form == Form::kIecI) {
    flags |= VESKNS_SHORT_IEC_I;
  }
  if (options.round == Round::kDown) {
    flags |= VESKNS_SHORT_ROUND_DOWN;
  } else if (options.round == Round::kNearest) {
    flags |= VESKNS_SHORT_ROUND_NEAREST;
  }
  return flags;
}

}  // namespace

size_t short_text_room(const Options &options) {
  // The library's bound for any flags.
  return options.suffix.size() + 8;
}

size_t put_short_text(const Options &options, uint64_t value, char *buffer) {
  const int length = veskns_humanize_short(buffer, short_text_room(options), value,
                                           options.suffix.c_str(), short_flags(options));
  // Only a suffix longer than INT_MAX could fail, and no command line holds one.
  return length > 0 ? static_cast<size_t>(length) : 0;
}

}  // namespace humanize_cli
