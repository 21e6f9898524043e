#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures, builds and installs the parent project in subproject/, which
# adds this project with add_subdirectory, and checks that the parent keeps
# its build type, its tests and its CPack settings, and that nothing of ours
# is installed unless VESKNS_INSTALL is on.
#   subproject.sh <source dir> <scratch dir> <generator> <C compiler> <C++ compiler>
set -euo pipefail
source_dir=$1 scratch=$2 generator=$3 cc=$4 cxx=$5
here=$(cd "$(dirname "$0")" && pwd)
build=$scratch/build

fail() {
  echo "subproject: $*" >&2
  exit 1
}

rm -rf "$scratch"
configure() {
  cmake -S "$here/subproject" -B "$build" -G "$generator" -DVESKNS_SOURCE_DIR="$source_dir" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@" >"$scratch.configure.log" ||
    { cat "$scratch.configure.log"; fail "configure failed"; }
  cmake --build "$build" >/dev/null
}
installed() {
  rm -rf "$scratch/prefix"
  cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
  (cd "$scratch/prefix" && find . -type f | sort)
}

configure
grep -qx 'CMAKE_BUILD_TYPE:STRING=Debug' "$build/CMakeCache.txt" ||
  fail "the parent's build type was replaced: $(grep '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt")"
grep -q 'set(CPACK_PACKAGE_NAME "veskns-parent")' "$build/CPackConfig.cmake" ||
  fail "the parent's CPack settings were replaced"
tests=$(cd "$build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
[[ $tests == parent ]] || fail "tests other than the parent's: $tests"
"$build/parent" >/dev/null || fail "the parent's program failed"
files=$(installed)
[[ $files == ./bin/parent ]] || fail "installed besides the parent's program: $files"

configure -DVESKNS_INSTALL=ON
files=$(installed)
for want in ./include/veskns/humanize.h ./lib/libveskns_subr.a ./lib/libveskns_str.a \
  ./lib/cmake/veskns_subr/veskns_subrConfig.cmake ./lib/pkgconfig/veskns_subr.pc; do
  grep -qx "$want" <<<"$files" || fail "VESKNS_INSTALL=ON did not install $want"
done
echo "subproject: the parent keeps its build type, tests and packaging"
