# The taskbar manager against the test taskbar, once on the toolbar form (emulated Windows XP)
# and once on the tab-control form (emulated Windows 2000).
cd "$(dirname "$0")/../.."
root=${KESTREL_BUILD:-build}
bin=$root/win/bin
mkdir -p "$root/logs"
source tools/winenv.sh
passed=0 failed=0
for form in toolbar:winxp tab:win2k; do
  name=${form%%:*} version=${form##*:}
  if ! winenv_start "$root/run/sortmode-$name"; then
    failed=$((failed + 1)); continue
  fi
  winenv_version "$version"
  # Without a window manager Wine waits about a second for every managed window it hides.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  tests/testshell/register-taskbarlist.sh "$bin/TestTaskbarList.dll" || echo "sortmode: could not register the test DLL" >&2
  line=$(tests/run_gtest.sh "sortmode-$name" "$root/logs/sortmode-$name.log" \
    wine "$bin/kestrel_sortmode_tests.exe" "--form=$name" | tail -1)
  winenv_stop
  echo "$line"
  if [[ "$line" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1])); failed=$((failed + BASH_REMATCH[2]))
  else
    failed=$((failed + 1))
  fi
done
echo "sortmode: $passed passed, $failed failed"
