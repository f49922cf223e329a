# The options dialog's four pages and the About box in Japanese and English, from the win32
# test program's picture run (OptionDialogShots): options-<page>-<ja|en>.png, about-<ja|en>.png.
shots_options() {
  local out=$1 exe=$SHOTS_BIN/kestrel_win32_tests.exe work=$SHOTS_BUILD/run/screenshots-options
  local rc=0 count=0 deadline pid name x y w h
  winenv_start "$work" || return 1
  trap winenv_stop EXIT
  winenv_version winxp
  shots_japanese_fonts "$work"
  # Title bars use the system's caption font, which has no Japanese: link IPA P Gothic to it.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1

  rm -rf "$work/shots"
  mkdir -p "$work/shots"
  KESTREL_SHOT_DIR=$(winepath -w "$work/shots") \
    wine "$exe" --gtest_also_run_disabled_tests --gtest_filter=OptionDialogShots.DISABLED_ShowEveryPage \
    >"$work/run.log" 2>&1 &
  pid=$!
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
  [ $count -eq 10 ] || { echo "screenshots: $count of 10 pictures of the options and About" >&2; rc=1; }
  return $rc
}
