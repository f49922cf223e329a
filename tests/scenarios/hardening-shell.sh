# A frozen shell: the test taskbar's process stopped (SIGSTOP) while sort mode reads it and Exit
# waits behind the reading. Needs the helpers of sortmode.sh and sortmode-user.sh.

# hc_shell_pid: the Linux process that runs this prefix's test taskbar (Wine gives it the
# program's path as its first argument); not a --send of it, not another prefix's taskbar.
hc_shell_pid() {
  local p args
  for p in $SHELLPID $(pgrep -f 'TestTaskbar\.exe'); do
    args=$(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline") || continue
    case ${args%% *} in *TestTaskbar.exe) ;; *) continue ;; esac
    case " $args" in *" --send "*) continue ;; esac
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "$p"
    return 0
  done
  return 1
}

hc_shell_stopped() { [ "$(awk '{ print $3 }' "/proc/$HC_SHELL/stat" 2>/dev/null)" = T ]; }

# The shell is stopped before sort mode starts: the first message to its task switch goes
# unanswered. Kestrel gives the enumeration up after its bound, traces it, shows no overlay, and
# the Exit posted meanwhile ends it while the shell is still stopped. Resumed, the shell handles
# what was left in its queue and answers again.
hc_shell_frozen_sort_mode() {
  su_begin "hardening-shell-frozen" winxp 0 --windows 4 || { check "set up" false; scenario_end; return; }
  HC_SHELL=$(hc_shell_pid)
  check "the test taskbar's process found" test -n "$HC_SHELL"
  if [ -z "$HC_SHELL" ]; then
    scenario_end
    return
  fi
  # The shell is resumed whatever happens, an interrupted suite included.
  local saved
  saved=$(trap -p EXIT)
  trap 'kill -CONT "$HC_SHELL" 2>/dev/null' EXIT
  kill -STOP "$HC_SHELL"
  check "the shell is stopped" hc_shell_stopped

  kt tbevent 2 >/dev/null 2>&1
  check "sort mode starts reading the shell" wait_trace "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::GetTaskbarInfo() call" 10
  kt command $IDM_EXIT >/dev/null 2>&1
  check "the enumeration gives up and Exit comes next" wait_trace "[OnDestroyWindow] UninstallHook() call" 10
  kestrel_wait 10
  check "Exit ends Kestrel within 10 s, with 0" test "$KRC" = 0
  check "the time-out traced as an error" has_trace "[CTaskbarMgr::GetTaskbarInfo] ***ERROR*** : The taskbar did not answer within"
  check "no overlay" test "$(count_trace "CreateTaskbar() call")" = 0
  check "the shell was stopped all along" hc_shell_stopped

  kill -CONT "$HC_SHELL" 2>/dev/null
  eval "${saved:-trap - EXIT}"
  check "resumed, the shell answers again" shell_send memory
  sortmode_keep
  scenario_end
}
