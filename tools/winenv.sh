# Sourced by the scripts that run Windows programs under Wine: a private prefix and a private
# virtual display per test run, both torn down by winenv_stop. The prefix is 32-bit unless
# WINENV_ARCH=win64 is set before sourcing: a 64-bit prefix runs 64-bit and 32-bit programs
# (package wine64), as the 64-bit editions of Windows do.
source "$(dirname "${BASH_SOURCE[0]}")/buildroot.sh"
source "$(dirname "${BASH_SOURCE[0]}")/host32.sh"
# Where the machine runs no 32-bit code, every wine command goes to the 64-bit loader.
host32_wine
WINENV_ROOT=$KESTREL_ROOT
# winenv_arch win32|win64: the kind of the prefixes winenv_start makes from now on.
winenv_arch() {
  WINENV_ARCH=$1
  WINENV_TEMPLATE=$KESTREL_BUILD_ROOT/wineprefix-template
  [ "$WINENV_ARCH" = win64 ] && WINENV_TEMPLATE=$KESTREL_BUILD_ROOT/wineprefix-template64
  export WINEARCH=$WINENV_ARCH
}
winenv_arch "${WINENV_ARCH:-win32}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

# Creates the template prefix once (about 25 s; 1.3 GB for a 64-bit one); every run copies it.
# Suites running side by side take turns on the lock, so one makes it and the others wait for it.
# A prefix that could not be made is reported with Wine's own words (kept beside the template
# in .out); the next call tries again.
winenv_template() {
  [ -f "$WINENV_TEMPLATE/.ready" ] && return 0
  mkdir -p "$(dirname "$WINENV_TEMPLATE")"
  local out=$WINENV_TEMPLATE.out
  (
    flock 9
    [ -f "$WINENV_TEMPLATE/.ready" ] && exit 0
    if [ "$WINENV_ARCH" = win32 ] && [ "$KESTREL_HOST32" != 1 ]; then
      echo "this machine runs no 32-bit x86 programs, so no 32-bit prefix (tools/host32.sh)" >"$out"
      exit 1
    fi
    rm -rf "$WINENV_TEMPLATE"
    WINEPREFIX=$WINENV_TEMPLATE DISPLAY= wineboot -i >"$out" 2>&1
    local rc=$?
    WINEPREFIX=$WINENV_TEMPLATE wineserver -w
    # Judged by what it made: without a 32-bit half wineboot complains of syswow64 and still
    # makes a prefix that runs 64-bit programs.
    if [ ! -f "$WINENV_TEMPLATE/system.reg" ] || [ ! -f "$WINENV_TEMPLATE/user.reg" ]; then
      echo "wineboot -i ended with exit code $rc" >>"$out"
      exit 1
    fi
    touch "$WINENV_TEMPLATE/.ready"
  ) 9>"$WINENV_TEMPLATE.lock" && return 0
  echo "winenv: the $WINENV_ARCH template prefix $WINENV_TEMPLATE could not be made; Wine said:" >&2
  grep -v '^ *$' "$out" | tail -15 | sed 's/^/  /' >&2
  return 1
}

# winenv_owns N PID: whether the X server PID holds display N: its lock file names PID and the
# socket is there. A server that lost the display to another one started at the same moment
# exits on the lock, but on a busy machine perhaps only after the winner's socket appeared.
winenv_owns() {
  local owner=
  [ -e "/tmp/.X11-unix/X$1" ] || return 1
  read -r owner 2>/dev/null <"/tmp/.X$1-lock" || return 1
  [ "$owner" = "$2" ]
}

# winenv_start DIR: a fresh prefix in DIR/prefix and an Xvfb of its own; exports WINEPREFIX and DISPLAY.
winenv_start() {
  local dir=$1
  winenv_template || return 1
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  rm -rf "$dir/prefix"
  cp -a "$WINENV_TEMPLATE" "$dir/prefix"
  rm -f "$dir/prefix/wineserver"
  export WINEPREFIX=$dir/prefix
  WINENV_PREFIX=$WINEPREFIX
  local n
  for n in $(seq 100 400); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
      Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
      WINENV_XVFB_PID=$!
      local i
      for i in $(seq 1 400); do
        winenv_owns $n $WINENV_XVFB_PID && break
        kill -0 $WINENV_XVFB_PID 2>/dev/null || break
        sleep 0.05
      done
      if winenv_owns $n $WINENV_XVFB_PID && kill -0 $WINENV_XVFB_PID 2>/dev/null; then
        export DISPLAY=:$n
        # There is no window manager: without this Wine waits about two seconds for every
        # managed window it hides or destroys.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        return 0
      fi
      kill $WINENV_XVFB_PID 2>/dev/null; wait $WINENV_XVFB_PID 2>/dev/null
      WINENV_XVFB_PID=
    fi
  done
  echo "winenv: no free display" >&2
  return 1
}

# Ends the prefix's programs and the display. The prefix's Windows folder (about 0.6 GB, 1.3 GB
# in a 64-bit prefix) goes with them, since every run makes its prefix afresh and suites running
# side by side would otherwise fill the disk; the rest (the program's folder with its trace and
# settings, the registry) stays to be looked at. KESTREL_KEEP_PREFIX=1 keeps it all.
winenv_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
  if [ -n "${WINENV_PREFIX:-}" ] && [ "${WINEPREFIX:-}" = "$WINENV_PREFIX" ] && [ "${KESTREL_KEEP_PREFIX:-}" != 1 ]; then
    WINEPREFIX=$WINENV_PREFIX timeout 10 wineserver -w >/dev/null 2>&1
    rm -rf "$WINENV_PREFIX/drive_c/windows"
    WINENV_PREFIX=
  fi
  if [ -n "${WINENV_XVFB_PID:-}" ]; then
    kill $WINENV_XVFB_PID 2>/dev/null
    wait $WINENV_XVFB_PID 2>/dev/null
    WINENV_XVFB_PID=
  fi
  return 0
}

# winenv_version VER: win2k, winxp, win2003, vista, win7; in a 64-bit prefix also winxp64. There
# WINENV_XP names the version that stands for "winxp" (winxp64 by default: a 64-bit system is
# never 5.1), so that the suites of the 32-bit editions run unchanged on XP x64, Server 2003 x64
# or Vista x64.
winenv_version() {
  local v=$1
  [ "$WINENV_ARCH" = win64 ] && [ "$v" = winxp ] && v=${WINENV_XP:-winxp64}
  wine reg add 'HKCU\Software\Wine' /v Version /d "$v" /f >/dev/null 2>&1
}
