# Scenario helpers: each scenario runs Kestrel.exe from a folder of its own inside a fresh Wine
# prefix on a virtual display of its own, drives it with ktest.exe and xdotool, and checks the
# results with `check`. Every wait is bounded.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# KESTREL_BUILD (relative to the root or absolute) picks the build tree, as for tools/build.sh.
case ${KESTREL_BUILD:-build} in /*) SC_BUILD=${KESTREL_BUILD} ;; *) SC_BUILD=$ROOT/${KESTREL_BUILD:-build} ;; esac
BIN=${KESTREL_BIN:-$SC_BUILD/win/bin}
source "$ROOT/tools/winenv.sh"
SC_PASSED=0
SC_FAILED=0

check() { # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@" >/dev/null 2>&1; then
    SC_PASSED=$((SC_PASSED + 1))
  else
    SC_FAILED=$((SC_FAILED + 1))
    echo "FAIL [$SC_NAME] $what"
  fi
}

# scenario_begin NAME VERSION: prefix, display, and C:\kestrel with the program in it.
scenario_begin() {
  SC_NAME=$1
  SC_DIR=$SC_BUILD/run/app/$1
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
testshell_start() {
  "$ROOT/tests/testshell/register-taskbarlist.sh" "$BIN/TestTaskbarList.dll" >/dev/null 2>&1
  wine "$BIN/TestTaskbar.exe" "$@" >"$SC_DIR/testshell.out" 2>&1 &
  SHELLPID=$!
  local i
  for i in $(seq 100); do
    wine "$BIN/TestTaskbar.exe" --send memory >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

shell_send() { wine "$BIN/TestTaskbar.exe" --send "$@"; }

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
  [ -n "${KPID:-}" ] && kill -0 "$KPID" 2>/dev/null && kt command 40001 && kestrel_wait 10
  [ -n "${SHELLPID:-}" ] && shell_send quit >/dev/null 2>&1
  winenv_stop
  rm -rf "$SC_DIR/prefix"
}

kt() { wine "$BIN/ktest.exe" "$@"; }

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
