#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the consumer programs, one in C and one in C++, against an
# installed tree that lies under <root> (a DESTDIR or an unpacked package)
# with the prefix it was configured for: once through find_package, once
# through pkg-config with PKG_CONFIG_SYSROOT_DIR, the way a cross build or a
# packager finds it. The flags serve both languages.
#   build.sh <root> <prefix> <scratch dir> <C compiler> <C++ compiler> <flags and link flags...>
set -euo pipefail
root=$1 prefix=$2 scratch=$3 cc=$4 cxx=$5
shift 5
flags=("$@")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$scratch"

pc_file=$(find "$root$prefix" -name veskns_subr.pc)
pc_dir=$(dirname "$pc_file")
libdir=$(dirname "$pc_dir")

cmake -S "$here" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$root$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_FLAGS="${flags[*]}" -DCMAKE_CXX_FLAGS="${flags[*]}" \
  -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
LD_LIBRARY_PATH="$libdir" "$scratch/cmake/consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/cmake/cxx_consumer"

read -r -a pc_flags <<<"$(PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$pc_dir" \
  pkg-config --cflags --libs veskns_subr)"
"$cc" "${flags[@]}" "$here/main.c" "${pc_flags[@]}" -o "$scratch/pkg-config-consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/pkg-config-consumer"
"$cxx" "${flags[@]}" -std=c++17 "$here/main.cpp" "${pc_flags[@]}" -o "$scratch/pkg-config-cxx-consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/pkg-config-cxx-consumer"
