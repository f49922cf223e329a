# Start-up warnings, the version probe's launch, and UpdateProbe.exe against local web servers,
# a plain one and one that misbehaves.

ADVANCED='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced'
ENHANCER='HKCU\Software\NuonSoft\ShellEnhancer\Settings'
reg_dword() { wine reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f >/dev/null 2>&1; }
reg_delete() { wine reg delete "$1" /v "$2" /f >/dev/null 2>&1; return 0; }

# The controls of each warning, top to bottom: "id<TAB>class<TAB>text" (the icon has no text).
T=$'\t'
GLOOM_00="-1${T}Static${T}
-1${T}Static${T}タスク バーと [スタート] メニューのプロパティ の
-1${T}Static${T}\"同様のタスクバーボタンをグループ化する\"
-1${T}Static${T}オプションが ON になっているため　正常にタスクバーボタンを
-1${T}Static${T}並べ替えることができません
-1${T}Static${T}このオプションを OFF にして、Windowsを再起動して下さい
1008${T}Button${T}次回から表示しない(&N)
1009${T}Button${T}タスク バーと [スタート] メニューのプロパティ　を開く(&O)
1000${T}Button${T}閉じる(&X)"
GLOOM_01="-1${T}Static${T}
-1${T}Static${T}The \"Group similar taskbar buttons \" option in the
-1${T}Static${T}\"Taskbar and Start Menu Property\" dialog box is turned on.
-1${T}Static${T}Kestrel couldn't sort taskbar buttons if this option is available
-1${T}Static${T}turned on.
-1${T}Static${T}Uncheck \"Group similar taskbar buttons\" option and reboot
-1${T}Static${T}Windows.
1008${T}Button${T}&Don't show again
1009${T}Button${T}&Open \"Taskbar and Start Menu Property\" dialog box
1000${T}Button${T}&Close"
COMPATIBLE_00="-1${T}Static${T}
-1${T}Static${T}Kestrelと相性問題のあるソフトウェアが見つかりました
-1${T}Static${T}・NuonSoft ShellEnhancer
-1${T}Static${T}X-Window style moving/resizing の Hotkey オプションを
-1${T}Static${T}ALTキー以外のキーに指定して下さい
1043${T}Button${T}次回から表示しない(&N)
1000${T}Button${T}閉じる(&X)"
COMPATIBLE_01="-1${T}Static${T}
-1${T}Static${T}Found software(s) incompatible with the Kestrel
-1${T}Static${T}- NuonSoft ShellEnhancer
-1${T}Static${T}Change the hotkey option of X-Window style moving / resizing
-1${T}Static${T}to the key other than ALT key
1043${T}Button${T}&Don't show again
1000${T}Button${T}&Close"

# checks_begin NAME LANGUAGE [INI LINES...]: a scenario with the test taskbar up.
checks_begin() {
  local name=$1 lang=$2; shift 2
  scenario_begin "checks-$name" winxp
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=$lang" "$@"
  testshell_start --windows 3
}

# The open warning's controls, without its rectangle.
dialog_controls() { kt dlg wait "${1:-30000}" | tr -d '\r' | sed 1d; }

# Starts Kestrel and waits for its main window: the warnings come before it, so a main window
# with no dialog on screen means that none was shown.
start_silent() {
  rm -f "$TRACE"
  kestrel_start
  kt find $KT_START_MS && kt dlg none
}

kestrel_exit() { kt command $IDM_EXIT; kestrel_wait 15; }

