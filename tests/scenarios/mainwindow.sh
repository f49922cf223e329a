# Hook events, tray menu, help, a restarted shell.

sc_hook_events() {
  scenario_begin hook-events winxp
  write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "Language=1"
  check "test taskbar up" testshell_start --windows 3
  kestrel_start
  check "starts" kt find $KT_START_MS
  wait_trace "Message loop start" 5

  kt tbevent 0
  check "HIDE traced" wait_trace "[ShowTaskbar] <Event> ShowTaskbar(), MODE = HIDE" 5
  check "HIDE reaches the manager" wait_trace "[ShowTaskbar] CTaskbarMgr::HideTaskbar() return" 5

  xdotool mousemove 500 100
  kt tbevent 1
  check "SHOW traced" wait_trace "MODE = SHOW" 5
  check "SHOW off the taskbar is refused" wait_trace "[ShowTaskbar] Cursor is not on the taskbar" 5
  check "SHOW off the taskbar does not reach the manager" sh -c "! grep -q 'CTaskbarMgr::ShowTaskbar() call' '$TRACE'"

  xdotool mousemove 500 753 # over the test taskbar's task-switch control, three levels down
  kt tbevent 1
  check "SHOW over a taskbar descendant reaches the manager" wait_trace "[ShowTaskbar] CTaskbarMgr::ShowTaskbar() return" 5
  kt tbevent 0

  xdotool mousemove 500 100
  local calls
  calls=$(count_trace "[ShowTaskbar] CTaskbarMgr::ShowTaskbar() return")
  kt tbevent 2
  check "DRAG traced" wait_trace "MODE = DRAG" 5
  check "DRAG skips the cursor test" wait_trace_count "[ShowTaskbar] CTaskbarMgr::ShowTaskbar() return" $((calls + 1))
  kt tbevent 0
  local drags
  drags=$(count_trace "MODE = DRAG")
  kt tbevent 3
  check "mode 3 is traced as DRAG" wait_trace_count "MODE = DRAG" $((drags + 1))
  check "mode 3 reaches the manager" wait_trace_count "[ShowTaskbar] CTaskbarMgr::ShowTaskbar() return" $((calls + 2))
  kt tbevent 0

  kt taskbarcreated
  check "a restarted shell gets the icon again" wait_trace "[MainWndProc] TaskbarCreated" 5
  check "icon added twice in all" sh -c "[ \$(grep -c '\[TrayIcon\] Add tray icon' '$TRACE') -eq 2 ]"
  scenario_end
}

wait_trace_count() { # TEXT N
  local i
  for i in $(seq 50); do
    [ "$(count_trace "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

sc_tray_menu() {
  local lang
  for lang in 0 1; do
    scenario_begin "tray-menu-$lang" winxp
    write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=$lang"
    local own=$(kt menusize "$APPDIR/Kestrel.exe" "IDM_MENU_TRAYICON_0$lang" | tr -d '\r')
    local other=$(kt menusize "$APPDIR/Kestrel.exe" "IDM_MENU_TRAYICON_0$((1 - lang))" | tr -d '\r')
    testshell_start --windows 3
    kestrel_start
    check "starts" kt find $KT_START_MS
    wait_trace "Message loop start" 5
    kt traynotify 7111 0x202
    check "left click shows no menu ($lang)" test "$(kt menu 1500; echo $?)" = 2
    kt traynotify 7111 0x205
    local menu expect
    # The items as resources/TrayMenu.rc gives them: "ID<tab>TEXT", ">" a submenu, "-" a separator.
    expect=$(python3 -B "$ROOT/tests/help/traymenu.py" "$ROOT" expect "_0$lang")
    # A submenu's item carries the submenu's handle as its number: shown as ">".
    menu=$(kt menu 5000 | tr -d '\r' | awk -F'\t' -v OFS='\t' '
      NR == FNR { if ($1 == ">") popup[$2] = 1; next }
      $2 in popup { $1 = ">" } 1' <(printf '%s\n' "$expect") -)
    echo "$menu / own $own / other $other" >"$SC_DIR/menu.txt"
    # Where the items can be read they must be exactly these; under Wine only the pop-up's size
    # can be seen from outside, and it must be that of this language's resource.
    check "the two languages' menus differ in size" test "$own" != "$other"
    check "right click shows the menu of language $lang" test "$menu" = "$expect" -o "$menu" = "$own"
    kt traynotify 7111 0x205
    kt menu 5000 >/dev/null # closes it again
    kt traynotify 7111 0x205
    sleep 0.5
    xdotool key o
    check "the menu's O picks Option ($lang)" wait_trace "[ShowOptionDialog]" 5
    kt command $IDM_EXIT
    kestrel_wait 15
    check "exit after the menu ($lang)" test "$KRC" = 0
    scenario_end
  done
}

# Help without its file beside Kestrel.exe: a box in the user's language names the file.
sc_help() {
  local lang file text
  for lang in 0 1; do
    scenario_begin "help-$lang" winxp
    write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=$lang"
    testshell_start --windows 3
    kestrel_start
    check "starts ($lang)" kt find $KT_START_MS
    [ "$lang" = 0 ] && file=Kestrel.chm text="ヘルプ ファイルがありません。" || file=Kestrel_EN.chm text="The help file is missing."
    kt command $IDM_HELP
    local box
    box=$(kt box 10000 | tr -d '\r')
    echo "$box" >"$SC_DIR/box.txt"
    check "a missing help file is told in the user's language ($lang)" grep -qF "$text" <<<"$box"
    check "naming the file ($lang)" grep -qxF "C:\\kestrel\\$file" <<<"$box"
    check "and traced ($lang)" has_trace "[OpenHelpFile] ***WARNING*** : C:\\kestrel\\$file not found"
    check "no second box ($lang)" kt nobox
    check "still running after the help command ($lang)" kt find 1000
    scenario_end
  done
}
