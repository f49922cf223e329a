#!/usr/bin/env bash
# run_forms.sh NAME EXE: runs a GoogleTest executable that reads the test taskbar, once on the
# toolbar form (emulated Windows XP) and once on the tab-control form (emulated Windows 2000),
# each in a prefix and on a display of its own. Last line "NAME: P passed, F failed".
cd "$(dirname "$0")/.."
name=$1 exe=$2
source tools/winenv.sh
root=$KESTREL_BUILD_ROOT
bin=$root/win/bin
mkdir -p "$root/logs"
passed=0 failed=0
for form in toolbar:winxp tab:win2k; do
  kind=${form%%:*} version=${form##*:}
  if ! winenv_start "$root/run/$name-$kind"; then
    failed=$((failed + 1)); continue
  fi
  winenv_version "$version"
  tests/testshell/register-taskbarlist.sh "$bin/TestTaskbarList.dll" || echo "$name: could not register the test DLL" >&2
  line=$(tests/run_gtest.sh "$name-$kind" "$root/logs/$name-$kind.log" \
    wine "$bin/$exe" "--form=$kind" | tail -1)
  winenv_stop
  echo "$line"
  if [[ "$line" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1])); failed=$((failed + BASH_REMATCH[2]))
  else
    failed=$((failed + 1))
  fi
done
echo "$name: $passed passed, $failed failed"
