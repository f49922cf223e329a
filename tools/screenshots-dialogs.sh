#!/usr/bin/env bash
# Screenshots of Kestrel's dialogs in Japanese and English under Wine, as PNG files in
# build/screenshots (or $1): the two start-up warnings, shown by a test prefix whose registry
# asks for both. Needs a built tree (KESTREL_BIN, default build/win/bin).
set -u
cd "$(dirname "$0")/.."
source tests/scenarios/lib.sh
out=${1:-$ROOT/build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rc=0

# The Japanese dialogs ask for the Japanese system's own font; IPA P Gothic takes its place.
# The name is not ASCII, so it goes in by a UTF-16 registry file rather than the command line.
substitute_fonts() {
  local reg=$SC_DIR/fonts.reg
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' '"ＭＳ ゴシック"="IPAGothic"' '' |
    iconv -f UTF-8 -t UTF-16 >"$reg"
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
}

# shot FILE: the open dialog titled "Kestrel", cut out of the screen.
shot() {
  local rect l t r b
  rect=$(kt dlg wait 15000 | tr -d '\r' | sed -n 's/^rect //p')
  if [ -z "$rect" ]; then
    echo "no dialog for $1" >&2
    rc=1
    return 1
  fi
  read -r l t r b <<<"$rect"
  sleep 0.5 # the last paint
  import -window root -display "$DISPLAY" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$1"
  echo "$1"
}

for lang in 0 1; do
  suffix=$([ $lang = 0 ] && echo ja || echo en)
  scenario_begin "screenshots-warnings-$suffix" winxp
  write_ini "[GENERAL]" "Language=$lang"
  substitute_fonts
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced' /v TaskbarGlomming /t REG_DWORD /d 1 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\NuonSoft\ShellEnhancer\Settings' /v XWindowMovingResizing /t REG_DWORD /d 1 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\NuonSoft\ShellEnhancer\Settings' /v XWindowHotkey /t REG_DWORD /d 0 /f >/dev/null 2>&1
  testshell_start --windows 3
  kestrel_start
  shot "$out/warning-grouping-$suffix.png" && kt dlg click 1000 && kt dlg gone 5000
  shot "$out/warning-conflict-$suffix.png" && kt dlg click 1000 && kt dlg gone 5000
  kt find 15000
  scenario_end
done
exit $rc
