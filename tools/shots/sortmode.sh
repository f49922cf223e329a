# A real sort mode: Kestrel.exe's overlay over the test taskbar with the sample windows of
# tools/demo-taskbar.sh, in every look, with the taskbar at the bottom and at the left:
# sortmode-<look>-<h|v>.png, cut to the taskbar.
shots_sortmode() {
  local out=$1 rc=0 o name n
  source "$WINENV_ROOT/tests/scenarios/lib.sh"
  source "$WINENV_ROOT/tools/demo-taskbar.sh"
  DEMO_BIN=$BIN
  scenario_begin screenshots-sortmode winxp || return 1
  trap 'demo_taskbar_stop; scenario_end' EXIT
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1"
  shots_classic_colours
  demo_taskbar_start "$SC_DIR/testshell.out" || { echo "screenshots: no test taskbar" >&2; return 1; }
  kestrel_start
  wait_trace "Message loop start" 15 || { echo "screenshots: Kestrel did not start" >&2; return 1; }
  for o in h v; do
    # The pointer rests on an empty part of the task switch: the SHOW event's cursor test
    # passes, and no overlay button is hovered.
    local xy crop
    if [ $o = h ]; then
      demo_send layout bottom 30 1 >/dev/null
      xy="900 753" crop=1024x30+0+738
    else
      demo_send layout left 160 1 >/dev/null
      xy="80 600" crop=160x200+0+0
    fi
    for name in $SHOTS_LOOKS; do
      shots_look "$name"
      xdotool mousemove $xy
      sleep 0.2
      n=$(count_trace "CreateTaskbar() return TRUE" 2>/dev/null)
      kt tbevent 1 >/dev/null
      if shots_wait_count "CreateTaskbar() return TRUE" $((n + 1)) 10; then
        sleep 0.5 # the buttons' paint
        import -window root -display "$DISPLAY" -crop "$crop" +repage "$out/sortmode-$name-$o.png"
        echo "$out/sortmode-$name-$o.png"
      else
        echo "screenshots: no overlay for sortmode-$name-$o" >&2
        rc=1
      fi
      n=$(count_trace "[ShowTaskbar] CTaskbarMgr::HideTaskbar() return" 2>/dev/null)
      kt tbevent 0 >/dev/null
      shots_wait_count "[ShowTaskbar] CTaskbarMgr::HideTaskbar() return" $((n + 1)) 10 || rc=1
    done
  done
  kt nobox >/dev/null || rc=1
  return $rc
}

# shots_wait_count TEXT N SECONDS: bounded wait for the trace to hold TEXT N times.
shots_wait_count() {
  local i c
  for ((i = 0; i < $3 * 10; i++)); do
    c=$(count_trace "$1" 2>/dev/null)
    [ "${c:-0}" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
