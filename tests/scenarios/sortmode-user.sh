# More of sort mode as a user drives it, through Kestrel.exe, its hook library and the test
# taskbar: the middle-click form, groups, both taskbar forms, activation, suspension, too few
# buttons, and a hundred sort modes. Needs the helpers of sortmode.sh.
#
# How the pointer drives a drag under Wine. A real press on the test taskbar would leave its X
# client an implicit grab (see sortmode.sh), so presses and releases go to the window under the
# pointer as events of their own, and the moves are the real pointer's. A button's move loop
# starts at the press (a hover moves nothing: sc_hover_moves_nothing) and ends at the release.
# Each position is a button's centre.

SU_Y=753 # the middle of the 30-pixel task switch at the bottom of the 1024x768 screen

# su_begin NAME VERSION SMOOTH TESTSHELL-ARGS...: prefix, settings, test taskbar and Kestrel.
su_begin() {
  local name=$1 version=$2 smooth=$3; shift 3
  scenario_begin "$name" "$version" || return 1
  write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "Language=1" "[GUI]" "SmoothDrag=$smooth" ${SU_INI:+"${SU_INI[@]}"}
  testshell_start --log 'C:\kestrel\tasklist.log' "$@" || return 1
  kestrel_start
  kt find $KT_START_MS >/dev/null 2>&1 && wait_trace "Message loop start" 10 || return 1
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
}

# su_end: Exit ends the process (also after drags whose move loops ran), then the teardown.
su_end() {
  check "no box ($SC_NAME)" kt nobox
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  check "exits with 0 after Exit ($SC_NAME)" test "$KRC" = 0
  sortmode_keep
  scenario_end
}

su_slide() { # su_slide FROM TO: real pointer steps of 10 pixels along the task switch
  local x step=10
  [ "$2" -lt "$1" ] && step=-10
  for ((x = $1 + step; (step > 0 && x < $2) || (step < 0 && x > $2); x += step)); do
    xdotool mousemove "$x" "$SU_Y"; sleep 0.03
  done
  xdotool mousemove "$2" "$SU_Y"; sleep 0.3
}

# su_show: a real middle click on the task switch beside the buttons.
su_show() {
  xdotool mousemove 900 "$SU_Y"; sleep 0.3
  xdotool click 2
  wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE" 10
}

# su_drag FROM TO: a drag on the overlay in the middle-click form (see the top of this file).
su_drag() {
  local WINDOW X Y SCREEN
  xdotool mousemove "$1" "$SU_Y"; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  xdotool mousedown --window "$WINDOW" 1; sleep 0.1
  su_slide "$1" "$2"
  xdotool mouseup --window "$WINDOW" 1; sleep 0.3
}

# su_ctrl_drag FROM TO: Ctrl + left drag of a test-taskbar button; the press comes before the
# overlay, so the overlay's button comes up under the held button.
# The drag starts once the pointer leaves the drag rectangle, 10 pixels towards TO.
su_ctrl_drag() {
  local WINDOW X Y SCREEN first=$(($1 + 10))
  [ "$2" -lt "$1" ] && first=$(($1 - 10))
  xdotool mousemove "$1" "$SU_Y"; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  xdotool keydown ctrl; sleep 0.1
  xdotool mousedown --window "$WINDOW" 1; sleep 0.1
  xdotool mousemove "$first" "$SU_Y"
  wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE" 10
  sleep 0.5
  su_slide "$first" "$2"
  eval "$(xdotool getmouselocation --shell)"
  xdotool mouseup --window "$WINDOW" 1; sleep 0.1
  xdotool keyup ctrl
}

