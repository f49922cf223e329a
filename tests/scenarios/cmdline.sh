# Kestrel from a shortcut, a script or the user's own keys, through Kestrel.exe and the test
# taskbar in its shell mode: a command from a second Kestrel.exe reaches the running one, a
# start with a command carries it out after the first placement, an argument that is no command
# gets the box, and a chosen key applies its command while one another program holds is reported.
# Needs the helpers of sortmode.sh, sortmode-user.sh and order.sh.

# cl_run ARGS...: Kestrel.exe with ARGS in the foreground; CLRC is its exit code.
cl_run() {
  (cd "$APPDIR" && timeout 30 wine Kestrel.exe "$@") >>"$SC_DIR/second.out" 2>&1
  CLRC=$?
}

# cl_trace_before FIRST SECOND: the trace holds FIRST on a line before SECOND.
cl_trace_before() {
  local a b
  a=$(grep -nF -- "$1" "$TRACE" | head -1 | cut -d: -f1)
  b=$(grep -nF -- "$2" "$TRACE" | head -1 | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

# cl_wait_count TEXT N SECONDS: waits until the trace holds TEXT on N lines.
cl_wait_count() {
  local limit=$(( $3 * 10 )) i
  for ((i = 0; i < limit; i++)); do
    [ "$(count_trace "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# cl_applied: the orders applied outside sort mode, as their first trace lines name them, one
# after another: "Command: sort by title,Placement: ...,".
cl_applied() {
  tr -d '\r' <"$TRACE" | sed -n 's/.*\[CTaskbarMgr::ApplyOrder\] \(Command: .*\|Placement: .*\)$/\1/p' | tr '\n' ,
}

# Four windows of three programs; their windows into p1, m1, e1 and p2. By title: p2 m1 e1 p1.
cl_four_apps() {
  p1=$(or_app Paint "Sky - Paint"); m1=$(or_app Mail "Inbox - Mail"); e1=$(or_app Editor "Notes - Editor")
  shell_send app "$p1" open normal "Apple - Paint" >/dev/null 2>&1
  local i
  for i in $(seq 50); do
    p2=$(or_dump | tr ' ' '\n' | grep -vxF -e "$p1" -e "$m1" -e "$e1" | head -1)
    [ -n "$p2" ] && break
    sleep 0.1
  done
  check "four buttons" test -n "$p1" -a -n "$m1" -a -n "$e1" -a -n "$p2"
}

sc_cmdline_handover() {
  local OR_INI=()
  or_begin commands-cmdline-handover winxp || { check "set up" false; scenario_end; return; }
  local p1 m1 e1 p2 out
  cl_four_apps
  or_start_kestrel || check "Kestrel up" false

  cl_run /sort:title
  check "a second Kestrel.exe /sort:title ends with 0" test "$CLRC" = 0
  check "the running Kestrel sorts by title" or_wait_order "$p2 $m1 $e1 $p1" 10
  check "it took the command from the second start" has_trace "[OnCommandData] /sort:title from process"
  check "through the order commands' own path" has_trace "[CTaskbarMgr::ApplyOrder] Command: sort by title"
  # The program's full path first, as a shortcut gives it, and the switch in capitals.
  (cd / && timeout 30 wine 'C:\kestrel\Kestrel.exe' /UNDO) >>"$SC_DIR/second.out" 2>&1
  check "Kestrel.exe /UNDO by its full path ends with 0" test "$?" = 0
  check "and undoes the sort" or_wait_order "$p1 $m1 $e1 $p2" 10

  # Records that are not a command from a process of this user: not taken.
  out=$(kt copydata 2 0 0 15 | tr -d '\r')
  check "a record of another size is not taken" test "$out" = 0
  out=$(kt copydata 9 0 0 16 | tr -d '\r')
  check "a record of no known command is not taken" test "$out" = 0
  out=$(kt copydata 2 "$p1" 0 16 | tr -d '\r')
  check "a record naming another process's window is not taken" test "$out" = 0
  check "and that refusal is traced" has_trace "[OnCommandData] ***WARNING*** : /sort:title refused"
  check "nothing moved for them" or_wait_order "$p1 $m1 $e1 $p2" 2

  # No command: one box that lists the commands, exit code 1, the running Kestrel untouched.
  (cd "$APPDIR" && timeout 30 wine Kestrel.exe /sort:name) >>"$SC_DIR/second.out" 2>&1 &
  local bad=$! box
  box=$(kt box 10000 | tr -d '\r')
  echo "$box" >"$SC_DIR/box.txt"
  wait "$bad"
  check "an unknown argument ends with 1" test "$?" = 1
  check "its box names the argument" grep -qF '"/sort:name" is no command of Kestrel' <<<"$box"
  check "and lists the commands" grep -qF "/sort:program" <<<"$box"
  check "no second box" kt nobox
  check "the running Kestrel goes on" kt find 1000

  cl_run /exit
  check "Kestrel.exe /exit ends with 0" test "$CLRC" = 0
  kestrel_wait 15
  check "the running Kestrel ends with 0" test "$KRC" = 0
  cl_run /exit
  check "/exit with none running ends with 0" test "$CLRC" = 0
  check "and starts nothing" bash -c "! wine '$BIN/ktest.exe' find 1500"
  sortmode_keep
  scenario_end
}

# cl_three_commands WHEN: /sort:title, /sort:program and /undo from second starts, one after
# another, each ending its sender with 0.
cl_three_commands() {
  local c
  for c in /sort:title /sort:program /undo; do
    cl_run "$c"
    check "$c $1 ends with 0" test "$CLRC" = 0
  done
}

# Commands given while sort mode is up all wait and run in the order given once it ends; the
# queue is bounded, and a command beyond it is not taken.
sc_cmdline_queue() {
  local OR_INI=()
  or_begin commands-cmdline-queue winxp || { check "set up" false; scenario_end; return; }
  local p1 m1 e1 p2 i codes=
  cl_four_apps
  or_start_kestrel || check "Kestrel up" false
  check "middle click shows the overlay" su_show
  cl_three_commands "during sort mode"
  check "each says it waits" test "$(count_trace ": waits")" = 3
  # Five more fill the queue (eight); the ninth is not taken.
  for i in 1 2 3 4 5; do cl_run /sort:title; codes+=$CLRC; done
  check "five more are taken" test "$codes" = 00000
  cl_run /sort:title
  check "one beyond the queue's bound ends with 1" test "$CLRC" = 1
  check "and the running Kestrel says why" has_trace "Command: sort by title: not taken, 8 commands wait already"
  check "nothing runs while sort mode is up" test -z "$(cl_applied)"
  xdotool key Escape
  check "Esc ends sort mode" wait_trace "MODE = HIDE" 5
  # Title, program, undo (back to the title order), then five titles that move nothing.
  check "every command taken runs" cl_wait_count "Command: sort by title: nothing to move" 5 20
  check "in the order given" test "$(cl_applied)" = "Command: sort by title,Command: sort by program,Command: undo,"
  check "the taskbar shows the result of all three" or_wait_order "$p2 $m1 $e1 $p1" 5
  or_end
}

# Commands given while the start's placement is due (another process holds the sort-mode lock)
# wait for it and then run in the order given.
sc_cmdline_queue_start() {
  local OR_INI holder
  or_ranking
  or_begin commands-cmdline-queue-start winxp || { check "set up" false; scenario_end; return; }
  local p1 m1 e1 p2
  cl_four_apps
  check "another process holds the lock" or_hold_lock 9000
  or_start_kestrel || check "Kestrel up" false
  check "the start's placement is due and waits for the lock" wait_trace "[COrderKeeper::OnTimer] ApplyOrder = 2" 10
  cl_three_commands "while the placement is due"
  check "nothing runs while the lock is held" test -z "$(cl_applied)"
  wait "$holder"
  # The ranking (Paint, Mail, Editor) first, then title, program (the ranking's order again)
  # and undo: the title order.
  check "all three run after the placement" cl_wait_count "[CTaskbarMgr::ApplyOrder] Command: undo" 1 20
  check "in the order given" \
    test "$(cl_applied)" = "Placement: Kestrel started,Command: sort by title,Command: sort by program,Command: undo,"
  check "the taskbar shows the result of all three" or_wait_order "$p2 $m1 $e1 $p1" 5
  or_end
}

# cl_slow_start MS [answer]: Kestrel started with the stand-in hook library that holds it in its
# main window's creation for MS milliseconds (answering what other processes send meanwhile
# with "answer"); returns once its window is there.
cl_slow_start() {
  cp "$BIN/SlowHook.dll" "$APPDIR/Kestrel.dll"
  echo "$*" >"$APPDIR/slowhook.txt"
  kestrel_start
  kt find $KT_START_MS
}

# A command given while the running Kestrel is still starting: its window there and its
# message loop not running yet, for longer than the system takes for a hung program's; its
# window answering before it can take commands; and a start too long for the sender's wait.
sc_cmdline_starting() {
  local OR_INI=()
  or_begin commands-cmdline-starting winxp || { check "set up" false; scenario_end; return; }
  local p1 m1 e1 p2 t
  cl_four_apps
  check "Kestrel's window is there" cl_slow_start 9000
  sleep 5.5
  t=$SECONDS
  cl_run /sort:title
  check "a command given then ends with 0 (after $((SECONDS - t)) s)" test "$CLRC" = 0
  check "the running Kestrel took it" wait_trace "[OnCommandData] /sort:title from process" 10
  check "and sorts by title once it runs" or_wait_order "$p2 $m1 $e1 $p1" 10
  cp "$TRACE" "$SC_DIR/trace-holding.txt"
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15

  check "Kestrel's window is there again" cl_slow_start 4000 answer
  cl_run /sort:program
  check "a command given while its window answers ends with 0" test "$CLRC" = 0
  check "Kestrel said once it was still starting" test "$(grep -c "/sort:program from process [0-9]*: Kestrel is still starting; the sender asks again" "$TRACE")" = 1
  check "and sorts by program once it runs" or_wait_order "$e1 $m1 $p2 $p1" 10
  cp "$TRACE" "$SC_DIR/trace-answering.txt"
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15

  # Longer than the sender waits: it ends with 1, and the Kestrel says why once it runs.
  check "Kestrel's window is there a third time" cl_slow_start 13000
  t=$SECONDS
  cl_run /sort:title
  check "a sender that waited in vain ends with 1 (after $((SECONDS - t)) s)" test "$CLRC" = 1
  check "the running Kestrel says so once it runs" \
    wait_trace "[OnCommandGivenUp] ***WARNING*** : /sort:title of process" 10
  check "and sorts nothing" or_wait_order "$e1 $m1 $p2 $p1" 2
  sortmode_keep
  scenario_end
}

# The ranking puts the buttons back at the start; the command of the command line waits for
# that placement and then sorts by title.
sc_cmdline_start() {
  local OR_INI=()
  or_ranking
  or_begin commands-cmdline-start winxp || { check "set up" false; scenario_end; return; }
  local m e p
  m=$(or_app Mail "Zulu - Mail"); e=$(or_app Editor "Alpha - Editor"); p=$(or_app Paint "Mike - Paint")
  check "three buttons" test -n "$m" -a -n "$e" -a -n "$p"
  (cd "$APPDIR" && exec wine Kestrel.exe /sort:title) >"$SC_DIR/kestrel.out" 2>&1 &
  KPID=$!
  check "Kestrel starts with the command" kt find $KT_START_MS
  check "and sorts by title" or_wait_order "$e $p $m" 15
  check "it takes the command from its command line" has_trace "[OnCreateWindow] Command of the command line: /sort:title"
  check "after the start's placement" cl_trace_before "Placement: " "[CTaskbarMgr::ApplyOrder] Command: sort by title"
  # /place: the keeper reads and plans again, as after a shell restart; the order it keeps is
  # the one just made, so nothing moves.
  local plans
  plans=$(count_trace "[COrderKeeper::PlanOrder] nButtons")
  cl_run /place
  check "Kestrel.exe /place ends with 0" test "$CLRC" = 0
  check "the running Kestrel takes it" wait_trace "[COrderKeeper::RunCommand] Command: place the kept order" 10
  check "and plans the placement again" cl_wait_count "[COrderKeeper::PlanOrder] nButtons" $((plans + 1)) 15
  check "which keeps the order" or_wait_order "$e $p $m" 2
  or_end
}

# ByTitle is Ctrl+Alt+T; Undo is Ctrl+Win+Left, which another program holds.
sc_cmdline_keys() {
  local OR_INI=("[KEYS]" "ByTitle=0x0354" "Undo=0x0a25")
  or_begin commands-cmdline-keys winxp || { check "set up" false; scenario_end; return; }
  local p1 m1 e1 p2 i box
  cl_four_apps
  wine "$BIN/ktest.exe" hotkey 30000 >"$SC_DIR/hotkey.out" 2>&1 &
  for i in $(seq 50); do grep -q held "$SC_DIR/hotkey.out" 2>/dev/null && break; sleep 0.1; done
  kestrel_start
  box=$(kt box 10000 | tr -d '\r')
  echo "$box" >"$SC_DIR/box.txt"
  check "a held key gives the message" grep -qF "Another program already uses the key chosen for" <<<"$box"
  check "naming its command" grep -qx "    Undo" <<<"$box"
  check "and only that one" bash -c "! grep -qF 'Sort by title' '$SC_DIR/box.txt'"
  check "Kestrel goes on after the message" wait_trace "Message loop start" 10
  check "the held key stays off" test "$(ini_value Undo)" = 0x0000
  check "the other key is kept" test "$(ini_value ByTitle)" = 0x0354
  check "and registered" has_trace "ByTitle: key 0x0354 registered"
  kt activate "Sky - Paint"
  sleep 0.5
  xdotool key ctrl+alt+t
  check "Ctrl+Alt+T sorts by title" or_wait_order "$p2 $m1 $e1 $p1" 10
  check "as the command" has_trace "[CTaskbarMgr::ApplyOrder] Command: sort by title"
  or_end
}
