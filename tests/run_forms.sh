#!/usr/bin/env bash
# run_forms.sh NAME EXE: runs a GoogleTest executable that reads the test taskbar, once on the
# toolbar form (emulated Windows XP) and once on the tab-control form (emulated Windows 2000),
# each in a prefix and on a display of its own. Last line "NAME: P passed, F failed".
# RUN_FORMS lists other runs as FORM:VERSION[:VARIANT], KESTREL_BIN the build's bin folder
# (with WINENV_ARCH=win64 the 64-bit build in 64-bit prefixes). Variants: shell32 reads the
# 32-bit test taskbar (a 32-bit shell on a 64-bit system), high the one whose records lie above
# 4 GB; shell32 is the 32-bit piece of a 64-bit run (tools/suites.sh: KESTREL_PART).
cd "$(dirname "$0")/.."
name=$1 exe=$2
source tools/suites.sh
source tools/winenv.sh
root=$KESTREL_BUILD_ROOT
bin=${KESTREL_BIN:-$root/win/bin}
dlls=("$bin/TestTaskbarList.dll")
[ "$WINENV_ARCH" = win64 ] && dlls+=("$root/win/bin/TestTaskbarList.dll")
mkdir -p "$root/logs"
passed=0 failed=0
for form in ${RUN_FORMS:-toolbar:winxp tab:win2k}; do
  IFS=: read -r kind version variant <<<"$form"
  if [ "$variant" = shell32 ]; then part_wants 32 || continue; else part_wants 64 || continue; fi
  run=$name-$kind${variant:+-$variant}
  [ -n "${RUN_FORMS:-}" ] && run=$name-$kind-$version${variant:+-$variant}
  if ! winenv_start "$root/run/$run"; then
    failed=$((failed + 1)); continue
  fi
  winenv_version "$version"
  tests/testshell/register-taskbarlist.sh "${dlls[@]}" || echo "$name: could not register the test DLL" >&2
  shell= shell_args= filter=()
  case $variant in
    # The shell-mode tests leave out: a 32-bit test taskbar cannot read the program path of
    # the 64-bit sample programs (GetModuleFileNameExA fails on a 64-bit process).
    shell32) shell=$(winepath -w "$root/win/bin/TestTaskbar.exe" 2>/dev/null) filter=(--gtest_filter=-ShellMode.*) ;;
    high) shell_args=--high-records ;;
  esac
  line=$(KESTREL_TESTSHELL=$shell KESTREL_TESTSHELL_ARGS=$shell_args \
    tests/run_gtest.sh "$run" "$root/logs/$run.log" wine "$bin/$exe" "--form=$kind" "${filter[@]}" | tail -1)
  winenv_stop
  echo "$line"
  if [[ "$line" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1])); failed=$((failed + BASH_REMATCH[2]))
  else
    failed=$((failed + 1))
  fi
done
[ "${KESTREL_PART:-}" = 32 ] && name="$name (32-bit pieces)"
echo "$name: $passed passed, $failed failed"
