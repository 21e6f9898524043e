// SPDX-License-Identifier: MIT
// Numbers read exactly and written as --to=none writes them: signs,
// fractions, prefixes to Y, units, counts past 64 bits, the locale's marks,
// --round on the signed value, --from-unit, --to-unit and --format's layout.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exact_value.h"
#include "field_text.h"
#include "options.h"

namespace {

using humanize_cli::Fault;
using humanize_cli::FieldText;
using humanize_cli::Form;
using humanize_cli::From;
using humanize_cli::Options;
using humanize_cli::Round;

// The text of one field, or its fault's name.
std::string text_of(const Options &options, const std::string &field) {
  FieldText text(options);
  // read() may load past the field: give it the padding that callers keep.
  std::string padded = field + std::string(humanize_cli::kFieldPadding, '\0');
  uint64_t value = 0;
  // The end pointer marks the field's real length, so the padding after it is there to be loaded
  // but is not part of the number.
  Fault fault = text.read(padded.data(), padded.data() + field.size(), value);
  if (fault == Fault::kNone) {
    // make() runs only on a field that was read, with the value read() gave. A fault from either
    // step goes through the same switch, so a row that wants a fault does not tell which of the
    // two found it.
    fault = text.make(value);
  }
  switch (fault) {
    case Fault::kNone:
      break;
    case Fault::kNotCount:
      return "<not a count>";
    case Fault::kOutOfRange:
      return "<out of range>";
    default:
      return "<other>";
  }
  // The text is cut where put() says it ended, not at length(), so the spare bytes never reach the
  // comparison. A byte that put() skipped inside the text would show up as a '#'.
  std::string out(text.length() + 32, '#');
  const char *const end = text.put(out.data());
  out.resize(static_cast<size_t>(end - out.data()));
  return out;
}

// The starting point of the rows that go through check(): the number is written out in full, with
// no short form, unless a row's setter turns plain off again.
Options plain() {
  Options options;
  options.plain = true;
  return options;
}

// One row: the options to change, the field to read and the text wanted. A null setter leaves
// plain() as it is, and a wanted fault is spelled as text_of() names it, in angle brackets.
struct Case {
  std::function<void(Options &)> set;
  const char *field;
  const char *want;
};

void check(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    // Fresh options for every row, so that nothing one setter changes can reach the next row.
    Options options = plain();
    if (c.set) {
      c.set(options);
    }
    EXPECT_EQ(text_of(options, c.field), c.want) << c.field;
  }
}

TEST(Number, PlainNumbersKeepTheirDecimalsAndSign) {
  // A sign is dropped when the value is zero, yet the decimals stay: -0.00 gives 0.00. Leading
  // zeros go, and a missing whole part is written as 0. The range does not stop at a machine word,
  // as 2^128 (the row that begins 340282) is still written exactly; only the last of the long rows
  // is out of range.
  check({
      {nullptr, "1536.75", "1536.75"},
      {nullptr, "-1536.75", "-1536.75"},
      {nullptr, "1536.750", "1536.750"},
      {nullptr, ".5", "0.5"},
      {nullptr, "-.5", "-0.5"},
      {nullptr, "00012", "12"},
      {nullptr, "-0", "0"},
      {nullptr, "-0.00", "0.00"},
      {nullptr, "1.1234567890123456789", "1.1234567890123456789"},
      {nullptr, "18446744073709551615", "18446744073709551615"},
      {nullptr, "18446744073709551616", "18446744073709551616"},
      {nullptr, "340282366920938463463374607431768211456",
       "340282366920938463463374607431768211456"},
      {nullptr, "999999999999999999999999999999999999999",
       "999999999999999999999999999999999999999"},
      {nullptr, "1000000000000000000000000000000000000000", "<out of range>"},
      {nullptr, "1.", "<not a count>"},
      {nullptr, ".", "<not a count>"},
      {nullptr, "-", "<not a count>"},
      {nullptr, "+5", "<not a count>"},
      {nullptr, "--5", "<not a count>"},
      {nullptr, "1.5.5", "<not a count>"},
      {nullptr, "1e3", "<not a count>"},
      {nullptr, "1,5", "<not a count>"},
      {nullptr, "1.5K", "<not a count>"},
      {nullptr, "", "<not a count>"},
  });
}

