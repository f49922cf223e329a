#!/usr/bin/env bash
# Builds Kestrel and starts it under Wine (Windows XP) beside the test taskbar, which holds a
# handful of sample application windows, one collapsed group among them.
# - With a usable display: try sort mode there by hand; ends when Kestrel exits (tray menu
#   Exit, or Ctrl+C here).
# - Without one: on a virtual display, a scripted Ctrl + left drag of the first button onto
#   the last; prints the order before and after and saves pictures of the taskbar before, in
#   sort mode (overlay up, button held) and after, in $KESTREL_BUILD/run/demo (default build/).
#   Then the test taskbar restarts as a crashed shell would, re-adding the windows of the three
#   sample programs in its own order, and Kestrel puts them back into the user's.
# On a machine that runs no 32-bit x86 programs (tools/host32.sh; KESTREL_HOST32=0 on any) the
# same with the 64-bit build in a 64-bit prefix (Windows XP x64).
set -eu
cd "$(dirname "$0")"
source tools/host32.sh
host32_say "the 64-bit build in a 64-bit prefix, through Wine's 64-bit loader"
tools/deps.sh
tools/build.sh
source tools/winenv.sh
root=$KESTREL_BUILD_ROOT
source "$root/win/ids.sh" # the command ids, written by the build
source tools/demo-taskbar.sh
DEMO_BIN=$root/win/bin
if [ "$KESTREL_HOST32" != 1 ]; then
  winenv_arch win64
  DEMO_BIN=$root/win64/bin
