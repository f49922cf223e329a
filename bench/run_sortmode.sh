#!/usr/bin/env bash
# Sort mode against a test taskbar of 10, 50 and 200 buttons through the real taskbar manager,
# on the toolbar form (emulated Windows XP) and the tab-control form (emulated Windows 2000);
# then Kestrel.exe's private bytes idle and during a sort mode of 200 buttons.
# Prints medians. Usage: bench/run_sortmode.sh [runs]   (KESTREL_BUILD as for tools/build.sh)
cd "$(dirname "$0")/.."
source tools/buildroot.sh
root=$KESTREL_BUILD_ROOT
bin=$root/win/bin
exe=$bin/kestrel_sortmode_bench.exe
[ -f "$exe" ] || { echo "build first: $exe is missing" >&2; exit 1; }
source tools/winenv.sh
for version in winxp win2k; do
  winenv_start "$root/run/bench-sortmode" || exit 1
  winenv_version "$version"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  tests/testshell/register-taskbarlist.sh "$bin/TestTaskbarList.dll" >/dev/null 2>&1
  timeout 1200 wine "$exe" "${1:-15}"
  winenv_stop
done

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
