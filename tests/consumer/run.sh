#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, then builds and runs a small
# C program against it twice: through find_package and through pkg-config.
#   run.sh <build dir> <scratch dir> <C compiler> <C flags and link flags...>
set -euo pipefail
build=$1 scratch=$2 cc=$3
shift 3
flags=("$@")

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

here=$(cd "$(dirname "$0")" && pwd)
cmake -S "$here" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_C_FLAGS="${flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
libdir=$(dirname "$(find "$prefix" -name veskns_subr.pc)")/..
LD_LIBRARY_PATH="$libdir" "$scratch/cmake/consumer"

pc_path=$(dirname "$(find "$prefix" -name veskns_subr.pc)")
read -r -a pc_flags <<<"$(PKG_CONFIG_PATH="$pc_path" pkg-config --cflags --libs veskns_subr)"
"$cc" "${flags[@]}" "$here/main.c" "${pc_flags[@]}" -o "$scratch/pkg-config-consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/pkg-config-consumer"
