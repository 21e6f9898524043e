#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# humanize against numfmt, option group by option group, on random numbers
# (signs, fractions of 0 to 25 digits, magnitudes to 10^26, a few to 2^128)
# and on the numbers about every rounding boundary, under the C, German, US
# and Indian locales.
#
# Every text humanize prints must be the one an exact model (fractions, no
# floating point) gives. Where numfmt prints another text, the difference
# must be one of the known ways in which numfmt is inexact or inconsistent,
# each named, and numfmt's text must be the one the model gives with that
# way switched on:
#   si-kilo        numfmt prints the SI kilo as K, humanize as k;
#   below-ten      under a scaling --to, numfmt rounds an unscaled value
#                  below ten to tenths by --round and then half to even
#                  (2.5 is 2, --round=up 1.1 is 1), and keeps a sign on a
#                  zero;
#   whole-first    with a precision, numfmt rounds an unscaled value to a
#                  whole number before it prints the format's decimals;
#   three-decimals numfmt keeps at most three real decimals a prefix and
#                  pads the rest with zeros;
#   float          numfmt's long double misses a rounding boundary or a
#                  digit: numfmt's text is the model's for a value within a
#                  relative 2^-56, or lies within a relative 2^-60 of the
#                  texts of the values a relative 2^-60 either side;
#   refused        numfmt refuses a value it cannot hold (too large, or too
#                  many decimals) where humanize prints it;
#   past-y         numfmt prints "(error)" where rounding carries a value
#                  past the Y prefix.
# A group whose options humanize refuses is reported as not supported.
# Exits 77 (skipped) where numfmt is missing.
#   numfmt_differential.py [--partial] [--counts-only] [--locales DIR]
#                          [--program-locales DIR] PROGRAM [EMULATOR...]
#   numfmt_differential.py --model-only [--locales DIR]
# --no-locales leaves out the groups under the German, US and Indian locales
# (where the build lacks Debian's locales package).
# --partial reports the groups that fail without failing the run, and
# --counts-only keeps the numbers that are counts below 2^64. LOCPATH (or
# --locales) names the folder that holds de_DE.UTF-8, en_US.UTF-8 and
# en_IN.UTF-8 for numfmt, --program-locales another for the program (a
# big-endian target's, under an emulator).
import argparse
import os
import random
import shutil
import subprocess
import sys
from dataclasses import dataclass, field, replace
from fractions import Fraction

ROUNDS = ["up", "down", "nearest", "from-zero", "towards-zero"]
# Relative errors of numfmt's long double, from one rounding to a few.
NUDGES = [sign * Fraction(1, 2**e) for e in (66, 64, 62, 60, 58, 56) for sign in (-1, 1)]
FLOAT = Fraction(1, 2**60)
LETTERS = "KMGTPEZY"
# Decimal mark, thousands separator and group sizes from the right; the last
# size repeats.
LOCALES = {
    "C": (".", "", []),
    "de_DE.UTF-8": (",", ".", [3]),
    "en_US.UTF-8": (".", ",", [3]),
    "en_IN.UTF-8": (".", ",", [3, 2]),
}


@dataclass(frozen=True)
class Format:
    before: str = ""
    after: str = ""
    width: int = 0
    left: bool = False
    zero: bool = False
    group: bool = False
    precision: int | None = None  # None for none given; "%.f" is 0

    def text(self):
        flags = "".join(flag for flag, on in (("'", self.group), ("-", self.left), ("0", self.zero))
                        if on)
        width = str(self.width) if self.width else ""
        precision = "" if self.precision is None else f".{self.precision}"
        return f"{self.before}%{flags}{width}{precision}f{self.after}"


@dataclass(frozen=True)
class Setup:
    to: str = "none"          # none, si, iec, iec-i
    frm: str | None = None    # --from
    round: str = "from-zero"
    suffix: str = ""
    fmt: Format | None = None
    to_unit: int = 1
    from_unit: int = 1
    grouping: bool = False
    padding: int = 0
    locale: str = "C"
    unit_sep: str = ""  # --unit-separator, which numfmt 9.1 lacks: humanize's alone

    def arguments(self):
        args = [f"--to={self.to}", f"--round={self.round}"]
        if self.frm:
            args.append(f"--from={self.frm}")
        if self.suffix:
            args.append(f"--suffix={self.suffix}")
        if self.fmt:
            args.append(f"--format={self.fmt.text()}")
        if self.to_unit != 1:
            args.append(f"--to-unit={unit_text(self.to_unit)}")
        if self.from_unit != 1:
            args.append(f"--from-unit={unit_text(self.from_unit)}")
        if self.grouping:
            args.append("--grouping")
        if self.padding:
            args.append(f"--padding={self.padding}")
        return args

    def program_arguments(self):
        return self.arguments() + ([f"--unit-separator={self.unit_sep}"] if self.unit_sep else [])


def unit_text(size):
    for power in range(6, 0, -1):
        for base, mark in ((1024, "i"), (1000, "")):
            if size % base**power == 0:
                return f"{size // base**power}{LETTERS[power - 1]}{mark}"
    return str(size)


