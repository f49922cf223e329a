# Kestrel.dll under Wine: HookProbe.exe stands in for the program and for the shell's taskbar,
# xdotool for the user. Each check reads the lines the probe logged since the step began.
# Screen points (see tests/hooktest/HookProbe.cpp): the task switch's button, the rebar beside
# the task switch, the bare taskbar, an ordinary window. The 64-bit build (with the 64-bit
# HookProbe.exe) runs in a 64-bit prefix of XP x64.
# builds: win32 win64
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tools/winenv.sh
B=$KESTREL_BUILD_ROOT
BIN=$KESTREL_BIN
NAME=hook$SUITE_SUFFIX
PASSED=0
FAILED=0
BUTTON="400 748" REBAR="950 748" BARE="50 748" OTHER="500 350"

check() { # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@" >/dev/null 2>&1; then
    PASSED=$((PASSED + 1))
    if [ "${KESTREL_VERBOSE:-}" = 1 ]; then echo "ok $what"; fi
  else
    FAILED=$((FAILED + 1))
    echo "FAIL $what"
    echo "  lines: $(new_lines | tr '\n' ';')"
  fi
}

wait_file() { # wait_file PATH SECONDS
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

step() { MARK=$(wc -l <"$LOG"); }
new_lines() { tail -n +$((MARK + 1)) "$LOG" | tr -d '\r'; }
has() { new_lines | grep -qxE "$1"; }
lacks() { ! has "$1"; }
# wait_line REGEX: until a new line matches (20 s at most: the emulated machine on two processors
# once took more than 5 s to read a command), then a moment for stragglers.
wait_line() {
  local i
  for ((i = 0; i < 200; i++)); do
    has "$1" && { sleep 0.3; return 0; }
    sleep 0.1
  done
  return 1
}
# before A B: the first new line matching A comes before the first matching B.
before() {
  local a b
  a=$(new_lines | grep -nxE "$1" | head -1 | cut -d: -f1)
  b=$(new_lines | grep -nxE "$2" | head -1 | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}
x() { xdotool "$@"; sleep 0.1; }

DIR=$B/run/$NAME
winenv_start "$DIR" || { echo "$NAME: 0 passed, 1 failed"; exit 0; }
[ "$SUITE_BUILD" = win64 ] && winenv_version winxp64
WORK=$DIR/probe
rm -rf "$WORK" "$DIR/foreign"
mkdir -p "$WORK" "$DIR/foreign"
cp "$BIN/HookProbe.exe" "$BIN/Kestrel.dll" "$WORK/"
cp "$BIN/HookProbe.exe" "$DIR/foreign/"
LOG=$WORK/hook.log
(cd "$WORK" && exec wine HookProbe.exe --seconds 150) >"$WORK/probe.out" 2>&1 &
PROBE=$!
if ! wait_file "$WORK/hook.ready" 60; then
  echo "FAIL the probe did not come up"; cat "$LOG" "$WORK/probe.out" 2>/dev/null | tail -20
  kill "$PROBE" 2>/dev/null
  winenv_stop
  echo "$NAME: 0 passed, 1 failed"
  exit 0
fi
MARK=0

check "InstallHook refuses NULL and a handle that is no window" \
  eval 'has "api install-null 0" && has "api install-nowindow 0"'
check "a second InstallHook is refused" \
  eval 'has "api install 1" && has "api install-again 0"'
check "UninstallHook before any install and twice in a row is harmless" \
  eval 'has "api uninstall-first done" && has "api uninstall-twice done" && has "api reinstall 1"'

# "pass X": the library let X through; "mouse TAG X": window TAG got it (Wine drops a release
# that lands outside the window that got the press, so only the witness tells about those).
step; x mousemove $BUTTON click 1; wait_line "mouse button LUP"
check "a left click without Ctrl over the task switch passes" \
  eval 'has "pass LDOWN" && has "pass LUP" && has "mouse button LDOWN" && lacks "event .*"'

# A Ctrl + left press over the task switch is held back until it is a drag or a click.
step; x mousemove $BUTTON keydown ctrl mousedown 1 mousemove 401 749; sleep 0.3
check "Ctrl + left over the task switch is held back; a move inside the drag rectangle decides nothing" \
  eval 'lacks "pass LDOWN" && lacks "mouse .* LDOWN" && lacks "event .*"'
x mousemove 450 748 mousemove 500 748; wait_line "mouse overlaybutton LDOWN \(own\)"
check "moved beyond the drag rectangle it posts DRAG once" \
  eval 'has "event 2" && [ "$(new_lines | grep -cx "event .*")" = 1 ] && lacks "pass LDOWN"'
check "the press is made again on the overlay's button where the user pressed, marked as the library's" \
  eval 'has "pass LDOWN \(own\)" && has "mouse overlaybutton LDOWN \(own\)" && lacks "mouse button LDOWN.*"'
step; x mouseup 1 keyup ctrl; wait_line "event 0"
check "the drag's release is delivered, and HIDE comes after it" \
  eval 'has "pass LUP" && before "mouse .* LUP" "event 0" && [ "$(new_lines | grep -cx "event .*")" = 1 ]'

step; x mousemove $BUTTON keydown ctrl mousedown 1 keyup ctrl mousemove 450 748 mousemove 500 748; wait_line "mouse overlaybutton LDOWN \(own\)"
step; x mouseup 1; wait_line "event 0"
check "Ctrl let go before the move still gives a drag and its HIDE" \
  eval 'has "pass LUP" && lacks "pass LDOWN"'

step; x mousemove $BUTTON keydown ctrl mousedown 1 mousemove 401 748 mouseup 1 keyup ctrl; wait_line "mouse button LUP"
check "Ctrl + click is given back: the button gets press and release, marked, and nothing is posted" \
  eval 'has "pass LDOWN \(own\)" && has "mouse button LDOWN \(own\)" && has "pass LUP \(own\)" &&
        lacks "pass L(DOWN|UP)" && lacks "event .*"'

step; x mousemove $REBAR keydown ctrl click 1 mousemove $BARE click 1 keyup ctrl; wait_line "mouse taskbar LUP"
check "Ctrl + left elsewhere on the taskbar passes" \
  eval 'has "mouse rebar LDOWN" && has "mouse taskbar LDOWN" && lacks "event .*"'

step; x mousemove $OTHER keydown ctrl click 1 keyup ctrl; wait_line "mouse other LUP"
check "Ctrl + left off the taskbar passes" \
  eval 'has "mouse other LDOWN" && lacks "event .*"'

step; x mousemove $REBAR click 2; wait_line "event 1"
check "a middle click over the taskbar posts SHOW; press and release are swallowed" \
  eval 'has "event 1" && lacks "pass M(DOWN|UP)" && lacks "mouse .* M(DOWN|UP)" && lacks "event [02]"'
step; x mousemove $BUTTON click 2; wait_line "event 0"
check "a middle click while the overlay is up posts HIDE and is swallowed" \
  eval 'has "event 0" && lacks "pass M(DOWN|UP)" && lacks "event [12]"'

step; x mousemove $OTHER click 2; wait_line "mouse other MUP"
check "a middle click off the taskbar passes" \
  eval 'has "pass MDOWN" && has "pass MUP" && has "mouse other MDOWN" && lacks "event .*"'

step; x mousemove $OTHER mousedown 2 mousemove $REBAR mouseup 2; wait_line "pass MUP"
check "a middle release over the taskbar after a press that passed passes" \
  eval 'has "pass MDOWN" && has "pass MUP" && lacks "event .*"'

step; x mousemove $REBAR mousedown 2 mousemove $OTHER mouseup 2; wait_line "event 1"
check "a swallowed middle press swallows its release off the taskbar" \
  eval 'has "event 1" && lacks "pass M(DOWN|UP)"'
step; x click 2; wait_line "event 0"

step; x mousemove $OTHER key Escape; wait_line "pass ESC"
check "Esc without the overlay passes and posts nothing" \
  eval 'has "pass ESC" && lacks "event .*"'
step; x mousemove $REBAR click 2; wait_line "event 1"
step; x key Escape; wait_line "event 0"
check "Esc with the overlay up posts HIDE and passes" \
  eval 'has "event 0" && has "pass ESC"'

# Another process's overlay is not ours: a middle click over the taskbar still shows.
(cd "$DIR/foreign" && exec wine HookProbe.exe --foreign-overlay --seconds 60) >"$DIR/foreign/probe.out" 2>&1 &
FOREIGN=$!
if wait_file "$DIR/foreign/hook.foreign.ready" 30; then
  step; x mousemove $REBAR click 2; wait_line "event [01]"
  check "an overlay window of another process does not count" \
    eval 'has "event 1" && lacks "event 0"'
  step; x click 2; wait_line "event 0"
else
  check "the second probe came up" false
fi
echo quit >"$DIR/foreign/hook.foreign.cmd"

# The hooks do not run in the thread that installed them: blocked for 1.5 s, that thread still
# gets its gestures decided at once (a middle click on the taskbar swallowed, a plain left click
# let through) and their events when it is free again.
tick() { new_lines | sed -n "s/^tick $1 $2 //p" | head -1; }
step; x mousemove $REBAR; echo "block 1500" >"$WORK/hook.cmd"; wait_line "blocked"
x click 2 mousemove $BUTTON click 1; wait_line "unblocked"; wait_line "event 1"
seen=$(tick seen LDOWN) passed=$(tick pass LDOWN)
echo "$NAME: a left press left the library $((passed - seen)) ms after it came, the installing thread blocked" >"$DIR/figures.txt"
check "with the installing thread blocked a middle click on the taskbar is still swallowed" \
  eval 'has "tick seen MDOWN [0-9]+" && lacks "pass M(DOWN|UP)" && before "tick seen MDOWN .*" "unblocked"'
check "and a left press leaves the library within a few milliseconds ($((passed - seen)) ms)" \
  eval '[ -n "$seen" ] && [ -n "$passed" ] && [ $((passed - seen)) -lt 100 ] && before "tick pass LDOWN .*" "unblocked"'
check "the event reaches the receiver once its thread is free" before "unblocked" "event 1"
step; x click 2; wait_line "event 0"

step; echo uninstall >"$WORK/hook.cmd"; wait_line "api uninstalled"
step; x mousemove $REBAR click 2 mousemove $BUTTON keydown ctrl click 1 keyup ctrl; wait_line "mouse button LUP"
check "after UninstallHook nothing is swallowed or posted" \
  eval 'has "pass MDOWN" && has "pass MUP" && has "pass LDOWN" && has "mouse rebar MUP" && lacks "event .*"'

echo quit >"$WORK/hook.cmd"
for pid in $PROBE $FOREIGN; do
  for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
done
MARK=0
check "the probe ends on its command" eval 'tail -1 "$LOG" | tr -d "\\r" | grep -qx exit'
winenv_stop
echo "$NAME: $PASSED passed, $FAILED failed"
