#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs one build tree to two prefixes, neither of them the configured
# one: with --prefix alone, and with --prefix and DESTDIR. The first tree is
# then moved, as a copied tree would be. Against each, a small C program and
# a small C++ program are built through find_package and through pkg-config
# (build.sh). Installed to /usr, the .pc file must add no -I/usr/include.
#   run.sh <build dir> <scratch dir> <C compiler> <C++ compiler> <flags and link flags...>
set -euo pipefail
build=$1 scratch=$2
shift 2
here=$(dirname "$0")

fail() {
  echo "consumer: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
cmake --install "$build" --prefix "$scratch/one" >/dev/null
DESTDIR=$scratch/stage cmake --install "$build" --prefix /opt/veskns-two >/dev/null
mv "$scratch/one" "$scratch/moved"
"$here/build.sh" "$scratch/moved" "$scratch/build-moved" "$@"
"$here/build.sh" "$scratch/stage/opt/veskns-two" "$scratch/build-two" "$@"

DESTDIR=$scratch/usr-root cmake --install "$build" --prefix /usr >/dev/null
pc_dir=$(dirname "$(find "$scratch/usr-root" -name veskns_subr.pc)")
cflags=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags veskns_subr)
[[ -z ${cflags// /} ]] || fail "pkg-config --cflags gave '$cflags' for a tree installed to /usr"
"$here/build.sh" --sysroot "$scratch/usr-root" "$scratch/usr-root/usr" "$scratch/build-usr" "$@"
echo "consumer: built through find_package and pkg-config from two prefixes, a moved tree and /usr"