@dataclass(frozen=True)
class Number:
    """An input text and the exact value it stands for."""
    text: str
    value: Fraction
    decimals: int       # the digits after the decimal mark in the input
    scaled: bool = False  # a prefix letter was read
    program_text: str | None = None  # humanize's input, where numfmt's differs

    def text_for(self, program):
        return self.program_text if program and self.program_text is not None else self.text


# The model: what humanize prints, and with quirks switched on, what numfmt
# prints.

def rounded(x, how):
    """x rounded to a whole number as --round says."""
    down = x.numerator // x.denominator
    if x == down:
        return down
    if how == "up":
        return down + 1
    if how == "down":
        return down
    if how == "from-zero":
        return down + 1 if x > 0 else down
    if how == "towards-zero":
        return down if x > 0 else down + 1
    half = Fraction(1, 2)
    if x - down == half:
        return down + 1 if x > 0 else down
    return down + 1 if x - down > half else down


def half_even(x):
    down = x.numerator // x.denominator
    rest = x - down
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and down % 2):
        return down + 1
    return down


def grouped(digits, locale):
    _, separator, sizes = LOCALES[locale]
    if not separator or not sizes:
        return digits
    parts, i, end = [], 0, len(digits)
    while end > 0:
        size = sizes[min(i, len(sizes) - 1)]
        parts.append(digits[max(0, end - size):end])
        end -= size
        i += 1
    return separator.join(reversed(parts))


def fixed(n, decimals, locale, group, negative_zero=False):
    """n / 10^decimals in digits, with the locale's marks."""
    mark = LOCALES[locale][0]
    sign = "-" if n < 0 or (n == 0 and negative_zero) else ""
    digits = str(abs(n)).rjust(decimals + 1, "0")
    whole, fraction = digits[:len(digits) - decimals], digits[len(digits) - decimals:]
    whole = grouped(whole, locale) if group else whole
    return sign + whole + (mark + fraction if decimals else "")


def number_text(value, number, s, quirks):
    """The number and its prefix (with 'i'), without the suffix."""
    if s.to == "none":
        precision = s.fmt.precision if s.fmt and s.fmt.precision is not None else (
            0 if number.scaled else number.decimals)
        n = rounded(value * 10**precision, s.round)
        group = s.grouping or bool(s.fmt and s.fmt.group)
        return fixed(n, precision, s.locale, group), ""
    base = 1000 if s.to == "si" else 1024
    k, size = 0, abs(value.numerator)
    while k < 8 and size >= base**(k + 1) * value.denominator:
        k += 1
    q = value / base**k
    given = s.fmt.precision if s.fmt else None
    if given is not None:
        precision = given
    else:
        precision = 1 if k > 0 and abs(q) < 10 else 0
    negative_zero = False
    if k == 0 and "below-ten" in quirks and abs(q) < 10 and given is None:
        # --round to tenths, then half to even to a whole number.
        tenths = rounded(q * 10, s.round)
        n = half_even(Fraction(tenths, 10))
        negative_zero = tenths < 0
    elif k == 0 and "whole-first" in quirks and given:
        n = rounded(q, s.round) * 10**precision
    elif k > 0 and "three-decimals" in quirks and given is not None and given > 3 * k:
        n = rounded(q * 10**(3 * k), s.round) * 10**(given - 3 * k)
    else:
        n = rounded(q * 10**precision, s.round)
    # Past Y a value keeps its digits; numfmt carries it to a prefix it
    # spells "(error)".
    if abs(n) >= base * 10**precision and (k < 8 or "past-y" in quirks):
        k += 1
        n = (1 if n > 0 else -1) * 10**precision
        if given is None:
            precision, n = 1, n * 10
    if given is None and precision == 1 and abs(n) >= 100:
        precision, n = 0, n // 10
    letter = ""
    if k == 9:
        letter = "(error)"
    elif k:
        letter = ("K" if "si-kilo" in quirks or s.to != "si" else "k") if k == 1 else LETTERS[k - 1]
        letter += "i" if s.to == "iec-i" else ""
    return fixed(n, precision, s.locale, False, negative_zero), letter


def model(number, s, quirks=frozenset(), nudge=0):
    value = number.value
    if s.from_unit != 1 or s.to_unit != 1:
        value = value * s.from_unit / s.to_unit
    if nudge:
        value += value * nudge
    text, letter = number_text(value, number, s, quirks)
    tail = letter + s.suffix
    fmt = s.fmt or Format()
    # A zero flag pads the number alone to the width; a width without it
    # aligns the number and what follows it.
    zeros = fmt.width and fmt.zero and not fmt.left
    if zeros:
        sign = "-" if text.startswith("-") else ""
        text = sign + text[len(sign):].rjust(fmt.width - len(sign), "0")
    whole = text + (s.unit_sep + tail if tail else "")
    # --padding pads inside the format's text; a format's width takes the
    # place of its width (but for the zero flag), and its sign still aligns
    # left, as numfmt pads.
    padding, left = abs(s.padding), s.padding < 0
    if fmt.width and not zeros:
        padding, left = fmt.width, left or fmt.left
    return fmt.before + aligned(whole, padding, left) + fmt.after


def aligned(text, width, left):
    return text.ljust(width) if left else text.rjust(width)


# Departures: the quirks whose model gives numfmt's text.
QUIRKS = ["below-ten", "whole-first", "three-decimals", "past-y"]


