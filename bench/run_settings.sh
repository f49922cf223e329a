#!/usr/bin/env bash
# Times the loading and saving of a settings file with 9999 suspension entries under Wine, through
# the Win32 test that builds such a file (DataMgrIni.ALongListLoadsAndSavesInOneGo), and prints
# the medians: a first start (the file without Kestrel's other keys), a later start, a save
# that changes one entry, a save into a new file.
# Usage: bench/run_settings.sh [passes]   (KESTREL_BUILD as for tools/build.sh)
source "$(dirname "$0")/common.sh"
exe=$(bench_exe kestrel_win32_tests.exe) || exit 1
winenv_start "$root/run/bench-settings" || exit 1
out=$root/run/bench-settings/figures.txt
: >"$out"
for i in $(seq "${1:-7}"); do
  timeout 300 wine "$exe" --gtest_filter=DataMgrIni.ALongListLoadsAndSavesInOneGo 2>&1 |
    sed -n 's/.*first start \([0-9]*\) ms, later start \([0-9]*\) ms; save of a change \([0-9]*\) ms, save into a new file \([0-9]*\) ms.*/\1 \2 \3 \4/p' >>"$out"
done
winenv_stop
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
echo "9999 entries, $(wc -l <"$out") passes, medians in ms:"
echo "  first start (load and save): $(cut -d' ' -f1 "$out" | median)"
echo "  later start (load and save): $(cut -d' ' -f2 "$out" | median)"
echo "  save of one changed entry:   $(cut -d' ' -f3 "$out" | median)"
echo "  save into a new file:        $(cut -d' ' -f4 "$out" | median)"
