# Odd values in Kestrel.ini that start-up uses before its save puts them in range: the first
# run must do what every later run does. Uses the registry and dialog helpers of checks.sh.
source "$ROOT/tests/scenarios/checks.sh"

# A huge BackupLevel rotates nine backups at most, and a TraceSize that is no number gives the
# default limit: the start takes seconds, and its trace goes on into the message loop.
hc_settings_trace() {
  scenario_begin "hardening-settings-trace" winxp || { check "set up" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=3" "TraceSize=abc" "BackupLevel=2147483647" "[GENERAL]" "Language=1"
  printf 'the previous run\r\n' >"$TRACE"
  printf 'the ninth run back\r\n' >"$APPDIR/Kestrel_log_9.log"
  testshell_start --windows 3
  kestrel_start
  check "BackupLevel 2147483647 still starts within seconds" wait_trace "Message loop start" 20
  check "the trace header shows nine backups" has_trace "  Backup: 9 file(s)"
  check "the previous run is backup 1" grep -q "the previous run" "$APPDIR/Kestrel_log_1.log"
  check "no tenth backup" test ! -e "$APPDIR/Kestrel_log_10.log"
  check "TraceSize abc runs with the default limit" has_trace " Maxsize: 1048576 bytes"
  check "and writes no limit notice" sh -c "! grep -q 'File size reached' '$TRACE'"
  check "BackupLevel saved as 9" test "$(ini_value BackupLevel)" = 9
  check "TraceSize saved as 1048576" test "$(ini_value TraceSize)" = 1048576
  scenario_end
}

# Language 5 names no dialog template: the grouping warning still comes, in English.
hc_settings_language() {
  scenario_begin "hardening-settings-language" winxp || { check "set up" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=5"
  reg_dword "$ADVANCED" TaskbarGlomming 1
  testshell_start --windows 3
  kestrel_start
  local controls
  controls=$(dialog_controls)
  check "Language 5 still shows the grouping warning" grep -q "dialog box is turned on." <<<"$controls"
  check "in English" grep -qx $'1008\tButton\t&Don\'t show again' <<<"$controls"
  kt dlg click 1000
  check "Close ends it" kt dlg gone 5000
  check "start-up goes on to the main window" kt find $KT_START_MS
  check "Language saved as 1" test "$(ini_value Language)" = 1
  scenario_end
}

# A read-only Kestrel.ini: the start-up save fails, is traced, and the user is told in the
# file's language; the file stays as it was, and Exit writes the settings once it can.
hc_settings_readonly() {
  scenario_begin "hardening-settings-readonly" winxp || { check "set up" false; scenario_end; return; }
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1" "[Mine]" "kept = yes"
  chmod a-w "$INI"
  testshell_start --windows 3
  kestrel_start
  local box
  box=$(kt dlg wait 20000 | tr -d '\r')
  check "told that Kestrel.ini cannot be written" grep -qF "Kestrel.ini cannot be written" <<<"$box"
  kt dlg click 1
  check "the box closes" kt dlg gone 5000
  check "start-up goes on to the main window" kt find $KT_START_MS
  check "the failure traced at level 2" has_trace "  2:[CDataMgr::Save] ***WARNING*** : Failed to write C:\\kestrel\\Kestrel.ini (error=5)"
  check "the file as it was" test "$(tr -d '\r' <"$INI" | tr '\n' '|')" = "[TRACE]|TraceLevel=3|[GENERAL]|Language=1|[Mine]|kept = yes|"
  check "no temporary file left" test ! -e "$INI.tmp"
  chmod u+w "$INI"
  kestrel_exit
  check "Kestrel ends" test "$KRC" = 0
  check "Exit writes the settings" test "$(ini_value TraceSize)" = 1048576
  check "and the ranking's section" grep -q '^\[ORDER\]' "$INI"
  check "the user's line stays as it was" grep -q '^kept = yes' "$INI"
  scenario_end
}
