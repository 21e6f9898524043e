#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree under a scratch root (DESTDIR, so the files keep the
# prefix they were configured for), then builds and runs a small C program
# and a small C++ program against it through find_package and through
# pkg-config.
#   run.sh <build dir> <scratch dir> <C compiler> <C++ compiler> <flags and link flags...>
set -euo pipefail
build=$1 scratch=$2
shift 2

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
DESTDIR=$scratch/root cmake --install "$build" >/dev/null
"$(dirname "$0")/build.sh" "$scratch/root" "$prefix" "$scratch" "$@"