# Middle click, two drags on the overlay, Esc: the order the user left is applied.
su_show_drags() {
  local smooth=$1
  su_begin "sortmode-show-$smooth" winxp "$smooth" --windows 4 || { check "set up ($smooth)" false; scenario_end; return; }
  local w b=$APPDIR/before.txt
  read -ra w <<<"$(su_windows "$b")"
  check "middle click shows the overlay ($smooth)" su_show
  check "it came as SHOW, over the taskbar ($smooth)" has_trace "MODE = SHOW"
  su_drag "$(su_x "$b" 0)" "$(su_x "$b" 3)" # (1 2 3 0)
  su_drag "$(su_x "$b" 1)" "$(su_x "$b" 0)" # (2 1 3 0)
  check "the drags reach the overlay ($smooth)" has_trace "WM_APP_MOVENOTIFY"
  check "nothing applied before Esc ($smooth)" test "$(count_trace "SortTaskbar() call")" = 0
  xdotool key Escape
  check "Esc ends sort mode ($smooth)" wait_trace "MODE = HIDE" 5
  check "the order the user left ($smooth)" wait_trace "m_lpiWndIndex = 2 1 3 0 " 10
  su_wait_log 6
  check "task list: the moved windows out, then in their new order ($smooth)" test "$(su_log | tr '\n' ' ')" = \
    "DeleteTab ${w[0]} DeleteTab ${w[1]} DeleteTab ${w[3]} AddTab ${w[1]} AddTab ${w[3]} AddTab ${w[0]} "
  shell_send dump 'C:\kestrel\after.txt' >/dev/null 2>&1
  check "the taskbar shows that order ($smooth)" test "$(su_windows "$APPDIR/after.txt")" = "${w[2]} ${w[1]} ${w[3]} ${w[0]} "
  su_end
}

sc_show_drags() {
  su_show_drags 0
  su_show_drags 1
}

# Sort mode ending inside a button's move loop (the button held and moved), by a middle click or
# by Exit: the loop is ended with the overlay, and the process still ends at Exit.
su_end_inside_move_loop() {
  local how=$1 WINDOW X Y SCREEN
  su_begin "sortmode-end-in-loop-$how" winxp 0 --windows 4 || { check "set up ($how)" false; scenario_end; return; }
  local b=$APPDIR/before.txt
  check "middle click shows the overlay ($how)" su_show
  xdotool mousemove "$(su_x "$b" 1)" "$SU_Y"; sleep 0.2
  eval "$(xdotool getmouselocation --shell)"
  xdotool mousedown --window "$WINDOW" 1; sleep 0.1
  xdotool mousemove "$(($(su_x "$b" 1) + 5))" "$SU_Y"; sleep 0.3
  check "the held button's move loop runs ($how)" has_trace "WM_APP_MOVENOTIFY"
  if [ "$how" = hide ]; then
    xdotool click 2
    check "a middle click on the overlay ends sort mode" wait_trace "MODE = HIDE" 5
  else
    kt command $IDM_EXIT >/dev/null 2>&1
    check "Exit ends sort mode first" wait_trace "[OnDestroyWindow] CTaskbarMgr::HideTaskbar() call" 5
  fi
  check "the button's move loop is ended with it ($how)" wait_trace "[CTaskbarMgr::HideTaskbar] Move loop ended" 5
  xdotool mouseup --window "$WINDOW" 1 2>/dev/null # the overlay's window may be gone
  su_end
}

sc_end_inside_move_loop() {
  su_end_inside_move_loop hide
  su_end_inside_move_loop exit
}

