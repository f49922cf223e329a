#!/usr/bin/env bash
# Builds both configurations: $KESTREL_BUILD/native (core + unit tests, ASan/UBSan) and
# $KESTREL_BUILD/win (MinGW i686: Kestrel.exe, Kestrel.dll, Win32 tests, test programs).
set -eu
cd "$(dirname "$0")/.."
source tools/buildroot.sh
out=$KESTREL_BUILD_ROOT
jobs=$(nproc)
build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 || { grep -E 'error|Error' "$dir.build.log" | head -40; return 1; }
}
mkdir -p "$out"
# One build of a tree at a time (tools/package.sh builds too, from suites running side by side).
exec 9>"$out/build.lock"
flock 9
build "$out/native" -DCMAKE_BUILD_TYPE=Debug
build "$out/win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