sc_warning_templates() {
  scenario_begin checks-templates winxp
  local exe=$APPDIR/Kestrel.exe name size font expect dump
  for name in GLOOM_00:"255 133":"9 ＭＳ Ｐゴシック" GLOOM_01:"243 116":"9 Arial" \
              COMPATIBLE_00:"255 133":"9 ＭＳ Ｐゴシック" COMPATIBLE_01:"255 107":"9 Arial"; do
    IFS=: read -r name size font <<<"$name"
    expect=${!name}
    dump=$(kt dlg template "$exe" "IDD_DLG_$name" | tr -d '\r')
    check "$name: size $size" grep -qx "size $size" <<<"$dump"
    check "$name: font $font" grep -qx "font $font" <<<"$dump"
    check "$name: caption" grep -qx "caption Kestrel" <<<"$dump"
    # DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU
    check "$name: centred modal frame with system menu" \
      test $(( $(sed -n 's/^style //p' <<<"$dump") & 0x80C80880 )) = $((0x80C80880))
    local items
    items=$(grep -P '^-?\d+\t' <<<"$dump")
    check "$name: controls, identifiers and texts" test \
      "$(awk -F'\t' '{ t = ($4 ~ /^#/) ? "" : $4; print $1 "\t" $2 "\t" t }' <<<"$items")" = "$expect"
    check "$name: icon 102 at the top left" grep -qP '^-1\tStatic\t7,7,0,0\t#102\t' <<<"$items"
    check "$name: controls from top to bottom" sh -c "awk -F'\t' '{ split(\$3, r, \",\"); if (r[2] < y) exit 1; y = r[2] }' <<'X'
$items
X"
    check "$name: no default button" sh -c "! awk -F'\t' '\$2 == \"Button\" { print \$5 }' <<'X' | grep -q '1\$'
$items
X"
  done
  scenario_end
}

sc_gloom_warning() {
  checks_begin gloom-ja 0
  reg_dword "$ADVANCED" TaskbarGlomming 1
  kestrel_start
  check "Japanese grouping warning shown" test "$(dialog_controls)" = "$GLOOM_00"
  check "no main window while the warning is up" test "$(kt find 300; echo $?)" = 1
  check "the box starts unticked" test "$(kt dlg checked 1008 | tr -d '\r')" = 0
  kt dlg key 13
  kt dlg key 27
  sleep 0.5
  check "Enter and Esc leave the warning open" kt dlg wait 100
  kt dlg key 32 # the keys do arrive: Space ticks the focused box
  check "Space ticks 'Don't show again'" test "$(kt dlg checked 1008 | tr -d '\r')" = 1
  kt dlg click 1009
  check "button 1009 asks the shell for its properties" wait_trace "[OpenTrayProperties] IShellDispatch::TrayProperties() return" 5
  check "the warning stays open after 1009" kt dlg wait 100
  check "the shell's refusal under Wine shows nothing more" kt dlg none 1
  kt dlg click 1000
  check "Close ends the warning" kt dlg gone 5000
  check "start-up goes on to the main window" kt find $KT_START_MS
  check "ticked box saved at start-up" test "$(ini_value NoNeedGloom)" = 1
  check "check traced" has_trace "[OnInitApp] Glomming check start"
  check "value traced" has_trace "[OnInitApp] dwGlom = 1"
  check "the compatibility check follows" has_trace "[OnInitApp] Software compatibility check start"
  kestrel_exit
  check "with NoNeedGloom 1 a later start is silent" start_silent
  check "the value is still read and traced" has_trace "[OnInitApp] dwGlom = 1"
  check "NoNeedGloom stays 1" test "$(ini_value NoNeedGloom)" = 1
  scenario_end

  checks_begin gloom-en 1
  reg_dword "$ADVANCED" TaskbarGlomming 1
  kestrel_start
  check "English grouping warning shown" test "$(dialog_controls)" = "$GLOOM_01"
  kt dlg post 0x0112 0xF060 0 # the caption's close box
  check "the close box ends the warning" kt dlg gone 5000
  check "start-up goes on" kt find $KT_START_MS
  check "unticked box saved as 0" test "$(ini_value NoNeedGloom)" = 0
  kestrel_exit
  kestrel_start
  check "the warning comes again at the next start" kt dlg wait 15000
  kt dlg click 1000
  check "and closes again" kt dlg gone 5000
  kt find $KT_START_MS
  scenario_end
}

sc_glomming_values() {
  checks_begin glomming-values 1
  reg_dword "$ADVANCED" TaskbarGlomming 0
  check "TaskbarGlomming 0: no warning" start_silent
  check "TaskbarGlomming 0: value traced" has_trace "[OnInitApp] dwGlom = 0"
  kestrel_exit
  reg_delete "$ADVANCED" TaskbarGlomming
  check "no TaskbarGlomming: no warning" start_silent
  check "no TaskbarGlomming: check traced" has_trace "[OnInitApp] Glomming check start"
  check "no TaskbarGlomming: no value traced" sh -c "! grep -q 'dwGlom' '$TRACE'"
  kestrel_exit
  scenario_end
}

