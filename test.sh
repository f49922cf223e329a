#!/usr/bin/env bash
# Builds everything and runs every test suite: the native unit tests, the Win32 tests under Wine
# and the scenario tests that drive Kestrel.exe under Wine. Ends with "N passed, N failed".
# The suites run side by side, KESTREL_JOBS at a time (default: the number of processors; 1 runs
# them one after another); each has its own displays and Wine prefixes. Their output comes in
# the order of their names all the same. KESTREL_VERBOSE=1 prints every check with its result.
set -u
cd "$(dirname "$0")"
tools/deps.sh || { echo "0 passed, 1 failed"; exit 1; }
if ! tools/build.sh; then
  echo "build failed"
  echo "0 passed, 1 failed"
  exit 1
fi
logs=build/logs
mkdir -p "$logs"
jobs=${KESTREL_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || jobs=1
suites=(tests/suites/*.sh)

# run_suite SUITE: runs it into its log, then notes how long it took and that it is done.
run_suite() {
  local name start
  name=$(basename "$1" .sh)
  start=$SECONDS
  bash "$1" >"$logs/$name.out" 2>&1
  echo $((SECONDS - start)) >"$logs/$name.seconds"
  touch "$logs/$name.done"
}

# The longest suites of the last run start first, so that the run ends soon after its longest
# suite does; a suite not timed yet counts as the longest.
longest_first() {
  local suite name
  for suite in "${suites[@]}"; do
    name=$(basename "$suite" .sh)
    echo "$(cat "$logs/$name.seconds" 2>/dev/null || echo 100000) $suite"
  done | sort -s -k1,1nr | cut -d' ' -f2-
}

for suite in "${suites[@]}"; do rm -f "$logs/$(basename "$suite" .sh).done"; done
if [ "$jobs" -gt 1 ]; then
  (
    running=0
    for suite in $(longest_first); do
      if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
      run_suite "$suite" &
      running=$((running + 1))
    done
    wait
  ) &
  runner=$!
fi

passed=0 failed=0
for suite in "${suites[@]}"; do
  name=$(basename "$suite" .sh)
  echo "== $name"
  if [ "$jobs" -gt 1 ]; then
    while [ ! -e "$logs/$name.done" ]; do sleep 1; done
  else
    run_suite "$suite"
  fi
  line=$(tail -1 "$logs/$name.out")
  if [ "${KESTREL_VERBOSE:-}" = 1 ]; then head -n -1 "$logs/$name.out"; else head -n -1 "$logs/$name.out" | tail -40; fi
  if [[ "$line" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1])); failed=$((failed + BASH_REMATCH[2]))
    echo "$line"
  else
    echo "$name: no summary"; failed=$((failed + 1))
  fi
done
[ "$jobs" -gt 1 ] && wait "$runner"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