def numfmt_may_refuse(number, s):
    value = abs(number.value * s.from_unit / s.to_unit)
    if value >= Fraction(99, 100) * 10**27:
        return True
    if s.to != "none":
        return False
    precision = s.fmt.precision if s.fmt and s.fmt.precision is not None else number.decimals
    return value >= 10**18 or precision >= 18 or value * 10**precision >= 2**63


def departure(number, s, theirs, ours):
    """The names of the quirks that account for numfmt's text, or None."""
    theirs_k = theirs
    names = []
    if s.to == "si" and theirs != ours:
        theirs_k = theirs.replace("K", "k")
        if theirs_k != theirs:
            names.append("si-kilo")
    if theirs_k == ours:
        return names
    if theirs in (number.text, number.text.removesuffix(s.suffix or "\0")) and \
            numfmt_may_refuse(number, s):
        return names + ["refused"]
    every = frozenset(QUIRKS) | {"si-kilo"}

    def fired(nudge):
        plain = model(number, s, frozenset({"si-kilo"}), nudge)
        return [q for q in QUIRKS if model(number, s, frozenset({q, "si-kilo"}), nudge) != plain]
    for nudge, name in [(0, None)] + [(n, "float") for n in NUDGES]:
        if model(number, s, every, nudge) == theirs:
            return names + fired(nudge) + ([name] if name else [])
    # Between the texts of the values a relative 2^-60 either side, give or
    # take as much again: numfmt prints its rounded value in binary too.
    low, high = (split_text(model(number, s, every, n), s) for n in (-FLOAT, FLOAT))
    mine = split_text(theirs, s)
    if None not in (low, high, mine) and low[1] == high[1] == mine[1]:
        least, most = sorted((low[0], high[0]))
        slack = max(abs(least), abs(most)) * FLOAT
        if least - slack <= mine[0] <= most + slack:
            return names + fired(0) + ["float"]
    return None


def split_text(text, s):
    """A text's number and what follows it, or None."""
    fmt = s.fmt or Format()
    mark, separator, _ = LOCALES[s.locale]
    inner = text[len(fmt.before):len(text) - len(fmt.after)].strip()
    end = len(inner) - len(inner.lstrip("-0123456789" + mark + separator))
    digits = inner[:end].replace(separator, "") if separator else inner[:end]
    try:
        return Fraction(digits.replace(mark, ".")), inner[end:]
    except ValueError:
        return None


# Inputs

def decimal_text(value_digits, decimals, negative, locale, bare_fraction=False):
    mark = LOCALES[locale][0]
    digits = str(value_digits).rjust(decimals + 1, "0")
    whole, fraction = digits[:len(digits) - decimals], digits[len(digits) - decimals:]
    if bare_fraction and whole == "0" and decimals:
        whole = ""
    return ("-" if negative else "") + whole + (mark + fraction if decimals else "")


def random_number(rng, locale, most=26, signed=True):
    decimals = rng.choice([0, 0, 0, 1, 1, 2, 3, rng.randint(4, 25)])
    magnitude = rng.randint(0, most)
    scaled_digits = rng.randint(0, 10**magnitude) * 10**decimals + rng.randint(0, 10**decimals - 1)
    if rng.random() < 0.3:
        scaled_digits = rng.randint(0, 2000 * 10**decimals)
    negative = signed and rng.random() < 0.35
    value = Fraction(scaled_digits, 10**decimals) * (-1 if negative else 1)
    text = decimal_text(scaled_digits, decimals, negative, locale, rng.random() < 0.2)
    return Number(text, value, decimals)