sc_compatibility_values() {
  checks_begin compatibility 1
  local moving hotkey
  for moving in "0 0" "1 2" "1 -" "- 0"; do
    read -r moving hotkey <<<"$moving"
    reg_delete "$ENHANCER" XWindowMovingResizing
    reg_delete "$ENHANCER" XWindowHotkey
    [ "$moving" != - ] && reg_dword "$ENHANCER" XWindowMovingResizing "$moving"
    [ "$hotkey" != - ] && reg_dword "$ENHANCER" XWindowHotkey "$hotkey"
    check "moving $moving, hotkey $hotkey: no warning" start_silent
    check "moving $moving, hotkey $hotkey: check traced" has_trace "[OnInitApp] Software compatibility check start"
    check "moving $moving, hotkey $hotkey: not ALT" sh -c "! grep -q 'Hotkey = ALT' '$TRACE'"
    if [ "$moving" = 1 ]; then
      check "moving 1: the option is traced" has_trace "[OnInitApp] Using ShellEnhancer X-Window style option"
    else
      check "moving $moving: the option is not traced" sh -c "! grep -q 'Using ShellEnhancer' '$TRACE'"
    fi
    kestrel_exit
  done

  reg_dword "$ENHANCER" XWindowMovingResizing 1
  reg_dword "$ENHANCER" XWindowHotkey 0
  rm -f "$TRACE"
  kestrel_start
  check "moving 1 with ALT: English warning shown" test "$(dialog_controls)" = "$COMPATIBLE_01"
  check "ALT traced" has_trace "[OnInitApp] Hotkey = ALT"
  kt dlg click 1043
  kt dlg click 1000
  check "Close ends it" kt dlg gone 5000
  check "start-up goes on" kt find $KT_START_MS
  check "ticked box saved" test "$(ini_value NoNeedCompatible)" = 1
  check "the other setting untouched" test "$(ini_value NoNeedGloom)" = 0
  kestrel_exit
  check "NoNeedCompatible 1: later starts are silent" start_silent
  kestrel_exit
  scenario_end
}

sc_both_warnings() {
  checks_begin both-ja 0
  reg_dword "$ADVANCED" TaskbarGlomming 1
  reg_dword "$ENHANCER" XWindowMovingResizing 1
  reg_dword "$ENHANCER" XWindowHotkey 0
  kestrel_start
  check "the grouping warning comes first" test "$(dialog_controls)" = "$GLOOM_00"
  check "the other check waits for it" sh -c "! grep -q 'Software compatibility check start' '$TRACE'"
  kt dlg click 1000
  check "then the Japanese conflicting-tool warning" test "$(dialog_controls)" = "$COMPATIBLE_00"
  kt dlg click 1043
  kt dlg post 0x0112 0xF060 0
  check "the close box ends it" kt dlg gone 5000
  check "start-up goes on" kt find $KT_START_MS
  check "grouping warning not ticked" test "$(ini_value NoNeedGloom)" = 0
  check "conflicting-tool warning ticked" test "$(ini_value NoNeedCompatible)" = 1
  check "traces in order" sh -c "grep -o 'dwGlom = 1\|Software compatibility check start\|Hotkey = ALT' '$TRACE' | tr '\n' '/' | grep -qx 'dwGlom = 1/Software compatibility check start/Hotkey = ALT/'"
  scenario_end
}

