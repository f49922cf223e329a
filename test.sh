#!/usr/bin/env bash
# Builds everything and runs every test suite: the native unit tests, the Win32 tests under Wine
# and the scenario tests that drive Kestrel.exe under Wine. Ends with "N passed, N failed".
set -u
cd "$(dirname "$0")"
tools/deps.sh || { echo "0 passed, 1 failed"; exit 1; }
if ! tools/build.sh; then
  echo "build failed"
  echo "0 passed, 1 failed"
  exit 1
fi
mkdir -p build/logs
passed=0 failed=0
for suite in tests/suites/*.sh; do
  name=$(basename "$suite" .sh)
  echo "== $name"
  bash "$suite" >"build/logs/$name.out" 2>&1
  line=$(tail -1 "build/logs/$name.out")
  head -n -1 "build/logs/$name.out" | tail -40
  if [[ "$line" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1])); failed=$((failed + BASH_REMATCH[2]))
    echo "$line"
  else
    echo "$name: no summary"; failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
