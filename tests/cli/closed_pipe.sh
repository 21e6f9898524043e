#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# humanize writing into a pipe whose reader has gone, as in `humanize | head -1`:
# with SIGPIPE at its default the signal ends it without a word, like any
# filter; when the parent ignores SIGPIPE it reports a write error and exits 1.
#   closed_pipe.sh PROGRAM [EMULATOR...]
set -u
program=("${@:2}" "$1")
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failed=0

seq 1 1000000 | "${program[@]}" 2>"$err" | head -1 >/dev/null
status=${PIPESTATUS[1]}
if [ "$status" -ne 141 ] || [ -s "$err" ]; then
  echo "SIGPIPE at its default: want status 141 and no message, got $status: $(cat "$err")"
  failed=1
fi

status=$(trap '' PIPE; seq 1 1000000 | "${program[@]}" 2>"$err" | head -1 >/dev/null
         echo "${PIPESTATUS[1]}")
if [ "$status" -ne 1 ] || [ "$(cat "$err")" != "humanize: write error: Broken pipe" ]; then
  echo "SIGPIPE ignored: want status 1 and a write error, got $status: $(cat "$err")"
  failed=1
fi
exit $failed
