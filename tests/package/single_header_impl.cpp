// SPDX-License-Identifier: MIT
// The one translation unit that compiles the single header's routines, as a
// project that takes the one file writes it. The first include stands for a
// header of that project that declares the interface before the routines are
// asked for.
#include "veskns_humanize_single.h"

#define VESKNS_HUMANIZE_IMPLEMENTATION
#include "veskns_humanize_single.h"
