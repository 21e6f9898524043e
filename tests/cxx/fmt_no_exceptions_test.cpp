// SPDX-License-Identifier: MIT
// veskns/fmt.h in a program built without exceptions: the format strings
// are checked as they compile, and each option formats as with exceptions.

#include <cstdint>

#include <gtest/gtest.h>

#include "variant.h"
#include "veskns/fmt.h"

namespace {

TEST(VESKNS_CXX_SUITE(Formatter), FormatsWithoutExceptions) {
  EXPECT_EQ(
      fmt::format(FMT_STRING("{}|{:+.2iec-nbsp}|{:>8.{}g}|{:fit}"), veskns::bytes{1536},
                  veskns::signed_bytes{-1536}, veskns::bytes{1259}, 3, veskns::bytes{123456789}),
      "1.5K|-1.50\xc2\xa0K|   1.23K|117 MB");
}

}  // namespace
