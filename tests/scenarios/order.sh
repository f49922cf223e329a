# Kestrel keeps the order: Kestrel.exe against the test taskbar in its shell mode, which gives a
# button to every program's window as the shell does, with sample programs of different paths.
# Needs the helpers of sortmode.sh and sortmode-user.sh.

OR_APPS='C:\apps'

# or_begin NAME VERSION TESTSHELL-ARGS...: the prefix, the sample programs in C:\apps and the
# test taskbar in shell mode. Kestrel.ini from OR_INI (an array of lines) when set.
or_begin() {
  local name=$1 version=$2; shift 2
  scenario_begin "$name" "$version" || return 1
  mkdir -p "$WINEPREFIX/drive_c/apps"
  local a
  for a in Mail Editor Paint Notes; do cp "$BIN/$a.exe" "$WINEPREFIX/drive_c/apps/"; done
  write_ini "[TRACE]" "TraceLevel=5" "[GENERAL]" "Language=1" ${OR_INI:+"${OR_INI[@]}"}
  testshell_start --shell --log 'C:\kestrel\tasklist.log' "$@"
}

# or_app NAME TITLE: starts C:\apps\NAME.exe with a window titled TITLE and prints the window
# once the test taskbar shows its button.
or_app() {
  local name=$1 out=$SC_DIR/app-$1-$RANDOM.out hwnd= i
  shift
  wine "$WINEPREFIX/drive_c/apps/$name.exe" "$@" >"$out" 2>&1 &
  for i in $(seq 100); do
    hwnd=$(tr -d '\r' <"$out" 2>/dev/null | grep -m1 '^0x')
    [ -n "$hwnd" ] && or_has_button "$hwnd" && { echo "$hwnd"; return 0; }
    sleep 0.1
  done
  return 1
}

# or_three_apps: Mail, Editor and Paint with a window each, in that order; their windows into the
# caller's m, e and p.
or_three_apps() {
  m=$(or_app Mail "Inbox - Mail"); e=$(or_app Editor "Notes - Editor"); p=$(or_app Paint "Sketch - Paint")
}

# or_start_kestrel: Kestrel up, its message loop running.
or_start_kestrel() {
  kestrel_start
  kt find $KT_START_MS >/dev/null 2>&1 && wait_trace "Message loop start" 10
}

or_end() {
  check "no box ($SC_NAME)" kt nobox
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  check "exits with 0 after Exit ($SC_NAME)" test "$KRC" = 0
  sortmode_keep
  cp "$APPDIR"/now.txt "$INI" "$SC_DIR/" 2>/dev/null
  scenario_end
}

# The ranking Paint, Mail, Editor in Kestrel.ini.
or_ranking() {
  OR_INI=("[ORDER]" "KeepOrder=${1:-1}" "PlaceBeside=${2:-0}" "Num=3" "FileName_000=$OR_APPS\\Paint.exe"
          "FileName_001=$OR_APPS\\Mail.exe" "FileName_002=$OR_APPS\\Editor.exe")
}

# A real sort mode makes the ranking; the shell restarts and the order comes back.
sc_order_shell_restart() {
  local OR_INI=()
  or_begin order-shell-restart winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  check "three programs have buttons" test -n "$m" -a -n "$e" -a -n "$p"
  or_start_kestrel || check "Kestrel up" false
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local b=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  su_drag "$(su_x "$b" 2)" "$(su_x "$b" 0)" # Paint first: (2 0 1)
  xdotool key Escape
  check "the sort is applied" or_wait_order "$p $m $e" 10
  check "the ranking is saved after the sort" test "$(ini_value FileName_000)" = "$OR_APPS\\Paint.exe"
  check "the ranking holds the three programs" test "$(ini_value FileName_002)" = "$OR_APPS\\Editor.exe"
  check "a sort mode's order is merged" has_trace "[COrderKeeper::MergeIntoRanking] 3 programs ranked"
  shell_send restart >/dev/null 2>&1
  check "the shell restarted" wait_trace "TaskbarCreated: add tray icon again" 10
  check "after the restart the order comes back" or_wait_order "$p $m $e" 15
  check "the placement names itself" has_trace "[CTaskbarMgr::ApplyOrder] Placement: the shell restarted"
  check "through the sort's own plan" has_trace "=== Sort done ==="
  or_end
}

