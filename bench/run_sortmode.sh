#!/usr/bin/env bash
# Sort mode against a test taskbar of 10, 50 and 200 buttons through the real taskbar manager,
# on the toolbar form (emulated Windows XP) and the tab-control form (emulated Windows 2000);
# then Kestrel.exe's private bytes idle and during a sort mode of 200 buttons.
# Prints medians, each show beside the time of its exchange with the shell.
# Usage: bench/run_sortmode.sh [runs] [win|win64]   (KESTREL_BUILD as for tools/build.sh; win64:
# the 64-bit build in 64-bit prefixes)
# Before and after: KESTREL_BENCH_BEFORE=<another build tree> times that tree's programs too, in
# the same prefix and display, in rounds (BENCH_ROUNDS, default 4) of [runs] each, the two
# builds taking turns (before, after, after, before, ...) so that the machine's load falls on
# both alike (the rounds time the totals only, KESTREL_BENCH_BRIEF); then a table of the medians
# of the rounds' medians, and the steps of the code after, timed once.
BENCH_TREE=${2:-win}
source "$(dirname "$0")/common.sh"
runs=${1:-15}
exe=$(bench_exe kestrel_sortmode_bench.exe) || exit 1
before=${KESTREL_BENCH_BEFORE:-}
if [ -z "$before" ]; then
  bench_forms bench-sortmode "$exe" "$runs"
else
  exe_before=$before/$BENCH_TREE/bin/kestrel_sortmode_bench.exe
  [ -f "$exe_before" ] || { echo "build first: $exe_before is missing" >&2; exit 1; }
  log=$(mktemp)
  KESTREL_BENCH_BRIEF=1 bench_forms_ab bench-sortmode "$exe_before" "$exe" "${BENCH_ROUNDS:-4}" "$runs" | tee "$log"
  echo
  echo "Medians of the rounds' medians ($BENCH_TREE), ms; x: times the exchange:"
  bench_ab_table <"$log"
  rm -f "$log"
  echo
  echo "The steps, after:"
  bench_forms bench-sortmode "$exe" "$runs" 50
fi

# Kestrel.exe itself beside a test taskbar of 200 buttons: private bytes (ktest memory, read from
# outside) idle, during each of a few sort modes (DRAG event: no cursor test) and after them.
bench_memory() { # label
  source tests/scenarios/lib.sh
  scenario_begin bench-memory winxp || return 1
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1"
  testshell_start --windows 200 --size 90 --rows 3 || { echo "bench: no test taskbar" >&2; scenario_end; return 1; }
  kestrel_start
  kt find 15000 >/dev/null && wait_trace "Message loop start" 20 || { echo "bench: Kestrel did not start" >&2; scenario_end; return 1; }
  sleep 2
  echo "$1Kestrel.exe idle:            $(kt memory)"
  for run in 1 2 3 4 5; do
    kt tbevent 2
    for i in $(seq 300); do
      [ "$(grep -cF 'CreateTaskbar() return TRUE' "$TRACE")" -ge "$run" ] && break
      sleep 0.1
    done
    echo "$1Kestrel.exe in sort mode $run: $(kt memory)"
    kt tbevent 0
    for i in $(seq 300); do
      [ "$(grep -cF '[ShowTaskbar] CTaskbarMgr::HideTaskbar() return' "$TRACE")" -ge "$run" ] && break
      sleep 0.1
    done
  done
  sleep 1
  echo "$1Kestrel.exe idle after:      $(kt memory)"
  scenario_end
}
if [ -n "$before" ]; then
  ( export KESTREL_BIN=$before/$BENCH_TREE/bin; bench_memory "before: " )
  bench_memory "after:  "
else
  bench_memory ""
fi
