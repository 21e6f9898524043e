#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the whole library as one header, veskns_humanize_single.h.

The build passes the sources of its two libraries (the string layer and the
rest), so a source that the build compiles is never left out:

    generate.py --root SOURCE_DIR --version VERSION --output FILE
                --string-layer STR_SOURCES... --library SUBR_SOURCES...

Regenerate the committed copy with `cmake --build BUILD_DIR --target
single_header`.

The header declares the C interface everywhere: the public headers that the
sources include, each once. Where the includer defines
VESKNS_HUMANIZE_IMPLEMENTATION (in one C++17 translation unit) it also
defines the routines: the internal headers, each once, and every source,
each in a namespace of its own so that names private to one source cannot
meet another's. VESKNS_HUMANIZE_NO_STR leaves the string layer's sources out.

An include that cannot be found, or a source that is not C++, stops the
script with a message rather than leaving something out. The sources reach
each other through extern "C" veskns_ routines only, as the libraries'
objects do; a C++ function defined in one source for another would not
link here, and says so at build time rather than going missing.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CONDITIONAL_OPEN = re.compile(r"^\s*#\s*if")
CONDITIONAL_CLOSE = re.compile(r"^\s*#\s*endif")
SPDX = re.compile(r"^\s*(//|/\*)\s*SPDX-License-Identifier:")


class Failure(Exception):
    pass


class Amalgamation:
    def __init__(self, root):
        self.root = root
        self.emitted = set()
        self.out = []

    def relative(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, "/")

    def resolve(self, name, including_file):
        """The file that `#include "name"` in including_file names."""
        if name.startswith("veskns/"):
            candidates = [os.path.join(self.root, "include", name)]
        elif name.startswith("veskns_internal/"):
            candidates = [os.path.join(self.root, "internal", name)]
        else:
            candidates = [os.path.join(os.path.dirname(including_file), name)]
        for candidate in candidates:
            if os.path.isfile(candidate):
                return os.path.normpath(candidate)
        raise Failure(f'{self.relative(including_file)}: cannot find "{name}"')

    def headers(self, path, found):
        """The headers that path includes with quotes, directly or not, in order."""
        for line in read_lines(path):
            match = INCLUDE.match(line)
            if match and match.group(1) == '"':
                header = self.resolve(match.group(2), path)
                if header not in found:
                    found.append(header)
                    self.headers(header, found)
        return found

    def is_public(self, path):
        return self.relative(path).startswith("include/")

    def inline(self, path):
        """Copies path with its quoted includes inlined, each file once."""
        if path in self.emitted:
            return
        self.emitted.add(path)
        self.out.append(f"/* ---- {self.relative(path)} ---- */\n")
        for line in read_lines(path):
            if SPDX.match(line):
                continue
            match = INCLUDE.match(line)
            if match and match.group(1) == '"':
                self.inline(self.resolve(match.group(2), path))
            else:
                self.out.append(line)

    def source(self, path):
        """A source: its includes inlined, the rest in a namespace of its own.

        An extern "C" definition inside the namespace defines the global C
        routine; everything else the source declares stays the source's.
        """
        if not path.endswith(".cpp"):
            raise Failure(f"{self.relative(path)}: not a C++ source")
        lines = [line for line in read_lines(path) if not SPDX.match(line)]
        # The head runs through the last include, and on to where every
        # conditional opened in it is closed.
        last_include = max((i for i, line in enumerate(lines) if INCLUDE.match(line)), default=-1)
        depth = 0
        head_end = 0
        for i, line in enumerate(lines if last_include >= 0 else []):
            if CONDITIONAL_OPEN.match(line):
                depth += 1
            elif CONDITIONAL_CLOSE.match(line):
                depth -= 1
            if i >= last_include and depth == 0:
                head_end = i + 1
                break
        unit = "veskns_unit_" + re.sub(r"\W", "_", os.path.splitext(os.path.basename(path))[0])
        self.out.append(f"/* ---- {self.relative(path)} ---- */\n")
        for line in lines[:head_end]:
            match = INCLUDE.match(line)
            if match and match.group(1) == '"':
                self.inline(self.resolve(match.group(2), path))
            else:
                self.out.append(line)
        body = lines[head_end:]
        if any(INCLUDE.match(line) for line in body):
            raise Failure(f"{self.relative(path)}: an include after the code begins")
        self.out.append(f"namespace {unit} {{\n")
        self.out.extend(body)
        if body and not body[-1].endswith("\n"):
            self.out.append("\n")
        self.out.append(f"}}  // namespace {unit}\n")


