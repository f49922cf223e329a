# Hostile neighbours of sort mode: another process holding the sort-mode lock's name, another
# program's messages to the overlay. Needs the helpers of sortmode.sh and sortmode-user.sh.

# Another process makes the lock's name first and holds it: sort mode is refused with a trace
# line instead of hanging, Exit still ends Kestrel, and once the name is free sort mode works.
hc_lock_held() {
  scenario_begin "hardening-lock" winxp || { check "set up" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "Language=1"
  local out=$SC_DIR/holdlock.out i
  rm -f "$APPDIR/release.txt"
  kt holdlock 60000 'C:\kestrel\release.txt' >"$out" 2>&1 &
  local holder=$!
  for i in $(seq 50); do grep -q held "$out" 2>/dev/null && break; sleep 0.1; done
  check "another process holds the lock's name" grep -q held "$out"
  check "test taskbar up" testshell_start --windows 4 --log 'C:\kestrel\tasklist.log'
  kestrel_start
  check "starts" kt find $KT_START_MS
  check "message loop" wait_trace "Message loop start" 10
  check "a middle click is refused, not waited on" su_show_refused
  check "with the reason traced" has_trace "[CTaskbarMgr::Lock] ***WARNING*** : The lock is held elsewhere"
  check "no overlay" test "$(count_trace "CreateTaskbar() call")" = 0
  kt tbevent 2 >/dev/null 2>&1
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  check "Exit still ends Kestrel, with 0" test "$KRC" = 0
  touch "$APPDIR/release.txt"
  wait "$holder"
  # The first run's trace aside: its "Message loop start" must not stand for the second run's,
  # whose start a slow machine takes seconds over.
  mv "$TRACE" "$SC_DIR/first-run.log" 2>/dev/null
  kestrel_start
  check "started again" eval 'kt find $KT_START_MS >/dev/null 2>&1 && wait_trace "Message loop start" 10'
  check "with the name free, sort mode comes up" su_show
  xdotool click 2
  check "and ends" wait_trace "MODE = HIDE" 15
  check "no box" kt nobox
  sortmode_keep
  scenario_end
}

# su_show_refused: a middle click on the task switch that the manager turns down for the lock.
su_show_refused() {
  xdotool mousemove 900 "$SU_Y"; sleep 0.3
  xdotool click 2
  wait_trace "[CTaskbarMgr::ShowTaskbar] ***WARNING*** : No sort mode without the lock" 10
}

# No taskbar to read (Wine's own hidden "Shell_TrayWnd" has no task switch): the start-up error
# box, then the end of a failed start, code 1.
hc_no_taskbar() {
  scenario_begin "hardening-no-taskbar" winxp || { check "set up" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1"
  kestrel_start
  local box
  box=$(kt box 15000)
  check "without a taskbar the start-up error box 361 comes" grep -q "Line = 361" <<<"$box"
  check "and says that the taskbar window holds no windows" grep -qF '("Shell_TrayWnd") holds no windows.' <<<"$box"
  kestrel_wait 15
  check "and the process ends with code 1" test "$KRC" = 1
  scenario_end
}

# Another program sends the overlay its own notification numbers, with the address of a real
# button (the trace gives it) and a pointer that points nowhere: Kestrel neither crashes nor
# moves a button, and sort mode goes on.
hc_foreign_sender() {
  su_begin "hardening-foreign-sender" winxp 0 --windows 4 || { check "set up" false; scenario_end; return; }
  check "middle click shows the overlay" su_show
  local addr
  addr=$(tr -d '\r' <"$TRACE" | sed -n 's/.*\[CTaskbarMgr::CreateButtons\] m_lpButtons\[1\] = \(0x[0-9A-F]*\).*/\1/p' | head -1)
  check "a button's address is in the trace" test -n "$addr"
  check "a move notice from outside is answered 0" test "$(kt overlaysend 0x8300 "$addr" 1 | tr -d '\r')" = 0
  check "a drop notice from outside too" test "$(kt overlaysend 0x8301 "$addr" 0 | tr -d '\r')" = 0
  check "and one with a made-up button" test "$(kt overlaysend 0x8300 0x10 0x10 | tr -d '\r')" = 0
  check "Kestrel still runs" kt find 2000
  check "no button moved" test "$(count_trace "WM_APP_MOVENOTIFY")" = 0
  xdotool key Escape
  check "sort mode ends as usual" wait_trace "[CTaskbarMgr::SortTaskbar] bNeedSort = 0" 5
  su_end
}