# The probe's argument, recorded by ArgRecorder.exe standing in for UpdateProbe.exe.
ARG_RE='"Kestrel\|https?://[^|" ]+/kstrver\.dat\|1\.2'
sc_probe_launch() {
  checks_begin probe-ja-proxy 0 "[ETC]" "VerCheck=1" "Proxy=1"
  cp "$BIN/ArgRecorder.exe" "$APPDIR/UpdateProbe.exe"
  local args=$APPDIR/UpdateProbe.exe.args
  kestrel_start
  check "start-up launches the probe" sh -c "for i in \$(seq 50); do [ -s '$args' ] && exit 0; sleep 0.1; done; exit 1"
  check "the probe beside the program" grep -qi 'C:\\kestrel\\UpdateProbe.exe' "$args"
  check "Japanese with proxy: 1.2, 1, 0, 1" grep -qE " $ARG_RE\|1\|0\|1\|\"\$" "$args"
  check "started once" test "$(wc -l <"$args")" = 1
  kt find $KT_START_MS
  scenario_end

  checks_begin probe-en 1 "[ETC]" "VerCheck=1" "Proxy=0"
  cp "$BIN/ArgRecorder.exe" "$APPDIR/UpdateProbe.exe"
  args=$APPDIR/UpdateProbe.exe.args
  kestrel_start
  kt find $KT_START_MS
  check "English without proxy: 1.2, 0, 0, 0" sh -c "for i in \$(seq 50); do grep -qE ' $ARG_RE\|0\|0\|0\|\"\$' '$args' && exit 0; sleep 0.1; done; exit 1"
  kestrel_exit
  rm -f "$args"
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1" "[ETC]" "VerCheck=0"
  check "VerCheck 0: no probe" start_silent
  sleep 1
  check "VerCheck 0: nothing recorded" test ! -e "$args"
  kestrel_exit
  rm -f "$APPDIR/UpdateProbe.exe"
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1" "[ETC]" "VerCheck=1"
  check "a missing probe fails silently" start_silent
  sleep 1
  check "and still nothing is shown" kt dlg none
  kestrel_exit
  scenario_end
}

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# wait_port PORT: waits until a server listens on 127.0.0.1:PORT.
wait_port() {
  local i
  for i in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $1), 1)" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# record_openers: whatever the shell would open for a web address is recorded in $OPENED
# instead of shown, and any start of Notepad (a download line once started it through the
# shell) in $NOTEPADS.
record_openers() {
  mkdir -p "$WINEPREFIX/drive_c/rec"
  cp "$BIN/ArgRecorder.exe" "$WINEPREFIX/drive_c/rec/Browser.exe"
  OPENED=$WINEPREFIX/drive_c/rec/Browser.exe.args
  local proto f
  for proto in http https; do
    wine reg add "HKCR\\$proto\\shell\\open\\command" /ve /d 'C:\rec\Browser.exe "%1"' /f >/dev/null 2>&1
  done
  NOTEPADS=
  for f in windows/notepad.exe windows/system32/notepad.exe; do
    cp "$BIN/ArgRecorder.exe" "$WINEPREFIX/drive_c/$f"
    NOTEPADS="$NOTEPADS $WINEPREFIX/drive_c/$f.args"
  done
  wine reg add 'HKCU\Software\Wine\DllOverrides' /v notepad.exe /d native /f >/dev/null 2>&1
}

# probe_run ARGUMENT: runs UpdateProbe.exe in the background; PROBE_PID is the wine process.
probe_run() { wine "$BIN/UpdateProbe.exe" "$1" >/dev/null 2>&1 & PROBE_PID=$!; }
# probe_wait [SECONDS]: PROBE_RC is its exit code (124 when it did not end within SECONDS,
# default 30; it is then ended, so that it cannot disturb the next case).
probe_wait() {
  local i
  for i in $(seq $(( ${1:-30} * 10 ))); do
    if ! kill -0 "$PROBE_PID" 2>/dev/null; then wait "$PROBE_PID"; PROBE_RC=$?; return 0; fi
    sleep 0.1
  done
  PROBE_RC=124
  kill "$PROBE_PID" 2>/dev/null
  wait "$PROBE_PID" 2>/dev/null
}
# probe_silent ARGUMENT: runs it to its end; a box would keep it from ending.
probe_silent() { probe_run "$1"; probe_wait; }

