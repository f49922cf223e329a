# The overlay's task buttons painted by PaintTest.exe on a stand-in taskbar, in every look,
# with the taskbar at the bottom and at the left: <look>-<h|v>.png.
shots_buttons() {
  local out=$1 exe=$SHOTS_BIN/PaintTest.exe status=0 name o pid i crop
  [ -f "$exe" ] || { echo "screenshots: $exe was not built" >&2; return 1; }
  winenv_start "$SHOTS_BUILD/run/screenshots" || return 1
  trap winenv_stop EXIT
  winenv_version winxp
  shots_classic_colours
  local sync=$SHOTS_BUILD/run/screenshots/sync
  for name in $SHOTS_LOOKS; do
    shots_look "$name"
    for o in h v; do
      rm -rf "$sync"
      mkdir -p "$sync"
      wine "$exe" "$o" "$(winepath -w "$sync/ready")" "$(winepath -w "$sync/done")" &
      pid=$!
      if shots_wait_file "$sync/ready" 30; then
        sleep 0.5
        # The taskbar and a margin: the bottom rows, or the top-left corner.
        if [ "$o" = h ]; then crop=1024x36+0+732; else crop=176x176+0+0; fi
        import -window root -display "$DISPLAY" -crop "$crop" +repage "$out/$name-$o.png"
        echo "$out/$name-$o.png"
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
  return $status
}
