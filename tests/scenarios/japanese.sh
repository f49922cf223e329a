# Kestrel on a Japanese system: Wine under LANG=ja_JP.UTF-8 speaks code page 932, where the
# second byte of 表, ソ, 能 and 予 is 0x5C, the backslash. Every folder level below is named with
# such characters. The settings file and the trace are code page 932 text; the checks compare
# bytes, with the expected text encoded here.

JA_APP_WIN='C:\表示ソフト\予定表\能力'
JA_APP_UNIX=drive_c/表示ソフト/予定表/能力
JA_FILES_WIN='C:\ソフト表\能予'
JA_FILES_UNIX=drive_c/ソフト表/能予
JA_SOUND_WIN="$JA_FILES_WIN\\予告.wav"
JA_PROGRAM_WIN="$JA_FILES_WIN\\予定表.exe"
JA_TITLE='表示ソフト 予定表'
JA_OPTIONS='オプション'
JA_CHOOSER='ファイル選択'

# has932 FILE TEXT: FILE holds TEXT in code page 932.
has932() {
  python3 -c "import sys; sys.exit(0 if sys.argv[2].encode('cp932') in open(sys.argv[1], 'rb').read() else 1)" "$1" "$2"
}

# ja_app_dir: Kestrel's folder in the current prefix; sets APPDIR, TRACE and INI.
ja_app_dir() {
  APPDIR=$WINEPREFIX/$JA_APP_UNIX
  TRACE=$APPDIR/Kestrel_log.txt
  INI=$APPDIR/Kestrel.ini
  mkdir -p "$APPDIR"
}

# write_ini932 LINE...: the settings file in code page 932, with CRLF.
write_ini932() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$INI"; }
# ini_set KEY VALUE: changes one ASCII value of the settings file, leaving its other bytes.
ini_set() { LC_ALL=C sed -i "s/^$1=[0-9]*/$1=$2/" "$INI"; }

