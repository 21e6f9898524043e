// SPDX-License-Identifier: MIT
// The {fmt} formatters of veskns/fmt.h: every form, precision and sign
// against the function of veskns/humanize.hpp that it stands for, over the
// boundary counts of both signs; fill, align and width, given and taken from
// arguments; and the options they must refuse, at parse time and, for an
// argument's width or precision, at format time.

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
using veskns::rounding;
using veskns::short_options;
using veskns::signed_bytes;

constexpr uint64_t kMax = UINT64_MAX;

std::string format_with(const std::string &options, uint64_t value) {
  return fmt::format(fmt::runtime("{:" + options + "}"), bytes{value});
}

std::string format_signed(const std::string &options, int64_t value) {
  return fmt::format(fmt::runtime("{:" + options + "}"), signed_bytes{value});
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
      // For a count of bytes, up is from zero and down towards zero.
      {"iec-up", 0},
      {"si-from-zero", VESKNS_SHORT_SI},
      {"iec-i-towards-zero", VESKNS_SHORT_IEC_I | VESKNS_SHORT_ROUND_DOWN},
      {"iec-trim", VESKNS_SHORT_TRIM},
      {"si-space", VESKNS_SHORT_SI | VESKNS_SHORT_SPACE},
      {"iec-i-nearest-trim-space",
       VESKNS_SHORT_IEC_I | VESKNS_SHORT_ROUND_NEAREST | VESKNS_SHORT_TRIM | VESKNS_SHORT_SPACE},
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

// Every form with every precision, for counts of both signs: the text of
// humanize_short_with with the options the form names.
TEST(VESKNS_CXX_SUITE(Formatter), PrecisionsAndFormsAreTheShortTexts) {
  struct Form {
    const char *options;
    short_options short_form;
  };
  const short_options defaults;
  const Form forms[] = {
      {"", defaults},
      {"iec-i-from-zero", defaults.iec_i()},
      {"si-towards-zero", defaults.si().round(rounding::towards_zero)},
      {"iec-nearest-trim", defaults.round(rounding::nearest).trim()},
      {"si-up-nbsp", defaults.si().round(rounding::up).separator(veskns::no_break_space)},
      {"iec-i-down-trim-nnbsp",
       defaults.iec_i().round(rounding::down).trim().separator(veskns::narrow_no_break_space)},
      {"iec-space", defaults.space()},
  };
  std::vector<uint64_t> values = boundary_values();
  values.insert(values.end(), {1048575, 1048474, 10230, 1259, 12595});
  for (const Form &form : forms) {
    for (int precision = -1; precision <= 19; ++precision) {
      for (const bool digits : {false, true}) {
        short_options options = form.short_form;
        std::string format_options;
        if (precision >= 0) {
          if ((digits && precision == 0) || (!digits && precision == 19)) {
            continue;
          }
          const auto count = static_cast<unsigned>(precision);
          options = digits ? options.digits(count) : options.decimals(count);
          format_options = "." + std::to_string(precision) + (digits ? "g" : "");
        } else if (digits) {
          continue;
        }
        format_options += form.options;
        for (const uint64_t value : values) {
          for (const bool negative : {false, true}) {
            const veskns::count_text want =
                veskns::humanize_short_with(value, negative, "", options);
            ASSERT_TRUE(want.ok()) << format_options << " of " << value;
            if (!negative) {
              ASSERT_EQ(format_with(format_options, value), want.view())
                  << "{:" << format_options << "} of " << value;
            }
            if (value <= uint64_t{INT64_MAX}) {
              const int64_t signed_value =
                  negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
              ASSERT_EQ(format_signed(format_options, signed_value), want.view())
                  << "{:" << format_options << "} of signed " << signed_value;
            }
          }
        }
      }
    }
  }
}

// The texts the options are for, as a reader of the format string expects.
TEST(VESKNS_CXX_SUITE(Formatter), Texts) {
  struct Case {
    const char *options;
    int64_t value;
    const char *text;
  };
  const Case cases[] = {
      // Decimals, as numfmt's %.2f, and significant digits with 'g'.
      {".2", 123456789, "117.74M"},
      {".2", 1023, "1023.00"},
      {".0", 1536, "2K"},
      {".3g", 123456789, "118M"},
      {".3g", 1259, "1.23K"},
      {".3g", 5, "5"},
      {".2si-nearest", 1234567, "1.23M"},
      {".2iec-trim", 1536, "1.5K"},
      {"iec-trim", 1024, "1K"},
      // Signs, as {fmt} signs integers.
      {"+", 1536, "+1.5K"},
      {"+", 0, "+0"},
      {"+", -1536, "-1.5K"},
      {" ", 1536, " 1.5K"},
      {" ", -1536, "-1.5K"},
      {"-", 1536, "1.5K"},
      {"-", -1536, "-1.5K"},
      {"", -1536, "-1.5K"},
      {"", INT64_MIN, "-8.0E"},
      // Numfmt's five roundings of a negative count.
      {"iec-from-zero", -1500, "-1.5K"},
      {"iec-up", -1500, "-1.4K"},
      {"iec-down", -1500, "-1.5K"},
      {"iec-towards-zero", -1500, "-1.4K"},
      {"iec-nearest", -1500, "-1.5K"},
      {"iec-down", 1500, "1.4K"},
      // Separators, and the padding that counts characters, not bytes.
      {"iec-nbsp", 1536, "1.5\xc2\xa0K"},
      {"iec-nnbsp", -1536, "-1.5\xe2\x80\xafK"},
      {"iec-space", 1536, "1.5 K"},
      {"iec-nbsp", 5, "5"},
      {">7iec-nbsp", 1536, "  1.5\xc2\xa0K"},
      {"*<+8", 1536, "+1.5K***"},
      {"^+9.2", 1536, " +1.50K  "},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(format_signed(c.options, c.value), c.text) << "{:" << c.options << "}";
    if (c.value >= 0) {
      EXPECT_EQ(format_with(c.options, static_cast<uint64_t>(c.value)), c.text)
          << "{:" << c.options << "}";
    }
  }
  EXPECT_EQ(fmt::format("{:+}", bytes{kMax}), "+16E");
}

TEST(VESKNS_CXX_SUITE(Formatter), PrecisionFromAnArgument) {
  EXPECT_EQ(fmt::format(fmt::runtime("{:.{}}"), bytes{123456789}, 2), "117.74M");
  EXPECT_EQ(fmt::format(fmt::runtime("{0:.{1}g}|{0:.{2}si}"), bytes{1259}, 3, 0u), "1.23K|2k");
  EXPECT_EQ(fmt::format(fmt::runtime("{:{}.{}}"), signed_bytes{-1536}, 7, 1), "  -1.5K");
  EXPECT_EQ(fmt::format(fmt::runtime("{:.{p}g}"), signed_bytes{1259}, fmt::arg("p", 19)),
            "1.229492187500000000K");

  const auto format_error = [](const char *format, auto precision) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(format), bytes{1}, precision), fmt::format_error)
        << format;
  };
  format_error("{:.{}}", -1);
  format_error("{:.{}}", 19);
  format_error("{:.{}g}", 0);
  format_error("{:.{}g}", 20);
  format_error("{:.{}}", 1.5);
  format_error("{:.{}}", "2");
  format_error("{:.{}}", 4294967295u);
  format_error("{:.{2}}", 3);
  format_error("{:.{p}}", fmt::arg("q", 3));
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
  EXPECT_EQ(fmt::format(FMT_STRING("{:+.2iec-nbsp}|{:.3gsi-down-trim}"), signed_bytes{-1536},
                        bytes{1259}),
            "-1.50\xc2\xa0K|1.25k");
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
      "x", "s", "d", "IEC", "iecx", "iec-", "iec-i-i", "iec-idown", "iec-down-nearest",
      "iec-nearest-i", "si-i", "sii", "-down", "down", "iec-upx", "iec-up-", "iec-from",
      "iec-towards", "iec-trim-down", "iec-nbsp-trim", "iec-space-nbsp", "iec-nbsp-nnbsp",
      "iec-trim-trim", "trim", "nbsp", "-trim", "iec-i-nbspx",
      // Fitting widths that may cut, that the text cannot hold, or that are no number, and a
      // fitted text with a sign, a precision or more.
      "fit4", "fit0", "fit08", "fit79", "fit99999999999", "fitx", "fit-down", "fit8-down", "fit 8",
      "+fit", " fit", "-fit", ".2fit", ".3gfit", "fit-trim",
      // Precisions out of range, without digits, or with a 'g' misplaced.
      ".19", ".99999999999", ".0g", ".20g", ".", ".x", ".g", "g", "8g", "3g", ".2gg", ".2g3", ".-1",
      ".{", ".{x", ".{}x",
      // {fmt}'s options for numbers and strings that a count does not take.
      "#", "08", "0", "+08", "L", "8L", ".2L", "99999999999", "++", "+-", "8+",
      // Broken argument widths, fills, and anything after the form.
      "{<8", "{", "{x", "{1", "{-1}", "<<<", "8iec8", "iec 8", "8 ", "<8>"};

  for (const std::string_view options : bad) {
    EXPECT_THROW((void)format_with(std::string(options), 123456789), fmt::format_error)
        << "{:" << options << "}";
    EXPECT_THROW((void)format_signed(std::string(options), -123456789), fmt::format_error)
        << "{:" << options << "} of signed";
  }
  // A signed count has no fitted text.
  for (const char *options : {"fit", "fit8", ">9fit"}) {
    EXPECT_THROW((void)format_signed(options, 1536), fmt::format_error) << "{:" << options << "}";
  }
}

}  // namespace
