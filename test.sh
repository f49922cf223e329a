#!/usr/bin/env bash
# Builds everything and runs every test suite: the native unit tests, the Win32 tests under Wine
# and the scenario tests that drive Kestrel.exe under Wine, each for every build it has
# (tools/suites.sh). Ends with "N passed, N failed, N skipped".
# The suites run side by side, KESTREL_JOBS at a time (default: the number of processors; 1 runs
# them one after another); each has its own displays and Wine prefixes. Their output comes in
# the order of their names all the same. KESTREL_VERBOSE=1 prints every check with its result.
# On a machine that runs no 32-bit x86 programs (or with KESTREL_HOST32=0) the 32-bit runs go
# into the emulated machine of tools/vm.sh, side by side on its processors, while the 64-bit
# ones run here.
set -u
cd "$(dirname "$0")"
source tools/suites.sh
host32_say "Wine through its 64-bit loader, the 32-bit runs in the emulated machine (tools/vm.sh)"
tools/deps.sh || { echo "0 passed, 1 failed, 0 skipped"; exit 1; }
if ! tools/build.sh; then
  echo "build failed"
  echo "0 passed, 1 failed, 0 skipped"
  exit 1
fi
logs=$KESTREL_BUILD_ROOT/logs
mkdir -p "$logs"
jobs=${KESTREL_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || jobs=1
units=($(suite_units tests/suites/*.sh))
here=() there=()
for unit in "${units[@]}"; do
  rm -f "$logs/$unit.done"
  if [ "$(unit_where "$unit")" = vm ]; then there+=("$unit"); else here+=("$unit"); fi
done

# The emulated machine's units, beside the others; one it could not run is reported as skipped.
if [ ${#there[@]} -gt 0 ]; then
  (
    if tools/vm.sh image >"$logs/vm.out" 2>&1; then
      reason="the emulated machine ended before it ran (build/logs/vm.console)"
      tools/vm.sh run "${there[@]}" >>"$logs/vm.out" 2>&1
    else
      reason="no emulated machine for its 32-bit programs: $(tail -1 "$logs/vm.out")"
    fi
    for unit in "${there[@]}"; do
      [ -e "$logs/$unit.done" ] || unit_skip "$unit" "$reason"
    done
  ) &
  machine=$!
fi
if [ "$jobs" -gt 1 ]; then
  units_run "$jobs" "${here[@]}" &
  runner=$!
fi

passed=0 failed=0 skipped=0
for unit in "${units[@]}"; do
  echo "== $unit"
  if [ "$jobs" -gt 1 ] || [ "$(unit_where "$unit")" = vm ]; then
    while [ ! -e "$logs/$unit.done" ]; do sleep 1; done
  else
    unit_run "$unit"
  fi
  line=$(tail -1 "$logs/$unit.out")
  if [ "${KESTREL_VERBOSE:-}" = 1 ]; then head -n -1 "$logs/$unit.out"; else head -n -1 "$logs/$unit.out" | tail -40; fi
  if counts=$(summary_counts "$line"); then
    read -r p f s <<<"$counts"
    passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
    echo "$line"
  else
    echo "$unit: no summary"; failed=$((failed + 1))
  fi
done
[ -n "${runner:-}" ] && wait "$runner"
[ -n "${machine:-}" ] && wait "$machine"
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
