#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the consumer program against an installed tree that lies
# under <root> (a DESTDIR or an unpacked package) with the prefix it was
# configured for: once through find_package, once through pkg-config with
# PKG_CONFIG_SYSROOT_DIR, the way a cross build or a packager finds it.
#   build.sh <root> <prefix> <scratch dir> <C compiler> <C flags and link flags...>
set -euo pipefail
root=$1 prefix=$2 scratch=$3 cc=$4
shift 4
flags=("$@")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$scratch"

pc_file=$(find "$root$prefix" -name veskns_subr.pc)
pc_dir=$(dirname "$pc_file")
libdir=$(dirname "$pc_dir")

cmake -S "$here" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$root$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_C_FLAGS="${flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
LD_LIBRARY_PATH="$libdir" "$scratch/cmake/consumer"

read -r -a pc_flags <<<"$(PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$pc_dir" \
  pkg-config --cflags --libs veskns_subr)"
"$cc" "${flags[@]}" "$here/main.c" "${pc_flags[@]}" -o "$scratch/pkg-config-consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/pkg-config-consumer"
