# Sort mode with the taskbar on a second monitor: the overlay lies over the task switch there,
# the pointer is held there, and the faces and strip are the horizontal ones.
#
# Wine shows two monitors when the X server reports two Xinerama heads and no RandR. Xvfb puts
# all its screens at (0, 0) and Xephyr's pointer does not follow XTEST, so the desktop here is
# Xorg's dummy driver with two screens in a Xinerama layout. The first screen is Wine's primary
# monitor at (0, 0); one left of it has negative coordinates in Wine, while X counts from the
# left edge of the leftmost screen.
#
# Wine must not use the XF86VidMode extension on this desktop. Where the 32-bit libXxf86vm is
# installed (Wine's recommended packages bring it; tools/deps.sh does not), winex11.drv reads
# the display modes through it, and on two dummy screens under Xinerama Wine's explorer.exe
# aborts right after loading the driver ("free(): invalid pointer"): Wine then sees only the
# first monitor and leaves windows on the second one unmapped. The X11 driver's UseXVidMode=N
# keeps it out; the modes do not change here, and nothing else in Wine needs it.

# mm_modeline WxH: the mode line of a screen of that size.
mm_modeline() {
  case $1 in
    800x600) echo '"800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync' ;;
    1024x768) echo '"1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync' ;;
    1280x1024) echo '"1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync' ;;
  esac
}

# mm_screen_conf N WxH: the monitor, device and screen sections of screen N.
mm_screen_conf() {
  cat <<EOF
Section "Monitor"
    Identifier "M$1"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline $(mm_modeline "$2")
    Option "PreferredMode" "$2"
EndSection
Section "Device"
    Identifier "D$1"
    Driver "dummy"
    VideoRam 16384
EndSection
Section "Screen"
    Identifier "S$1"
    Device "D$1"
    Monitor "M$1"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "$2"
        Virtual ${2/x/ }
    EndSubSection
EndSection
EOF
}

