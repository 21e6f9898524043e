#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `du -ab DIR | humanize | sort -h` lists DIR's files in the order of their
# sizes, with each short form and with `--to=fit -c`; without -c the fitted
# texts ("117 MB") are what sort -h cannot read.
#   sort_h.sh PROGRAM [EMULATOR...]
set -u
program=("${@:2}" "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export LC_ALL=C

# Sparse files of sizes about each rounding boundary and prefix, and sizes
# close together that round to one text.
sizes=(0 1 999 1000 1023 1024 1025 1100 1536 9999 10188 10239 10240 999999 1000000
       1023487 1048575 1048576 1048577 1572864 123456789 999999999 1073741824
       109951162777 1099511627775 1099511627776)
for size in "${sizes[@]}"; do
  truncate -s "$size" "$dir/f$size"
done

# Each text's files come after every file of a smaller text: the least
# size of a group of lines with one text is at least the largest size of
# the groups before it. And the counts have been converted.
check() {
  local name=$1
  shift
  local sorted
  sorted=$(du -ab "$dir" | "${program[@]}" "$@" | sort -h) || { echo "$name: failed"; return 1; }
  if grep -q $'^123456789\t' <<<"$sorted"; then
    echo "$name: a count left as it was:"
    echo "$sorted"
    return 1
  fi
  local before=0 largest=0 group="" size
  while IFS=$'\t' read -r text path; do
    size=$(du -ab "$path" | tail -1 | cut -f1)
    if [ "$text" != "$group" ]; then
      group=$text
      before=$largest
    fi
    if [ "$size" -lt "$before" ]; then
      echo "$name: $path ($size bytes, $text) after a file of $before bytes:"
      echo "$sorted"
      return 1
    fi
    if [ "$size" -gt "$largest" ]; then
      largest=$size
    fi
  done <<<"$sorted"
}

failed=0
check default || failed=1
check iec-i --to=iec-i || failed=1
check si --to=si || failed=1
check down --round=down || failed=1
check nearest --to=si --round=nearest || failed=1
check fit-compact --to=fit -c || failed=1
exit $failed
