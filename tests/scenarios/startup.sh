# Start-up, versions, single instance, exit.

sc_versions() {
  local v name
  for v in win2k:"2000" winxp:"XP" win2003:"Server 2003" vista:"Vista"; do
    name=${v#*:} v=${v%%:*}
    scenario_begin "version-$v" "$v"
    write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "Language=1"
    testshell_start --windows 3
    kestrel_start
    check "$v starts" kt find $KT_START_MS
    check "$v: no box at start" kt nobox
    check "$v: message loop runs" wait_trace "[WinMain] -------------------- Message loop start" 5
    kt command $IDM_ABOUT >/dev/null 2>&1
    kt win wait About 5000 >/dev/null 2>&1 # 1008: the system line (IDC_ABOUT_SYSTEM)
    check "$v: the About box names the system" eval 'kt win text About 1008 | grep -qF "Microsoft Windows $name "'
    kt close About >/dev/null 2>&1
    check "$v: the About box closes" kt win gone About 5000
    kt command $IDM_EXIT
    kestrel_wait 15
    check "$v: Exit ends with code 0" test "$KRC" = 0
    check "$v: shutdown traced" has_trace "[WinMain] OnFinishApp() call"
    check "$v: trace ends with the end record" sh -c "tail -c 200 '$TRACE' | grep -q 'END OF TRACE'"
    check "$v: bitmaps deleted at level 5" has_trace "[OnFinishApp] DeleteObject(BMP211)"
    check "$v: the trace header names the system" has_trace "      OS: Microsoft Windows $name "
    scenario_end
  done
}

sc_refusal() {
  scenario_begin refusal-en win7
  kestrel_start
  local box
  box=$(kt box 15000)
  check "6.1 shows the refusal box" grep -q "You can't run Kestrel." <<<"$box"
  check "refusal box lists Windows 2000" grep -q "Windows 2000 Professional Edition" <<<"$box"
  kestrel_wait 10
  check "refusal ends with code 1" test "$KRC" = 1
  check "refusal creates no file" test "$(ls "$APPDIR" | sort | tr '\n' ' ')" = "Kestrel.dll Kestrel.exe "
  scenario_end

  scenario_begin refusal-ja win7
  write_ini "[GENERAL]" "Language=0"
  kestrel_start
  box=$(kt box 15000)
  check "refusal in Japanese when Language is 0" grep -q "実行できません." <<<"$box"
  kestrel_wait 10
  check "Japanese refusal ends with code 1" test "$KRC" = 1
  check "refusal leaves the settings file alone" test "$(cat "$INI")" = "$(printf '[GENERAL]\r\nLanguage=0\r')"
  scenario_end
}

sc_second_start() {
  scenario_begin second-start winxp
  write_ini "[TRACE]" "TraceLevel=5" "BackupLevel=2"
  testshell_start --windows 3
  kestrel_start
  check "first instance runs" kt find $KT_START_MS
  wait_trace "Message loop start" 5
  local before
  before=$(md5sum "$TRACE")
  kestrel_run_once 20
  check "second start ends with code 1" test "$KRC2" = 1
  check "second start shows no box" kt nobox
  check "second start leaves the trace untouched" test "$before" = "$(md5sum "$TRACE")"
  check "second start makes no backup rotation" test ! -e "$APPDIR/Kestrel_log_2.log"
  check "without NoTrayIcon nothing is posted" sh -c "! grep -q 'ShowOptionDialog' '$TRACE'"
  scenario_end

  scenario_begin second-start-notray winxp
  write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "NoTrayIcon=1"
  testshell_start --windows 3
  kestrel_start
  check "first instance runs without tray icon" kt find $KT_START_MS
  wait_trace "Message loop start" 5
  check "no tray icon added" sh -c "! grep -q '\[TrayIcon\] Add tray icon' '$TRACE'"
  kestrel_run_once 20
  check "second start ends with code 1" test "$KRC2" = 1
  check "running instance runs its option command" wait_trace "[ShowOptionDialog]" 5
  scenario_end
}

sc_settings() {
  scenario_begin settings winxp
  write_ini "[TRACE]" "TraceLevel=7" "TraceSize=-1" "[SUSPENSION]" "Num=3" "FileName_000=C:\\a.exe" \
            "[GUI]" "IconOffsetX=-45" "BackColor=31"
  testshell_start --windows 3
  kestrel_start
  check "starts with odd settings" kt find $KT_START_MS
  wait_trace "Message loop start" 5
  check "TraceLevel 7 writes level 5 records" has_trace "[OnInitApp] LoadBitmap(BMP000) = 0x"
  check "TraceLevel 7 is used as 5 from the start" has_trace "   Level: 5"
  check "TraceLevel 7 saved as 5" test "$(ini_value TraceLevel)" = 5
  check "TraceSize -1 saved as 2147483647" test "$(ini_value TraceSize)" = 2147483647
  check "IconOffsetX -45 saved as -30" test "$(ini_value IconOffsetX)" = -30
  check "BackColor 31 saved as 30" test "$(ini_value BackColor)" = 30
  check "Num 3 keeps 3 entries" test "$(ini_value Num)" = 3
  check "missing entries are enabled" test "$(ini_value Enabled_002)" = 1
  check "missing entries have empty names" grep -q "^FileName_002=" "$INI"
  check "SmoothDrag default 1 saved" test "$(ini_value SmoothDrag)" = 1
  scenario_end

  scenario_begin tracesize-small winxp
  write_ini "[TRACE]" "TraceLevel=5" "TraceSize=1000"
  testshell_start --windows 3
  kestrel_start
  check "starts with a tiny trace limit" kt find $KT_START_MS
  sleep 1
  check "TraceSize 1000 is used as 1048576 from the start" has_trace " Maxsize: 1048576 bytes"
  check "the trace goes on into the message loop" wait_trace "Message loop start" 5
  check "no limit notice" sh -c "! grep -q 'File size reached' '$TRACE'"
  check "TraceSize 1000 saved as 1048576" test "$(ini_value TraceSize)" = 1048576
  scenario_end
}

sc_hook_install_fails() {
  scenario_begin hook-install-fails winxp
  cp "$BIN/FailHook.dll" "$APPDIR/Kestrel.dll"
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1"
  testshell_start --windows 3
  kestrel_start
  local box
  box=$(kt box 15000)
  check "a failed hook install shows error box 372" grep -q "Line = 372" <<<"$box"
  check "error box names the failing call" grep -q "Failed to initialize." <<<"$box"
  check "error box carries the error code" grep -q "Error code = 0x00000005" <<<"$box"
  kestrel_wait 15
  check "the process ends through the exit path with code 1, as a failed start" test "$KRC" = 1
  check "UninstallHook runs twice" test "$(grep -c UninstallHook "$APPDIR/uninstall.log")" = 2
  check "the failure is traced" has_trace "[OnCreateWindow] ***ERROR*** : Failed to install hook"
  check "the tray icon is removed on the way out" has_trace "[TrayIcon] Delete tray icon"
  scenario_end
}

# Wine's own desktop shell with its taskbar on: a real shell whose task buttons are plain
# buttons, neither a toolbar nor a tab control. The start fails with box 361, which keeps the
# failing call and says below it what the taskbar holds instead.
sc_desktop_shell() {
  local lang box
  for lang in 1 0; do
    scenario_begin "desktop-shell-$lang" winxp || { check "set up ($lang)" false; scenario_end; continue; }
    # Every program of the prefix on the shell's desktop, the test's helpers among them.
    wine reg add 'HKCU\Software\Wine\Explorer' /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d 1024x768 /f >/dev/null 2>&1
    wine explorer /desktop=shell,1024x768 >/dev/null 2>&1 &
    check "the shell's taskbar is up ($lang)" kt trayready 15000
    write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=$lang"
    kestrel_start
    box=$(kt box 20000 | tr -d '\r')
    check "box 361 on the desktop shell ($lang)" grep -q "Line = 361" <<<"$box"
    check "it keeps the failing call ($lang)" grep -qF " - [OnInitApp] CTaskbar::Initialize()" <<<"$box"
    check "it names the taskbar's windows by class ($lang)" grep -qE "Button \([0-9]+\)" <<<"$box"
    if [ "$lang" = 1 ]; then
      check "the text of the failure stays first" test "$(head -1 <<<"$box")" = "Failed to initialize."
      check "it says what was found instead" grep -qF "Found instead (windows by class): Button (" <<<"$box"
      check "and what that means" grep -qF "This is not a taskbar Kestrel can sort." <<<"$box"
    fi
    check "the trace names the taskbar's windows ($lang)" has_trace "No task buttons to read; the taskbar holds: Button ("
    kestrel_wait 15
    check "a failed start ends with 1 ($lang)" test "$KRC" = 1
    scenario_end
  done
}

sc_trace_header() {
  scenario_begin trace-header winxp
  write_ini "[TRACE]" "TraceLevel=0"
  testshell_start --windows 3
  kestrel_start
  check "starts" kt find $KT_START_MS
  kt command $IDM_EXIT
  kestrel_wait 15
  check "header names the program's version" has_trace "  Module: Kestrel.exe  Ver.1.2.0.0"
  check "header names the hook library's version" has_trace "          Kestrel.dll  Ver.1.2.0.0"
  check "header names the system" has_trace "      OS: Microsoft Windows XP"
  check "level 0 writes only header, begin and end" test "$(grep -c '^[0-9][0-9]:' "$TRACE")" = 2
  scenario_end
}
