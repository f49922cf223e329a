# Sort mode as a user drives it: Ctrl + left drag of a test-taskbar button, the pointer moved
# for real. The press comes before the overlay: the hook library holds it back, posts DRAG once
# the pointer leaves the drag rectangle, and presses again on the overlay's button where the
# user pressed, so the system's move loop runs with the button down and ends at the release.

# The trace, the task-list log and the dumps outlive the prefix, for a look after a failure.
sortmode_keep() { cp "$TRACE" "$APPDIR"/tasklist.log "$APPDIR"/before.txt "$APPDIR"/after.txt "$SC_DIR/" 2>/dev/null; }

# sortmode_ctrl_drag SMOOTH: drags the first of four buttons onto the fourth.
sortmode_ctrl_drag() {
  local smooth=$1
  scenario_begin "sortmode-drag-$smooth" winxp
  write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "Language=1" "[GUI]" "SmoothDrag=$smooth"
  local log=$APPDIR/tasklist.log
  check "test taskbar up ($smooth)" testshell_start --windows 4 --log 'C:\kestrel\tasklist.log'
  kestrel_start
  check "starts ($smooth)" kt find $KT_START_MS
  check "message loop ($smooth)" wait_trace "Message loop start" 10

  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local before=$APPDIR/before.txt after=$APPDIR/after.txt
  check "four buttons before ($smooth)" test "$(tr -d '\r' <"$before" | awk -F'\t' '$3 == 1' | wc -l)" = 4
  # The task-switch control lies at (60, 738) on the 1024x768 screen, 30 pixels high; the
  # dump gives the buttons in its client coordinates.
  local first l0 r0 t0 b0 l3 r3
  first=$(dump_field "$before" 0 4)
  l0=$(dump_field "$before" 0 7); t0=$(dump_field "$before" 0 8)
  r0=$(dump_field "$before" 0 9); b0=$(dump_field "$before" 0 10)
  l3=$(dump_field "$before" 3 7); r3=$(dump_field "$before" 3 9)
  if [ -z "$first" ] || [ -z "$l3" ]; then
    check "dump of the buttons read ($smooth)" false
    sortmode_keep
    scenario_end
    return
  fi
  local y=$((738 + (t0 + b0) / 2)) x0=$((60 + (l0 + r0) / 2)) x3=$((60 + (l3 + r3) / 2))

  # Under Wine a real press on the test taskbar gives its X client an implicit pointer grab
  # that nothing in Kestrel can end: every later move and the release then go to the test
  # taskbar, not to the overlay's move loop (seen: one move step reached the overlay and the
  # test taskbar got the release). Windows has no such grab. So the press and the release are
  # sent to the window under the pointer as events of their own, and the moves are the real
  # pointer's.
  xdotool mousemove "$x0" "$y"; sleep 0.3
  local WINDOW X Y SCREEN
  eval "$(xdotool getmouselocation --shell)"
  xdotool keydown ctrl; sleep 0.1
  xdotool mousedown --window "$WINDOW" 1; sleep 0.1
  xdotool mousemove "$((x0 + 10))" "$y"
  check "overlay created ($smooth)" wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE" 10
  check "overlay over the task switch ($smooth)" has_trace "TaskbarRectangle = (60, 738)-(934, 768)"
  sleep 0.5
  local x
  for ((x = x0 + 10; x < x3; x += 10)); do xdotool mousemove "$x" "$y"; sleep 0.03; done
  xdotool mousemove "$x3" "$y"; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  xdotool mouseup --window "$WINDOW" 1; sleep 0.1
  xdotool keyup ctrl

  check "the button's moves reach the overlay ($smooth)" wait_trace "WM_APP_MOVENOTIFY" 5
  check "the order the user left ($smooth)" wait_trace "m_lpiWndIndex = 1 2 3 0 " 10
  check "first window deleted ($smooth)" wait_trace "[DEL] 0" 5
  check "first window added ($smooth)" wait_trace "[ADD] 0" 5
  check "only the first window moved ($smooth)" test "$(grep -c '\[DEL\]\|\[ADD\]' "$TRACE")" = 2
  local i
  for i in $(seq 50); do grep -q AddTab "$log" 2>/dev/null && break; sleep 0.1; done
  check "task list: DeleteTab then AddTab of the first window ($smooth)" \
    test "$(tr -d '\r' <"$log" | grep -v '^HrInit')" = "DeleteTab $first"$'\n'"AddTab $first"
  shell_send dump 'C:\kestrel\after.txt' >/dev/null 2>&1
  check "first window's button last ($smooth)" test "$(dump_last_window "$after")" = "$first"
  check "others kept their order ($smooth)" test \
    "$(tr -d '\r' <"$after" | awk -F'\t' '$3 == 1 { print $4 }' | head -3 | tr '\n' ' ')" = \
    "$(tr -d '\r' <"$before" | awk -F'\t' '$3 == 1 { print $4 }' | tail -3 | tr '\n' ' ')"
  check "no box ($smooth)" kt nobox
  kt command $IDM_EXIT
  kestrel_wait 15
  check "exits with 0 ($smooth)" test "$KRC" = 0
  sortmode_keep
  scenario_end
}

sc_ctrl_drag() {
  sortmode_ctrl_drag 0
  sortmode_ctrl_drag 1
}