TEST(Number, FromReadsExactlyAndRoundsOnceAsRoundSays) {
  const auto iec = [](Round round) {
    // The setter outlives the call that makes it, so it has to hold its own copy of round; a
    // reference to the parameter would dangle by the time check() runs it.
    return [round](Options &o) {
      o.from = From::kIec;
      o.round = round;
    };
  };
  // 1.33K is 1361.92, which lies between the two wanted results. Up goes away from zero and down
  // goes toward it whatever the sign, while ceiling and floor follow the number line, so for
  // -1.33K ceiling agrees with down (-1361) and floor with up (-1362). In the rows on reading
  // units, kIec takes K and Ki alike as 1024, kSi refuses Ki, kIecI refuses a bare K, and kAuto
  // reads Ki as 1024 but K as 1000.
  check({
      {iec(Round::kUp), "1.33K", "1362"},
      {iec(Round::kDown), "1.33K", "1361"},
      {iec(Round::kNearest), "1.33K", "1362"},
      {iec(Round::kCeiling), "-1.33K", "-1361"},
      {iec(Round::kFloor), "-1.33K", "-1362"},
      {iec(Round::kUp), "-1.33K", "-1362"},
      {iec(Round::kDown), "-1.33K", "-1361"},
      {iec(Round::kNearest), "0.5", "0.5"},           // no prefix: its decimals stay
      {iec(Round::kNearest), "0.0005K", "1"},         // 0.512 rounds up
      {iec(Round::kNearest), "0.00048828125K", "1"},  // 0.5 exactly: away from zero
      {iec(Round::kNearest), "-0.00048828125K", "-1"},
      {iec(Round::kDown), "-0.0001K", "0"},  // a zero carries no sign
      {iec(Round::kUp), "1.5Y", "1813388729421943762059264"},
      {iec(Round::kUp), "999Y", "1207716893795014545531469824"},
      {iec(Round::kUp), "1.5Ki", "1536"},
      {iec(Round::kUp), "117 MB", "122683392"},
      {iec(Round::kUp), "1.5KiB", "1536"},
      {[](Options &o) { o.from = From::kSi; }, "1.5k", "1500"},
      {[](Options &o) { o.from = From::kSi; }, "2Z", "2000000000000000000000"},
      {[](Options &o) { o.from = From::kSi; }, "1Ki", "<not a count>"},
      {[](Options &o) { o.from = From::kIecI; }, "1.5Ki", "1536"},
      {[](Options &o) { o.from = From::kIecI; }, "1.5K", "<not a count>"},
      {[](Options &o) { o.from = From::kAuto; }, "1.5Ki", "1536"},
      {[](Options &o) { o.from = From::kAuto; }, "1.5K", "1500"},
      {[](Options &o) { o.from = From::kIec; }, "1.5X", "<not a count>"},
  });
}

TEST(Number, SuffixAndSeparatorAreReadAfterTheNumber) {
  const auto suffix = [](Options &o) {
    o.number_mode = true;
    o.suffix = "B";
  };
  const auto separated = [](Options &o) {
    o.number_mode = true;
    o.suffix = "B";
    o.has_unit_separator = true;
    o.unit_separator = "\u00a0";
  };
  // The suffix may be missing from the input but is written all the same. A blank before it is
  // refused unless a separator is set. Once one is set, the input may still leave it out, and the
  // output has it either way: 1024B comes back with the no-break space put in.
  check({
      {suffix, "1024B", "1024B"},
      {suffix, "1024", "1024B"},
      {suffix, "1024 B", "<not a count>"},
      {suffix, "1024BB", "<not a count>"},
      {separated, "1024\u00a0B", "1024\u00a0B"},
      {separated, "1024B", "1024\u00a0B"},
      {[&](Options &o) {
         // The helper is held by reference, which works because check() calls the setter while
         // this test's locals still exist.
         separated(o);
         o.from = From::kIec;
       },
       "1.5\u00a0KB", "1536\u00a0B"},
  });
}

