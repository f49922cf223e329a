# The builds on a 64-bit system (a 64-bit prefix): the 32-bit Kestrel hands over to the 64-bit
# one in x64\ beside it, or refuses before anything of its own is set up; the 64-bit Kestrel
# names the edition; it sorts a 32-bit test taskbar (a 32-bit shell on x64) and one whose
# records lie above 4 GB. BIN is the 64-bit build here, BIN32 the 32-bit one.

# x64_layout: the zip's layout in C:\kestrel: the 32-bit files, the 64-bit ones in x64\.
x64_layout() {
  cp "$BIN32/Kestrel.exe" "$BIN32/Kestrel.dll" "$APPDIR/"
  mkdir -p "$APPDIR/x64"
  cp "$BIN/Kestrel.exe" "$BIN/Kestrel.dll" "$APPDIR/x64/"
}

sc_x64_handover() {
  scenario_begin x64-handover winxp
  x64_layout
  printf '%s\r\n' "[TRACE]" "TraceLevel=3" >"$APPDIR/x64/Kestrel.ini"
  testshell_start --windows 3
  kestrel_start
  kestrel_wait 15
  check "the 32-bit Kestrel ends at once" test "$KRC" = 1
  check "the 64-bit Kestrel runs in its place" kt find $KT_START_MS
  check "no box on the way" kt nobox
  local trace64=$APPDIR/x64/Kestrel_log.txt i
  for i in $(seq 50); do grep -qF "Message loop start" "$trace64" 2>/dev/null && break; sleep 0.1; done
  check "its trace is in x64 and says 64-bit" grep -qF "(Build 3790) 64-bit" "$trace64"
  check "the 32-bit one wrote neither trace nor settings" \
    test "$(ls "$APPDIR" | sort | tr '\n' ' ')" = "Kestrel.dll Kestrel.exe x64 "
  # A command through the 32-bit program reaches the 64-bit one, and its exit code comes back.
  (cd "$APPDIR" && timeout 40 wine Kestrel.exe /exit) >"$SC_DIR/second.out" 2>&1
  check "the 32-bit Kestrel.exe /exit ends with the 64-bit one's 0" test "$?" = 0
  for i in $(seq 100); do grep -qF "END OF TRACE" "$trace64" 2>/dev/null && break; sleep 0.1; done
  check "the 64-bit Kestrel takes the Exit command" grep -qF "END OF TRACE" "$trace64"
  scenario_end
}

sc_x64_refusal() {
  local lang want box
  for lang in 1 0; do
    scenario_begin "x64-refusal-$lang" winxp
    rm -f "$APPDIR/Kestrel.exe" "$APPDIR/Kestrel.dll"
    cp "$BIN32/Kestrel.exe" "$BIN32/Kestrel.dll" "$APPDIR/"
    write_ini "[GENERAL]" "Language=$lang"
    testshell_start --windows 3
    kestrel_start
    box=$(kt box 15000)
    want="This is a 64-bit edition of Windows."
    [ "$lang" = 0 ] && want="このシステムは 64 ビット版の Windows です."
    check "the 32-bit Kestrel alone refuses on x64 (Language=$lang)" grep -qF "$want" <<<"$box"
    check "the refusal names x64 (Language=$lang)" grep -qF "x64" <<<"$box"
    kestrel_wait 10
    check "the refusal ends with code 1 (Language=$lang)" test "$KRC" = 1
    # The trace opens before the hook is installed: no trace, no hook.
    check "nothing was set up: no trace, the settings untouched (Language=$lang)" \
      test "$(ls "$APPDIR" | sort | tr '\n' ' ')" = "Kestrel.dll Kestrel.exe Kestrel.ini "
    scenario_end
  done
}

sc_x64_editions() {
  local v want
  for v in winxp:"Microsoft Windows XP Professional x64 Edition" win2003:"Microsoft Windows Server 2003 " \
    vista:"Microsoft Windows Vista Professional Service Pack 2 (Build 6002) 64-bit"; do
    want=${v#*:} v=${v%%:*}
    scenario_begin "x64-edition-$v" "$v"
    write_ini "[TRACE]" "TraceLevel=0"
    testshell_start --windows 3
    kestrel_start
    check "$v: the 64-bit Kestrel starts" kt find $KT_START_MS
    kt command $IDM_EXIT
    kestrel_wait 15
    check "$v: the trace names the edition" eval 'grep "OS: " "$TRACE" | grep -qF "$want"'
    check "$v: and says 64-bit" grep -q "OS: .* 64-bit" "$TRACE"
    scenario_end
  done
}

# The Ctrl + left drag of the 32-bit edition's scenario against the 32-bit test taskbar, and
# against the 64-bit one with its records above 4 GB.
sc_x64_shell32() {
  SC_SHELL=$BIN32/TestTaskbar.exe sortmode_ctrl_drag 0
}

sc_x64_high_records() {
  SC_SHELL_ARGS=--high-records sortmode_ctrl_drag 1
}
