#!/usr/bin/env bash
# Pictures of the options dialog's three pages and of the About box, in Japanese and English,
# as PNG files in build/screenshots (or $1). Builds first (KESTREL_BUILD, default build), then
# runs the win32 test program's picture run under Wine with a display and prefix of its own.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
build=${KESTREL_BUILD:-build}
out=${1:-$root/build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
KESTREL_BUILD=$build tools/build.sh || exit 1
exe=$build/win/bin/kestrel_win32_tests.exe

source tools/winenv.sh
work=$(mktemp -d /tmp/kestrel-shots.XXXXXX)
winenv_start "$work" || exit 1
winenv_version winxp

# The Japanese templates ask for the Japanese system's own font; IPA P Gothic stands in.
# The name is not ASCII, so it goes in by a UTF-16 registry file.
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
  '"ＭＳ Ｐゴシック"="IPAPGothic"' '' | iconv -f UTF-8 -t UTF-16 >"$work/fonts.reg"
wine regedit /S "$(winepath -w "$work/fonts.reg")" >/dev/null 2>&1
# Title bars use the system's caption font, which has no Japanese: link IPA P Gothic to it.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
  /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1

mkdir -p "$work/shots"
KESTREL_SHOT_DIR=$(winepath -w "$work/shots") \
  wine "$exe" --gtest_also_run_disabled_tests --gtest_filter=OptionDialogShots.DISABLED_ShowEveryPage \
  >"$work/run.log" 2>&1 &
pid=$!

rc=0
count=0
deadline=$((SECONDS + 120))
while kill -0 $pid 2>/dev/null && [ $SECONDS -lt $deadline ]; do
  if [ -f "$work/shots/ready.txt" ]; then
    read -r name x y w h <"$work/shots/ready.txt"
    rm -f "$work/shots/ready.txt"
    sleep 0.3 # the last paint reaches the display
    if import -window root -display "$DISPLAY" -crop "${w}x${h}+${x}+${y}" +repage "$out/$name.png"; then
      echo "$out/$name.png"
      count=$((count + 1))
    else
      rc=1
    fi
    touch "$work/shots/ack.txt"
  fi
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "screenshots: the picture run did not end in time" >&2
  kill $pid 2>/dev/null
  rc=1
fi
wait $pid 2>/dev/null || { rc=1; tail -20 "$work/run.log" >&2; }
winenv_stop
rm -rf "$work"
[ $count -eq 8 ] || { echo "screenshots: $count of 8 pictures" >&2; rc=1; }
exit $rc
