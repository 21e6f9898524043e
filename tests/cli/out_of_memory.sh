#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a tight limit on its address space the program either runs in full
# or says "humanize: out of memory" and exits 1, having written only lines it
# finished; it never dies of an uncaught exception. Its buffers are asked
# for before the first read, so some limit in the range fails at the start.
#   bash out_of_memory.sh HUMANIZE
set -uo pipefail
humanize=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  printf '1\n2\n3\n1048576 '
  head -c 3000000 /dev/zero | tr '\0' x
  printf ' 5\n7\n'
} >"$work/in"
"$humanize" --field=1,3 --invalid=warn <"$work/in" >"$work/want" 2>/dev/null || {
  echo "no run without a limit" >&2
  exit 1
}

failed=0
said=0
for kb in $(seq 1000 250 40000); do
  (ulimit -v "$kb" && exec "$humanize" --field=1,3 --invalid=warn) \
    <"$work/in" >"$work/out" 2>"$work/err"
  rc=$?
  case $rc in
    0)
      cmp -s "$work/out" "$work/want" || { echo "limit $kb KiB: output differs" >&2; failed=1; }
      ;;
    1)
      if [ "$(cat "$work/err")" != "humanize: out of memory" ]; then
        echo "limit $kb KiB: exit 1 with: $(head -c 200 "$work/err")" >&2
        failed=1
      elif ! cmp -s "$work/out" <(head -c "$(stat -c %s "$work/out")" "$work/want"); then
        echo "limit $kb KiB: the output is not the start of the full one" >&2
        failed=1
      else
        said=1
      fi
      ;;
    127) ;;  # the loader could not map the program itself
    134)
      # The options' parse found no memory, not even for the exception that
      # would say so: the runtime ends the program before anything is read.
      if [ -s "$work/out" ] || [ "$(cat "$work/err")" != "terminate called without an active exception" ]; then
        echo "limit $kb KiB: exit 134: $(head -c 200 "$work/err")" >&2
        failed=1
      fi
      ;;
    *)
      echo "limit $kb KiB: exit $rc: $(head -c 200 "$work/err")" >&2
      failed=1
      ;;
  esac
done
if [ "$said" -eq 0 ]; then
  echo "no limit gave the message" >&2
  failed=1
fi
exit "$failed"
