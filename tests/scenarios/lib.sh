# Scenario helpers: each scenario runs Kestrel.exe from a folder of its own inside a fresh Wine
# prefix on a virtual display of its own, drives it with ktest.exe and xdotool, and checks the
# results with `check`. Every wait is bounded.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/winenv.sh"
ROOT=$KESTREL_ROOT
SC_BUILD=$KESTREL_BUILD_ROOT
BIN=${KESTREL_BIN:-$SC_BUILD/win/bin}
# The 32-bit build, for the scenarios of a 64-bit prefix that start it (KESTREL_BIN names the
# 64-bit one there; SC_RUN keeps their folders apart from the 32-bit runs').
BIN32=$SC_BUILD/win/bin
# The command ids (IDM_EXIT, IDM_OPTION...), written by the build from resources/ResourceIds.h.
source "$SC_BUILD/win/ids.sh"
SC_PASSED=0
SC_FAILED=0

# check DESCRIPTION COMMAND...: counts the command's success; a failure prints "FAIL", and
# with KESTREL_VERBOSE=1 a success prints "ok".
check() {
  local what=$1; shift
  if "$@" >/dev/null 2>&1; then
    SC_PASSED=$((SC_PASSED + 1))
    if [ "${KESTREL_VERBOSE:-}" = 1 ]; then echo "ok [$SC_NAME] $what"; fi
  else
    SC_FAILED=$((SC_FAILED + 1))
    echo "FAIL [$SC_NAME] $what"
  fi
}

