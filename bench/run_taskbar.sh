#!/usr/bin/env bash
# Times the enumeration's reading of a test taskbar of 10, 50 and 200 buttons through CTaskbar,
# on the toolbar form (emulated Windows XP) and the tab-control form (emulated Windows 2000).
# Prints the medians. Usage: bench/run_taskbar.sh [passes]   (KESTREL_BUILD as for tools/build.sh)
source "$(dirname "$0")/common.sh"
exe=$(bench_exe kestrel_taskbar_bench.exe) || exit 1
bench_forms bench-taskbar "$exe" "${1:-15}"
