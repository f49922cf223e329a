# The two start-up warnings in Japanese and English, shown by Kestrel.exe in a prefix whose
# registry asks for both: warning-<grouping|conflict>-<ja|en>.png.
shots_warnings() {
  local out=$1 lang suffix
  SHOTS_RC=0
  source "$WINENV_ROOT/tests/scenarios/lib.sh"
  for lang in 0 1; do
    suffix=$([ $lang = 0 ] && echo ja || echo en)
    scenario_begin "screenshots-warnings-$suffix" winxp || return 1
    write_ini "[GENERAL]" "Language=$lang"
    shots_japanese_fonts "$SC_DIR"
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced' /v TaskbarGlomming /t REG_DWORD /d 1 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\NuonSoft\ShellEnhancer\Settings' /v XWindowMovingResizing /t REG_DWORD /d 1 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\NuonSoft\ShellEnhancer\Settings' /v XWindowHotkey /t REG_DWORD /d 0 /f >/dev/null 2>&1
    testshell_start --windows 3
    kestrel_start
    shots_dialog "$out/warning-grouping-$suffix.png" && kt dlg click 1000 && kt dlg gone 5000
    shots_dialog "$out/warning-conflict-$suffix.png" && kt dlg click 1000 && kt dlg gone 5000
    kt find 15000
    scenario_end
  done
  return $SHOTS_RC
}

# shots_dialog FILE: the open dialog titled "Kestrel", cut out of the screen.
shots_dialog() {
  local rect l t r b
  rect=$(kt dlg wait 15000 | tr -d '\r' | sed -n 's/^rect //p')
  if [ -z "$rect" ]; then
    echo "screenshots: no dialog for $1" >&2
    SHOTS_RC=1
    return 1
  fi
  read -r l t r b <<<"$rect"
  sleep 0.5 # the last paint
  import -window root -display "$DISPLAY" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$1"
  echo "$1"
}
