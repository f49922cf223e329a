#!/usr/bin/env bash
# Sort mode against a test taskbar of 10, 50 and 200 buttons through the real taskbar manager,
# on the toolbar form (emulated Windows XP) and the tab-control form (emulated Windows 2000);
# then Kestrel.exe's private bytes idle and during a sort mode of 200 buttons.
# Prints medians. Usage: bench/run_sortmode.sh [runs] [win|win64]   (KESTREL_BUILD as for
# tools/build.sh; win64: the 64-bit build in 64-bit prefixes)
BENCH_TREE=${2:-win}
source "$(dirname "$0")/common.sh"
exe=$(bench_exe kestrel_sortmode_bench.exe) || exit 1
bench_forms bench-sortmode "$exe" "${1:-15}"

# Kestrel.exe itself beside a test taskbar of 200 buttons: private bytes (ktest memory, read from
# outside) idle, during each of a few sort modes (DRAG event: no cursor test) and after them.
source tests/scenarios/lib.sh
scenario_begin bench-memory winxp || exit 1
write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1"
testshell_start --windows 200 --size 90 --rows 3 || { echo "bench: no test taskbar" >&2; scenario_end; exit 1; }
kestrel_start
kt find 15000 >/dev/null && wait_trace "Message loop start" 20 || { echo "bench: Kestrel did not start" >&2; scenario_end; exit 1; }
sleep 2
echo "Kestrel.exe idle:            $(kt memory)"
for run in 1 2 3 4 5; do
  kt tbevent 2
  for i in $(seq 300); do
    [ "$(grep -cF 'CreateTaskbar() return TRUE' "$TRACE")" -ge "$run" ] && break
    sleep 0.1
  done
  echo "Kestrel.exe in sort mode $run: $(kt memory)"
  kt tbevent 0
  for i in $(seq 300); do
    [ "$(grep -cF '[ShowTaskbar] CTaskbarMgr::HideTaskbar() return' "$TRACE")" -ge "$run" ] && break
    sleep 0.1
  done
done
sleep 1
echo "Kestrel.exe idle after:      $(kt memory)"
scenario_end
