#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree under a scratch root (DESTDIR, so the files keep the
# prefix they were configured for), then builds and runs a small C program
# and a small C++ program against it through find_package and through
# pkg-config, the C++ one with the build's own C++ compiler.
#   run.sh <build dir> <scratch dir> <C compiler> <C flags and link flags...>
set -euo pipefail
build=$1 scratch=$2 cc=$3
shift 3

rm -rf "$scratch"
mkdir -p "$scratch"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
prefix=$(cache CMAKE_INSTALL_PREFIX)
DESTDIR=$scratch/root cmake --install "$build" >/dev/null
"$(dirname "$0")/build.sh" "$scratch/root" "$prefix" "$scratch" "$cc" "$(cache CMAKE_CXX_COMPILER)" "$@"