# probe_told WHAT ARGUMENT TEXT [CODE CODE-WHAT]: a manual check whose box says TEXT; OK closes
# it, and the probe then ends with CODE when one is given.
probe_told() {
  probe_run "$2"
  local box
  box=$(kt dlg wait 30000 | tr -d '\r')
  check "$1" grep -qF "$3" <<<"$box"
  kt dlg click 1
  probe_wait
  [ $# -lt 4 ] || check "$5" test "$PROBE_RC" = "$4"
}

sc_probe_http() {
  scenario_begin checks-probe-http winxp
  local www=$SC_DIR/www port dead box
  mkdir -p "$www"
  port=$(free_port)
  dead=$(free_port)
  printf '1.3\r\nhttp://127.0.0.1:%s/download.html\r\n' "$port" >"$www/newer.dat"
  printf '1.2.0\nhttp://127.0.0.1:%s/download.html\n' "$port" >"$www/same.dat"
  printf '1.1.9\n' >"$www/older.dat"
  printf '<html><body>Moved</body></html>\n' >"$www/bad.dat"
  printf '1.3\nfile:///C:/windows/notepad.exe\n' >"$www/local.dat"
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$www" >"$SC_DIR/http.log" 2>&1 &
  local server=$!
  local i
  for i in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
    sleep 0.1
  done
  record_openers
  local opened=$OPENED
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings' /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null 2>&1
  local base="http://127.0.0.1:$port"

  probe_run "Kestrel|$base/newer.dat|1.2|0|0|0|"
  box=$(kt dlg wait 20000 | tr -d '\r')
  check "newer: told in English" grep -qF "A newer version of Kestrel is available." <<<"$box"
  check "newer: the latest version" grep -qF "Latest version: 1.3" <<<"$box"
  check "newer: the running version" grep -qF "Your version: 1.2" <<<"$box"
  check "newer: offers the download page" grep -qF "Open the download page?" <<<"$box"
  check "newer: Yes" grep -qP '^6\tButton\t' <<<"$box"
  check "newer: No" grep -qP '^7\tButton\t' <<<"$box"
  kt dlg click 6
  probe_wait
  check "newer: exit code 0" test "$PROBE_RC" = 0
  check "Yes opens the download page" sh -c "for i in \$(seq 50); do grep -qF '$base/download.html' '$opened' 2>/dev/null && exit 0; sleep 0.1; done; exit 1"
  rm -f "$opened"

  probe_run "Kestrel|$base/newer.dat|1.2|1|1|1|"
  box=$(kt dlg wait 20000 | tr -d '\r')
  check "newer, manual: told in Japanese" grep -qF "新しいバージョンの Kestrel が公開されています。" <<<"$box"
  check "newer, Japanese: offers the page" grep -qF "ダウンロード ページを開きますか?" <<<"$box"
  kt dlg click 7
  probe_wait
  check "No: exit code 0" test "$PROBE_RC" = 0
  sleep 0.5
  check "No opens nothing" test ! -e "$opened"

  probe_silent "Kestrel|$base/same.dat|1.2|0|0|0|"
  check "same, automatic: silent, code 0" test "$PROBE_RC" = 0
  probe_told "same, manual: up to date" "Kestrel|$base/same.dat|1.2|0|1|0|" "Kestrel is up to date." \
    0 "same, manual: code 0"

  probe_silent "Kestrel|$base/older.dat|1.2|0|0|1|"
  check "older, automatic: silent, code 0" test "$PROBE_RC" = 0
  probe_told "older, manual: up to date in Japanese" "Kestrel|$base/older.dat|1.2|0|1|1|" \
    "お使いの Kestrel は最新のバージョンです。"

  probe_silent "Kestrel|http://127.0.0.1:$dead/kstrver.dat|1.2|0|0|0|"
  check "unreachable, automatic: silent, code 1" test "$PROBE_RC" = 1
  probe_told "unreachable, manual: the check failed" "Kestrel|http://127.0.0.1:$dead/kstrver.dat|1.2|0|1|0|" \
    "Kestrel could not check for a newer version." 1 "unreachable, manual: code 1"
  probe_told "not found, manual: failed in Japanese" "Kestrel|$base/missing.dat|1.2|0|1|1|" \
    "新しいバージョンを確認できませんでした。" 1 "not found: code 1"

  probe_silent "Kestrel|$base/bad.dat|1.2|0|1|0|"
  check "malformed data, even manual: silent, code 3" test "$PROBE_RC" = 3

  probe_run "Kestrel|$base/local.dat|1.2|0|0|0|"
  box=$(kt dlg wait 20000 | tr -d '\r')
  check "non-web download line: newer still told" grep -qF "Latest version: 1.3" <<<"$box"
  check "non-web download line: no offer" sh -c "! grep -qF 'Open the download page?'" <<<"$box"
  check "non-web download line: OK" grep -qP '^1\tButton\t' <<<"$box"
  check "non-web download line: no Yes" sh -c "! grep -qP '^6\tButton\t'" <<<"$box"
  kt dlg click 1
  probe_wait
  sleep 0.5
  check "non-web download line: never opened" test ! -e "$opened"

  local bad
  for bad in "" "Kestrel" "Kestrel|$base/newer.dat|1.2|0|0|" "Other|$base/newer.dat|1.2|0|0|0|" \
             "Kestrel|file:///C:/kstrver.dat|1.2|0|0|0|" "Kestrel|$base/newer.dat|one|0|0|0|" \
             "Kestrel|$base/newer.dat|1.2|0|2|0|"; do
    probe_silent "$bad"
    check "malformed argument '$bad': silent, code 2" test "$PROBE_RC" = 2
  done
  check "malformed arguments fetch nothing" test "$(grep -c 'GET /newer.dat' "$SC_DIR/http.log")" = 2

  # Proxy 1 goes through the system's configured proxy: a second server that answers for the
  # unreachable address (an absolute request path is served from a folder named after it).
  local proxy_port proxied=$SC_DIR/proxy/http:/127.0.0.1:$dead
  proxy_port=$(free_port)
  mkdir -p "$proxied"
  printf '1.4\n' >"$proxied/kstrver.dat"
  python3 -m http.server "$proxy_port" --bind 127.0.0.1 --directory "$SC_DIR/proxy" >"$SC_DIR/proxy.log" 2>&1 &
  local proxy=$!
  for i in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $proxy_port), 1)" 2>/dev/null && break
    sleep 0.1
  done
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings' /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings' /v ProxyServer /d "127.0.0.1:$proxy_port" /f >/dev/null 2>&1
  probe_run "Kestrel|http://127.0.0.1:$dead/kstrver.dat|1.2|1|0|0|"
  box=$(kt dlg wait 20000 | tr -d '\r')
  check "proxy 1: fetched through the configured proxy" grep -qF "Latest version: 1.4" <<<"$box"
  kt dlg click 1
  probe_wait
  check "proxy 1: code 0" test "$PROBE_RC" = 0
  check "proxy 1: the proxy got the request" grep -qF "GET http://127.0.0.1:$dead/kstrver.dat" "$SC_DIR/proxy.log"
  probe_silent "Kestrel|http://127.0.0.1:$dead/kstrver.dat|1.2|0|0|0|"
  check "proxy 0: direct, so unreachable" test "$PROBE_RC" = 1
  check "proxy 0: the proxy is not asked" test "$(grep -c 'GET ' "$SC_DIR/proxy.log")" = 1
  kill "$proxy" 2>/dev/null
  wait "$proxy" 2>/dev/null

  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  scenario_end
}

