# A button window dragged with the real pointer under Wine: the press enters the system's move
# loop, every step reaches the overlay, and the button follows the pointer.
# builds: win32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tools/winenv.sh
root=$KESTREL_BUILD_ROOT
exe=$root/win/bin/kestrel_win32_tests.exe
mkdir -p "$root/logs"
run=$root/run/button
if ! winenv_start "$run"; then echo "button: 0 passed, 1 failed"; exit 0; fi
winenv_version winxp
# Without a window manager Wine waits about a second for every managed window it hides.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
ready=$(cd "$run" && pwd)/ready
rm -rf "$ready"; mkdir -p "$ready"
export KESTREL_BUTTON_READY_DIR=$(winepath -w "$ready" 2>/dev/null)

# wait_for FILE SECONDS
wait_for() {
  local i
  for i in $(seq 1 $(($2 * 20))); do [ -e "$1" ] && return 0; sleep 0.05; done
  return 1
}

# The press comes before the overlay, on a window of the test program where the overlay will
# lie, (100, 600); the first button's middle is at (160, 620).
# A real press (XTest) would give that window's X client an implicit grab, and every later move
# would go to the window under the overlay; so the press and the release are sent to the window
# under the pointer as events of their own, and the moves are the real pointer's.
drag() { # step
  local WINDOW X Y SCREEN
  xdotool mousemove 160 620; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  xdotool mousedown --window "$WINDOW" 1; sleep 0.3
  touch "$ready/$1.go"; sleep 1
  local x
  for x in 180 210 240 270 300 330 360; do xdotool mousemove $x 620; sleep 0.1; done
  sleep 0.2
  eval "$(xdotool getmouselocation --shell)"
  xdotool mouseup --window "$WINDOW" 1
}

tests/run_gtest.sh button "$root/logs/button.log" wine "$exe" --gtest_also_run_disabled_tests \
  --gtest_filter='SmoothDrag/TaskButtonDrag.*' >"$run/summary" 2>"$run/errors" &
runner=$!
for step in drag-smooth0 drag-smooth1; do
  if wait_for "$ready/$step.ready" 30; then drag "$step"; else echo "button: $step never got ready" >&2; break; fi
done
# The test program ends each step by itself within 15 s.
for i in $(seq 1 800); do kill -0 $runner 2>/dev/null || break; sleep 0.05; done
if kill -0 $runner 2>/dev/null; then
  wineserver -k >/dev/null 2>&1
  wait $runner
  echo "button: 0 passed, 1 failed"
else
  wait $runner
  grep -E '^(drag |timeline)' "$root/logs/button.log" >&2
  cat "$run/errors" >&2
  winenv_stop
  tail -1 "$run/summary"
  exit 0
fi
winenv_stop