def read_lines(path):
    with open(path, encoding="utf-8") as file:
        return file.readlines()


PREAMBLE = """\
/* SPDX-License-Identifier: MIT */
/* clang-format off */
/*
 * veskns_humanize_single.h: the veskns_subr library {version} in one file.
 * Generated from the library's sources by tools/single_header/generate.py
 * (cmake --build BUILD_DIR --target single_header); never edit it by hand.
 *
 * Included anywhere, from C or C++, it declares the C interface of
 * veskns/humanize.h and veskns/str.h. In one C++17 translation unit, define
 * VESKNS_HUMANIZE_IMPLEMENTATION before including it, and the routines are
 * compiled there:
 *
 *   #define VESKNS_HUMANIZE_IMPLEMENTATION
 *   #include "veskns_humanize_single.h"
 *
 * The routines allocate nothing, keep no writable data, use no floating
 * point and call nothing outside the library, so that translation unit can
 * be compiled with -ffreestanding, -fno-exceptions and -fno-rtti. Define
 * VESKNS_HUMANIZE_NO_STR there as well to leave out the string layer
 * (veskns_snprintf, veskns_vsnprintf, veskns_strlen, veskns_strcmp) for a
 * system that has its own.
 */
"""


def generate(root, version, string_layer, library):
    amalgamation = Amalgamation(root)
    sources = [os.path.normpath(os.path.join(root, s)) for s in string_layer + library]
    headers = []
    for source in sources:
        amalgamation.headers(source, headers)

    out = amalgamation.out
    out.append(PREAMBLE.format(version=version))
    out.append("#ifndef VESKNS_HUMANIZE_SINGLE_H\n#define VESKNS_HUMANIZE_SINGLE_H\n\n")
    for header in headers:
        if amalgamation.is_public(header):
            amalgamation.inline(header)
    out.append("\n#endif /* VESKNS_HUMANIZE_SINGLE_H */\n\n")

    out.append(
        "#if defined(VESKNS_HUMANIZE_IMPLEMENTATION) && !defined(VESKNS_HUMANIZE_SINGLE_DEFINED)\n"
        "#define VESKNS_HUMANIZE_SINGLE_DEFINED\n"
        "#if !defined(__cplusplus) || __cplusplus < 201703L\n"
        '#error "VESKNS_HUMANIZE_IMPLEMENTATION needs a C++17 translation unit"\n'
        "#endif\n\n"
    )
    # Every internal header before the sources, so that none is left in the
    # part that VESKNS_HUMANIZE_NO_STR leaves out.
    for header in headers:
        amalgamation.inline(header)
    out.append("\n#ifndef VESKNS_HUMANIZE_NO_STR\n\n")
    for source in sources[: len(string_layer)]:
        amalgamation.source(source)
    out.append("\n#endif /* VESKNS_HUMANIZE_NO_STR */\n\n")
    for source in sources[len(string_layer) :]:
        amalgamation.source(source)
    out.append("\n#endif /* VESKNS_HUMANIZE_IMPLEMENTATION */\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the project's source folder")
    parser.add_argument("--version", required=True, help="the library's version")
    parser.add_argument("--output", required=True, help="the header to write")
    parser.add_argument("--string-layer", nargs="+", required=True, metavar="SOURCE")
    parser.add_argument("--library", nargs="+", required=True, metavar="SOURCE")
    arguments = parser.parse_args()
    try:
        text = generate(
            os.path.abspath(arguments.root),
            arguments.version,
            arguments.string_layer,
            arguments.library,
        )
    except Failure as failure:
        print(f"generate.py: {failure}", file=sys.stderr)
        return 1
    directory = os.path.dirname(arguments.output)
    if directory:
        os.makedirs(directory, exist_ok=True)
    with open(arguments.output, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
