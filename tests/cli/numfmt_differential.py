#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# humanize --to=X --round=Y --suffix=B against numfmt with the same options,
# for X in iec, iec-i and si and every Y, on counts about every rounding
# boundary of every power and on random counts, given as lines (blanks, then
# a count) and as arguments. The texts may differ in two ways only:
#   - the SI kilo is k here, where numfmt prints K;
#   - numfmt's floating point misses a rounding boundary. Such a count must
#     lie within a relative 2^-62 of a boundary, and humanize's text must be
#     the one that exact arithmetic gives.
# Exits 77 (skipped) where numfmt is missing.
#   numfmt_differential.py PROGRAM [EMULATOR...]
import random
import shutil
import subprocess
import sys
from fractions import Fraction

FORMS = {"iec": 1024, "iec-i": 1024, "si": 1000}
ROUNDS = ["up", "down", "nearest", "from-zero", "towards-zero"]
MOST = 2**64 - 1
NEAR = Fraction(1, 2**62)


def boundaries(divisor):
    """Every quotient where some rounding changes its result."""
    for tenths in range(10, 101):
        yield Fraction(tenths, 10)
    for twentieths in range(21, 200, 2):
        yield Fraction(twentieths, 20)
    for whole in range(10, divisor + 1):
        yield Fraction(whole)
        yield Fraction(2 * whole + 1, 2)


def counts(rng):
    found = set(range(0, 1100))
    for divisor in set(FORMS.values()):
        power = 1
        for _ in range(6):
            power *= divisor
            for b in boundaries(divisor):
                at = b.numerator * power // b.denominator
                found.update(v for v in (at - 1, at, at + 1) if 0 <= v <= MOST)
    found.update(rng.getrandbits(rng.randint(1, 64)) for _ in range(4000))
    # numfmt's long double says 3.3E; the exact quotient rounds up to 3.4E.
    found.add(3804640965202595021)
    return sorted(found)


def rounded(fraction, how):
    whole = fraction.numerator // fraction.denominator
    if how in ("down", "towards-zero"):
        return whole
    if how == "nearest":
        return whole + 1 if fraction - whole >= Fraction(1, 2) else whole
    return whole if fraction == whole else whole + 1


def scaled(value, divisor):
    """The power of the divisor, 1 to 6, that leaves value at least 1."""
    power, k = 1, 0
    while k < 6 and value >= power * divisor:
        power *= divisor
        k += 1
    return power, k


def exact_text(value, form, how, suffix):
    divisor = FORMS[form]
    if value < divisor:
        return f"{value}{suffix}"
    power, k = scaled(value, divisor)
    quotient = Fraction(value, power)
    if quotient < 10:
        tenths = rounded(quotient * 10, how)
        number = "10" if tenths >= 100 else f"{tenths // 10}.{tenths % 10}"
    else:
        number = str(rounded(quotient, how))
        if int(number) >= divisor and k < 6:
            k += 1
            number = "1.0"
    letter = ("kMGTPE" if form == "si" else "KMGTPE")[k - 1]
    return number + letter + ("i" if form == "iec-i" else "") + suffix


def near_boundary(value, form, how):
    """True if value's quotient lies within a relative 2^-62 of a point where
    `how` changes its result."""
    divisor = FORMS[form]
    power, _ = scaled(value, divisor)
    quotient = Fraction(value, power)
    step = Fraction(1, 10) if quotient < 10 else Fraction(1)
    offset = step / 2 if how == "nearest" else 0
    n = round((quotient - offset) / step)
    return any(
        abs(quotient - b) <= b * NEAR for b in (offset + (n + d) * step for d in (-1, 0, 1))
    )


def run(command, text=None):
    done = subprocess.run(command, input=text, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command[:4])}... exited {done.returncode}: {done.stderr[:300]}")
    return done.stdout.split("\n")[:-1]


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: numfmt_differential.py PROGRAM [EMULATOR...]")
    numfmt = shutil.which("numfmt")
    if numfmt is None:
        print("numfmt not found: skipped")
        return 77
    program = sys.argv[2:] + [sys.argv[1]]
    rng = random.Random(17)
    values = counts(rng)
    lines = [" " * rng.randint(0, 3) + str(v) for v in values]
    arguments = [str(v) for v in rng.sample(values, 3000)]
    failures = []
    misses = 0

    def compare(inputs, ours, theirs, form, how, suffix, what):
        nonlocal misses
        if len(ours) != len(inputs) or len(theirs) != len(inputs):
            failures.append(f"{what}: {len(inputs)} counts, {len(ours)} and {len(theirs)} lines")
            return
        for given, mine, other in zip(inputs, ours, theirs):
            if form == "si":
                other = other.replace("K", "k")
            if mine == other:
                continue
            value = int(given)
            expected = exact_text(value, form, how, suffix)
            if mine.strip() != expected or not near_boundary(value, form, how):
                failures.append(f"{what}: {value}: humanize {mine!r}, numfmt {other!r}")
            else:
                misses += 1

    for form in FORMS:
        for how in ROUNDS:
            options = [f"--to={form}", f"--round={how}"]
            what = " ".join(options)
            text = "\n".join(lines) + "\n"
            compare(lines, run(program + options + ["--suffix=B"], text),
                    run([numfmt] + options + ["--suffix=B"], text), form, how, "B", what)
            for suffix in ("B", ""):
                extra = [f"--suffix={suffix}"] if suffix else []
                compare(arguments, run(program + options + extra + arguments),
                        run([numfmt] + options + extra + arguments), form, how, suffix,
                        what + " (arguments)")
    for failure in failures[:40]:
        print(failure)
    print(f"{len(values)} counts, {misses} texts where numfmt misses a boundary, "
          f"{len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