fi
demo=$root/run/demo
app=$demo/app
mkdir -p "$app"
cp "$DEMO_BIN/Kestrel.exe" "$DEMO_BIN/Kestrel.dll" "$app/"
printf '[TRACE]\r\nTraceLevel=5\r\n[GENERAL]\r\nLanguage=1\r\n' >"$app/Kestrel.ini"
trace=$app/Kestrel_log.txt
rm -f "$trace" "$demo"/*.png "$demo/tasklist.log"

# wait_file_has FILE TEXT TENTHS: bounded wait for TEXT in FILE.
wait_file_has() {
  local i
  for ((i = 0; i < $3; i++)); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# kestrel_exit: the tray menu's Exit command, then a bounded wait for the process.
kestrel_exit() {
  [ -n "${kpid:-}" ] || return 0
  wine "$DEMO_BIN/ktest.exe" command $IDM_EXIT >/dev/null 2>&1 || true
  timeout 15 tail --pid="$kpid" -f /dev/null || kill "$kpid" 2>/dev/null || true
  kpid=
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  winenv_template || exit 1
  # Kept between runs; not the virtual display's prefix, whose windows are unmanaged.
  export WINEPREFIX=$demo/prefix-display
  [ "$WINENV_ARCH" = win64 ] && WINEPREFIX=$demo/prefix-display64
  [ -d "$WINEPREFIX" ] || cp -a "$WINENV_TEMPLATE" "$WINEPREFIX"
  rm -f "$WINEPREFIX/wineserver"
  winenv_version winxp # Wine's default, 6.1, is refused like any other unsupported version
  kpid=
  trap 'kestrel_exit; demo_taskbar_stop; wineserver -k >/dev/null 2>&1 || true' EXIT
  trap 'exit 0' INT TERM
  demo_taskbar_start "$demo/testshell.out" || { echo "run.sh: the test taskbar did not start" >&2; exit 1; }
  (cd "$app" && exec wine Kestrel.exe) &
  kpid=$!
  cat <<EOF
Kestrel runs on $DISPLAY beside a test taskbar at the bottom of the screen. Sort mode:
  middle-click the taskbar, drag as many buttons as you like, then middle-click again or
  press Esc. (On Windows a Ctrl + left drag of a button does it too; under Wine the X server
  gives the pressed window's program, here the test taskbar, every move and the release, so
  the copy cannot follow your hand. A Ctrl + click still reaches the test taskbar.)
End it with Exit in Kestrel's tray menu (right-click its icon) or Ctrl+C here.
Trace: $trace
EOF
  wait "$kpid" || true
  kpid=
  exit 0
fi

winenv_start "$demo" || { echo "run.sh: no Wine prefix and virtual display" >&2; exit 1; }
kpid=
trap 'kestrel_exit; demo_taskbar_stop; winenv_stop' EXIT
winenv_version winxp
key='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
wine reg add "$key" /v ThemeActive /d 1 /f >/dev/null 2>&1
wine reg add "$key" /v ColorName /d NormalColor /f >/dev/null 2>&1
demo_taskbar_start "$demo/testshell.out" --shell --log "$(winepath -w "$demo/tasklist.log")" ||
  { echo "run.sh: the test taskbar did not start" >&2; exit 1; }
# Three programs of their own, whose buttons the test taskbar gives as the shell does.
for w in "Notes|todo.txt - Notes" "Calc|Calculator" "Editor|letter.txt - Editor"; do
  (exec wine "$DEMO_BIN/${w%%|*}.exe" "${w#*|}") >/dev/null 2>&1 &
  for i in $(seq 50); do
    demo_dump "$demo/now.txt"
    grep -qF "${w#*|}" "$demo/now.txt" 2>/dev/null && break
    sleep 0.1
  done
done
(cd "$app" && exec wine Kestrel.exe) >"$demo/kestrel.out" 2>&1 &
kpid=$!
wait_file_has "$trace" "Message loop start" 150 || { echo "run.sh: Kestrel did not start" >&2; exit 1; }

# The test taskbar lies along the bottom of the 1024x768 screen, 30 pixels high; its task
# switch starts at x = 60. A dump gives the buttons in the task switch's coordinates.
demo_dump "$demo/before.txt"
echo "Order before:"
demo_order "$demo/before.txt"
import -window root -display "$DISPLAY" -crop 1024x30+0+738 +repage "$demo/before.png"
read -r x0 x1 y < <(tr -d '\r' <"$demo/before.txt" | awk -F'\t' '$3 == 1 {
  c = 60 + int(($7 + $9) / 2); if (first == "") first = c; last = c; y = 738 + int(($8 + $10) / 2) }
  END { print first, last, y }')

# Ctrl + left drag, the pointer moved for real. A real press on the test taskbar would give it
# X's implicit pointer grab, and every later move would go to it rather than to the overlay's
# button; so the press and the release go to the window under the pointer as events of their
# own. The hook library holds the press back with Ctrl held, and posts DRAG once the pointer
# leaves the drag rectangle.
xdotool mousemove "$x0" "$y"
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
xdotool keydown ctrl
sleep 0.1
xdotool mousedown --window "$WINDOW" 1
sleep 0.1
xdotool mousemove "$((x0 + 10))" "$y"
ok=1
wait_file_has "$trace" "CreateTaskbar() return TRUE" 100 || { echo "run.sh: no overlay came up" >&2; ok=; }
sleep 0.5
for ((x = x0 + 20; x < x1; x += 10)); do
  xdotool mousemove "$x" "$y"
  sleep 0.03
done
xdotool mousemove "$x1" "$y"
sleep 0.5
[ -n "$ok" ] && import -window root -display "$DISPLAY" -crop 1024x30+0+738 +repage "$demo/sortmode.png"
eval "$(xdotool getmouselocation --shell)"
xdotool mouseup --window "$WINDOW" 1
sleep 0.1
xdotool keyup ctrl
xdotool mousemove 512 300

if [ -n "$ok" ] && wait_file_has "$demo/tasklist.log" AddTab 100; then
  sleep 0.5 # the test taskbar rebuilds after the last AddTab
else
  echo "run.sh: the new order was not applied" >&2
  ok=
fi
demo_dump "$demo/after.txt"
echo "Order after:"
demo_order "$demo/after.txt"
import -window root -display "$DISPLAY" -crop 1024x30+0+738 +repage "$demo/after.png"

# A shell restart: the windows come back in the order the shell enumerates them (the test
# taskbar's own ones ungrouped), and Kestrel puts them back into the user's.
if [ -n "$ok" ]; then
  demo_send restart >/dev/null 2>&1
  if wait_file_has "$trace" "Placement: the shell restarted" 200; then
    for i in $(seq 50); do [ "$(grep -cF '=== Sort done ===' "$trace")" -ge 2 ] && break; sleep 0.1; done
    sleep 0.5
  else
    echo "run.sh: the order did not come back after the shell restarted" >&2
    ok=
  fi
  demo_dump "$demo/restarted.txt"
  echo "Order after the shell restarted:"
  demo_order "$demo/restarted.txt"
  import -window root -display "$DISPLAY" -crop 1024x30+0+738 +repage "$demo/restarted.png"
fi
wine "$DEMO_BIN/ktest.exe" box 300 || true # an error box, if any, is printed and closed
kestrel_exit
echo "The shell's task list was asked to:"
tr -d '\r' <"$demo/tasklist.log" | awk -F'\t' 'NR == FNR { title[$4] = $11; next }
  $1 != "HrInit" { split($0, w, " "); print "  " w[1], title[w[2]] }' <(tr -d '\r' <"$demo/before.txt") - || true
echo "Pictures: $demo/before.png, $demo/sortmode.png, $demo/after.png, $demo/restarted.png"
echo "Trace: $trace"
[ -n "$ok" ]