# With a ranking: Kestrel's start applies it; a program closed and started again lands in its
# place; a second window of a program lands beside the first.
sc_order_programs_return() {
  local OR_INI; or_ranking 1 0
  or_begin order-programs-return winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  check "three programs have buttons" test -n "$m" -a -n "$e" -a -n "$p"
  or_start_kestrel || check "Kestrel up" false
  check "the start applies the ranking" or_wait_order "$p $m $e" 10
  check "the start's placement names itself" has_trace "Placement: Kestrel started"
  shell_send app "$m" close >/dev/null 2>&1
  check "Mail closed" or_wait_order "$p $e" 10
  local m2
  m2=$(or_app Mail "Inbox - Mail")
  check "Mail started again lands in its place" or_wait_order "$p $m2 $e" 10
  local before
  before=$(or_dump)
  shell_send app "$p" open normal "Second - Paint" >/dev/null 2>&1
  local p2=
  for i in $(seq 50); do p2=$(or_dump | tr ' ' '\n' | grep -vxF -e "$p" -e "$m2" -e "$e" | head -1); [ -n "$p2" ] && break; sleep 0.1; done
  check "Paint's second window has a button" test -n "$p2"
  check "a second window lands beside the first" or_wait_order "$p $p2 $m2 $e" 10
  # Kestrel started again: the ranking still applies.
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  shell_send app "$e" close >/dev/null 2>&1
  check "Editor closed" or_wait_order "$p $p2 $m2" 10
  local e2
  e2=$(or_app Editor "Notes - Editor")
  shell_send app "$m2" close >/dev/null 2>&1
  local m3
  m3=$(or_app Mail "Inbox - Mail")
  check "without Kestrel the shell appends" or_wait_order "$p $p2 $e2 $m3" 10
  : >"$TRACE"
  or_start_kestrel || check "Kestrel up again" false
  check "the next start applies the saved ranking" or_wait_order "$p $p2 $m3 $e2" 10
  or_end
}

# The option off: nothing moves, no task-list call.
sc_order_option_off() {
  local OR_INI; or_ranking 0 0
  or_begin order-option-off winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  or_start_kestrel || check "Kestrel up" false
  local m2
  shell_send app "$m" close >/dev/null 2>&1
  m2=$(or_app Mail "Inbox - Mail")
  sleep 2
  check "the order stays the shell's" test "$(or_dump)" = "$e $p $m2 "
  check "no task-list call" test -z "$(su_log)"
  check "no placement" test "$(count_trace "Placement:")" = 0
  or_end
}

# A window that appears during sort mode is placed only after it; a hung window costs no wait.
sc_order_during_sort_mode() {
  local OR_INI; or_ranking 1 0
  or_begin order-during-sort-mode winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  or_start_kestrel || check "Kestrel up" false
  check "the start applies the ranking" or_wait_order "$p $m $e" 10
  check "middle click shows the overlay" su_show
  local calls
  calls=$(su_log | wc -l)
  shell_send app "$p" open normal "Second - Paint" >/dev/null 2>&1
  sleep 2
  check "nothing moves while sort mode is up" test "$(su_log | wc -l)" = "$calls"
  local now p2
  now=$(or_dump)
  p2=$(tr ' ' '\n' <<<"$now" | grep -vxF -e "$p" -e "$m" -e "$e" | head -1)
  check "the new window got its button meanwhile" test -n "$p2"
  xdotool key Escape
  check "Esc ends sort mode" wait_trace "MODE = HIDE" 5
  check "the window is placed after it" or_wait_order "$p $p2 $m $e" 10
  # A hung program: the placement reads only the shell, so it does not wait for the window.
  shell_send app "$e" hang 8000 >/dev/null 2>&1
  shell_send app "$m" close >/dev/null 2>&1
  local m2 t0 t1
  t0=$SECONDS
  m2=$(or_app Mail "Inbox - Mail")
  check "placed beside a hung window" or_wait_order "$p $p2 $m2 $e" 6
  or_end
}

# or_kestrel_pid: the Linux process that runs this prefix's Kestrel.exe (Wine gives it the
# program's path as its first argument), not one of another suite running beside this one.
or_kestrel_pid() {
  local p args
  for p in $(pgrep -f 'Kestrel\.exe'); do
    args=$(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline") || continue
    case ${args%% *} in *Kestrel.exe) ;; *) continue ;; esac
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "$p"
    return 0
  done
  return 1
}

# Idle, Kestrel runs no timer: its CPU time does not grow over ten idle seconds.
sc_order_idle() {
  local OR_INI; or_ranking 1 0
  or_begin order-idle winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  or_start_kestrel || check "Kestrel up" false
  check "the start applies the ranking" or_wait_order "$p $m $e" 10
  sleep 3
  local pid t0 t1
  pid=$(or_kestrel_pid)
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null)
  sleep 10
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null)
  echo "order-idle: CPU ticks $t0 -> $t1 over 10 s" >"$SC_DIR/figures.txt"
  check "CPU time read" test -n "$t0" -a -n "$t1"
  check "CPU time does not grow over ten idle seconds ($t0 -> $t1 ticks)" test "$((t1 - t0))" -le 5
  or_end
}

