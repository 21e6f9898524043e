// SPDX-License-Identifier: MIT
// The {fmt} formatter of veskns/fmt.h: every form against the function of
// veskns/humanize.hpp that it stands for, over the boundary counts; fill,
// align and width, given and taken from arguments; and the options it must
// refuse, at parse time and, for an argument's width, at format time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "variant.h"
#include "veskns/fmt.h"
#include "veskns/humanize.hpp"

namespace {

using veskns::bytes;

constexpr uint64_t kMax = UINT64_MAX;

std::string format_with(const std::string &options, uint64_t value) {
  return fmt::format(fmt::runtime("{:" + options + "}"), bytes{value});
}

std::vector<uint64_t> boundary_values() {
  std::vector<uint64_t> values{0, 1, 999, 1000, 1023, 1024, 1536, 10188, 123456789, kMax};
  for (int shift = 10; shift < 64; shift += 10) {
    const uint64_t power = uint64_t{1} << shift;
    values.insert(values.end(), {power - 1, power + 1, power / 1024 * 1023 + power / 2048});
  }
  return values;
}

TEST(VESKNS_CXX_SUITE(Formatter), ShortFormsAreTheShortTexts) {
  struct Form {
    const char *options;
    unsigned flags;
  };
  const Form forms[] = {
      {"", 0},
      {"iec", 0},
      {"iec-down", VESKNS_SHORT_ROUND_DOWN},
      {"iec-nearest", VESKNS_SHORT_ROUND_NEAREST},
      {"iec-i", VESKNS_SHORT_IEC_I},
      {"iec-i-down", VESKNS_SHORT_IEC_I | VESKNS_SHORT_ROUND_DOWN},
      {"iec-i-nearest", VESKNS_SHORT_IEC_I | VESKNS_SHORT_ROUND_NEAREST},
      {"si", VESKNS_SHORT_SI},
      {"si-down", VESKNS_SHORT_SI | VESKNS_SHORT_ROUND_DOWN},
      {"si-nearest", VESKNS_SHORT_SI | VESKNS_SHORT_ROUND_NEAREST},
  };
  for (const Form &form : forms) {
    for (const uint64_t value : boundary_values()) {
      const veskns::count_text want = veskns::humanize_short(value, "", form.flags);
      ASSERT_TRUE(want.ok());
      EXPECT_EQ(format_with(form.options, value), want.view())
          << "{:" << form.options << "} of " << value;
    }
  }
  EXPECT_EQ(fmt::format("{}", bytes{123456789}), "118M");
  // A '}' first ends the options; it is no fill before an align.
  EXPECT_EQ(fmt::format(fmt::runtime("{:}<{}"), bytes{1536}, bytes{1}), "1.5K<1");
}

TEST(VESKNS_CXX_SUITE(Formatter), FitFormsAreTheByteTexts) {
  for (const uint64_t value : boundary_values()) {
    EXPECT_EQ(format_with("fit", value), veskns::format_bytes(value).view()) << value;
    for (std::size_t width = 5; width <= veskns::count_text::capacity; ++width) {
      const veskns::count_text want = veskns::format_bytes(value, width);
      ASSERT_TRUE(want.ok());
      EXPECT_EQ(format_with("fit" + std::to_string(width), value), want.view())
          << "{:fit" << width << "} of " << value;
    }
  }
  EXPECT_EQ(fmt::format("{:fit}", bytes{123456789}), "117 MB");
}

// Format strings checked at compile time: FMT_STRING under C++17, and under
// C++20 every literal format string.
TEST(VESKNS_CXX_SUITE(Formatter), OptionsCheckedAtCompileTime) {
  EXPECT_EQ(fmt::format(FMT_STRING("{:>9fit}|{:*<6iec-i-down}"), bytes{123456789}, bytes{1536}),
            "   117 MB|1.5Ki*");
  EXPECT_EQ(fmt::format("{:^8si}|{:{}fit5}", bytes{1536}, bytes{kMax}, 6), "  1.6k  | 15 EB");
}

TEST(VESKNS_CXX_SUITE(Formatter), PadsTheWholeText) {
  struct Case {
    const char *options;
    uint64_t value;
    const char *text;
  };
  const Case cases[] = {
      {"8", 123456789, "    118M"},
      {">8", 123456789, "    118M"},
      {"<8", 123456789, "118M    "},
      {"^8", 123456789, "  118M  "},
      {"*^9", 123456789, "**118M***"},
      {"-<5", 1, "1----"},
      {"3", 123456789, "118M"},
      {"4", 123456789, "118M"},
      {"<", 1536, "1.5K"},
      {"10fit", 123456789, "    117 MB"},
      {"<10fit6", 1536, "1 KB      "},
      {"0>6si-down", 1536, "001.5k"},
      {"\xe2\x86\x92>6", 1536,
       "\xe2\x86\x92\xe2\x86\x92"
       "1.5K"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(format_with(c.options, c.value), c.text) << "{:" << c.options << "}";
  }
}

TEST(VESKNS_CXX_SUITE(Formatter), WidthFromAnArgument) {
  EXPECT_EQ(fmt::format(fmt::runtime("{:{}}|"), bytes{1536}, 6), "  1.5K|");
  EXPECT_EQ(fmt::format(fmt::runtime("{:<{}fit}|"), bytes{1536}, 6u), "1536  |");
  EXPECT_EQ(fmt::format(fmt::runtime("{0:^{1}}|{0:{2}}"), bytes{1}, 3, 2LL), " 1 | 1");
  EXPECT_EQ(fmt::format(fmt::runtime("{:>{w}}|"), bytes{1}, fmt::arg("w", 3)), "  1|");

  const auto format_error = [](const char *format, auto width) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(format), bytes{1}, width), fmt::format_error)
        << format;
  };
  format_error("{:{}}", -1);
  format_error("{:{}}", 'x');
  format_error("{:{}}", true);
  format_error("{:{}}", 1.5);
  format_error("{:{}}", "8");
  format_error("{:{}}", 4294967295u);
  format_error("{:{2}}", 3);
  format_error("{0:{}}", 3);
  format_error("{:{w}}", fmt::arg("v", 3));
}

TEST(VESKNS_CXX_SUITE(Formatter), RefusesBadOptions) {
  const std::vector<std::string_view> bad = {
      // Forms and roundings that do not exist, or not in this order.
      "x", "s", "d", "IEC", "iecx", "iec-", "iec-up", "iec-i-i", "iec-idown", "iec-down-nearest",
      "iec-nearest-i", "si-i", "sii", "-down", "down",
      // Fitting widths that may cut, that the text cannot hold, or that are no number.
      "fit4", "fit0", "fit08", "fit95", "fit99999999999", "fitx", "fit-down", "fit8-down", "fit 8",
      // {fmt}'s options for numbers and strings that a count does not take.
      "+", "-", " ", "#", "08", "0", ".3", "8.3", "L", "8L", "99999999999",
      // Broken argument widths, fills, and anything after the form.
      "{<8", "{", "{x", "{1", "{-1}", "<<<", "8iec8", "iec 8", "8 ", "<8>"};

  for (const std::string_view options : bad) {
    EXPECT_THROW((void)format_with(std::string(options), 123456789), fmt::format_error)
        << "{:" << options << "}";
  }
}

}  // namespace