# ja_restart [ENV...]: starts Kestrel in APPDIR again and waits for its own trace, not the last
# run's.
ja_restart() {
  local before i
  before=$(grep -a '^    Date: ' "$TRACE" 2>/dev/null)
  env "$@" bash -c 'cd "$1" && exec wine Kestrel.exe' - "$APPDIR" >"$SC_DIR/kestrel.out" 2>&1 &
  KPID=$!
  for i in $(seq 200); do
    if has_trace "Message loop start" && [ "$(grep -a '^    Date: ' "$TRACE")" != "$before" ]; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# ja_wait_count TEXT N SECONDS: the trace holds TEXT at least N times.
ja_wait_count() {
  local i
  for i in $(seq 1 $(($3 * 10))); do
    [ "$(count_trace "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# The record of a long Japanese title: cut at 1023 bytes with its line break, on a whole
# character, and still a title of 表 only.
ja_long_record_whole() {
  python3 - "$TRACE" "$1" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
mark = ('[CTaskbarMgr::GetTaskbarInfo] (%s) ' % sys.argv[2]).encode('ascii')
at = data.find(mark)
end = data.find(b'\r\n', at)
record = data[at - 28:end]            # "\r\nhh:mm:ss.mmm:%8d:  L:" comes before the text
title = data[at + len(mark):end].decode('cp932')
sys.exit(0 if at > 0 and len(record) in (1022, 1023) and title == '表' * len(title) and len(title) > 400 else 1)
EOF
}

# The dialog's control ID shows TEXT (compared in UTF-8).
ja_control_is() { test "$(kt win text "$1" "$2" | tr -d '\r')" = "$3"; }
ja_list_is() { test "$(kt win list "$1" "$2" | tr -d '\r')" = "$3"; }

# ja_choose BUTTON PATH: a Browse button of the options dialog, the chooser answered with PATH.
ja_choose() {
  kt win click "$JA_OPTIONS" "$1" &&
    kt win choose "$JA_CHOOSER" "$2" &&
    kt win gone "$JA_CHOOSER" 10000
}

# Unzipped into the Japanese folder: start, sort mode with Japanese titles (overlay, tooltip,
# trace at levels 5 and 3 with a long title cut safely), the sound file and the suspended
# program chosen through the options dialog's Browse and stored in Kestrel.ini, read back at the
# next start, the sound played, the suspension matched, trace backups and wrap, help opened.
sc_ja_zip() {
  scenario_begin ja-zip winxp || { check "set up" false; return; }
  check "Wine runs with code page 932" test "$(kt win acp | tr -d '\r')" = 932
  ja_app_dir
  python3 -c "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])" "$JA_ZIP" "$APPDIR"
  mkdir -p "$WINEPREFIX/$JA_FILES_UNIX"
  python3 -c "
import sys, wave
w = wave.open(sys.argv[1], 'wb'); w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000)
w.writeframes(b'\x80' * 800); w.close()" "$WINEPREFIX/$JA_FILES_UNIX/予告.wav"
  # The suspended program: ktest waiting for a window that never comes.
  cp "$BIN/ktest.exe" "$WINEPREFIX/$JA_FILES_UNIX/予定表.exe"
  write_ini932 "[TRACE]" "TraceLevel=5" "BackupLevel=2" "[GUI]" "ToolTip=1"
  testshell_start --windows 2
  local long="" i
  for i in $(seq 600); do long+="表"; done
  shell_send add App8 "$JA_TITLE" >/dev/null
  shell_send add App9 "$long" >/dev/null

  kestrel_start
  check "starts from $JA_APP_WIN" wait_trace "Message loop start" 20
  check "no box at start" kt nobox
  check "trace header: the trace file's path" has932 "$TRACE" "Filename: $JA_APP_WIN\\Kestrel_log.txt"
  check "trace header: the program's name cut from that path" has_trace "  Module: Kestrel.exe  Ver."
  check "trace header: the hook library found beside it" sh -c "! grep -qF 'Kestrel.dll  Ver.not found' '$TRACE'"
  check "Kestrel.ini saved beside it" grep -q '^\[GUI\]' "$INI"

  # Sort mode over the Japanese titles.
  kt tbevent 2 >/dev/null
  check "sort mode starts" ja_wait_count "CreateTaskbar() return TRUE" 1 10
  check "the overlay has a button for each window" test "$(kt buttons | wc -l)" = 4
  check "level 5: the Japanese title in code page 932" has932 "$TRACE" "[CTaskbarMgr::GetTaskbarInfo] (2) $JA_TITLE"$'\r\n'
  check "level 5: the long title's record cut on a whole character" ja_long_record_whole 3
  local b
  b=$(kt buttons | tr -d '\r' | sed -n 3p)
  set -- $b
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.3
  xdotool mousemove $((($1 + $3) / 2 + 2)) $((($2 + $4) / 2))
  check "the tooltip shows the Japanese title" test "$(kt win tip 5000 | tr -d '\r')" = "$JA_TITLE"
  xdotool mousemove 1000 300
  kt tbevent 0 >/dev/null
  check "sort mode ends" wait_trace "[ShowTaskbar] CTaskbarMgr::HideTaskbar() return" 10

  # The options dialog: the start sound and the suspended program chosen with Browse.
  kt command $IDM_OPTION >/dev/null
  check "the options dialog opens" kt win wait "$JA_OPTIONS" 10000
  kt win click "$JA_OPTIONS" 1035 >/dev/null # play a sound at the start of sort mode
  check "Browse for the sound file" ja_choose 1038 "$JA_SOUND_WIN"
  check "the chosen sound file in its field" ja_control_is "$JA_OPTIONS" 1037 "$JA_SOUND_WIN"
  check "Browse for the suspended program" ja_choose 1033 "$JA_PROGRAM_WIN"
  check "the chosen program in the suspension list" ja_list_is "$JA_OPTIONS" 1032 "$JA_PROGRAM_WIN"
  check "no box about the paths" kt nobox
  kt win click "$JA_OPTIONS" 1000 >/dev/null # OK
  check "OK closes the options dialog" kt win gone "$JA_OPTIONS" 10000
  check "Kestrel.ini: the sound file in code page 932" has932 "$INI" $'PlaySound_0=1\r\nPlaySound_1=0\r\nSoundFileName_0='"$JA_SOUND_WIN"$'\r\n'
  check "Kestrel.ini: the suspended program in code page 932" has932 "$INI" \
    $'[SUSPENSION]\r\nNum=1\r\nEnabled_000=1\r\nFileName_000='"$JA_PROGRAM_WIN"$'\r\n'

  kt command $IDM_EXIT >/dev/null
  kestrel_wait 15
  check "Exit ends with code 0" test "$KRC" = 0

  # Second run at level 3, at the smallest limit, with the sound traced by Wine's player.
  ini_set TraceLevel 3
  check "starts again" ja_restart WINEDEBUG=trace+winmm
  check "the first run's trace kept as Kestrel_log_1.log" grep -qF "   Level: 5" "$APPDIR/Kestrel_log_1.log"
  check "the start-up save kept the sound (its file exists)" has932 "$INI" $'PlaySound_0=1\r\nPlaySound_1=0\r\nSoundFileName_0='"$JA_SOUND_WIN"$'\r\n'
  kt command $IDM_OPTION >/dev/null
  check "the options dialog opens again" kt win wait "$JA_OPTIONS" 10000
  check "the sound file read back" ja_control_is "$JA_OPTIONS" 1037 "$JA_SOUND_WIN"
  check "the suspended program read back" ja_list_is "$JA_OPTIONS" 1032 "$JA_PROGRAM_WIN"
  kt win click "$JA_OPTIONS" 1001 >/dev/null # Cancel
  check "Cancel closes it" kt win gone "$JA_OPTIONS" 10000

  # The listed program running from its Japanese folder refuses sort mode; a sort mode that
  # comes up before the program runs is ended and asked for again.
  (cd "$SC_DIR" && exec wine "$JA_PROGRAM_WIN" win wait "no such window" 60000) >/dev/null 2>&1 &
  local suspended=$! n
  for i in $(seq 30); do
    n=$(count_trace "CreateTaskbar() return TRUE")
    kt tbevent 2 >/dev/null
    wait_trace "[CTaskbarMgr::ShowTaskbar] Suspended" 1 && break
    [ "$(count_trace "CreateTaskbar() return TRUE")" -gt "$n" ] && kt tbevent 0 >/dev/null
  done
  check "sort mode refused while $JA_PROGRAM_WIN runs" has_trace "[CTaskbarMgr::ShowTaskbar] Suspended"
  kill "$suspended" 2>/dev/null; wait "$suspended" 2>/dev/null
  local before
  before=$(count_trace "CreateTaskbar() return TRUE")
  for i in $(seq 30); do
    kt tbevent 2 >/dev/null
    ja_wait_count "CreateTaskbar() return TRUE" $((before + 1)) 1 && break
  done
  check "sort mode once it has ended" ja_wait_count "CreateTaskbar() return TRUE" $((before + 1)) 1
  check "level 3: the Japanese title in code page 932" has932 "$TRACE" "[CTaskbarMgr::GetTaskbarInfo] (2) $JA_TITLE"$'\r\n'
  check "level 3: the long title's record cut on a whole character" ja_long_record_whole 3
  kt tbevent 0 >/dev/null
  check "the start sound read from $JA_FILES_WIN" grep -qF 'SoundName=L"C:\\\30bd\30d5\30c8\8868\\\80fd\4e88\\\4e88\544a.wav"' "$SC_DIR/kestrel.out"
  check "and played as a wave file" grep -qF "proc_PlaySound ParentChunk ckid=RIFF fccType=WAVE" "$SC_DIR/kestrel.out"

  # Busy enough to pass the limit of 1 MB: the trace wraps behind the wrap point.
  for i in $(seq 20); do
    has_trace "============ CYCLIC START = 0001 ===========" && break
    kt tbcycle 20 >/dev/null
  done
  check "the trace wraps at its limit" has_trace "============ CYCLIC START = 0001 ==========="

  # Help from the Japanese folder, in Wine's help viewer when it has one.
  if [ -f "$WINEPREFIX/drive_c/windows/hh.exe" ]; then
    local title
    title=$(python3 -c 'import re, sys
print(re.search(r"^Title=(.*)$", open(sys.argv[1], "rb").read().decode("cp932"), re.M).group(1).strip())' \
      "$SC_BUILD/win/help/ja/project.hhp")
    kt command $IDM_HELP >/dev/null
    check "help opens from $JA_APP_WIN" ja_window_named "$title" 15
    check "help shows no box from Kestrel" kt nobox
  else
    echo "SKIP [ja-zip] help: no hh.exe in this Wine"
  fi

  kt command $IDM_EXIT >/dev/null
  kestrel_wait 15
  check "Exit ends with code 0 after the wrap" test "$KRC" = 0
  check "the end record after the wrap, followed by eight line breaks" python3 -c "
import sys
data = open(sys.argv[1], 'rb').read()
sys.exit(0 if b'END OF TRACE ***********************\r\n' + b'\r\n' * 8 in data else 1)" "$TRACE"

  # A third start: two backups, the older one the first run.
  check "starts a third time" ja_restart
  check "Kestrel_log_2.log holds the first run" grep -qF "   Level: 5" "$APPDIR/Kestrel_log_2.log"
  check "Kestrel_log_1.log holds the second run" grep -qF "CYCLIC START" "$APPDIR/Kestrel_log_1.log"
  scenario_end
}

# ja_window_named TITLE SECONDS: a visible window of that title (compared here, not as
# xdotool's pattern, which does not match Japanese in every locale).
ja_window_named() {
  local i
  for i in $(seq 1 $(($2 * 4))); do
    xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | grep -Fxq "$1" && return 0
    sleep 0.25
  done
  return 1
}

# The uninstall entry's folder, as reg prints it.
ja_uninstall_location_is() {
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrel' /v InstallLocation \
    >"$SC_DIR/location.out" 2>&1
  grep -qF "$1" "$SC_DIR/location.out" || iconv -f CP932 -t UTF-8 "$SC_DIR/location.out" 2>/dev/null | grep -qF "$1"
}

# The refusal on a system Kestrel does not support, in the locale's language (Japanese here)
# when no settings file says otherwise.
sc_ja_refusal() {
  scenario_begin ja-refusal win7 || { check "set up" false; return; }
  ja_app_dir
  cp "$BIN/Kestrel.exe" "$BIN/Kestrel.dll" "$APPDIR/"
  kestrel_start
  local box
  box=$(kt box 15000)
  check "the refusal box in Japanese" grep -qF "実行できません." <<<"$box"
  check "it lists Windows 2000" grep -qF "・Windows 2000 Professional Edition" <<<"$box"
  kestrel_wait 10
  check "the refusal ends with code 1" test "$KRC" = 1
  scenario_end
}

# The installer into the Japanese folder, Kestrel started from there, and the silent
# uninstaller: the program, help, readmes, trace and its backups go, Kestrel.ini stays.
sc_ja_installer() {
  scenario_begin ja-installer winxp || { check "set up" false; return; }
  ja_app_dir
  rmdir "$APPDIR"
  timeout 120 wine "$JA_SETUP" /S "/D=$JA_APP_WIN" >"$SC_DIR/setup.out" 2>&1
  check "silent install into $JA_APP_WIN ends with exit code 0" test $? -eq 0
  local f i
  for f in Kestrel.exe Kestrel.dll UpdateProbe.exe Kestrel.chm Kestrel_EN.chm Readme.txt Readme_EN.txt LICENSE.txt Uninstall.exe; do
    check "installed: $f" test -f "$APPDIR/$f"
  done
  check "the uninstall entry names the folder" ja_uninstall_location_is "$JA_APP_WIN"
  write_ini932 "[TRACE]" "TraceLevel=3" "BackupLevel=1" "[GENERAL]" "Language=0"
  testshell_start --windows 2
  (cd "$SC_DIR" && exec wine "$JA_APP_WIN\\Kestrel.exe") >"$SC_DIR/kestrel.out" 2>&1 &
  KPID=$!
  check "the installed Kestrel runs" wait_trace "Message loop start" 20
  kt command $IDM_EXIT >/dev/null
  kestrel_wait 15
  check "and runs again" ja_restart
  check "its trace names the Japanese folder" has932 "$TRACE" "Filename: $JA_APP_WIN\\Kestrel_log.txt"
  check "a backup of the first start" test -f "$APPDIR/Kestrel_log_1.log"
  timeout 60 wine "$APPDIR/Uninstall.exe" /S >"$SC_DIR/uninstall.out" 2>&1
  check "the uninstaller closes the running Kestrel" kestrel_wait 20
  check "closed by its Exit command (exit code 0)" test "${KRC:-x}" = 0
  local left=
  for i in $(seq 150); do
    left=$(ls "$APPDIR" 2>/dev/null | tr '\n' ' ')
    [ "$left" = "Kestrel.ini " ] && break
    sleep 0.2
  done
  check "everything removed but Kestrel.ini (left: $left)" test "$left" = "Kestrel.ini "
  check "Kestrel.ini as the user left it" has932 "$INI" "Language=0"

  # Without /D: the user's local application data, here under a Japanese user name.
  local appdata_win='C:\users\表示ソフト\Local Settings\Application Data'
  local appdata=$WINEPREFIX/drive_c/users/表示ソフト/Local\ Settings/Application\ Data
  mkdir -p "$appdata"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders]' \
    "\"Local AppData\"=\"${appdata_win//\\/\\\\}\"" '' |
    iconv -f UTF-8 -t UTF-16 >"$SC_DIR/appdata.reg"
  wine regedit /S "$(winepath -w "$SC_DIR/appdata.reg")" >/dev/null 2>&1
  timeout 120 wine "$JA_SETUP" /S >"$SC_DIR/setup2.out" 2>&1
  check "default install under the Japanese profile" test -f "$appdata/Kestrel/Kestrel.exe"
  TRACE=$appdata/Kestrel/Kestrel_log.txt
  INI=$appdata/Kestrel/Kestrel.ini
  write_ini932 "[TRACE]" "TraceLevel=3"
  (cd "$SC_DIR" && exec wine "$appdata_win\\Kestrel\\Kestrel.exe") >"$SC_DIR/kestrel.out" 2>&1 &
  KPID=$!
  check "Kestrel runs from there" wait_trace "Message loop start" 20
  check "its trace names the folder" has932 "$TRACE" "Filename: $appdata_win\\Kestrel\\Kestrel_log.txt"
  timeout 60 wine "$appdata/Kestrel/Uninstall.exe" /S >/dev/null 2>&1
  check "the uninstaller closes it" kestrel_wait 20
  for i in $(seq 150); do
    left=$(ls "$appdata/Kestrel" 2>/dev/null | tr '\n' ' ')
    [ "$left" = "Kestrel.ini " ] && break
    sleep 0.2
  done
  check "and removes all but Kestrel.ini (left: $left)" test "$left" = "Kestrel.ini "
  scenario_end
}
