#!/usr/bin/env bash
# Kestrel keeps the order: Kestrel.exe against the test taskbar in its shell mode with N windows
# of its own (one program) and sample programs, for N = 10, 50, 200. Each run closes Mail and
# starts it again; the placement puts Mail back where the ranking wants it:
#   one move   - ranking: the test taskbar, Mail, Paint; Mail appears behind Paint (Paint moves)
#   all moves  - ranking: Mail, the test taskbar; Mail appears last and goes first (all move)
# From Kestrel's trace (level 4, timestamps in ms) per run:
#   event to placed - the window's creation event to the end of the placement ("Sort done"),
#                     which includes the settle delay (250 ms);
#   read and plan   - the timer's end to the placement's first line;
#   placement       - the placement's first line to "Sort done" (the task-list calls).
# Prints medians. Usage: bench/run_order.sh [runs]   (KESTREL_BUILD as for tools/build.sh)
source "$(dirname "$0")/common.sh"
source tests/scenarios/lib.sh
runs=${1:-7}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { # ms HH:MM:SS.mmm -> milliseconds of the day
  awk -F'[:.]' '{ print (($1 * 60 + $2) * 60 + $3) * 1000 + $4 }' <<<"$1"
}

bench_case() { # bench_case N KIND
  local n=$1 kind=$2
  scenario_begin "bench-order-$n-$kind" winxp || return 1
  mkdir -p "$WINEPREFIX/drive_c/apps"
  cp "$BIN/Mail.exe" "$BIN/Paint.exe" "$WINEPREFIX/drive_c/apps/"
  local shellexe
  shellexe=$(winepath -w "$BIN/TestTaskbar.exe" 2>/dev/null | tr -d '\r')
  if [ "$kind" = one ]; then
    write_ini "[TRACE]" "TraceLevel=4" "TraceSize=16777216" "[GENERAL]" "Language=1" "[ORDER]" "KeepOrder=1" "Num=3" \
      "FileName_000=$shellexe" 'FileName_001=C:\apps\Mail.exe' 'FileName_002=C:\apps\Paint.exe'
  else
    write_ini "[TRACE]" "TraceLevel=4" "TraceSize=16777216" "[GENERAL]" "Language=1" "[ORDER]" "KeepOrder=1" "Num=2" \
      'FileName_000=C:\apps\Mail.exe' "FileName_001=$shellexe"
  fi
  testshell_start --shell --windows "$n" --size 90 --rows 3 --log 'C:\kestrel\tasklist.log' || { scenario_end; return 1; }
  [ "$kind" = one ] && wine 'C:\apps\Paint.exe' "Sketch - Paint" >/dev/null 2>&1 &
  kestrel_start
  kt find 15000 >/dev/null && wait_trace "Message loop start" 20 || { echo "bench: Kestrel did not start" >&2; scenario_end; return 1; }
  sleep 3
  local r hwnd done0 i
  local -a total plan apply
  for ((r = 0; r < runs + 1; r++)); do
    done0=$(grep -cF '=== Sort done ===' "$TRACE")
    wine 'C:\apps\Mail.exe' "Inbox - Mail" >"$SC_DIR/mail.out" 2>&1 &
    for i in $(seq 200); do
      [ "$(grep -cF '=== Sort done ===' "$TRACE")" -gt "$done0" ] && break
      sleep 0.05
    done
    sleep 0.5
    hwnd=$(tr -d '\r' <"$SC_DIR/mail.out" | grep -m1 '^0x')
    # The last placement's lines: the event and the timer's end before it, its first line, done.
    local ev t0 t1 t2
    read -r ev t0 t1 t2 <<<"$(awk '
      /\[COrderKeeper::OnWindowEvent\]/ { e = substr($0, 1, 12) }
      /action = 2/ { a = substr($0, 1, 12) }
      /\[CTaskbarMgr::ApplyOrder\] Placement/ { E = e; A = a; P = substr($0, 1, 12) }
      /=== Sort done ===/ { if (P != "") D = substr($0, 1, 12) }
      END { print E, A, P, D }' "$TRACE")"
    if [ "$r" -gt 0 ] && [ -n "$t2" ]; then
      total+=($(( $(ms "$t2") - $(ms "$ev") ))); plan+=($(( $(ms "$t1") - $(ms "$t0") ))); apply+=($(( $(ms "$t2") - $(ms "$t1") )))
    fi
    [ -n "$hwnd" ] && shell_send app "$hwnd" close >/dev/null 2>&1
    sleep 0.5
  done
  printf '%-9s %3d buttons: event to placed %6s ms, read and plan %5s ms, placement %6s ms (%d runs)\n' "$kind" "$n" \
    "$(printf '%s\n' "${total[@]}" | median)" "$(printf '%s\n' "${plan[@]}" | median)" \
    "$(printf '%s\n' "${apply[@]}" | median)" "${#total[@]}"
  kt command $IDM_EXIT >/dev/null 2>&1
  kestrel_wait 15
  scenario_end
}

for n in 10 50 200; do
  bench_case "$n" one
  bench_case "$n" all
done