TEST(Number, TheLocaleMarksAreReadAndWritten) {
  // Sets the marks but leaves grouping off, so that a row has to ask for it; the Indian setter
  // below turns it on itself.
  const auto german = [](Options &o) {
    o.numeric.decimal_mark = ",";
    o.numeric.thousands_separator = ".";
    o.numeric.grouping = "\3";
  };
  const auto indian = [](Options &o) {
    o.numeric.decimal_mark = ".";
    o.numeric.thousands_separator = ",";
    o.numeric.grouping = "\3\2";
    o.grouping = true;
  };
  // The locale's decimal mark replaces the point when reading, so 1.5 is no number in the German
  // rows. Grouping applies to the whole part alone: the decimals after the comma are left as they
  // are, and the sign is not counted as a digit, so -1234 becomes -1.234.
  check({
      {german, "1,5", "1,5"},
      {german, "1.5", "<not a count>"},
      {[&](Options &o) {
         german(o);
         o.from = From::kIec;
       },
       "1,5K", "1536"},
      {[&](Options &o) {
         german(o);
         o.grouping = true;
       },
       "123456789,25", "123.456.789,25"},
      {[&](Options &o) {
         german(o);
         o.grouping = true;
       },
       "-1234", "-1.234"},
      {[&](Options &o) {
         german(o);
         o.grouping = true;
       },
       "123", "123"},
      {indian, "123456789", "12,34,56,789"},
      {indian, "1000", "1,000"},
      {[](Options &o) {
         o.grouping = true;  // the C locale has no grouping
       },
       "123456789", "123456789"},
  });
}

TEST(Number, UnitsScaleExactlyPastSixtyFourBits) {
  // A unit is count times base to the power, so {3, 1000, 0} is plain 3 and {1, 1024, 4} is 2^40.
  const auto from_unit = [](uint64_t count, unsigned base, unsigned power) {
    return [=](Options &o) { o.from_unit = {count, base, power}; };
  };
  const auto to_unit = [](uint64_t count, unsigned base, unsigned power) {
    return [=](Options &o) { o.to_unit = {count, base, power}; };
  };
  // Scaling keeps as many decimals as the field had: 1.5 times 1000 is 1500.0, and 1536.75 over
  // 1000 is 1.53675, cut back to two decimals as 1.54. A quotient that does not come out even is
  // rounded at that place, so 10 over 3 gives 4, or 3 when rounding down.
  check({
      {from_unit(1, 1000, 1), "1.5", "1500.0"},
      {from_unit(1, 1000, 1), "1.55555", "1555.55000"},
      {from_unit(3, 1000, 0), "1.5", "4.5"},
      {from_unit(1, 1024, 8), "18446744073709551615", "<out of range>"},  // 48 whole digits
      {from_unit(1, 1024, 4), "18446744073709551615", "20282409603651670422847739658240"},
      {to_unit(1, 1000, 1), "1536.75", "1.54"},
      {to_unit(3, 1000, 0), "10", "4"},
      {[](Options &o) {
         o.to_unit = {3, 1000, 0};
         o.round = Round::kDown;
       },
       "10", "3"},
      {[](Options &o) {
         o.to_unit = {3, 1000, 0};
         o.round = Round::kNearest;
       },
       "-5", "-2"},  // -1.67
      {to_unit(1, 1024, 1), "1536", "2"},
      {to_unit(1, 1024, 8), "1", "1"},  // a tiny quotient rounds from zero
  });
}

TEST(Number, FormatLaysOutTheText) {
  // A precision of -1 keeps the number's own decimals. The marks < and > make the padding at
  // either end visible.
  const auto format = [](size_t width, bool left, bool zero, int precision) {
    return [=](Options &o) {
      o.has_format = true;
      o.format.width = width;
      o.format.left = left;
      o.format.zero = zero;
      o.format.precision = precision;
      o.format.before = "<";
      o.format.after = ">";
    };
  };
  // The width covers the number but not the texts before and after it: 1536 in 8 gets four spaces
  // inside the marks. Zeros go between the sign and the digits, so -1.5 becomes -0001.50, eight
  // characters with its sign. The suffix counts toward the width only with blanks: zeros fill the
  // number itself to 8 and B follows as a ninth character, while blanks fill 1536B to 8.
  check({
      {format(8, false, false, -1), "1536", "<    1536>"},
      {format(8, true, false, -1), "1536", "<1536    >"},
      {format(8, false, true, 2), "-1.5", "<-0001.50>"},
      {format(0, false, false, 2), "34608.9", "<34608.90>"},
      {format(0, false, false, 0), "2.5", "<3>"},
      {format(0, false, false, 1), "1.25", "<1.3>"},
      {format(0, false, false, 18), "1", "<1.000000000000000000>"},
      {[&](Options &o) {
         format(8, false, true, -1)(o);
         o.number_mode = true;
         o.suffix = "B";
       },
       "1536", "<00001536B>"},
      {[&](Options &o) {
         format(8, false, false, -1)(o);
         o.number_mode = true;
         o.suffix = "B";
       },
       "1536", "<   1536B>"},
  });
}

