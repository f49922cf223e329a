# Sourced by the benchmark scripts: the project's root as the working folder, Wine, the build
# tree (KESTREL_BUILD as for tools/build.sh) and its programs, and the runs on both taskbar forms.
# BENCH_TREE=win64 runs the 64-bit build in 64-bit prefixes (XP x64 for XP) instead.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
BENCH_TREE=${BENCH_TREE:-win}
if [ "$BENCH_TREE" = win64 ]; then
  export WINENV_ARCH=win64 SC_RUN=bench64
fi
source tools/winenv.sh
root=$KESTREL_BUILD_ROOT
bin=$root/$BENCH_TREE/bin
export KESTREL_BIN=$bin

# bench_exe NAME: the built program's path; stops the script when it is not built.
bench_exe() {
  [ -f "$bin/$1" ] || { echo "build first: $bin/$1 is missing" >&2; exit 1; }
  echo "$bin/$1"
}

# bench_forms RUN EXE ARGS...: EXE on the toolbar form (emulated Windows XP) and on the
# tab-control form (emulated Windows 2000), each in a fresh prefix in <build>/run/RUN with the
# test task list registered.
bench_forms() {
  local run=$1 exe=$2 version
  shift 2
  for version in winxp win2k; do
    winenv_start "$root/run/$run-$BENCH_TREE" || exit 1
    winenv_version "$version"
    tests/testshell/register-taskbarlist.sh "$bin/TestTaskbarList.dll" >/dev/null 2>&1
    timeout 1200 wine "$exe" "$@"
    winenv_stop
  done
}
