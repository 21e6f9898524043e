#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the consumer programs, one in C and one in C++, against the
# installed tree in <prefix dir>: once through find_package, the tree on
# CMAKE_PREFIX_PATH, once through pkg-config, its .pc folder on
# PKG_CONFIG_PATH. With --sysroot, the tree is an unpacked package that
# names the prefix it will be installed to, found the way a cross build or a
# packager finds one, through PKG_CONFIG_SYSROOT_DIR. Checks as well that
# pkg-config's include folder is the tree's and that the tree's single header
# is the committed one. The flags serve both languages.
#   build.sh [--sysroot <dir>] <prefix dir> <scratch dir> <C compiler> <C++ compiler> <flags and link flags...>
set -euo pipefail
sysroot=
if [[ $1 == --sysroot ]]; then
  sysroot=$2
  shift 2
fi
tree=$1 scratch=$2 cc=$3 cxx=$4
shift 4
flags=("$@")
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "consumer: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
pc_file=$(find "$tree" -name veskns_subr.pc)
[[ -n $pc_file ]] || fail "no veskns_subr.pc under $tree"
pc_dir=$(dirname "$pc_file")
libdir=$(dirname "$pc_dir")

cmp "$tree/include/veskns_humanize_single.h" "$here/../../../single_include/veskns_humanize_single.h" ||
  fail "the installed single header is not the committed one"

cmake -S "$here" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$tree" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_FLAGS="${flags[*]}" -DCMAKE_CXX_FLAGS="${flags[*]}" \
  -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
LD_LIBRARY_PATH="$libdir" "$scratch/cmake/consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/cmake/cxx_consumer"

read -r -a pc_flags <<<"$(PKG_CONFIG_SYSROOT_DIR="$sysroot" PKG_CONFIG_PATH="$pc_dir" \
  pkg-config --cflags --libs veskns_subr)"
# Headers installed elsewhere on the machine must not stand in for the tree's.
include_dir=$(cd "$tree/include" && pwd -P)
for flag in "${pc_flags[@]}"; do
  if [[ $flag == -I* ]]; then
    [[ $(cd "${flag#-I}" 2>/dev/null && pwd -P) == "$include_dir" ]] ||
      fail "pkg-config gave $flag for the tree in $tree"
  fi
done
"$cc" "${flags[@]}" "$here/main.c" "${pc_flags[@]}" -o "$scratch/pkg-config-consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/pkg-config-consumer"
"$cxx" "${flags[@]}" -std=c++17 "$here/main.cpp" "${pc_flags[@]}" -o "$scratch/pkg-config-cxx-consumer"
LD_LIBRARY_PATH="$libdir" "$scratch/pkg-config-cxx-consumer"