def boundary_numbers(rng, base, locale):
    """Integers and halves about the points where some rounding changes its
    result, of either sign: every twentieth of a power from 0.9 to 10, a
    sample of the halves from 10 to the base, and the base itself."""
    doubled = set()  # twice each number, a whole number
    for power in [1] + [base**k for k in range(1, 9)]:
        points = [Fraction(t, 20) for t in range(18, 201)]
        points += [Fraction(h, 2) for h in rng.sample(range(20, 2 * base), 40)]
        points += [Fraction(2 * base - 1, 2), Fraction(base)]
        for point in points:
            at = point * power * 2
            if at.denominator == 1:
                for d in (-2, -1, 0, 1, 2):
                    doubled.update((int(at) + d, -int(at) - d))
    doubled.update(range(-25, 26))
    # numfmt's long double says 3.3E; the exact quotient rounds up to 3.4E.
    doubled.add(2 * 3804640965202595021)
    numbers = []
    for twice in sorted(doubled):
        v = Fraction(twice, 2)
        if twice % 2 == 0:
            numbers.append(Number(str(twice // 2), v, 0))
        else:
            numbers.append(Number(decimal_text(abs(twice) * 5, 1, twice < 0, locale), v, 1))
    return numbers


def prefixed_numbers(rng, s, count):
    """Numbers with a prefix letter (and 'i' as --from wants it) and the suffix;
    for humanize, with or without the unit separator before them."""
    numbers = []
    for _ in range(count):
        # numfmt --from=iec-i refuses a number without a prefix.
        k = rng.randint(1 if s.frm == "iec-i" else 0, 8)
        decimals = rng.choice([0, 0, 1, 2, rng.randint(3, 25)])
        digits = rng.randint(0, 1500 * 10**decimals)
        negative = rng.random() < 0.3
        base = 1000 if s.frm == "si" else 1024
        mark_i = ""
        if k and s.frm == "iec-i":
            mark_i = "i"
        elif k and s.frm == "auto":
            mark_i = rng.choice(["", "i"])
            base = 1024 if mark_i else 1000
        letter = LETTERS[k - 1] if k else ""
        tail = letter + mark_i
        if s.suffix and rng.random() < 0.7:
            tail += s.suffix
        digits_text = decimal_text(digits, decimals, negative, s.locale)
        separator = s.unit_sep if tail and rng.random() < 0.6 else ""
        # Up to 1500Y, past what numfmt reads and below 2^128.
        value = Fraction(digits, 10**decimals) * base**k * (-1 if negative else 1)
        numbers.append(Number(digits_text + tail, value, decimals, scaled=k > 0,
                              program_text=digits_text + separator + tail))
    return numbers


@dataclass
class Group:
    name: str
    setup: Setup
    numbers: list
    lines: bool = True  # as lines of standard input, or as arguments
    extra: list = field(default_factory=list)
    # Each line holds the numbers in fields: `fields` numbers a line, each
    # line `before` + the fields joined by `between` + `after`, ended by
    # `end`.
    fields: int = 1
    between: str = " "
    before: str = ""
    after: str = ""
    end: str = "\n"
    header: list = field(default_factory=list)
    listed: set | None = None  # the places in a line that are converted

    def converted(self, i):
        return self.listed is None or i % self.fields in self.listed

    def texts_of(self, lines):
        """The fields of output lines, or a message saying how they are not
        shaped as the input was."""
        if lines[:len(self.header)] != self.header:
            return f"header lines {lines[:len(self.header)]!r}"
        texts = []
        for line in lines[len(self.header):]:
            if not (line.startswith(self.before) and line.endswith(self.after)):
                return f"line {line!r}"
            inner = line[len(self.before):len(line) - len(self.after)]
            parts = inner.split(self.between) if self.fields > 1 else [inner]
            if len(parts) != self.fields:
                return f"line {line!r}"
            texts.extend(parts)
        if len(texts) != len(self.numbers):
            return f"{len(lines)} lines"
        return texts

    def lines_of(self, texts):
        rows = [texts[i:i + self.fields] for i in range(0, len(texts), self.fields)]
        return self.header + [self.before + self.between.join(r) + self.after for r in rows]

    def input_text(self, program=False):
        texts = [n.text_for(program) for n in self.numbers]
        return "".join(line + self.end for line in self.lines_of(texts))


def random_format(rng, precision_most=18):
    fmt = Format(
        before=rng.choice(["", "", "<", "size: "]),
        after=rng.choice(["", "", ">", " b"]),
        width=rng.choice([0, 0, 0, 5, 9, 14, 30]),
        left=rng.random() < 0.25,  # numfmt takes '-' only before a width
        zero=rng.random() < 0.3,
        precision=rng.choice([None, None, 0, 1, 2, 3, 5, rng.randint(0, precision_most)]))
    return fmt if fmt.width else replace(fmt, left=False)


def groups(rng):
    found = []
    scaling = ["si", "iec", "iec-i"]
    for to in ["none"] + scaling:
        for how in ROUNDS:
            base = 1000 if to == "si" else 1024
            numbers = [random_number(rng, "C") for _ in range(600)]
            numbers += boundary_numbers(rng, base, "C")
            found.append(Group(f"--to={to} --round={how}", Setup(to=to, round=how), numbers))
    # Arguments, counts far beyond 2^64 and suffixes.
    huge = [Number(str(v), Fraction(v), 0) for v in
            [2**64 - 1, 2**64, 10**21, 10**24 - 1, 1024**8 - 1, 1024**8, 999 * 10**24,
             9995 * 10**23 - 1, 9995 * 10**23, 1023 * 1024**8 + 1, 2**128]]
    for to in ["none"] + scaling:
        numbers = [random_number(rng, "C") for _ in range(200)] + huge
        found.append(Group(f"--to={to} (arguments)", Setup(to=to), numbers, lines=False))
        suffixed = [replace(n, text=n.text + rng.choice(["", "B"])) for n in numbers[:150]]
        found.append(Group(f"--to={to} --suffix=B", Setup(to=to, suffix="B"), suffixed))
    # --format
    for i in range(40):
        to = rng.choice(["none"] + scaling)
        fmt = random_format(rng)
        how = rng.choice(ROUNDS)
        numbers = [random_number(rng, "C", most=rng.choice([6, 12, 26])) for _ in range(120)]
        found.append(Group(f"--to={to} --round={how} --format={fmt.text()}",
                           Setup(to=to, round=how, fmt=fmt), numbers))
    # --padding, alone and with a format without a width
    # --padding with a format's width, its zero flag and its text.
    for fmt in (Format(width=6), Format(width=6, left=True), Format(width=3),
                Format(width=6, zero=True), Format(before="a", after="b", width=6)):
        s = Setup(to="iec", padding=rng.choice([9, -9]), fmt=fmt)
        found.append(Group(" ".join(s.arguments()), s,
                           [random_number(rng, "C", most=8) for _ in range(40)]))
    for padding in (1, 7, -7, 30, -2000, 2000):
        for to in ("none", "iec"):
            fmt = Format(before="[", after="]") if padding == 7 else None
            numbers = [random_number(rng, "C", most=8) for _ in range(40)]
            found.append(Group(f"--to={to} --padding={padding}",
                               Setup(to=to, padding=padding, fmt=fmt,
                                     suffix="B" if padding < 0 else ""),
                               numbers))
    # --to-unit and --from-unit
    units = [3, 1000, 1024, 1000**2, 3 * 1024**2, 1000**6, 1024**6 - 1]
    for i in range(16):
        to = rng.choice(["none"] + scaling)
        s = Setup(to=to, round=rng.choice(ROUNDS), to_unit=rng.choice([1] + units),
                  from_unit=rng.choice([1] + units),
                  fmt=rng.choice([None, Format(precision=rng.randint(0, 6))]))
        numbers = [random_number(rng, "C", most=rng.choice([6, 20])) for _ in range(100)]
        found.append(Group(" ".join(s.arguments()), s, numbers))
    # --from
    for frm in ("si", "iec", "iec-i", "auto", "none"):
        for to in ("none", "iec", "si"):
            s = Setup(to=to, frm=frm, round=rng.choice(ROUNDS), suffix=rng.choice(["", "B"]))
            if frm == "none":
                numbers = [random_number(rng, "C", most=18) for _ in range(150)]
            else:
                numbers = prefixed_numbers(rng, s, 200)
            found.append(Group(" ".join(s.arguments()), s, numbers))
    s = Setup(to="none", frm="iec", fmt=Format(precision=2))
    found.append(Group(" ".join(s.arguments()), s, prefixed_numbers(rng, s, 100)))
    # Locales: the decimal mark on input and output, and the grouping.
    for locale in ("de_DE.UTF-8", "en_US.UTF-8", "en_IN.UTF-8"):
        for to in ["none"] + scaling:
            numbers = [random_number(rng, locale, most=rng.choice([6, 26])) for _ in range(120)]
            found.append(Group(f"LC_NUMERIC={locale} --to={to}", Setup(to=to, locale=locale),
                               numbers))
        for grouping_setup in (
                Setup(grouping=True, locale=locale),
                Setup(grouping=True, locale=locale, round="towards-zero", to_unit=7),
                Setup(fmt=Format(group=True, width=20, precision=2), locale=locale),
                Setup(fmt=Format(group=True, width=22, zero=True), locale=locale),
                Setup(fmt=Format(group=True, width=22, left=True, precision=0), locale=locale)):
            numbers = [random_number(rng, locale, most=18) for _ in range(120)]
            found.append(Group(f"LC_NUMERIC={locale} " + " ".join(grouping_setup.arguments()),
                               grouping_setup, numbers))
        s = Setup(to="none", frm="iec", locale=locale)
        found.append(Group(f"LC_NUMERIC={locale} --from=iec", s, prefixed_numbers(rng, s, 100)))
        s = Setup(to="iec", fmt=random_format(rng), locale=locale)
        found.append(Group(f"LC_NUMERIC={locale} " + " ".join(s.arguments()), s,
                           [random_number(rng, locale) for _ in range(100)]))
    for s in (Setup(grouping=True), Setup(fmt=Format(group=True, width=12))):
        found.append(Group(" ".join(s.arguments()) + " (C)", s,
                           [random_number(rng, "C", most=18) for _ in range(50)]))
    # --suffix with a format, and --from with --from-unit.
    s = Setup(to="iec", suffix="B", fmt=Format(width=12, zero=True, precision=2))
    found.append(Group(" ".join(s.arguments()), s, [random_number(rng, "C") for _ in range(80)]))
    s = Setup(to="none", frm="si", from_unit=1024, round="nearest")
    found.append(Group(" ".join(s.arguments()), s, prefixed_numbers(rng, s, 80)))
    # --unit-separator, humanize's alone: numfmt's text is the one without it.
    for separator in (" ", "\u00a0"):
        name = f"--unit-separator={separator!r}"
        for s in (Setup(to="iec", unit_sep=separator),
                  Setup(to="si", suffix="B", unit_sep=separator),
                  Setup(to="none", suffix="B", unit_sep=separator),
                  Setup(to="none", unit_sep=separator)):
            found.append(Group(" ".join(s.arguments()) + " " + name, s,
                               [random_number(rng, "C", most=12) for _ in range(80)]))
        for s in (Setup(to="none", frm="iec", suffix="B", unit_sep=separator),
                  Setup(to="si", frm="auto", unit_sep=separator)):
            found.append(Group(" ".join(s.arguments()) + " " + name, s,
                               prefixed_numbers(rng, s, 100)))
    # Several fields a line, a delimiter, NUL-ended lines and header lines.
    for s, extra, how in (
            (Setup(to="iec"), ["-d,", "--field=2,3"], dict(between=",", before="a,", after=",z")),
            (Setup(to="si", fmt=Format(precision=2)), ["-d:", "--field=-"], dict(between=":")),
            (Setup(to="none", to_unit=1000), ["-z", "--field=1"], dict(end="\0", fields=1)),
            (Setup(to="iec-i", suffix="B"), ["--header=2", "-d;", "--field=2"],
             dict(between=";", fields=1, before="x;", header=["size;1024", "h;-5"])),
            (Setup(to="iec", locale="de_DE.UTF-8"), ["-d|", "--field=1,3"],
             dict(between="|", fields=3, listed={0, 2}))):
        numbers = [random_number(rng, s.locale, most=20) for _ in range(60 * how.get("fields", 2))]
        how.setdefault("fields", 2)
        name = " ".join(s.arguments() + extra)
        if s.locale != "C":
            name = f"LC_NUMERIC={s.locale} {name}"
        found.append(Group(name, s, numbers, extra=extra, **how))
    return found


# Usage errors: numfmt's exit status, and where the first item is true its
# message, with the program's name in it.
USAGE = [
    (True, ["--format=%d"]), (True, ["--format=%"]), (True, ["--format=abc"]),
    (True, ["--format=%f%f"]), (True, ["--format=%-f"]), (True, ["--format=%5.3.2f"]),
    (True, ["--format=%'-'f"]), (True, ["--field=1", "--field=3"]), (True, ["--header=0"]),
    (True, ["--grouping", "--to=iec"]), (True, ["--to=si", "--format=%'f"]),
    (False, ["--grouping", "--format=%f"]), (False, ["--padding=0"]), (False, ["--padding=x"]),
    (False, ["--to-unit=1.5"]), (False, ["--from-unit=0"]), (False, ["--from-unit=1Y"]),
    (False, ["--from=iec-x"]), (False, ["--round=half"]), (False, ["--header=x"]),
]


# What numfmt prints on standard output and its exit status after a bad
# number under each --invalid (humanize names the line in its own messages),
# and its --debug warnings, message for message.
INVALID_RUNS = [(["--to=iec", f"--invalid={mode}"] + where, text)
                for mode in ("abort", "fail", "warn", "ignore")
                for where, text in (([], "5\nx\n-1536\n1024\n"), (["5", "x", "1024"], None))]
DEBUG_RUNS = [
    # numfmt's --to defaults to none and humanize's to iec: each run names it.
    (["--debug", "--from=none", "1"], None), (["--debug", "--to=none", "1"], None),
    (["--debug", "--to=none", "--grouping", "1000"], None),
    (["--debug", "--header", "--to=iec", "1"], None),
    (["--debug", "--to=iec", "--invalid=warn", "x", "5"], None),
    (["--debug", "--to=iec", "--invalid=warn"], "x\n5\n"),
    (["--debug", "--to=iec", "--field=3"], "1536 x\n"),
]


def check_runs(runner):
    problems = []
    for args, text, same_errors in ([r + (False,) for r in INVALID_RUNS]
                                    + [r + (True,) for r in DEBUG_RUNS]):
        results = []
        for command in ([runner.numfmt], runner.program):
            done = subprocess.run(command + args, input=text, capture_output=True, text=True,
                                  check=False, env=runner.env("C"), timeout=60)
            # Each names a bad number in its own words.
            errors = [line[line.find(":"):] for line in done.stderr.split("\n")
                      if line and "'x'" not in line]
            results.append((done.returncode, done.stdout, errors if same_errors else None))
        if results[0] != results[1]:
            problems.append(f"{' '.join(args)} {text!r}: humanize {results[1]}, "
                            f"numfmt {results[0]}")
    return problems


def check_alignment(runner, rng, counts_only):
    """Blanks before a field: the text takes the field's place, right-aligned
    in the blanks and the number, with a blank kept after the field before."""
    problems, setup = [], Setup(to="iec")
    for listed in (1, 2):
        rows = []
        for _ in range(150):
            number = random_number(rng, "C", most=rng.choice([3, 9]), signed=rng.random() < 0.5)
            if counts_only:
                value = rng.randint(0, 10**rng.randint(1, 9))
                number = Number(str(value), Fraction(value), 0)
            before = "" if listed == 1 else rng.choice(["a", "ab"])
            blanks = " " * rng.randint(0 if listed == 1 else 1, 6)
            rows.append((before, blanks, number))
        text = "".join(f"{b}{s}{n.text} z\n" for b, s, n in rows)
        args = ["--to=iec", f"--field={listed}", "--invalid=ignore"]
        outputs = []
        for command in ([runner.numfmt], runner.program):
            done = subprocess.run(command + args, input=text, capture_output=True, text=True,
                                  check=False, env=runner.env("C"), timeout=60)
            outputs.append(done.stdout.split("\n")[:-1])
        for (before, blanks, number), theirs, ours in zip(rows, *outputs):
            def laid_out(field_text):
                span = len(blanks) + len(number.text)
                if not blanks:
                    return f"{field_text} z"
                if before and len(field_text) >= span:
                    return f"{before} {field_text} z"
                return f"{before}{field_text.rjust(span)} z"
            field_text = model(number, setup)
            other = theirs[len(before):-2].strip()
            if ours != laid_out(field_text) or theirs != laid_out(other) or (
                    other != field_text and departure(number, setup, other, field_text) is None):
                problems.append(f"{before + blanks + number.text!r} --field={listed}: humanize "
                                f"{ours!r}, numfmt {theirs!r}, expected {laid_out(field_text)!r}")
        if len(outputs[1]) != len(rows):
            problems.append(f"--field={listed}: humanize printed {len(outputs[1])} lines")
    return problems


# Texts that are not numbers, for numfmt and for humanize alike: each is a bad
# line, written as it was.
NOT_NUMBERS = ["+5", "1.", ".", "-", "--5", "- 5", "1..2", "1e3", "0x10", "1.5.", "5-", "1,5",
               "1_000", "Inf", "nan", "K", ".K", "-K", "1.K", "\u0661", "5x", "-5B"]
# Numbers in forms the random ones lack: leading zeros, a bare fraction.
ODD_NUMBERS = [("-0", 0, 0), ("00.50", Fraction(1, 2), 2), ("-00.50", Fraction(-1, 2), 2),
               ("-.5", Fraction(-1, 2), 1), (".0", 0, 1),
               ("0" * 40 + "1536.5", Fraction(3073, 2), 1),
               ("-" + "0" * 30 + "7", -7, 0), ("-" + "9" * 26, -(10**26 - 1), 0)]


# The other locale's marks, and a thousands separator on input.
LOCALE_NOT_NUMBERS = {"de_DE.UTF-8": ["1.5", "1.234", "1.5K"],
                      "en_US.UTF-8": ["1,5", "1,234", "1,234.5"]}


def check_forms(runner, no_locales):
    problems = []
    numbers = [Number(text, Fraction(value), decimals) for text, value, decimals in ODD_NUMBERS]
    runs = [(Setup(to=to), NOT_NUMBERS) for to in ("none", "iec", "si")]
    runs += [(Setup(to=to, frm=frm, locale=locale), texts)
             for locale, texts in LOCALE_NOT_NUMBERS.items() if not no_locales
             for to, frm in (("none", None), ("iec", "iec"))]
    for setup, not_numbers in runs:
        to = f"{setup.to} {setup.locale}"
        if setup.locale != "C":
            numbers = []
        group = Group(f"--to={to} odd forms", setup,
                      numbers + [Number(text, Fraction(0), 0) for text in not_numbers])
        outputs = []
        for command in ([runner.numfmt], runner.program):
            outputs.append(runner.run(command, group)[1])
        for i, number in enumerate(group.numbers):
            theirs, ours = (out[i] if i < len(out) else None for out in outputs)
            if i >= len(numbers):
                if theirs != number.text or ours != number.text:
                    problems.append(f"--to={to} {number.text!r} is not a number: "
                                    f"humanize {ours!r}, "
                                    f"numfmt {theirs!r}")
                continue
            expected = model(number, group.setup)
            if ours != expected or (theirs != expected and departure(
                    number, group.setup, theirs, expected) is None):
                problems.append(f"--to={to} {number.text!r}: humanize {ours!r}, "
                                f"exact {expected!r}, "
                                f"numfmt {theirs!r}")
    return problems


def check_usage(runner):
    problems = []
    for same_message, args in USAGE:
        results = []
        for command in ([runner.numfmt], runner.program):
            done = subprocess.run(command + args + ["1"], capture_output=True, text=True,
                                  check=False, env=runner.env("C"), timeout=60)
            first = done.stderr.split("\n")[0]
            results.append((done.returncode, first[first.find(":"):], done.stdout))
        (nstatus, nfirst, _), (hstatus, hfirst, hout) = results
        if hstatus != nstatus or hout or (same_message and hfirst != nfirst):
            problems.append(f"{' '.join(args)}: humanize exited {hstatus} with {hfirst!r}, "
                            f"numfmt {nstatus} with {nfirst!r}")
    return problems


# Running

class Runner:
    def __init__(self, program, numfmt, locpath, program_locpath):
        self.program, self.numfmt = program, numfmt
        self.locpath, self.program_locpath = locpath, program_locpath or locpath

    def env(self, locale, command=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
        env["LANG"] = "C"
        locpath = self.program_locpath if command == self.program else self.locpath
        if locale != "C":
            env["LC_NUMERIC"] = locale
            if locpath:
                env["LOCPATH"] = locpath
        return env

    def run(self, command, group):
        program = command == self.program
        options = group.setup.program_arguments() if program else group.setup.arguments()
        args = command + options + ["--invalid=ignore"] + group.extra
        text = None
        if group.lines:
            text = group.input_text(program)
        else:
            args = args + ["--"] + [n.text_for(program) for n in group.numbers]
        done = subprocess.run(args, input=text, capture_output=True, text=True, check=False,
                              env=self.env(group.setup.locale, command), timeout=60)
        lines = done.stdout.split(group.end)[:-1]
        return done.returncode, lines, done.stderr


def supported(runner, group, status, err):
    """None, or why humanize refused the group's options."""
    if status in (1, 2) and ("option" in err or "invalid" in err or "Try '" in err):
        return err.strip().split("\n")[0]
    return None


def check_texts(group, ours, theirs, tally):
    """Problems with humanize's texts (None: humanize not run) and numfmt's."""
    problems = []
    # numfmt runs without --unit-separator.
    setup = replace(group.setup, unit_sep="")
    for i, number in enumerate(group.numbers):
        other = theirs[i]
        if not group.converted(i):
            if other != number.text or (ours and ours[i] != number.text_for(True)):
                problems.append(f"{number.text!r} not listed: humanize {ours and ours[i]!r}, "
                                f"numfmt {other!r}")
            continue
        expected = model(number, group.setup)
        mine = ours[i] if ours else expected
        if mine != expected:
            problems.append(f"{number.text_for(True)!r}: humanize {mine!r}, exact {expected!r}, "
                            f"numfmt {other!r}")
            continue
        if group.setup.unit_sep:
            mine = model(number, setup)
        if other == mine:
            continue
        names = departure(number, setup, other, mine)
        if names is None:
            problems.append(f"{number.text!r}: numfmt {other!r}, exact {mine!r}: "
                            "not a known departure")
        for name in names or []:
            seen = tally.setdefault(name, [0, f"{group.name}: {number.text!r}: numfmt {other!r}, "
                                              f"humanize {mine!r}"])
            seen[0] += 1
    return problems


def compare_group(runner, group, tally, model_only):
    nstatus, lines, nerr = runner.run([runner.numfmt], group)
    theirs = group.texts_of(lines)
    if nstatus != 0 or isinstance(theirs, str):
        shape = theirs if isinstance(theirs, str) else ""
        return [f"numfmt exited {nstatus}, {shape}: {nerr[:200]}"]
    if model_only:
        return check_texts(group, None, theirs, tally)
    hstatus, lines, herr = runner.run(runner.program, group)
    refused = supported(runner, group, hstatus, herr)
    if refused:
        return [f"options refused: {refused}"]
    problems = []
    if hstatus != 0:
        problems.append(f"humanize exited {hstatus}: {herr[:200]}")
    ours = group.texts_of(lines)
    if isinstance(ours, str):
        return problems + [f"humanize's output is not shaped as its input: {ours[:200]}"]
    return problems + check_texts(group, ours, theirs, tally)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--partial", action="store_true")
    parser.add_argument("--locales", default=os.environ.get("LOCPATH"),
                        help="LOCPATH for numfmt (default: LOCPATH)")
    parser.add_argument("--program-locales", help="LOCPATH for the program (default: --locales)")
    parser.add_argument("--seed", type=int, default=24, help="of the random numbers")
    parser.add_argument("--no-locales", action="store_true",
                        help="leave out the groups under the German, US and Indian locales")
    parser.add_argument("--counts-only", action="store_true",
                        help="only counts below 2^64, without a sign or a fraction")
    parser.add_argument("--model-only", action="store_true",
                        help="check numfmt against the model alone, humanize not run")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if not options.program and not options.model_only:
        parser.error("PROGRAM missing")
    numfmt = shutil.which("numfmt")
    if numfmt is None:
        print("numfmt not found: skipped")
        return 77
    program = options.program[1:] + options.program[:1]
    for name in [] if options.no_locales else LOCALES:
        for folder in {options.locales, options.program_locales or options.locales}:
            if name != "C" and not os.path.isdir(os.path.join(folder or "", name)):
                sys.exit(f"the locale {name} is not in {folder}: build the cli_locales "
                         "target, or give --locales")
    runner = Runner(program, numfmt, options.locales, options.program_locales)
    rng = random.Random(options.seed)
    tally, failed, refused, checked = {}, [], [], 0
    every = groups(rng)
    if options.no_locales:
        print(f"left out: {sum(g.setup.locale != 'C' for g in every)} groups under the German, "
              "US and Indian locales")
        every = [g for g in every if g.setup.locale == "C"]
    if options.counts_only:
        for group in every:
            group.numbers = [n for n in group.numbers if n.value.denominator == 1
                             and 0 <= n.value < 2**64 and n.decimals == 0 and not n.scaled
                             and n.text.isdigit()]
            group.numbers = group.numbers[:len(group.numbers) // group.fields * group.fields]
    for group in every:
        problems = compare_group(runner, group, tally, options.model_only)
        checked += len(group.numbers)
        if problems and problems[0].startswith("options refused"):
            refused.append(f"{group.name}: {problems[0]}")
        elif problems:
            failed.append((group.name, problems))
    if not options.model_only:
        for name, problems in (("usage errors", check_usage(runner)),
                               ("number forms", check_forms(runner, options.no_locales)),
                               ("--invalid and --debug", check_runs(runner)),
                               ("alignment", check_alignment(runner, rng, options.counts_only))):
            if problems:
                failed.append((name, problems))
    for name, problems in failed:
        print(f"FAIL {name}: {len(problems)} differences")
        for problem in problems[:6]:
            print(f"  {problem}")
    for line in refused:
        print(f"NOT SUPPORTED {line}")
    for name, (count, example) in sorted(tally.items()):
        print(f"{name}: {count} texts, such as {example}")
    print(f"{checked} numbers in {len(every)} groups, {len(failed) + len(refused)} failing; "
          f"{sum(count for count, _ in tally.values())} texts where numfmt departs as listed")
    if options.partial:
        return 0
    return 1 if failed or refused else 0


if __name__ == "__main__":
    sys.exit(main())