# Groups and forms, each with one Ctrl + left drag of the first visible button onto the last.
# collapsed: the header of App0 (Window 0 and Window 3 hidden) moves both windows, in the
# task switch's order; expanded: a window of App0 moves its whole group; win2k: the tab control,
# one window per button, every AddTab twice.
su_group_drag() {
  local form=$1 version=winxp b
  local -a args=(--grouping --windows 4 --groups 3)
  [ "$form" = win2k ] && version=win2k args=(--windows 4)
  su_begin "sortmode-groups-$form" "$version" 0 "${args[@]}" || { check "set up ($form)" false; scenario_end; return; }
  b=$APPDIR/before.txt
  if [ "$form" = collapsed ]; then
    shell_send collapse App0 >/dev/null 2>&1
    shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  fi
  [ "$form" = win2k ] && check "the tab control form (no command ids)" test "$(dump_field "$b" 0 2)" = -1
  local w n
  read -ra w <<<"$(su_windows "$b")"
  n=$(tr -d '\r' <"$b" | awk -F'\t' '$3 == 1' | wc -l)
  su_ctrl_drag "$(su_x "$b" 0)" "$(su_x "$b" $((n - 1)))"
  local expect order
  case $form in
    collapsed) order="1 2 0 "
      expect="DeleteTab ${w[0]} DeleteTab ${w[1]} AddTab ${w[0]} AddTab ${w[1]} " ;;
    expanded) order="1 2 3 0 "
      expect="DeleteTab ${w[0]} DeleteTab ${w[1]} AddTab ${w[0]} AddTab ${w[1]} " ;;
    win2k) order="1 2 3 0 "
      expect="DeleteTab ${w[0]} AddTab ${w[0]} AddTab ${w[0]} " ;;
  esac
  check "the order the user left ($form)" wait_trace "m_lpiWndIndex = $order" 10
  check "one visible button deleted and added ($form)" test "$(grep -c '\[DEL\]\|\[ADD\]' "$TRACE")" = 2
  su_wait_log "$(wc -w <<<"$expect" | awk '{ print $1 / 2 }')"
  check "task list calls ($form)" test "$(su_log | tr '\n' ' ')" = "$expect"
  shell_send dump 'C:\kestrel\after.txt' >/dev/null 2>&1
  local rest="${w[*]:2} " moved="${w[0]} ${w[1]} "
  [ "$form" = win2k ] && rest="${w[*]:1} " moved="${w[0]} "
  check "the moved windows last on the taskbar ($form)" test "$(su_windows "$APPDIR/after.txt")" = "$rest$moved"
  su_end
}

sc_groups() {
  su_group_drag collapsed
  su_group_drag expanded
  su_group_drag win2k
}

# Activation during sort mode: Kestrel's own About box takes it without ending sort mode; a
# window of another program taking it ends sort mode and applies the order.
sc_activation() {
  su_begin "sortmode-activation" winxp 0 --windows 4 || { check "set up" false; scenario_end; return; }
  local w b=$APPDIR/before.txt
  read -ra w <<<"$(su_windows "$b")"
  check "middle click shows the overlay" su_show
  su_drag "$(su_x "$b" 0)" "$(su_x "$b" 3)" # (1 2 3 0)
  kt command $IDM_ABOUT >/dev/null 2>&1
  local i
  for i in $(seq 50); do kt activate About >/dev/null 2>&1 && break; sleep 0.1; done
  check "the About box is up in front" kt activate About
  check "the overlay lost the activation to it" wait_trace "WM_ACTIVATE, wParam = WA_INACTIVE" 5
  kt close About >/dev/null 2>&1
  sleep 0.5
  check "the overlay is activated again" kt activate "" KSTRMainWindowClass
  sleep 0.5
  check "Kestrel's own windows did not end sort mode" test "$(count_trace "SortTaskbar() call")" = 0
  check "another program's window comes to the front" kt activate "Window 1"
  check "which ends sort mode" wait_trace "[CTaskbarMgr::WindowProcMain] CTaskbarMgr::HideTaskbar() call" 5
  check "and applies the order" wait_trace "m_lpiWndIndex = 1 2 3 0 " 5
  su_wait_log 2
  check "task list: the first window out and in" test "$(su_log | tr '\n' ' ')" = "DeleteTab ${w[0]} AddTab ${w[0]} "
  su_end
}

# A program of the suspension list running: the test taskbar itself, listed by its full path
# in capitals. A middle click is refused before anything is read.
sc_suspension() {
  local path="Z:${BIN//\//\\}\\TestTaskbar.exe" # Wine's drive Z: is the root
  local -a SU_INI=("[SUSPENSION]" "Num=2" "Enabled_000=1" "FileName_000=TestTaskbar.exe" "Enabled_001=1"
    "FileName_001=${path^^}")
  su_begin "sortmode-suspended" winxp 0 --windows 4 || { check "set up" false; scenario_end; return; }
  xdotool mousemove 900 "$SU_Y"; sleep 0.3
  xdotool click 2
  check "the middle click is refused" wait_trace "[CTaskbarMgr::ShowTaskbar] Suspended" 10
  check "after looking at the processes" has_trace "[CheckSuspension] Found"
  check "the taskbar is not read" test "$(count_trace "GetTaskbarInfo() call")" = 0
  check "no overlay" test "$(kt tbcycle 1 | tr -d '\r')" = "shown 0"
  su_end
}