// Rounding at a decimal, every way, on both sides of a half.
TEST(Number, RoundsOnTheSignedValue) {
  struct Row {
    const char *text;
    Round round;
    const char *want;
  };
  // Each row is cut to one decimal. A result that rounds to zero loses its sign, as -0.04 does,
  // and a carry may lengthen the whole part, as 9.99 does. The rows with long tails show that a
  // digit far to the right still counts: without the final 1, rounding up would leave 1.2.
  const Row rows[] = {
      {"1.25", Round::kUp, "1.3"},
      {"1.25", Round::kDown, "1.2"},
      {"1.25", Round::kNearest, "1.3"},
      {"1.24999", Round::kNearest, "1.2"},
      {"-1.25", Round::kCeiling, "-1.2"},
      {"-1.25", Round::kFloor, "-1.3"},
      {"1.21", Round::kCeiling, "1.3"},
      {"1.29", Round::kFloor, "1.2"},
      {"-1.25", Round::kNearest, "-1.3"},
      {"-0.04", Round::kDown, "0.0"},
      {"-0.04", Round::kNearest, "0.0"},
      {"9.99", Round::kUp, "10.0"},
      {"1.2000000000000000000000000001", Round::kUp, "1.3"},
      {"1.2500000000000000000000000000", Round::kNearest, "1.3"},
  };
  for (const Row &row : rows) {
    Options options = plain();
    options.round = row.round;
    options.has_format = true;
    options.format.precision = 1;
    EXPECT_EQ(text_of(options, row.text), row.want) << row.text;
  }
}

}  // namespace

