# The order commands through Kestrel.exe and the test taskbar in its shell mode: the tray
# menu's Sort submenu in both languages, the keys of sort mode, the global move keys and Undo.
# Needs the helpers of sortmode.sh, sortmode-user.sh and order.sh.

# cm_menu KEY...: the tray menu opened as a right click on the icon does, then the keys.
cm_menu() {
  kt traynotify 7111 0x205
  sleep 0.7
  local k
  for k in "$@"; do xdotool key "$k"; sleep 0.3; done
}

# cm_wait_calls N: waits until the task-list log holds N calls.
cm_wait_calls() { su_wait_log "$1"; }

# Four windows of three programs; By program, By title, Undo and Undo again from the menu.
cm_tray_commands() {
  local lang=$1 version=$2
  local OR_INI=("[GENERAL]" "Language=$lang")
  or_begin "commands-tray-$lang-$version" "$version" || { check "set up ($lang)" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=$lang"
  local p1 m1 e1 p2
  p1=$(or_app Paint "Sky - Paint"); m1=$(or_app Mail "Inbox - Mail"); e1=$(or_app Editor "Notes - Editor")
  shell_send app "$p1" open normal "Apple - Paint" >/dev/null 2>&1
  for i in $(seq 50); do p2=$(or_dump | tr ' ' '\n' | grep -vxF -e "$p1" -e "$m1" -e "$e1" | head -1); [ -n "$p2" ] && break; sleep 0.1; done
  check "four buttons ($lang)" test -n "$p1" -a -n "$m1" -a -n "$e1" -a -n "$p2"
  or_start_kestrel || check "Kestrel up ($lang)" false
  cm_menu s p
  check "By program: each program together, by file name ($lang)" or_wait_order "$e1 $m1 $p1 $p2" 10
  check "the command names itself ($lang)" wait_trace "[CTaskbarMgr::ApplyOrder] Command: sort by program" 5
  check "through the sort's own plan ($lang)" has_trace "=== Sort done ==="
  cm_menu s t
  check "By title: A to Z ($lang)" or_wait_order "$p2 $m1 $e1 $p1" 10
  cm_menu s u
  check "Undo: the order before the last change ($lang)" or_wait_order "$e1 $m1 $p1 $p2" 10
  cm_menu s u
  check "Undo again takes the undo back ($lang)" or_wait_order "$p2 $m1 $e1 $p1" 10
  local calls
  calls=$(su_log | wc -l)
  cm_menu s t
  sleep 1.5
  check "a sort that changes nothing makes no task-list call ($lang)" test "$(su_log | wc -l)" = "$calls"
  or_end
}

# Both languages' menus, on the toolbar form (Windows XP) and the tab control's (Windows 2000).
sc_commands_tray() {
  cm_tray_commands 0 winxp
  cm_tray_commands 1 win2k
}

# Sort mode's keys: Left and Home move the button under the pointer, Ctrl+Z takes the last move
# back, Enter applies; T sorts by title on the overlay.
cm_sortmode_keys() {
  local version=$1
  local OR_INI=()
  or_begin "commands-sortmode-keys-$version" "$version" || { check "set up" false; scenario_end; return; }
  local a b c d
  a=$(or_app Mail "Delta - Mail"); b=$(or_app Editor "Charlie - Editor"); c=$(or_app Paint "Bravo - Paint")
  d=$(or_app Notes "Alpha - Notes")
  check "four buttons" test -n "$a" -a -n "$b" -a -n "$c" -a -n "$d"
  or_start_kestrel || check "Kestrel up" false
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local bf=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  xdotool mousemove "$(su_x "$bf" 2)" "$SU_Y"; sleep 0.3
  xdotool key Left; sleep 0.3   # a c b d
  xdotool key Home; sleep 0.3   # c a b d: the moved button, the pointer still
  xdotool key ctrl+z; sleep 0.3 # a c b d
  check "the keys reach the overlay" has_trace "[CTaskbarMgr::OnOverlayKey] ID = 2 moved from 2 to 1"
  check "Home moves the same button" has_trace "[CTaskbarMgr::OnOverlayKey] ID = 2 moved from 1 to 0"
  check "Ctrl+Z takes the last move back" has_trace "[CTaskbarMgr::OnOverlayKey] Ctrl+Z: the last move taken back"
  xdotool key Return
  check "Enter applies the order and ends sort mode" or_wait_order "$a $c $b $d" 10
  check "Enter ends sort mode" has_trace "Enter: the order is applied"
  check "middle click shows the overlay again" su_show
  # Enter only once T was taken: on a slow machine the key can wait longer than a fixed pause.
  xdotool mousemove "$(su_x "$bf" 2)" "$SU_Y"; sleep 0.3
  xdotool key t
  wait_trace "[CTaskbarMgr::OnOverlayKey] T: sorted by title" 10
  xdotool key Return
  check "T sorts the overlay by title" or_wait_order "$d $c $b $a" 10
  or_end
}

sc_commands_sortmode_keys() {
  cm_sortmode_keys winxp
  cm_sortmode_keys win2k
}

# Ctrl+Z after a key and a drag takes the drag back, not whatever button stands where the
# key's move ended.
sc_commands_sortmode_undo_drag() {
  local OR_INI=()
  or_begin commands-sortmode-undo-drag winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  check "three buttons" test -n "$m" -a -n "$e" -a -n "$p"
  or_start_kestrel || check "Kestrel up" false
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local bf=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  xdotool mousemove "$(su_x "$bf" 0)" "$SU_Y"; sleep 0.3
  xdotool key Right; sleep 0.3               # Editor Mail Paint
  su_drag "$(su_x "$bf" 2)" "$(su_x "$bf" 0)" # Paint Editor Mail
  xdotool key ctrl+z; sleep 0.3
  check "Ctrl+Z takes a move back" has_trace "[CTaskbarMgr::OnOverlayKey] Ctrl+Z: the last move taken back"
  xdotool key Return
  check "Ctrl+Z took the drag back, the key's move stays" or_wait_order "$e $m $p" 10
  or_end
}

# cm_sortmode_paint_first: a middle-click sort mode in which Paint, the third button, is
# dragged first, ended with Esc.
cm_sortmode_paint_first() {
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local bf=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  su_drag "$(su_x "$bf" 2)" "$(su_x "$bf" 0)"
  xdotool key Escape
  check "sort mode ends" wait_trace "[CTaskbarMgr::HideTaskbar] CTaskbarMgr::SortTaskbar() return" 10
}

# A sort mode whose task list cannot be created applies nothing, so nothing is ranked or kept.
sc_commands_no_task_list() {
  local OR_INI=()
  or_begin commands-no-task-list winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  check "three buttons" test -n "$m" -a -n "$e" -a -n "$p"
  or_start_kestrel || check "Kestrel up" false
  # The shell's task list now names a library that is not there.
  "$ROOT/tests/testshell/register-taskbarlist.sh" "$WINEPREFIX/drive_c/none/NoTaskList.dll" >/dev/null 2>&1
  cm_sortmode_paint_first
  check "without a task list it says so" has_trace "No task list, the order is not applied"
  check "the taskbar keeps its order" test "$(or_dump)" = "$m $e $p "
  check "nothing is ranked" test "$(count_trace "[COrderKeeper::MergeIntoRanking]")" = 0
  check "nor saved" test -z "$(ini_value FileName_000)"
  or_end
}

# A task list whose HrInit fails is asked nothing: a command and the end of sort mode say so
# and leave the order as it was, and nothing is ranked.
sc_commands_task_list_init_fails() {
  local OR_INI=()
  or_begin commands-task-list-init-fails winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  check "three buttons" test -n "$m" -a -n "$e" -a -n "$p"
  or_start_kestrel || check "Kestrel up" false
  shell_send failinit 1 >/dev/null 2>&1
  kt command $IDM_SORT_PROGRAM >/dev/null 2>&1
  check "the command's HrInit fails and says so" \
    wait_trace "[CTaskbarMgr::RunOnTaskList] ***ERROR*** : HrInit failed, HRESULT = 0x80004005" 10
  check "the command is reported as not applied" wait_trace "[CTaskbarMgr::ApplyOrder] ***ERROR*** : No task list" 5
  check "nothing was asked of the failed list" test -z "$(su_log)"
  check "the taskbar keeps its order" test "$(or_dump)" = "$m $e $p "
  cm_sortmode_paint_first
  check "sort mode's HrInit failed too" test "$(count_trace "HrInit failed")" = 2
  check "sort mode says the order is not applied" has_trace "No task list, the order is not applied"
  check "the taskbar still keeps its order" test "$(or_dump)" = "$m $e $p "
  check "nothing is ranked" test "$(count_trace "[COrderKeeper::MergeIntoRanking]")" = 0
  or_end
}

# Log-off with sort mode up: the query leaves it up and a log-off called off too; the session's
# end applies the order and saves the ranking before the answer, after which the system may end
# the process at once (here killed as soon as the answer came).
sc_commands_log_off() {
  local OR_INI=()
  or_begin commands-log-off winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  check "three buttons" test -n "$m" -a -n "$e" -a -n "$p"
  or_start_kestrel || check "Kestrel up" false
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local bf=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  xdotool mousemove "$(su_x "$bf" 0)" "$SU_Y"; sleep 0.3
  xdotool key End; sleep 0.3 # Editor Paint Mail
  check "End moves Mail last" has_trace "[CTaskbarMgr::OnOverlayKey] ID = 0 moved from 0 to 2"
  # WM_QUERYENDSESSION and WM_ENDSESSION of a log-off (ENDSESSION_LOGOFF).
  check "the query is answered yes" test "$(kt send 0x11 0 0x80000000 | tr -d '\r')" = 1
  kt send 0x16 0 0x80000000 >/dev/null 2>&1
  check "sort mode stays up through the query and a log-off called off" test "$(kt overlaysend 0 0 0 | tr -d '\r')" = 0
  check "the session's end is answered" test "$(kt send 0x16 1 0x80000000 | tr -d '\r')" = 0
  kill -9 "$KPID" 2>/dev/null
  wait "$KPID" 2>/dev/null
  KPID=
  check "the session's end exits as Exit does" has_trace "[OnEndSession] The session ends: exit"
  check "the order of sort mode is applied" or_wait_order "$e $p $m" 5
  check "and ranked before the answer" test "$(ini_value FileName_000)" = "$OR_APPS\\Editor.exe"
  check "the whole order" test "$(ini_value FileName_002)" = "$OR_APPS\\Mail.exe"
  check "no box ($SC_NAME)" kt nobox
  sortmode_keep
  cp "$APPDIR"/now.txt "$INI" "$SC_DIR/" 2>/dev/null
  scenario_end
}

# The global keys: the active window's button one place left; a key another program holds
# gives the message and leaves that key off. The file is one of an earlier version (MoveKeys).
sc_commands_move_keys() {
  local OR_INI=("[KEYS]" "MoveKeys=1")
  or_begin commands-move-keys winxp || { check "set up" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1" "[KEYS]" "MoveKeys=1"
  local a b c
  a=$(or_app Mail "Inbox - Mail"); b=$(or_app Editor "Notes - Editor"); c=$(or_app Paint "Sky - Paint")
  or_start_kestrel || check "Kestrel up" false
  check "the keys of the earlier switch are registered" has_trace "MoveLeft: key 0x0A25 registered"
  kt activate "Sky - Paint"
  sleep 0.5
  xdotool key ctrl+super+Left
  check "Ctrl+Win+Left moves the active window's button" or_wait_order "$a $c $b" 10
  check "the command names itself" has_trace "Command: move the active window's button left"
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  # Another program holds the key: Kestrel says so and leaves the option off.
  wine "$BIN/ktest.exe" hotkey 20000 >"$SC_DIR/hotkey.out" 2>&1 &
  local i
  for i in $(seq 50); do grep -q held "$SC_DIR/hotkey.out" 2>/dev/null && break; sleep 0.1; done
  # The message comes while Kestrel starts, before its message loop.
  kestrel_start
  local box
  box=$(kt box 10000 | tr -d '\r')
  echo "$box" >"$SC_DIR/box.txt"
  check "a held key gives the message" grep -qF "Another program already uses the key chosen for" <<<"$box"
  check "naming its command" grep -qx "    Move the active window's button left" <<<"$box"
  check "that key is off" test "$(ini_value MoveLeft)" = 0x0000
  check "and the switch of an earlier version too" test "$(ini_value MoveKeys)" = 0
  check "the other move key stays" test "$(ini_value MoveRight)" = 0x0a27
  check "Kestrel goes on after the message" wait_trace "Message loop start" 10
  or_end
}

# The move keys changed with Apply: registered while the options dialog stays open; a key
# another program holds gives the message at Apply, over the dialog, and the page shows it off.
# The keys start as Ctrl+Left and Ctrl+Right; the Win boxes make them Ctrl+Win+Left and Right.
sc_commands_move_keys_apply() {
  local OR_INI=() winL=1070 winR=1071 apply=1002 ok=1000 # IDC_ORD_WIN_0, _1, IDC_OPT_APPLY, IDC_OPT_OK
  or_begin commands-move-keys-apply winxp || { check "set up" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1" "[KEYS]" "MoveKeys=0" "MoveLeft=0x0225" "MoveRight=0x0227"
  local a b c
  a=$(or_app Mail "Inbox - Mail"); b=$(or_app Editor "Notes - Editor"); c=$(or_app Paint "Sky - Paint")
  or_start_kestrel || check "Kestrel up" false
  check "the keys of the file are registered" wait_trace "MoveLeft: key 0x0225 registered" 10
  kt command $IDM_OPTION >/dev/null 2>&1
  check "the options dialog opens" kt win wait Option 10000
  kt win click Option $winL >/dev/null 2>&1
  kt win click Option $winR >/dev/null 2>&1
  kt win click Option $apply >/dev/null 2>&1
  check "Apply registers the keys" wait_trace "MoveLeft: key 0x0A25 registered" 10
  check "with the dialog still open" kt win wait Option 100
  check "and saves them" test "$(ini_value MoveLeft)" = 0x0a25
  check "for an earlier version too" test "$(ini_value MoveKeys)" = 1
  # The dialog has a button of its own at the end; Paint's goes one place left.
  local moved
  moved=$(or_dump | awk -v w="$c" '{ for (i = 1; i <= NF; i++) if ($i == w && i > 1) { $i = $(i - 1); $(i - 1) = w } print }')
  kt activate "Sky - Paint"
  sleep 0.5
  xdotool key ctrl+super+Left
  check "the keys move buttons while the dialog is open" or_wait_order "$moved" 10
  # Back with Apply, then Ctrl+Win again with another program holding Ctrl+Win+Left.
  kt win click Option $winL >/dev/null 2>&1
  kt win click Option $winR >/dev/null 2>&1
  kt win click Option $apply >/dev/null 2>&1
  local i
  for i in $(seq 50); do [ "$(ini_value MoveLeft)" = 0x0225 ] && break; sleep 0.1; done
  check "Apply saves the keys as the page shows them" test "$(ini_value MoveLeft)" = 0x0225
  wine "$BIN/ktest.exe" hotkey 20000 >"$SC_DIR/hotkey.out" 2>&1 &
  for i in $(seq 50); do grep -q held "$SC_DIR/hotkey.out" 2>/dev/null && break; sleep 0.1; done
  check "another program holds the key" grep -q held "$SC_DIR/hotkey.out"
  kt win click Option $winL >/dev/null 2>&1
  kt win click Option $winR >/dev/null 2>&1
  kt win click Option $apply >/dev/null 2>&1
  local box
  box=$(kt box 10000 | tr -d '\r')
  echo "$box" >"$SC_DIR/box.txt"
  check "Apply reports the held key" grep -qF "Another program already uses the key chosen for" <<<"$box"
  check "naming its command" grep -qx "    Move the active window's button left" <<<"$box"
  check "the dialog stays open after the message" kt win wait Option 1000
  check "the held key is saved off" test "$(ini_value MoveLeft)" = 0x0000
  check "the other key is taken" test "$(ini_value MoveRight)" = 0x0a27
  # The page shows the key off: OK stores it as it is and asks for no key again.
  kt win click Option $ok >/dev/null 2>&1
  check "OK closes the dialog" kt win gone Option 10000
  sleep 0.5
  check "OK after the message tries no key again" test "$(count_trace "MoveLeft: key 0x0A25 is held by another program")" = 1
  check "and leaves the key off" test "$(ini_value MoveLeft)" = 0x0000
  or_end
}

# Without a ranking, By title arranges the windows and teaches nothing: By program then still
# sorts by file name; a command that changes nothing says so. Once the windows of every kept
# order have closed, Undo is greyed: the menu's u gives no command.
sc_commands_title_then_program() {
  local OR_INI=()
  or_begin commands-title-then-program winxp || { check "set up" false; scenario_end; return; }
  local p m e
  p=$(or_app Paint "Apple - Paint"); m=$(or_app Mail "Zulu - Mail"); e=$(or_app Editor "Mango - Editor")
  check "three buttons" test -n "$p" -a -n "$m" -a -n "$e"
  or_start_kestrel || check "Kestrel up" false
  cm_menu s t
  check "By title" or_wait_order "$p $e $m" 10
  sleep 0.5
  check "By title writes no ranking" test -z "$(ini_value FileName_000)"
  cm_menu s p
  check "By program sorts by file name after By title" or_wait_order "$e $m $p" 10
  cm_menu s p
  check "a command that moves nothing is named" wait_trace "[COrderKeeper::RunCommand] Command: sort by program: nothing to move" 5
  local p2 m2
  shell_send app "$p" close >/dev/null 2>&1
  shell_send app "$m" close >/dev/null 2>&1
  p2=$(or_app Paint "Apple - Paint"); m2=$(or_app Mail "Zulu - Mail")
  check "the windows of the kept orders are gone" or_wait_order "$e $p2 $m2" 10
  local runs
  runs=$(count_trace "[COrderKeeper::RunCommand] ApplyOrder")
  cm_menu s u
  sleep 1
  check "Undo is greyed when it would change nothing" test "$(count_trace "[COrderKeeper::RunCommand] ApplyOrder")" = "$runs"
  xdotool key Escape
  or_end
}

# A taskbar that groups keeps a program's windows together: By title keeps each group whole,
# the order the shell shows is the one kept (other programs' windows move nothing), and By
# title again makes no call.
sc_commands_grouping() {
  local OR_INI=()
  or_begin commands-grouping winxp --grouping || { check "set up" false; scenario_end; return; }
  local m p1 p2 n
  p1=$(or_app Paint "Mango - Paint"); m=$(or_app Mail "Kiwi - Mail")
  shell_send app "$p1" open normal "Apple - Paint" >/dev/null 2>&1
  for i in $(seq 50); do p2=$(or_dump | tr ' ' '\n' | grep -vxF -e "$p1" -e "$m" | head -1); [ -n "$p2" ] && break; sleep 0.1; done
  check "three windows of two programs" test -n "$p1" -a -n "$m" -a -n "$p2"
  or_start_kestrel || check "Kestrel up" false
  local calls
  calls=$(su_log | wc -l)
  cm_menu s t
  check "By title keeps the groups whole" or_wait_order "$p2 $p1 $m" 10
  sleep 1
  calls=$(su_log | wc -l)
  n=$(or_app Notes "Zero - Notes")
  shell_send app "$n" close >/dev/null 2>&1
  n=$(or_app Notes "Zero - Notes")
  sleep 2
  check "another program's windows move nothing" test "$(su_log | wc -l)" = "$calls"
  check "the order stands" test "$(or_dump)" = "$p2 $p1 $m $n "
  cm_menu s t
  sleep 1.5
  check "By title again makes no call" test "$(su_log | wc -l)" = "$calls"
  or_end
}

# By title compares whole titles: three that agree in their first 600 characters, past the
# first buffer a title is read into and the second, still go A to Z by what follows.
sc_commands_long_titles() {
  local OR_INI=()
  or_begin commands-long-titles winxp || { check "set up" false; scenario_end; return; }
  local head p m e
  head=$(printf 'Report %.0s' $(seq 86)) # 602 characters
  p=$(or_app Paint "${head}Zulu - Paint"); m=$(or_app Mail "${head}Mike - Mail"); e=$(or_app Editor "${head}Alpha - Editor")
  check "three buttons of long titles" test -n "$p" -a -n "$m" -a -n "$e"
  or_start_kestrel || check "Kestrel up" false
  kt command $IDM_SORT_TITLE >/dev/null 2>&1
  check "By title sorts by the ends of long titles" or_wait_order "$e $m $p" 10
  or_end
}
