#!/usr/bin/env bash
# Screenshots of the overlay's task buttons on a stand-in taskbar, in the classic look and in
# each colour scheme, with the taskbar at the bottom and at the left:
# build/screenshots/<look>-<h|v>.png (or $KESTREL_SCREENSHOTS). Builds first when needed.
set -u
cd "$(dirname "$0")/.."
root=${KESTREL_BUILD:-build}
out=${KESTREL_SCREENSHOTS:-build/screenshots}
exe=$root/win/bin/PaintTest.exe
if [ ! -f "$exe" ]; then
  KESTREL_BUILD=$root tools/build.sh || exit 1
fi
if [ ! -f "$exe" ]; then
  echo "screenshots: $exe was not built (tests/painttest must be in the top-level build list)" >&2
  exit 1
fi
mkdir -p "$out"
source tools/winenv.sh
run=$root/run/screenshots
winenv_start "$run" || exit 1
trap winenv_stop EXIT
winenv_version winxp
# Without a window manager Wine waits about a second for every managed window it hides.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
key='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
sync=$(cd "$run" && pwd)/sync
status=0

# wait_for FILE SECONDS
wait_for() {
  local i
  for i in $(seq 1 $(($2 * 20))); do [ -e "$1" ] && return 0; sleep 0.05; done
  return 1
}

for look in classic:0: default:1:NormalColor homestead:1:HomeStead metallic:1:Metallic; do
  IFS=: read -r name active color <<<"$look"
  wine reg add "$key" /v ThemeActive /d "$active" /f >/dev/null 2>&1
  wine reg add "$key" /v ColorName /d "${color:-NormalColor}" /f >/dev/null 2>&1
  wine reg add "$key" /v SizeName /d NormalSize /f >/dev/null 2>&1
  for o in h v; do
    rm -rf "$sync"; mkdir -p "$sync"
    wine "$exe" "$o" "$(winepath -w "$sync/ready")" "$(winepath -w "$sync/done")" &
    pid=$!
    if wait_for "$sync/ready" 30; then
      sleep 0.5
      # The taskbar and a margin: the bottom rows, or the top-left corner.
      if [ "$o" = h ]; then crop=1024x36+0+732; else crop=176x176+0+0; fi
      import -window root -display "$DISPLAY" -crop "$crop" +repage "$out/$name-$o.png"
      echo "screenshots: $out/$name-$o.png"
    else
      echo "screenshots: $name-$o never got ready" >&2
      status=1
    fi
    touch "$sync/done"
    for i in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    if kill -0 $pid 2>/dev/null; then kill $pid; status=1; fi
    wait $pid 2>/dev/null
  done
done
exit $status
