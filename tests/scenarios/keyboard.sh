# Sort mode without a mouse, through Kestrel.exe and the test taskbar in its shell mode: the
# user's SortMode key and /sortmode open it with the active window's button selected, Tab and
# Shift+Tab move the selection, Right moves the selected button, Enter applies; what a screen
# reader hears of it, asked by tests/a11y/AccProbe.exe from outside: the buttons' names and the
# focus and location events. Needs the helpers of sortmode.sh, sortmode-user.sh and order.sh.

# kb_watch MS: AccProbe listening to the overlay's events for MS milliseconds, in the background,
# into $SC_DIR/events.txt; returns once it listens.
kb_watch() {
  wine "$BIN/AccProbe.exe" watch "$1" >"$SC_DIR/events.txt" 2>&1 &
  local i
  for i in $(seq 100); do grep -q ready "$SC_DIR/events.txt" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# kb_focus: the names of the focus events heard so far, one line each.
kb_focus() { tr -d '\r' <"$SC_DIR/events.txt" | sed -n 's/^focus //p'; }

# kb_wait_focus N: waits until N focus events were heard.
kb_wait_focus() {
  local i
  for i in $(seq 50); do [ "$(kb_focus | wc -l)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}

# Four windows, Charlie's active; SortMode is Ctrl+Alt+S (0x0353).
kb_sortmode_key() {
  local version=$1
  local OR_INI=("[KEYS]" "SortMode=0x0353")
  or_begin "commands-keyboard-$version" "$version" || { check "set up" false; scenario_end; return; }
  local a b c d
  a=$(or_app Mail "Delta - Mail"); b=$(or_app Editor "Charlie - Editor"); c=$(or_app Paint "Bravo - Paint")
  d=$(or_app Notes "Alpha - Notes")
  check "four buttons" test -n "$a" -a -n "$b" -a -n "$c" -a -n "$d"
  or_start_kestrel || check "Kestrel up" false
  check "the key is registered" has_trace "SortMode: key 0x0353 registered"
  kt activate "Charlie - Editor"
  sleep 0.5
  kb_watch 20000 || check "the reader's probe listens" false
  xdotool key ctrl+alt+s
  check "the key opens sort mode" wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE" 10
  check "with the active window's button selected" wait_trace "[CTaskbarMgr::StartSelection] ID = 1 selected (from the keyboard)" 5
  wine "$BIN/AccProbe.exe" names | tr -d '\r' >"$SC_DIR/names.txt"
  check "each button names its window to a reader" test "$(sed -n 's/^name //p' "$SC_DIR/names.txt" | paste -sd,)" = \
    "Delta - Mail,Charlie - Editor,Bravo - Paint,Alpha - Notes"
  check "the reader hears the selected button" kb_wait_focus 1
  xdotool key Tab; sleep 0.3
  xdotool key shift+Tab; sleep 0.3
  xdotool key Tab; sleep 0.3
  check "Tab and Shift+Tab select along the row" has_trace "[CTaskbarMgr::OnOverlayKey] Shift+Tab: ID = 1 selected"
  check "a focus event follows each Tab" kb_wait_focus 4
  check "naming the button selected" test "$(kb_focus | paste -sd,)" = \
    "Charlie - Editor,Bravo - Paint,Charlie - Editor,Bravo - Paint"
  xdotool key Right; sleep 0.3
  check "Right moves the selected button" has_trace "[CTaskbarMgr::OnOverlayKey] ID = 2 moved from 2 to 3"
  check "the reader hears where it went" grep -q "^location Bravo - Paint" "$SC_DIR/events.txt"
  xdotool key Return
  check "Enter applies the order" or_wait_order "$a $b $d $c" 10
  cp "$SC_DIR/events.txt" "$SC_DIR/events-kept.txt" 2>/dev/null
  or_end
}

sc_commands_keyboard_key() {
  kb_sortmode_key winxp
  kb_sortmode_key win2k
}

# /sortmode from a second start opens sort mode in the running Kestrel, and a second /sortmode
# applies it. A press selects the pressed button: Right then moves it, the pointer elsewhere.
sc_commands_keyboard_switch() {
  local OR_INI=()
  or_begin commands-keyboard-switch winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  check "three buttons" test -n "$m" -a -n "$e" -a -n "$p"
  or_start_kestrel || check "Kestrel up" false
  kt activate "Sketch - Paint"
  sleep 0.5
  (cd "$APPDIR" && timeout 30 wine Kestrel.exe /sortmode) >>"$SC_DIR/second.out" 2>&1
  check "Kestrel.exe /sortmode ends with 0" test "$?" = 0
  check "and opens sort mode" wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE" 10
  check "on the active window's button" wait_trace "[CTaskbarMgr::StartSelection] ID = 2 selected (from the keyboard)" 5
  xdotool key Home; sleep 0.3
  check "Home moves it first" has_trace "[CTaskbarMgr::OnOverlayKey] ID = 2 moved from 2 to 0"
  (cd "$APPDIR" && timeout 30 wine Kestrel.exe /sortmode) >>"$SC_DIR/second.out" 2>&1
  check "a second /sortmode applies it" or_wait_order "$p $m $e" 10
  check "as its end" has_trace "[CTaskbarMgr::ShowTaskbarForKeys] Sort mode is up: the order is applied"

  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local bf=$APPDIR/before.txt WINDOW X Y SCREEN
  check "middle click shows the overlay" su_show
  xdotool mousemove "$(su_x "$bf" 1)" "$SU_Y"; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  xdotool mousedown --window "$WINDOW" 1; sleep 0.1
  xdotool mouseup --window "$WINDOW" 1; sleep 0.3
  xdotool mousemove 900 "$SU_Y"; sleep 0.3
  xdotool key Right; sleep 0.3
  check "a press selects the pressed button for the keys" has_trace "[CTaskbarMgr::OnOverlayKey] ID = 1 moved from 1 to 2"
  xdotool key Return
  check "and Enter applies it" or_wait_order "$p $e $m" 10

  # With no Kestrel running, /sortmode starts it and opens sort mode once it is up.
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  rm -f "$TRACE"
  (cd "$APPDIR" && exec wine Kestrel.exe /sortmode) >"$SC_DIR/kestrel.out" 2>&1 &
  KPID=$!
  check "a start with /sortmode opens sort mode" wait_trace "[CTaskbarMgr::StartSelection] ID = 0 selected (from the keyboard)" 15
  xdotool key End; sleep 0.3
  xdotool key Return
  check "whose keys work as in any other" or_wait_order "$e $m $p" 10
  or_end
}
