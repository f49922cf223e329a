#!/usr/bin/env bash
# Builds Kestrel and starts it under Wine. With a display it runs there until you choose Exit
# in its tray menu; without one it starts on a virtual display, prints its trace, saves a
# screenshot to build/run/demo/screenshot.png and exits.
set -eu
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh
source tools/winenv.sh
demo=$PWD/build/run/demo
mkdir -p "$demo"
app=$demo/app
mkdir -p "$app"
cp build/win/bin/Kestrel.exe build/win/bin/Kestrel.dll "$app/"
[ -f "$app/Kestrel.ini" ] || printf '[TRACE]\r\nTraceLevel=5\r\n[GENERAL]\r\nLanguage=1\r\n' >"$app/Kestrel.ini"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  winenv_template
  export WINEPREFIX=$demo/prefix
  [ -d "$WINEPREFIX" ] || cp -a "$WINENV_TEMPLATE" "$WINEPREFIX"
  winenv_version winxp # Wine's default, 6.1, is refused like any other unsupported version
  echo "Kestrel runs on $DISPLAY; right-click its tray icon and choose Exit to end it."
  (cd "$app" && wine Kestrel.exe) || true
  wineserver -w
  exit 0
fi

winenv_start "$demo"
trap winenv_stop EXIT
winenv_version winxp
(cd "$app" && wine Kestrel.exe) &
pid=$!
for i in $(seq 100); do
  grep -q "Message loop start" "$app/Kestrel_log.txt" 2>/dev/null && break
  sleep 0.1
done
wine build/win/bin/ktest.exe traynotify 7111 0x205 || true
sleep 1
import -window root -display "$DISPLAY" "$demo/screenshot.png" || true
wine build/win/bin/ktest.exe menu 2000 >/dev/null || true
wine build/win/bin/ktest.exe box 500 || true # an error box, if any, is printed and closed
wine build/win/bin/ktest.exe command 40001 || true
timeout 20 tail --pid=$pid -f /dev/null || true
tr -d '\r' <"$app/Kestrel_log.txt"
echo
echo "screenshot: $demo/screenshot.png"