# scenario_begin NAME VERSION: prefix, display, and C:\kestrel with the program in it.
scenario_begin() {
  SC_NAME=$1
  SC_DIR=$SC_BUILD/run/${SC_RUN:-app}/$1
  rm -rf "$SC_DIR"
  winenv_start "$SC_DIR" || return 1
  winenv_version "${2:-winxp}"
  APPDIR=$WINEPREFIX/drive_c/kestrel
  mkdir -p "$APPDIR"
  cp "$BIN/Kestrel.exe" "$BIN/Kestrel.dll" "$APPDIR/"
  TRACE=$APPDIR/Kestrel_log.txt
  INI=$APPDIR/Kestrel.ini
  KPID=
  SHELLPID=
  # Without a window manager Wine waits about a second for every managed window it hides.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

# testshell_start ARGS...: the test taskbar (bottom edge, 30 pixels high by default) with its
# task-list DLL registered; returns when it answers its control channel.
# SC_SHELL (a test taskbar of the other build) and SC_SHELL_ARGS (--high-records) change it for
# the scenarios of a 64-bit prefix.
testshell_start() {
  "$ROOT/tests/testshell/register-taskbarlist.sh" "$BIN/TestTaskbarList.dll" >/dev/null 2>&1
  wine "${SC_SHELL:-$BIN/TestTaskbar.exe}" "$@" ${SC_SHELL_ARGS:-} >"$SC_DIR/testshell.out" 2>&1 &
  SHELLPID=$!
  local i
  for i in $(seq 100); do
    shell_send memory >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

shell_send() { wine "${SC_SHELL:-$BIN/TestTaskbar.exe}" --send "$@"; }

# sample_start NAME TITLE...: NAME.exe (Mail, Editor, Paint, Notes, Calc: copies of the sample
# application) with a window titled TITLE; prints the window once the test taskbar (started with
# --shell) shows its button, returns 1 after ten seconds without.
sample_start() {
  local name=$1 out=$SC_DIR/sample-$RANDOM.out hwnd= end=$((SECONDS + 10))
  shift
  wine "$BIN/$name.exe" "$@" >"$out" 2>&1 &
  while [ $SECONDS -lt $end ]; do
    hwnd=$(tr -d '\r' <"$out" 2>/dev/null | grep -m1 '^0x')
    if [ -n "$hwnd" ]; then
      shell_send dump 'C:\sample-dump.txt' >/dev/null 2>&1
      if tr -d '\r' <"$WINEPREFIX/drive_c/sample-dump.txt" 2>/dev/null | awk -F'\t' -v w="$hwnd" '$4 == w { f = 1 } END { exit !f }'; then
        echo "$hwnd"
        return 0
      fi
    fi
    sleep 0.1
  done
  return 1
}

scenario_end() {
  [ -n "${KPID:-}" ] && kill -0 "$KPID" 2>/dev/null && kt command $IDM_EXIT && kestrel_wait 10
  [ -n "${SHELLPID:-}" ] && shell_send quit >/dev/null 2>&1
  winenv_stop
  rm -rf "$SC_DIR/prefix"
}

kt() { wine "$BIN/ktest.exe" "$@"; }

# How long `kt find` waits for a starting Kestrel's window. A start takes about a second, but one
# at the peak of a full run, with every suite copying and starting prefixes side by side, took
# more than 15 s: the bound is there to catch a start that hangs, not to time one.
KT_START_MS=${KT_START_MS:-40000}

# Starts Kestrel in the background; KPID is the wine process.
kestrel_start() {
  (cd "$APPDIR" && exec wine Kestrel.exe) >"$SC_DIR/kestrel.out" 2>&1 &
  KPID=$!
}

# kestrel_wait SECONDS: waits for the started Kestrel to end; KRC is its exit code (124: still running).
kestrel_wait() {
  local limit=$(( $1 * 10 )) i
  for ((i = 0; i < limit; i++)); do
    if ! kill -0 "$KPID" 2>/dev/null; then
      wait "$KPID"; KRC=$?; KPID=; return 0
    fi
    sleep 0.1
  done
  KRC=124
  return 1
}

# kestrel_run_once SECONDS: starts a second instance in the foreground; KRC2 is its exit code.
kestrel_run_once() {
  (cd "$APPDIR" && timeout "$1" wine Kestrel.exe) >/dev/null 2>&1
  KRC2=$?
}

# wait_trace TEXT SECONDS: waits until the trace file holds TEXT.
wait_trace() {
  local limit=$(( ${2:-5} * 10 )) i
  for ((i = 0; i < limit; i++)); do
    grep -qF -- "$1" "$TRACE" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

has_trace() { grep -qF -- "$1" "$TRACE"; }
count_trace() { grep -cF -- "$1" "$TRACE"; }
ini_value() { tr -d '\r' <"$INI" | sed -n "s/^$1=//p" | head -1; }
write_ini() { printf '%s\r\n' "$@" >"$INI"; }

# The test taskbar's dump (`shell_send dump FILE`, its lines as tests/testshell/TestShellProtocol.h
# gives them) and its call log (testshell_start --log 'C:\kestrel\tasklist.log'), for any suite.

# dump_field FILE INDEX COLUMN: a column (1-based) of the dump line of button INDEX.
dump_field() { tr -d '\r' <"$1" | awk -F'\t' -v i="$2" -v c="$3" '$1 == i { print $c }'; }

# The window of the last visible button in a dump.
dump_last_window() { tr -d '\r' <"$1" | awk -F'\t' '$3 == 1 { w = $4 } END { print w }'; }

# su_x DUMP P: the screen x of the centre of the P-th visible button.
su_x() { tr -d '\r' <"$1" | awk -F'\t' -v p="$2" '$3 == 1 { if (n++ == p) print 60 + int(($7 + $9) / 2) }'; }

# su_windows DUMP: the windows of the dump in taskbar order, headers left out, on one line.
su_windows() { tr -d '\r' <"$1" | awk -F'\t' '$4 != "0x00000000" { printf "%s ", $4 }'; }

# su_log: the task-list calls after HrInit, one per line.
su_log() { tr -d '\r' 2>/dev/null <"$APPDIR/tasklist.log" | grep -v '^HrInit'; }

su_wait_log() { # su_wait_log LINES: waits until the task-list log holds that many calls
  local i
  for i in $(seq 50); do [ "$(su_log | wc -l)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}

# or_dump: the windows of the test taskbar now, as su_windows gives them.
or_dump() { shell_send dump 'C:\kestrel\now.txt' >/dev/null 2>&1; su_windows "$APPDIR/now.txt"; }
or_has_button() { or_dump | grep -qw "$1"; }

# or_wait_order "W1 W2 ..." SECONDS: waits until the taskbar shows exactly these windows.
or_wait_order() {
  local limit=$(( ${2:-10} * 10 )) i
  for ((i = 0; i < limit; i++)); do
    [ "$(or_dump)" = "$1 " ] && return 0
    sleep 0.1
  done
  echo "order: $(or_dump) expected: $1" >>"$SC_DIR/order-failures.txt"
  return 1
}

# run_scenarios NAME PREFIX: every function named PREFIX... (KESTREL_SCENARIOS, a list of names,
# runs only those), then the suite's summary line "NAME: P passed, F failed". The scenarios of
# a 64-bit run named in SC_32BIT start 32-bit programs: KESTREL_PART=64 leaves them out, 32 runs
# only them (tools/suites.sh). KESTREL_SCENARIO_SHARE=K runs the first scenario and then one in
# K, counting the others as skipped (the emulated machine on few processors: tools/vm.sh).
run_scenarios() {
  local name=$1 prefix=$2 only=${KESTREL_SCENARIOS:-} sc n=0 share=${KESTREL_SCENARIO_SHARE:-1} left=()
  for sc in $(declare -F | awk '{print $3}' | grep "^$prefix"); do
    [ -n "$only" ] && ! grep -qw "$sc" <<<"$only" && continue
    case ${KESTREL_PART:-}:" ${SC_32BIT:-} " in
      64:*" $sc "*) continue ;;
      32:*" $sc "*) ;;
      32:*) continue ;;
    esac
    n=$((n + 1))
    if [ $(((n - 1) % share)) -ne 0 ]; then left+=("$sc"); continue; fi
    "$sc"
  done
  [ "${KESTREL_PART:-}" = 32 ] && name="$name (32-bit pieces)"
  if [ ${#left[@]} -gt 0 ]; then
    echo "SKIP ${left[*]}: ${KESTREL_SCENARIO_SHARE_WHY:-one scenario in $share runs here}"
    echo "$name: $SC_PASSED passed, $SC_FAILED failed, ${#left[@]} skipped"
  else
    echo "$name: $SC_PASSED passed, $SC_FAILED failed"
  fi
}
