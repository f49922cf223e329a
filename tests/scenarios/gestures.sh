# The gestures as a hand makes them, through Kestrel.exe, its hook library and the test taskbar
# (which logs the clicks it receives): Ctrl + click left to the shell, a Ctrl + drag anchored
# where the user pressed, a hover that moves nothing, and gestures decided while Kestrel's GUI
# thread is busy. Needs the helpers of sortmode.sh and sortmode-user.sh.

CLICKS='C:\kestrel\clicks.log'
clicks() { tr -d '\r' 2>/dev/null <"$APPDIR/clicks.log"; }
near_any() { # near_any WANT N...: one N within a pixel of WANT
  local want=$1 n; shift
  for n; do [ $((n - want)) -ge -1 ] && [ $((n - want)) -le 1 ] && return 0; done
  return 1
}

# A Ctrl + click with the real pointer on a button: the press is held back, and at the release
# the shell gets press and release on that button, Ctrl still down; no sort mode. The real press
# is fine here: no window comes up between press and release.
sc_ctrl_click() {
  su_begin "gestures-ctrl-click" winxp 0 --windows 4 --clicks "$CLICKS" || { check "set up" false; scenario_end; return; }
  local b=$APPDIR/before.txt w
  read -ra w <<<"$(su_windows "$b")"
  xdotool mousemove "$(su_x "$b" 2)" "$SU_Y"; sleep 0.3
  xdotool keydown ctrl; sleep 0.1
  xdotool mousedown 1; sleep 0.3
  check "nothing reaches the shell while the press is held" test -z "$(clicks)"
  xdotool mouseup 1; sleep 0.5
  xdotool keyup ctrl
  check "the shell gets the click on that button, with Ctrl" test "$(clicks | tr '\n' ' ')" = "LDOWN ${w[2]} 1 LUP ${w[2]} 1 "
  check "no sort mode" test "$(count_trace "MODE = ")" = 0
  check "no task-list call" test -z "$(su_log)"
  su_end
}

# A Ctrl + drag of the third button one place left, in the smooth form, where the button follows
# the pointer. 12 pixels left of the press the drag starts; with the pointer then still, the copy
# stands 12 pixels left of its place: the pixels moved before the overlay came up are not lost.
sc_ctrl_drag_one_left() {
  su_begin "gestures-drag-one-left" winxp 1 --windows 4 --clicks "$CLICKS" || { check "set up" false; scenario_end; return; }
  local b=$APPDIR/before.txt w WINDOW X Y SCREEN
  read -ra w <<<"$(su_windows "$b")"
  local x2 x1 left2
  x2=$(su_x "$b" 2) x1=$(su_x "$b" 1)
  left2=$(tr -d '\r' <"$b" | awk -F'\t' '$3 == 1 { if (n++ == 2) print 60 + $7 }')
  xdotool mousemove "$x2" "$SU_Y"; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  xdotool keydown ctrl; sleep 0.1
  xdotool mousedown --window "$WINDOW" 1; sleep 0.1
  xdotool mousemove "$((x2 - 12))" "$SU_Y"
  check "moved beyond the drag rectangle: sort mode" wait_trace "CreateTaskbar() return TRUE" 10
  check "as a drag" has_trace "MODE = DRAG"
  sleep 1
  local lefts
  lefts=$(kt buttons | tr -d '\r' | awk '{ print $1 }' | tr '\n' ' ')
  check "the copy stands 12 pixels left of its place, under the pointer (lefts $lefts; place $left2)" \
    near_any "$((left2 - 12))" $lefts
  su_slide "$((x2 - 12))" "$x1"
  eval "$(xdotool getmouselocation --shell)"
  xdotool mouseup --window "$WINDOW" 1; sleep 0.1
  xdotool keyup ctrl
  check "the release ends sort mode" wait_trace "MODE = HIDE" 5
  check "the button lands one place left" wait_trace "m_lpiWndIndex = 0 2 1 3 " 10
  su_wait_log 4
  check "task list: the button that gave way moves behind it" test "$(su_log | tr '\n' ' ')" = \
    "DeleteTab ${w[1]} DeleteTab ${w[3]} AddTab ${w[1]} AddTab ${w[3]} "
  check "the shell saw no click of the drag" test -z "$(clicks)"
  su_end
}

# In a middle-click sort mode the pointer crosses every button without a press: none moves, and
# the order stays.
sc_hover_moves_nothing() {
  su_begin "gestures-hover" winxp 0 --windows 4 || { check "set up" false; scenario_end; return; }
  local b=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  su_slide "$(su_x "$b" 3)" "$(su_x "$b" 0)"
  su_slide "$(su_x "$b" 0)" "$(su_x "$b" 3)"
  check "no button moved" test "$(count_trace "WM_APP_MOVENOTIFY")" = 0
  xdotool key Escape
  check "Esc ends sort mode" wait_trace "MODE = HIDE" 5
  check "the order is the one before" wait_trace "[CTaskbarMgr::SortTaskbar] bNeedSort = 0" 5
  sleep 0.5
  check "no task-list call" test -z "$(su_log)"
  su_end
}

# Kestrel's GUI thread busy for more than two seconds: twelve hung windows, each costing the
# enumeration its time-out. Meanwhile the hooks still decide at once: a Ctrl + click reaches the
# shell and a middle click over the taskbar is swallowed, both before the enumeration is done.
# The windows hang for 30 s, far beyond the check: on a slow machine telling them all to hang
# takes seconds, and the first must still be hung when the last is told.
sc_gestures_while_busy() {
  su_begin "gestures-busy" winxp 0 --windows 12 --clicks "$CLICKS" || { check "set up" false; scenario_end; return; }
  local b=$APPDIR/before.txt w i
  read -ra w <<<"$(su_windows "$b")"
  for i in $(seq 0 11); do shell_send hang "${w[$i]}" 30000 >/dev/null 2>&1; done
  xdotool mousemove 900 "$SU_Y"; sleep 0.2
  xdotool click 2
  check "the middle click starts reading the taskbar" wait_trace "GetTaskbarInfo() call" 5
  sleep 0.2
  xdotool mousemove "$(su_x "$b" 1)" "$SU_Y"; sleep 0.1
  xdotool keydown ctrl click 1; sleep 0.2
  xdotool keyup ctrl
  xdotool click 2
  for i in $(seq 20); do clicks | grep -q '^LUP' && break; sleep 0.05; done
  local busy=1
  has_trace "GetTaskbarInfo() return" && busy=0
  check "the Ctrl + click reached the shell" test "$(clicks | grep '^L' | tr '\n' ' ')" = "LDOWN ${w[1]} 1 LUP ${w[1]} 1 "
  check "while Kestrel was still reading the taskbar" test "$busy" = 1
  check "the middle click was swallowed" eval '! clicks | grep -q "^M"'
  check "the first sort mode comes up" wait_trace "CreateTaskbar() return TRUE" 20
  check "the second middle click came as an event of its own" wait_trace "MODE = SHOW" 5
  su_end
}
