# Sourced: the suites' units and where they run (./test.sh, tools/vm-guest.sh, a suite run by
# hand), and the choice of a build inside a suite file.
#
# A suite file says which builds it runs for in a line of its head:
#   # builds: win32 win64+32
# win32 is the 32-bit build in 32-bit prefixes; win64 the 64-bit build in 64-bit prefixes, and
# win64+32 that this run also starts 32-bit programs there (a 32-bit shell, the 32-bit
# Kestrel). A file without the line runs no Wine (the format, the native tests).
# Each build is a unit, FILE.BUILD (FILE for one without builds); its output goes to
# build/logs/UNIT.out, whose last line is its summary. Where the machine runs no 32-bit code
# (tools/host32.sh), the win32 units run in the emulated machine (tools/vm.sh), and a win64+32
# unit is two: FILE.win64 here without its 32-bit pieces and FILE.win64-32 there with only them
# (KESTREL_PART=64 and 32).
source "$(dirname "${BASH_SOURCE[0]}")/buildroot.sh"
source "$(dirname "${BASH_SOURCE[0]}")/host32.sh"

suite_builds() { sed -n 's/^# builds: //p' "$1" | head -1; }

# suite_units FILE...: the units of these suite files on this machine, in name order.
suite_units() {
  local f name b
  for f in "$@"; do
    name=$(basename "$f" .sh)
    b=$(suite_builds "$f")
    [ -n "$b" ] || { echo "$name"; continue; }
    for b in $b; do
      case $b in
        *+32) echo "$name.${b%+32}"; [ "$KESTREL_HOST32" = 1 ] || echo "$name.${b%+32}-32" ;;
        *) echo "$name.$b" ;;
      esac
    done
  done
}

# unit_where UNIT: "here", or "vm" for a unit of 32-bit programs on a machine without them.
unit_where() {
  [ "$KESTREL_HOST32" = 1 ] && { echo here; return; }
  case $1 in
    *.win32 | *-32) echo vm ;;
    *) echo here ;;
  esac
}

# unit_run UNIT: runs it into build/logs/UNIT.out, notes its time and that it is done.
unit_run() {
  local unit=$1 file build part= start logs=$KESTREL_BUILD_ROOT/logs
  file=${unit%%.*}
  build=
  [ "$file" != "$unit" ] && build=${unit#*.}
  case $build in *-32) part=32 build=${build%-32} ;; esac
  start=$SECONDS
  KESTREL_SUITE_BUILD=$build KESTREL_PART=$part bash "tests/suites/$file.sh" >"$logs/$unit.out" 2>&1
  echo $((SECONDS - start)) >"$logs/$unit.seconds"
  touch "$logs/$unit.done"
}

# unit_skip UNIT REASON: the output of a unit that cannot run on this machine.
unit_skip() {
  local logs=$KESTREL_BUILD_ROOT/logs
  printf '%s\n%s: 0 passed, 0 failed, 1 skipped\n' "SKIP $1: $2" "$1" >"$logs/$1.out"
  touch "$logs/$1.done"
}

# units_run JOBS UNIT...: runs them JOBS at a time, the longest of the last run first (a unit
# not timed yet counts as the longest), so that the whole ends soon after its longest unit.
units_run() {
  local jobs=$1 unit running=0 logs=$KESTREL_BUILD_ROOT/logs
  shift
  for unit in $(for unit in "$@"; do
      echo "$(cat "$logs/$unit.seconds" 2>/dev/null || echo 100000) $unit"
    done | sort -s -k1,1nr | cut -d' ' -f2); do
    if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
    unit_run "$unit" &
    running=$((running + 1))
  done
  wait
}

# summary_counts LINE: "P F S" of a summary line ("NAME: P passed, F failed[, S skipped]").
summary_counts() {
  [[ "$1" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed(,\ ([0-9]+)\ skipped)? ]] || return 1
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[4]:-0}"
}

# suite_build FILE [BUILD]: in a suite file with builds. With a build (the argument or
# KESTREL_SUITE_BUILD) it sets SUITE_BUILD, the 64-bit prefixes and KESTREL_BIN for win64, and
# SUITE_SUFFIX ("" or "64") for the names of its runs. Without one it runs the file's units for
# this machine one after another, prints their output and a summary of all, and exits.
suite_build() {
  local file=$1 name unit line counts p=0 f=0 s=0 a b c
  SUITE_BUILD=${2:-${KESTREL_SUITE_BUILD:-}}
  if [ -z "$SUITE_BUILD" ]; then
    name=$(basename "$file" .sh)
    mkdir -p "$KESTREL_BUILD_ROOT/logs"
    for unit in $(suite_units "$file"); do
      if [ "$(unit_where "$unit")" = vm ]; then
        tools/vm.sh run "$unit" || [ -e "$KESTREL_BUILD_ROOT/logs/$unit.done" ] ||
          unit_skip "$unit" "no emulated machine for its 32-bit programs (tools/vm.sh)"
      else
        unit_run "$unit"
      fi
      cat "$KESTREL_BUILD_ROOT/logs/$unit.out"
      line=$(tail -1 "$KESTREL_BUILD_ROOT/logs/$unit.out")
      if counts=$(summary_counts "$line"); then
        read -r a b c <<<"$counts"
        p=$((p + a)) f=$((f + b)) s=$((s + c))
      else
        f=$((f + 1))
      fi
    done
    if [ "$s" -gt 0 ]; then echo "$name: $p passed, $f failed, $s skipped"; else echo "$name: $p passed, $f failed"; fi
    exit 0
  fi
  case $SUITE_BUILD in
    win32) SUITE_SUFFIX= ;;
    win64) SUITE_SUFFIX=64 ;;
    *) echo "$(basename "$file" .sh): no build $SUITE_BUILD: 0 passed, 1 failed"; exit 0 ;;
  esac
  export WINENV_ARCH=$SUITE_BUILD KESTREL_BIN=$KESTREL_BUILD_ROOT/${SUITE_BUILD/win32/win}/bin
  # A 64-bit run asked for by hand on a machine without 32-bit code leaves its 32-bit pieces out.
  [ "$KESTREL_HOST32" != 1 ] && [ -z "${KESTREL_PART:-}" ] &&
    [[ " $(suite_builds "$file") " == *" $SUITE_BUILD+32 "* ]] && export KESTREL_PART=64
}

# part_wants PIECE: whether this run takes a piece of a 64-bit run, PIECE 32 (it starts 32-bit
# programs) or 64: KESTREL_PART leaves the 32-bit pieces to the emulated machine.
part_wants() {
  [ -z "${KESTREL_PART:-}" ] || [ "$KESTREL_PART" = "$1" ]
}
