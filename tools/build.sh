#!/usr/bin/env bash
# Builds the three configurations: $KESTREL_BUILD/native (core + unit tests, ASan/UBSan),
# $KESTREL_BUILD/win (MinGW i686: Kestrel.exe, Kestrel.dll, Win32 tests, test programs) and
# $KESTREL_BUILD/win64 (MinGW x86_64: the same for the 64-bit editions).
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
build "$out/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
