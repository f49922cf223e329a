# Sourced by run.sh and the sort-mode pictures: the test taskbar with a handful of sample
# application windows, one collapsed group among them, and its order read back. Needs
# WINEPREFIX, DISPLAY and DEMO_BIN (the built win/bin folder).

demo_send() { wine "$DEMO_BIN/TestTaskbar.exe" --send "$@"; }

# demo_taskbar_start OUTFILE [TestTaskbar options...]: the test task list registered (so the
# new order reaches the taskbar), the taskbar started with grouping and filled. Its wine
# process is DEMO_SHELLPID.
demo_taskbar_start() {
  local out=$1 w
  shift
  "$WINENV_ROOT/tests/testshell/register-taskbarlist.sh" "$DEMO_BIN/TestTaskbarList.dll" >/dev/null 2>&1
  wine "$DEMO_BIN/TestTaskbar.exe" --grouping "$@" >"$out" 2>&1 &
  DEMO_SHELLPID=$!
  # --send itself waits up to ten seconds for the taskbar to come up.
  demo_send memory >/dev/null 2>&1 || return 1
  for w in "Mail|Inbox - Mail" "Editor|notes.txt - Editor" "Paint|sky.png - Paint" "Paint|sea.png - Paint" \
    "Paint|sun.png - Paint" "Prompt|Command Prompt" "Calc|Calculator"; do
    demo_send add "${w%%|*}" "${w#*|}" >/dev/null 2>&1 || return 1
  done
  demo_send collapse Paint >/dev/null 2>&1
}

demo_taskbar_stop() {
  [ -n "${DEMO_SHELLPID:-}" ] || return 0
  demo_send quit >/dev/null 2>&1
  local i
  for i in $(seq 50); do kill -0 "$DEMO_SHELLPID" 2>/dev/null || break; sleep 0.1; done
  DEMO_SHELLPID=
}

# demo_dump FILE: the taskbar's buttons as its control reports them (see TestShellProtocol.h).
demo_dump() { rm -f "$1"; demo_send dump "$(winepath -w "$1")" >/dev/null 2>&1; }

# demo_order FILE: the visible buttons of a dump, numbered, a collapsed group with its windows.
demo_order() {
  tr -d '\r' <"$1" | awk -F'\t' '
    { vis[NR] = $3; win[NR] = $4; grp[NR] = $5; text[NR] = $11 }
    END {
      for (i = 1; i <= NR; i++) {
        if (vis[i] != 1) continue
        line = text[i]
        if (win[i] == "0x00000000") {
          inner = ""
          for (j = 1; j <= NR; j++)
            if (grp[j] == grp[i] && win[j] != "0x00000000") inner = inner (inner == "" ? "" : ", ") text[j]
          line = line " (collapsed group: " inner ")"
        }
        printf "  %d. %s\n", ++n, line
      }
    }'
}