# mm_display PRIMARY SECOND WHERE: swaps the scenario's Xvfb for an Xorg of two monitors, the
# primary one of size PRIMARY (WxH) and a second one of size SECOND, RightOf or LeftOf it. The
# X server holds the pointer on the second screen within the first one's size, so the second
# is the smaller. winenv_stop ends the server as it would the Xvfb.
mm_display() {
  local xorg=/usr/lib/xorg/Xorg n i
  [ -x "$xorg" ] || { echo "multimon: no Xorg, see tools/deps.sh" >&2; return 1; }
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /d N /f >/dev/null 2>&1
  # Nothing of Wine may stay bound to the Xvfb.
  wineserver -k >/dev/null 2>&1; wineserver -w
  kill "$WINENV_XVFB_PID" 2>/dev/null; wait "$WINENV_XVFB_PID" 2>/dev/null
  WINENV_XVFB_PID=
  mkdir -p "$SC_DIR/xorg.d" # no configuration snippets of the machine's
  {
    printf 'Section "ServerFlags"\n    Option "AutoAddDevices" "false"\n    Option "AutoAddGPU" "false"\n'
    printf '    Option "DontVTSwitch" "true"\n    Option "Xinerama" "true"\nEndSection\n'
    mm_screen_conf 0 "$1"
    mm_screen_conf 1 "$2"
    printf 'Section "ServerLayout"\n    Identifier "L"\n    Screen 0 "S0" 0 0\n    Screen 1 "S1" %s "S0"\nEndSection\n' "$3"
  } >"$SC_DIR/xorg.conf"
  for n in $(seq 401 700); do
    { [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; } && continue
    "$xorg" :$n -config "$SC_DIR/xorg.conf" -configdir "$SC_DIR/xorg.d" -noreset -nolisten tcp \
      -novtswitch -sharevts -logfile "$SC_DIR/xorg.log" >"$SC_DIR/xorg.out" 2>&1 &
    WINENV_XVFB_PID=$!
    for i in $(seq 1 300); do
      winenv_owns $n "$WINENV_XVFB_PID" && DISPLAY=:$n xdpyinfo >/dev/null 2>&1 && break
      kill -0 "$WINENV_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$WINENV_XVFB_PID" 2>/dev/null && winenv_owns $n "$WINENV_XVFB_PID" &&
      DISPLAY=:$n xdpyinfo >/dev/null 2>&1; then
      export DISPLAY=:$n
      return 0
    fi
    local mine=$WINENV_XVFB_PID owner=
    kill "$WINENV_XVFB_PID" 2>/dev/null; wait "$WINENV_XVFB_PID" 2>/dev/null
    WINENV_XVFB_PID=
    # Only a display another run took at the same moment is worth another try.
    read -r owner 2>/dev/null </tmp/.X$n-lock
    [ -n "$owner" ] && [ "$owner" != "$mine" ] && continue
    grep -q "Server is already active" "$SC_DIR/xorg.out" 2>/dev/null || return 1
  done
  return 1
}

# mm_heads: the X server's Xinerama heads, "WxH@X,Y " each.
mm_heads() { xdpyinfo -ext XINERAMA 2>/dev/null | sed -n 's/^ *head #[0-9]*: \([0-9x]*\) @ \([0-9,]*\)$/\1@\2/p' | tr '\n' ' '; }

# mm_monitors: the monitors as Wine sees them, "L,T,R,B " each, sorted.
mm_monitors() { kt monitors 2>/dev/null | tr -d '\r' | tr ' ' '\n' | grep . | sort | tr '\n' ' '; }

# mm_inside X Y L T R B: whether the point lies in the rectangle (right and bottom exclusive).
mm_inside() { [ "$1" -ge "$3" ] && [ "$1" -lt "$5" ] && [ "$2" -ge "$4" ] && [ "$2" -lt "$6" ]; }

# mm_buttons_inside N L T R B: the overlay has N button windows, all inside the rectangle.
mm_buttons_inside() {
  kt buttons >"$SC_DIR/buttons.txt" 2>/dev/null || return 1
  tr -d '\r' <"$SC_DIR/buttons.txt" | awk -v n="$1" -v l="$2" -v t="$3" -v r="$4" -v b="$5" '
    NF == 4 { k++; if ($1 < l || $2 < t || $3 > r || $4 > b) bad++ }
    END { exit !(k == n && bad == 0) }'
}

# mm_sort_mode NAME PRIMARY SECOND WHERE SCREEN DX MIDDLE: the test taskbar at the bottom of the
# second monitor, whose rectangle in Wine is SCREEN; a middle click on it, the checks, Esc.
# DX is what X adds to Wine's x; MIDDLE "x y" is the primary monitor's middle in Wine.
mm_sort_mode() {
  local name=$1 primary=$2 second=$3 where=$4 screen=$5 dx=$6 middle=$7
  scenario_begin "multimon-$name" winxp || { check "set up ($name)" false; return; }
  if ! mm_display "$primary" "$second" "$where"; then
    check "a desktop of two monitors ($name; see $SC_DIR/xorg.log)" false
    scenario_end
    return
  fi
  local ml mt mr mb
  IFS=, read -r ml mt mr mb <<<"$screen"
  # Both monitors where X and Wine should have them, else one failure that tells what was seen
  # in place of every check below failing.
  local heads="$primary@$dx,0 $second@$((ml + dx)),$mt " seen_heads seen_monitors monitors
  monitors=$(printf '%s\n' "0,0,${primary/x/,}" "$screen" | sort | tr '\n' ' ')
  seen_heads=$(mm_heads)
  seen_monitors=$(mm_monitors)
  if [ "$seen_heads" != "$heads" ] || [ "$seen_monitors" != "$monitors" ]; then
    check "two monitors ($name): X heads wanted '$heads', seen '$seen_heads'; Wine's monitors wanted '$monitors', seen '$seen_monitors'" false
    scenario_end
    return
  fi
  check "two monitors, $heads, in Wine $monitors($name)" true
  write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "Language=1"
  # A visual style, so that the faces and the strip follow the taskbar's orientation.
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 1 /f >/dev/null 2>&1
  # The test taskbar's task switch: 60 pixels in from the left, 90 from the right, 30 high;
  # three buttons of 160 pixels from its left.
  local l=$((ml + 60)) t=$((mb - 30)) r=$((mr - 90)) b=$mb
  if ! testshell_start --windows 3 --screen "$screen"; then
    check "test taskbar up ($name)" false
    scenario_end
    return
  fi
  kestrel_start
  check "starts ($name)" kt find $KT_START_MS
  check "message loop ($name)" wait_trace "Message loop start" 10

  # A real middle click on the task switch beside the buttons.
  xdotool mousemove $((l + 560 + dx)) $((t + 15)); sleep 0.3
  xdotool click 2
  check "middle click on the second monitor shows the overlay ($name)" \
    wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE" 10
  check "it came as SHOW, over the taskbar ($name)" has_trace "MODE = SHOW"
  check "overlay over the task switch on its monitor ($name)" has_trace "TaskbarRectangle = ($l, $t)-($r, $b)"
  check "horizontal faces and strip ($name)" has_trace "iVSNo = 0, iTBPosType = 0"
  check "the three buttons on that monitor ($name)" mm_buttons_inside 3 "$l" "$t" "$r" "$b"

  # The pointer sent to the middle of the primary monitor stays on the overlay.
  local X Y WINDOW SCREEN mx my
  read -r mx my <<<"$middle"
  xdotool mousemove $((mx + dx)) "$my"; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  check "the pointer is held on the overlay ($name: at $((X - dx)), $Y)" mm_inside $((X - dx)) "$Y" "$l" "$t" "$r" "$b"

  xdotool key Escape
  check "Esc ends sort mode ($name)" wait_trace "MODE = HIDE" 5
  check "nothing to apply ($name)" wait_trace "[CTaskbarMgr::SortTaskbar] bNeedSort = 0" 5
  xdotool mousemove $((mx + dx)) "$my"; sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  check "the pointer is free again ($name: at $((X - dx)), $Y)" test "$((X - dx)) $Y" = "$mx $my"

  check "no box ($name)" kt nobox
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  check "exits with 0 ($name)" test "$KRC" = 0
  cp "$TRACE" "$SC_DIR/" 2>/dev/null
  scenario_end
}

sc_multimon() {
  # A 1024x768 monitor right of a 1280x1024 primary one: the taskbar's x from 1280 on.
  mm_sort_mode right 1280x1024 1024x768 RightOf 1280,0,2304,768 0 "640 512"
  # An 800x600 monitor left of a 1024x768 primary one: negative x in Wine.
  mm_sort_mode left 1024x768 800x600 LeftOf -800,0,0,600 800 "512 384"
}
