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
  xdotool key t; sleep 0.3
  xdotool key Return
  check "T sorts the overlay by title" or_wait_order "$d $c $b $a" 10
  or_end
}

sc_commands_sortmode_keys() {
  cm_sortmode_keys winxp
  cm_sortmode_keys win2k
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