# One visible button among three (a collapsed group of two windows): no overlay, and no start
# sound, which plays right before the overlay is built (the player leaves no trace of its own).
# Expanded, the same group gives two buttons and sort mode.
sc_too_few_buttons() {
  local -a SU_INI=("[SOUND]" "PlaySound_0=1" 'SoundFileName_0=C:\kestrel\Kestrel.ini')
  su_begin "sortmode-one-button" winxp 0 --grouping --windows 2 --groups 1 || { check "set up" false; scenario_end; return; }
  shell_send collapse App0 >/dev/null 2>&1
  xdotool mousemove 900 "$SU_Y"; sleep 0.3
  xdotool click 2
  check "a middle click reads the taskbar" wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::GetTaskbarInfo() return" 10
  check "three buttons, one visible" has_trace "m_nAll = 3"
  check "no overlay and no start sound for one" test "$(count_trace "CreateTaskbar() call")" = 0
  check "the manager is idle again" test "$(count_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() return")" = 2
  shell_send expand App0 >/dev/null 2>&1
  xdotool click 2
  check "two visible buttons: sort mode" wait_trace "CreateTaskbar() return TRUE" 10
  xdotool click 2
  wait_trace "MODE = HIDE" 5
  su_end
}

# A hundred sort modes leave Kestrel's handle count and private bytes where they were. They
# are measured after a first hundred, which load what stays loaded (the task-list server) and
# grow the heaps to their working size: seen here, about 150 KB in the first hundred, then 4 KB
# or nothing per hundred. Allowed: 2 handles and 64 KB; losing a button's text and fonts per
# sort mode would cost more than that. The emulated machine on two processors once grew 1.1 MB
# in the second hundred, with the handles unchanged: a heap that grows once under a backlog,
# not a loss per sort mode, which would show in every hundred. So the private bytes fail only
# when a third hundred grows beyond the allowance too. Wine answers GetGuiResources with 0, so
# GDI objects are not counted here (the in-process test of 60-sortmode counts them where the
# system does).
sc_hundred_sort_modes() {
  local -a SU_INI=("[TRACE]" "TraceLevel=1")
  su_begin "sortmode-hundred" winxp 0 --windows 4 || { check "set up" false; scenario_end; return; }
  check "a first hundred sort modes" test "$(kt tbcycle 100 | tr -d '\r')" = "shown 100"
  local h0 p0 h1 p1 p2 x
  read -r x h0 x p0 x <<<"$(kt procinfo | tr -d '\r')"
  check "a hundred sort modes, each with its overlay" test "$(kt tbcycle 100 | tr -d '\r')" = "shown 100"
  read -r x h1 x p1 x <<<"$(kt procinfo | tr -d '\r')"
  check "counters read" test -n "$h0" -a -n "$p0" -a -n "$h1" -a -n "$p1"
  p2=$p1
  if [ -n "$p0" ] && [ -n "$p1" ] && [ "$((p1 - p0))" -gt 65536 ]; then
    kt tbcycle 100 >/dev/null 2>&1
    read -r x x x p2 x <<<"$(kt procinfo | tr -d '\r')"
  fi
  echo "sortmode-hundred: handles $h0 -> $h1, private bytes $p0 -> $p1 -> $p2" >"$SC_DIR/figures.txt"
  check "handle count unchanged ($h0 -> $h1)" test "$((h1 - h0))" -le 2
  check "private bytes unchanged ($p0 -> $p1 -> $p2)" test "$((p1 - p0))" -le 65536 -o "$((p2 - p1))" -le 65536
  su_end
}