# A probe that has to give up ends by its own deadline (20 s) plus the time it allows WinINet to
# return; this bound only keeps a broken probe from stalling the suite.
PROBE_GIVE_UP_BOUND=45

# UpdateProbe.exe against a server that misbehaves (probe/tests/hostile_server.py): redirect
# loops and hostile redirects, answers that never finish, download lines that are no web page.
sc_probe_hostile() {
  scenario_begin checks-probe-hostile winxp
  local www=$SC_DIR/www port requests=$SC_DIR/requests.log box
  mkdir -p "$www"
  port=$(free_port)
  local base="http://127.0.0.1:$port"
  printf '1.2\n' >"$www/hop.dat"
  python3 "$ROOT/probe/tests/hostile_server.py" "$port" "$www" 300 >"$requests" 2>"$SC_DIR/server.err" &
  local server=$!
  wait_port "$port"
  record_openers
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings' /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null 2>&1

  probe_silent "Kestrel|$base/hop/5|1.2|0|0|0|"
  check "five redirects, each form of Location: followed to the data file" test "$PROBE_RC" = 0
  check "five redirects: six requests" test "$(grep -c '^GET /hop/' "$requests")" = 6
  probe_told "a redirect loop, manual: the check failed" "Kestrel|$base/loop/0|1.2|0|1|0|" \
    "Kestrel could not check for a newer version." 4 "a redirect loop: gave up, code 4"
  check "a redirect loop: five redirects followed, then no more requests" \
    test "$(grep -c '^GET /loop/' "$requests")" = 6

  # Redirects to what is no web address are not followed.
  local loc before
  before=$(wc -l <"$requests")
  for loc in "file:///C:/windows/notepad.exe" "ftp://127.0.0.1:$port/hop.dat" 'http://..\..\windows\notepad.exe' \
             "$base\\hop.dat" "http:///hop.dat" "/hop dat"; do
    probe_silent "Kestrel|$base/to?$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$loc")|1.2|0|0|0|"
    check "a redirect to '$loc': failed, code 1" test "$PROBE_RC" = 1
  done
  check "hostile redirects: none followed" sh -c "tail -n +$((before + 1)) '$requests' | grep -qv '^GET /to?' && exit 1; exit 0"

  # The deadline covers the whole fetch: headers that come later, a body that never ends.
  probe_run "Kestrel|$base/slow|1.2|0|0|0|"
  probe_wait "$PROBE_GIVE_UP_BOUND"
  check "headers later than the deadline: gave up, code 4" test "$PROBE_RC" = 4
  check "headers later than the deadline: nothing shown" kt dlg none
  probe_run "Kestrel|$base/trickle|1.2|0|1|1|"
  box=$(kt dlg wait $((PROBE_GIVE_UP_BOUND * 1000)) | tr -d '\r')
  check "one byte a second, manual: the check failed in Japanese" grep -qF "新しいバージョンを確認できませんでした。" <<<"$box"
  kt dlg click 1
  probe_wait 10
  check "one byte a second: gave up, code 4" test "$PROBE_RC" = 4

  # Download lines that are no web page: the newer version is told, nothing is offered or opened.
  local i=0 line lines=(
    'http://..\..\windows\notepad.exe'
    "$base\\download.html"
    "$base/down load.html"
    "$base/\"download.html"
    "$base/'download.html"
    "$(printf '%s/down\001load.html' "$base")"
    "http:///download.html"
    "http://:$port/download.html"
    "$base/$(printf 'a%.0s' $(seq 2100))"
    "ftp://127.0.0.1:$port/download.html"
    "file:///C:/windows/notepad.exe"
  )
  local what
  for line in "${lines[@]}"; do
    i=$((i + 1))
    what="download line $(cut -c1-60 <<<"$line" | cat -v)"
    printf '1.3\n%s\n' "$line" >"$www/line$i.dat"
    probe_run "Kestrel|$base/line$i.dat|1.2|0|0|0|"
    box=$(kt dlg wait 20000 | tr -d '\r')
    check "$what: newer told" grep -qF "Latest version: 1.3" <<<"$box"
    check "$what: no offer" sh -c "! grep -qF 'Open the download page?' && exit 0; exit 1" <<<"$box"
    # Were it offered, a user would say Yes: what would then be opened is recorded below.
    if grep -qP '^6\tButton\t' <<<"$box"; then kt dlg click 6; else kt dlg click 1; fi
    probe_wait
  done
  # An escaped backslash is the web server's business: it goes to the browser, not to Notepad.
  printf '1.3\n%s\n' "$base/..%5C..%5Cwindows%5Cnotepad.exe" >"$www/escaped.dat"
  probe_run "Kestrel|$base/escaped.dat|1.2|0|0|0|"
  box=$(kt dlg wait 20000 | tr -d '\r')
  check "escaped backslashes: offered" grep -qP '^6\tButton\t' <<<"$box"
  kt dlg click 6
  probe_wait
  check "escaped backslashes: the browser opens the page" \
    sh -c "for i in \$(seq 50); do grep -qF '$base/..%5C..%5Cwindows%5Cnotepad.exe' '$OPENED' 2>/dev/null && exit 0; sleep 0.1; done; exit 1"
  sleep 0.5
  check "hostile download lines: the browser got nothing else" test "$(wc -l <"$OPENED" 2>/dev/null)" = 1
  local np
  for np in $NOTEPADS; do
    check "hostile download lines: Notepad never started (${np##*/drive_c/})" test ! -e "$np"
  done

  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  scenario_end
}
