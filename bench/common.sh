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

# bench_forms_ab RUN EXE_BEFORE EXE_AFTER ROUNDS ARGS...: both programs on each form in one
# prefix, in ROUNDS rounds, taking turns (before first in odd rounds, after first in even ones);
# each output line is prefixed with "before" or "after".
bench_forms_ab() {
  local run=$1 exe_before=$2 exe_after=$3 rounds=$4 version r which
  shift 4
  for version in winxp win2k; do
    winenv_start "$root/run/$run-$BENCH_TREE" || exit 1
    winenv_version "$version"
    tests/testshell/register-taskbarlist.sh "$bin/TestTaskbarList.dll" >/dev/null 2>&1
    for r in $(seq "$rounds"); do
      for which in $( [ $((r % 2)) = 1 ] && echo "before after" || echo "after before"); do
        if [ "$which" = before ]; then
          timeout 1200 wine "$exe_before" "$@" | sed "s/^/before /"
        else
          timeout 1200 wine "$exe_after" "$@" | sed "s/^/after  /"
        fi
      done
    done
    winenv_stop
  done
}

# bench_ab_table: from bench_forms_ab's output of the sort-mode benchmark, per form, size and
# measure, the median over the rounds of the total and of the exchange, before and after.
bench_ab_table() {
  awk '
    function median(list,   n, a, i, j, t) {
      n = split(list, a, " ")
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    match($0, /^(before|after) +(toolbar|tab control) +([0-9]+) buttons (show|show \+ first paint|enumeration|hide): +([0-9.]+) ms; exchanges +[0-9]+ taking +([0-9.]+) ms/) {
      line = substr($0, RSTART, RLENGTH)
      which = $1
      sub(/^(before|after) +/, "", line)
      form = line ~ /^tab control/ ? "tab control" : "toolbar"
      sub(/^(toolbar|tab control) +/, "", line)
      n = line; sub(/ buttons.*/, "", n)
      what = line; sub(/^[0-9]+ buttons /, "", what); sub(/:.*/, "", what)
      ms = line; sub(/^[^:]*: +/, "", ms); sub(/ ms.*/, "", ms)
      ex = line; sub(/.*taking +/, "", ex); sub(/ ms.*/, "", ex)
      key = form "|" n "|" what
      if (!(key in seen)) { seen[key] = 1; keys[++nkeys] = key }
      total[key, which] = total[key, which] " " ms
      exch[key, which] = exch[key, which] " " ex
    }
    END {
      printf "%-12s %7s %-19s %9s %9s %6s %9s %9s %6s %7s\n", "form", "buttons", "measure", "before", "exchange", "x", "after", "exchange", "x", "a/b"
      for (k = 1; k <= nkeys; k++) {
        split(keys[k], f, "|")
        b = median(total[keys[k], "before"]); be = median(exch[keys[k], "before"])
        a = median(total[keys[k], "after"]); ae = median(exch[keys[k], "after"])
        printf "%-12s %7d %-19s %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f %7.2f\n", f[1], f[2], f[3], b, be, (be > 0 ? b / be : 0), a, ae, (ae > 0 ? a / ae : 0), (b > 0 ? a / b : 0)
      }
    }'
}