# The Order page's Forget all reaches Kestrel.ini and the next placement: the buttons then stay
# where the shell puts them.
sc_order_page_forget() {
  local OR_INI; or_ranking 1 0
  or_begin order-page-forget winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  or_start_kestrel || check "Kestrel up" false
  check "the start applies the ranking" or_wait_order "$p $m $e" 10
  kt command 40004 >/dev/null
  check "the options dialog opens" kt win wait "Option" 10000
  kt win click "Option" 1056 >/dev/null # Forget all
  kt win click "Option" 1000 >/dev/null # OK
  check "OK closes the options dialog" kt win gone "Option" 10000
  check "Kestrel.ini: the ranking is forgotten" test -z "$(ini_value FileName_000)"
  shell_send app "$m" close >/dev/null 2>&1
  local m2
  m2=$(or_app Mail "Inbox - Mail")
  check "the edit reaches the next placement" wait_trace "The ranking was edited" 10
  sleep 1
  check "the new window stays where the shell put it" test "$(or_dump)" = "$p $e $m2 "
  or_end
}

# or_hold_lock: another process holds the sort-mode lock's name until or_release_lock (two
# minutes at most); its process id into the caller's holder. Released by the scenario, not
# after a time, so that the steps meant to happen while it is held do on a slow machine too.
or_hold_lock() {
  local out=$SC_DIR/holdlock-$RANDOM.out i
  rm -f "$APPDIR/release-lock"
  kt holdlock 120000 'C:\kestrel\release-lock' >"$out" 2>&1 &
  holder=$!
  for i in $(seq 50); do grep -q held "$out" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
or_release_lock() { touch "$APPDIR/release-lock"; wait "$holder"; }

# or_ping_bound: the least of 400, 800 and 1600 ms within which Kestrel's window, free, answers
# 19 of 20 pings; 400 ms where the machine is not slow. A machine that is slow overall (an
# emulated one) answers late with no lock held, so the bound that proves "keeps answering" is
# measured there first.
or_ping_bound() {
  local ms answered
  for ms in 400 800 1600; do
    answered=$(kt ping 20 "$ms" | tr -d "\r")
    [ "${answered:-0}" -ge 19 ] && break
  done
  echo "$ms"
}

# Another process holds the lock while a placement is due: Kestrel's window keeps answering,
# the placement comes back later; turning "Keep my order" off meanwhile drops it; a command
# given while the lock is held says once that it waits and runs once the lock is free.
sc_order_lock_held() {
  local OR_INI; or_ranking 1 0
  or_begin order-lock-held winxp || { check "set up" false; scenario_end; return; }
  local m e p holder
  or_three_apps
  or_start_kestrel || check "Kestrel up" false
  check "the start applies the ranking" or_wait_order "$p $m $e" 10
  local bound
  bound=$(or_ping_bound)
  check "another process holds the lock" or_hold_lock
  local calls m2
  calls=$(su_log | wc -l)
  shell_send app "$m" close >/dev/null 2>&1
  m2=$(or_app Mail "Inbox - Mail")
  check "the placement is due and comes back later" wait_trace "[COrderKeeper::OnTimer] ApplyOrder = 2" 30
  local answered
  answered=$(kt ping 20 "$bound" | tr -d "\r")
  check "Kestrel's window answers while the lock is held (${answered:-none} of 20 within $bound ms)" test "${answered:-0}" -ge 18
  kt command 40004 >/dev/null
  check "the options dialog opens" kt win wait "Option" 10000
  kt win click "Option" 1050 >/dev/null # Keep my order: off
  kt win click "Option" 1000 >/dev/null # OK
  check "OK closes the options dialog" kt win gone "Option" 10000
  check "Kestrel.ini: the order is not kept" test "$(ini_value KeepOrder)" = 0
  or_release_lock
  sleep 2
  check "the placement due is dropped with the option" test "$(or_dump)" = "$p $e $m2 "
  check "no task-list call" test "$(su_log | wc -l)" = "$calls"
  check "another process holds the lock again" or_hold_lock
  kt command $IDM_SORT_TITLE >/dev/null
  # Long enough for the keeper's timer to ask again several times (2.5 s where pings take 400 ms).
  sleep "$(awk -v b="$bound" 'BEGIN { print 2.5 * b / 400 }')"
  check "a command waiting for the lock says so once" test "$(count_trace "Command: sort by title: waits")" = 1
  or_release_lock
  check "and runs once the lock is free" or_wait_order "$m2 $e $p" 10
  or_end
}

# The shell restarts during the very first sort mode (no ranking yet) and adds its buttons
# in another order: the order the user leaves is the one that stands, and it is kept.
sc_order_restart_in_first_sort_mode() {
  local OR_INI=()
  or_begin order-restart-in-first-sort-mode winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  or_start_kestrel || check "Kestrel up" false
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local b=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  su_drag "$(su_x "$b" 0)" "$(su_x "$b" 2)" # Mail last: e p m
  shell_send restart >/dev/null 2>&1
  check "the shell restarted" wait_trace "TaskbarCreated: add tray icon again" 10
  sleep 1.5
  xdotool key Escape
  check "Esc ends sort mode" wait_trace "MODE = HIDE" 5
  check "the order the user left stands" or_wait_order "$e $p $m" 15
  check "the ranking is the user's" test "$(ini_value FileName_000)" = "$OR_APPS\\Editor.exe"
  sleep 2
  check "and stays" test "$(or_dump)" = "$e $p $m "
  or_end
}

# An expanded group of a taskbar that groups: after a shell restart, which gives the windows
# their buttons in another order, the group's windows stand as they did before.
sc_order_group_after_restart() {
  local OR_INI=()
  or_begin order-group-after-restart winxp --grouping || { check "set up" false; scenario_end; return; }
  local m s1 s2 s3 i
  s1=$(or_app Paint "Sky - Paint")
  shell_send app "$s1" open normal "Sea - Paint" >/dev/null 2>&1
  for i in $(seq 50); do s2=$(or_dump | tr ' ' '\n' | grep -vxF -e "$s1" | head -1); [ -n "$s2" ] && break; sleep 0.1; done
  shell_send app "$s1" open normal "Sun - Paint" >/dev/null 2>&1
  for i in $(seq 50); do s3=$(or_dump | tr ' ' '\n' | grep -vxF -e "$s1" -e "$s2" | head -1); [ -n "$s3" ] && break; sleep 0.1; done
  m=$(or_app Mail "Inbox - Mail")
  check "one group of three windows and a program" test -n "$s1" -a -n "$s2" -a -n "$s3" -a -n "$m"
  or_start_kestrel || check "Kestrel up" false
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local b=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  su_drag "$(su_x "$b" 3)" "$(su_x "$b" 0)" # Mail first
  xdotool key Escape
  check "the sort is applied" or_wait_order "$m $s1 $s2 $s3" 10
  shell_send restart >/dev/null 2>&1
  check "the shell restarted" wait_trace "TaskbarCreated: add tray icon again" 10
  check "the group's windows come back in their order" or_wait_order "$m $s1 $s2 $s3" 15
  or_end
}

# A full ranking of 256 programs, none of them running: the sort mode's three programs push the
# last three out, which the trace says at level 2.
sc_order_ranking_full() {
  local OR_INI=("[ORDER]" "KeepOrder=1" "PlaceBeside=0" "Num=256") k
  for k in $(seq 0 255); do OR_INI+=("$(printf 'FileName_%03d=C:\\gone\\p%d.exe' "$k" "$k")"); done
  or_begin order-ranking-full winxp || { check "set up" false; scenario_end; return; }
  local m e p
  or_three_apps
  or_start_kestrel || check "Kestrel up" false
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local b=$APPDIR/before.txt
  check "middle click shows the overlay" su_show
  su_drag "$(su_x "$b" 2)" "$(su_x "$b" 0)" # Paint first
  xdotool key Escape
  check "the sort is applied" or_wait_order "$p $m $e" 10
  check "the programs beyond the bound are named at level 2" wait_trace "2:[COrderKeeper::MergeIntoRanking] ***WARNING*** : 3 programs beyond the 256 ranked are dropped" 10
  check "the ranking keeps 256" test -n "$(ini_value FileName_255)" -a -z "$(ini_value FileName_256)"
  or_end
}

# Mail pinned first, Paint pinned last, Notes ranked with a pin no Kestrel writes (unpinned),
# Editor unranked. FORM: toolbar or tab.
or_pins() {
  local form=$1 version=winxp
  [ "$form" = tab ] && version=win2k
  local OR_INI=("[ORDER]" "KeepOrder=1" "PlaceBeside=0" "Num=3" "FileName_000=$OR_APPS\\Mail.exe" "Pin_000=1"
                "FileName_001=$OR_APPS\\Notes.exe" "Pin_001=7" "FileName_002=$OR_APPS\\Paint.exe" "Pin_002=2")
  or_begin "order-pins-$form" "$version" || { check "set up ($form)" false; scenario_end; return; }
  or_start_kestrel || check "Kestrel up ($form)" false
  local m e p n
  # Each new window goes to its block, whatever order the programs start in.
  p=$(or_app Paint "Art - Paint")
  e=$(or_app Editor "Alpha - Editor")
  check "Paint stays behind a new window ($form)" or_wait_order "$e $p" 10
  m=$(or_app Mail "Zed - Mail")
  check "Mail goes first ($form)" or_wait_order "$m $e $p" 10
  # Notes is ranked behind Mail: it goes there, as without pins.
  n=$(or_app Notes "Beta - Notes")
  check "an unknown pin is none: Notes stands between ($form)" or_wait_order "$m $n $e $p" 10
  shell_send restart >/dev/null 2>&1
  check "the shell restarted ($form)" wait_trace "TaskbarCreated: add tray icon again" 10
  check "after the restart the pins hold ($form)" or_wait_order "$m $n $e $p" 15
  # By title would put Mail ("Zed") last: only the middle is sorted.
  kt command $IDM_SORT_TITLE >/dev/null
  check "By title sorts between the pins ($form)" or_wait_order "$m $e $n $p" 10
  # Sort mode: Mail dragged to the end stops at its block's edge; Notes dragged to the front
  # stops behind Mail.
  shell_send dump 'C:\kestrel\before.txt' >/dev/null 2>&1
  local b=$APPDIR/before.txt
  check "middle click shows the overlay ($form)" su_show
  check "the pins are read for the marks ($form)" has_trace "[CTaskbarMgr::ReadOverlayPins] ID = 0 pinned first"
  # A picture of the marks for whoever reads the run (not checked).
  import -window root -display "$DISPLAY" -crop 1024x30+0+738 +repage "$SC_DIR/pins-$form.png" >/dev/null 2>&1 || true
  su_drag "$(su_x "$b" 0)" "$(su_x "$b" 3)"
  su_drag "$(su_x "$b" 2)" "$(su_x "$b" 0)"
  xdotool key Escape
  check "sort mode cannot drag Mail out of first place ($form)" or_wait_order "$m $n $e $p" 10
  check "the ranking keeps the pins ($form)" test "$(ini_value Pin_000)" = 1
  check "the ranking keeps Paint's pin ($form)" test -n "$(grep -ix 'Pin_00[0-9]=2' <(tr -d '\r' <"$INI"))"
  check "an unknown pin is not written back ($form)" test -z "$(grep -ix 'Pin_00[0-9]=7' <(tr -d '\r' <"$INI"))"
  or_end
}

sc_order_pins_toolbar() { or_pins toolbar; }
sc_order_pins_tab() { or_pins tab; }

# A taskbar that groups: Paint pinned first with two windows, a group the shell keeps together;
# the group moves to the front whole.
sc_order_pins_group() {
  local OR_INI=("[ORDER]" "KeepOrder=1" "PlaceBeside=0" "Num=1" "FileName_000=$OR_APPS\\Paint.exe" "Pin_000=1")
  or_begin order-pins-group winxp --grouping || { check "set up" false; scenario_end; return; }
  local m e s1 s2 i
  m=$(or_app Mail "Inbox - Mail")
  e=$(or_app Editor "Notes - Editor")
  s1=$(or_app Paint "Sky - Paint")
  shell_send app "$s1" open normal "Sea - Paint" >/dev/null 2>&1
  for i in $(seq 50); do s2=$(or_dump | tr ' ' '\n' | grep -vxF -e "$s1" -e "$m" -e "$e" | head -1); [ -n "$s2" ] && break; sleep 0.1; done
  check "a group of two windows and two programs" test -n "$m" -a -n "$e" -a -n "$s1" -a -n "$s2"
  or_start_kestrel || check "Kestrel up" false
  check "the pinned group stands first, whole" or_wait_order "$s1 $s2 $m $e" 10
  kt command $IDM_SORT_TITLE >/dev/null
  check "By title is applied" wait_trace "[CTaskbarMgr::ApplyOrder] Command: sort by title" 20
  # The pinned group stays first and whole, its own windows by title as well (Sea before Sky).
  check "By title sorts behind the group and within it" or_wait_order "$s2 $s1 $m $e" 10
  or_end
}
