# Kestrel on a Japanese system: Wine under LANG=ja_JP.UTF-8 (code page 932), Kestrel.exe in
# C:\表示ソフト\予定表\能力, Japanese window titles on the test taskbar. ja-warning-<grouping|conflict>,
# ja-sortmode (the overlay), ja-tooltip, ja-options (the first page with a sound file and a
# suspended program from C:\ソフト表\能予), ja-chooser (the Browse dialog), ja-about and
# ja-refusal (a system Kestrel refuses).
shots_japanese() {
  local out=$1 rc=0 rect l t r b
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  source "$WINENV_ROOT/tests/scenarios/lib.sh"
  source "$WINENV_ROOT/tests/scenarios/japanese.sh"
  SHOTS_RC=0

  # ja_shot FILE TITLE: the visible dialog of that title, cut out of the screen.
  ja_shot() {
    rect=$(kt win wait "$2" 15000 | tr -d '\r' | sed -n 's/^rect //p')
    if [ -z "$rect" ]; then
      echo "screenshots: no dialog for $1" >&2
      rc=1
      return 1
    fi
    read -r l t r b <<<"$rect"
    sleep 0.5 # the last paint
    import -window root -display "$DISPLAY" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$1" && echo "$1"
  }
  ja_fonts() {
    shots_japanese_fonts "$SC_DIR"
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
      /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
    shots_classic_colours
  }

  scenario_begin screenshots-japanese winxp || return 1
  trap 'scenario_end' EXIT
  ja_fonts
  ja_app_dir
  cp "$BIN/Kestrel.exe" "$BIN/Kestrel.dll" "$APPDIR/"
  mkdir -p "$WINEPREFIX/$JA_FILES_UNIX"
  python3 -c "
import sys, wave
w = wave.open(sys.argv[1], 'wb'); w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000)
w.writeframes(b'\x80' * 800); w.close()" "$WINEPREFIX/$JA_FILES_UNIX/予告.wav"
  cp "$BIN/ktest.exe" "$WINEPREFIX/$JA_FILES_UNIX/予定表.exe"
  write_ini932 "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=0" "[GUI]" "ToolTip=1" \
    "[SOUND]" "PlaySound_0=1" "SoundFileName_0=$JA_SOUND_WIN" \
    "[SUSPENSION]" "Num=1" "Enabled_000=1" "FileName_000=$JA_PROGRAM_WIN"
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced' /v TaskbarGlomming /t REG_DWORD /d 1 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\NuonSoft\ShellEnhancer\Settings' /v XWindowMovingResizing /t REG_DWORD /d 1 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\NuonSoft\ShellEnhancer\Settings' /v XWindowHotkey /t REG_DWORD /d 0 /f >/dev/null 2>&1
  testshell_start --windows 0 || { echo "screenshots: no test taskbar" >&2; return 1; }
  local title
  for title in "$JA_TITLE" "ソフト能力表 - メモ帳" "予定表.txt - 表計算" "能力開発ソフト"; do
    shell_send add "App$((${#title} % 3))" "$title" >/dev/null
  done
  kestrel_start
  shots_dialog "$out/ja-warning-grouping.png" && kt dlg click 1000 && kt dlg gone 5000
  shots_dialog "$out/ja-warning-conflict.png" && kt dlg click 1000 && kt dlg gone 5000
  wait_trace "Message loop start" 15 || { echo "screenshots: Kestrel did not start" >&2; return 1; }

  # The overlay over the Japanese titles, then the tooltip of its first button.
  xdotool mousemove 1000 300
  kt tbevent 2 >/dev/null
  if ja_wait_count "CreateTaskbar() return TRUE" 1 10; then
    sleep 0.5
    import -window root -display "$DISPLAY" -crop 1024x30+0+738 +repage "$out/ja-sortmode.png" &&
      echo "$out/ja-sortmode.png"
    local b
    b=$(kt buttons | tr -d '\r' | sed -n 1p)
    set -- $b
    xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.3
    xdotool mousemove $((($1 + $3) / 2 + 2)) $((($2 + $4) / 2))
    if kt win tip 5000 >/dev/null; then
      sleep 0.3
      import -window root -display "$DISPLAY" -crop 600x60+0+708 +repage "$out/ja-tooltip.png" &&
        echo "$out/ja-tooltip.png"
    else
      echo "screenshots: no tooltip" >&2
      rc=1
    fi
    xdotool mousemove 1000 300
    kt tbevent 0 >/dev/null
    wait_trace "[ShowTaskbar] CTaskbarMgr::HideTaskbar() return" 10
  else
    echo "screenshots: no overlay" >&2
    rc=1
  fi

  # The options dialog with the Japanese paths, and its file chooser.
  kt command $IDM_OPTION >/dev/null
  ja_shot "$out/ja-options.png" "$JA_OPTIONS"
  kt win click "$JA_OPTIONS" 1038 >/dev/null
  ja_shot "$out/ja-chooser.png" "$JA_CHOOSER"
  kt win click "$JA_CHOOSER" 2 >/dev/null
  kt win gone "$JA_CHOOSER" 5000
  kt win click "$JA_OPTIONS" 1001 >/dev/null
  kt win gone "$JA_OPTIONS" 5000
  kt command $IDM_ABOUT >/dev/null
  ja_shot "$out/ja-about.png" "ﾊﾞｰｼﾞｮﾝ情報"
  kt win click "ﾊﾞｰｼﾞｮﾝ情報" 1000 >/dev/null
  kt win gone "ﾊﾞｰｼﾞｮﾝ情報" 5000
  kt nobox >/dev/null || rc=1
  trap - EXIT
  scenario_end

  # Refused on a newer system, in the locale's language.
  scenario_begin screenshots-japanese-refusal win7 || return 1
  trap 'scenario_end' EXIT
  ja_fonts
  ja_app_dir
  cp "$BIN/Kestrel.exe" "$BIN/Kestrel.dll" "$APPDIR/"
  kestrel_start
  shots_dialog "$out/ja-refusal.png" && kt box 1000 >/dev/null
  kestrel_wait 10
  [ $SHOTS_RC = 0 ] || rc=1
  return $rc
}
