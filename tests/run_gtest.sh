#!/usr/bin/env bash
# run_gtest.sh NAME LOG COMMAND...: runs a GoogleTest executable and prints "NAME: P passed, F failed".
# A run that dies before its summary counts as one failure more.
name=$1 log=$2; shift 2
timeout 900 "$@" >"$log" 2>&1
rc=$?
p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
f=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
p=${p:-0} f=${f:-0}
if [ $rc -ne 0 ] && [ "$f" -eq 0 ]; then f=1; echo "$name: exited with $rc" >&2; tail -20 "$log" >&2; fi
grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sort -u >&2
# KESTREL_VERBOSE=1: every test with its result, on stderr as the failures (callers keep only
# the last line of stdout).
if [ "${KESTREL_VERBOSE:-}" = 1 ]; then grep -E '^\[ +(OK|FAILED) +\] [A-Za-z]' "$log" | sed 's/ ([0-9]* ms)$//' >&2; fi
echo "$name: $p passed, $f failed"