namespace {

// The short forms of exact values, through the library's core.
// A value read back whose digits pass 64 bits before the division by its
// decimals, but whose whole part fits them, as numfmt's texts of 2^60 and
// more are ("1.6E" is 16 * 2^60 tenths).
TEST(Number, ReadBackPastSixtyFourBitsOfTenths) {
  // check() starts from plain options, so plain has to be set both ways here: true for the digits
  // in full, false for a short form.
  const auto from = [](Round round, bool plain, Form form) {
    return [=](Options &o) {
      o.from = From::kIec;
      o.round = round;
      o.plain = plain;
      o.form = form;
    };
  };
  const auto none = [&](Round round) { return from(round, true, Form::kIec); };
  // 1.6E is 1844674407370955161.6, hence the two results that end in 162 and 161. The short form
  // has to round from that exact value: had it been rounded up to a whole number first, it would
  // lie just above 1.6 * 2^60, and rounding up again would give 1.7E.
  check({
      {none(Round::kUp), "1.6E", "1844674407370955162"},
      {none(Round::kDown), "1.6E", "1844674407370955161"},
      {none(Round::kDown), "2.3E", "2651719460595748044"},
      {none(Round::kUp), "15.9E", "18331451923248866919"},
      {none(Round::kUp), "16E", "18446744073709551616"},
      {from(Round::kUp, false, Form::kIec), "1.6E", "1.6E"},
      {from(Round::kUp, false, Form::kIec), "15.9E", "16E"},
      {from(Round::kDown, false, Form::kSi), "1.6E", "1.8E"},
      {from(Round::kUp, false, Form::kIec), "-1.6E", "-1.6E"},
  });
}

TEST(Number, ShortFormsOfSignedFractionalAndWideValues) {
  struct Row {
    Form form;
    Round round;
    int precision;  // --format's, -1 for none
    const char *mark;
    const char *field;
    const char *want;
  };
  // From ten on a short form drops its decimal unless a precision asks for it, so 10^23 is 85Z.
  // Rounding may carry into the next prefix: 1048575.9 is just under 1024K and goes up to 1.0M,
  // and 1023.999 at two decimals becomes 1.00K. Past the largest prefix the number just grows, as
  // in the row that ends in Y.
  const Row rows[] = {
      {Form::kIec, Round::kUp, -1, ".", "-1024", "-1.0K"},
      {Form::kIec, Round::kUp, -1, ".", "1536.7", "1.6K"},
      {Form::kIec, Round::kDown, -1, ".", "-1536.75", "-1.5K"},
      {Form::kIec, Round::kCeiling, -1, ".", "-1536.75", "-1.5K"},
      {Form::kIec, Round::kFloor, -1, ".", "-1536.75", "-1.6K"},
      {Form::kIec, Round::kUp, -1, ".", "100000000000000000000000", "85Z"},
      {Form::kSi, Round::kUp, -1, ".", "2.5", "3"},        // --round applies below ten too
      {Form::kSi, Round::kNearest, -1, ".", "-0.4", "0"},  // a zero carries no sign
      {Form::kIec, Round::kUp, -1, ".", "1000.2", "1001"},
      {Form::kIec, Round::kUp, -1, ".", "1048575.9", "1.0M"},
      {Form::kIec, Round::kNearest, 1, ".", "857.8", "857.8"},
      {Form::kIec, Round::kUp, 2, ".", "123456789", "117.74M"},
      {Form::kIec, Round::kUp, 5, ".", "1500", "1.46485K"},
      {Form::kIec, Round::kUp, 2, ".", "1023.999", "1.00K"},
      {Form::kIec, Round::kUp, -1, ",", "1536", "1,5K"},
      {Form::kIec, Round::kUp, -1, ",", "1536,7", "1,6K"},
      {Form::kIecI, Round::kUp, -1, ".", "1.5", "2"},
      {Form::kSi, Round::kUp, -1, ".", "340282366920938463463374607431768211456",
       "340282366920939Y"},
      // Decimals past what the core holds still decide the rounding.
      {Form::kIec, Round::kUp, -1, ".", "1024.0000000000000000000000001", "1.1K"},
      {Form::kIec, Round::kDown, -1, ".", "1024.9999999999999999999999999", "1.0K"},
  };
  for (const Row &row : rows) {
    // Not plain(): these rows need the short form.
    Options options;
    options.form = row.form;
    options.round = row.round;
    options.numeric.decimal_mark = row.mark;
    // With -1 the format stays off altogether, so those rows show the short form's own choice of
    // decimals.
    if (row.precision >= 0) {
      options.has_format = true;
      options.format.precision = row.precision;
    }
    EXPECT_EQ(text_of(options, row.field), row.want) << row.field;
  }
}

TEST(Number, ShortFormsTakeTheFormatAndSeparator) {
  // One set of options is changed step by step, so the order of the checks matters: each builds on
  // what the ones before it set.
  Options options;
  options.form = Form::kIec;
  options.has_format = true;
  options.format.width = 8;
  options.format.zero = true;
  // Zeros bring the number alone to the width of 8, sign included, and the K comes after it, which
  // makes nine characters.
  EXPECT_EQ(text_of(options, "1536"), "000001.5K");
  EXPECT_EQ(text_of(options, "-1536"), "-00001.5K");
  options.format.zero = false;
  options.number_mode = true;
  options.suffix = "B";
  // With blanks the prefix and the suffix count toward the width: three spaces and 1.5KB make 8.
  EXPECT_EQ(text_of(options, "1536"), "   1.5KB");
  options.has_format = false;
  options.has_unit_separator = true;
  options.unit_separator = "\u00a0";
  // The separator stands between the number and whatever follows it first, the prefix here and the
  // bare suffix for 15; it does not come between K and B.
  EXPECT_EQ(text_of(options, "1536"), "1.5\u00a0KB");
  EXPECT_EQ(text_of(options, "15"), "15\u00a0B");
  options.suffix.clear();
  options.number_mode = false;
  EXPECT_EQ(text_of(options, "15"), "15");  // nothing follows: no separator
}

}  // namespace
