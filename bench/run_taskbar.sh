#!/usr/bin/env bash
# Times the enumeration's reading of a test taskbar of 10, 50 and 200 buttons through CTaskbar,
# on the toolbar form (emulated Windows XP) and the tab-control form (emulated Windows 2000).
# Prints the medians. Usage: bench/run_taskbar.sh [passes]   (KESTREL_BUILD as for tools/build.sh)
cd "$(dirname "$0")/.."
source tools/buildroot.sh
root=$KESTREL_BUILD_ROOT
exe=$root/win/bin/kestrel_taskbar_bench.exe
[ -f "$exe" ] || { echo "build first: $exe is missing" >&2; exit 1; }
source tools/winenv.sh
for version in winxp win2k; do
  winenv_start "$root/run/bench-taskbar" || exit 1
  winenv_version "$version"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  timeout 1200 wine "$exe" "${1:-15}"
  winenv_stop
done
