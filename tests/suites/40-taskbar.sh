# The taskbar readers and the facade against the test taskbar, on both forms. The 64-bit build
# in 64-bit prefixes: the 64-bit test taskbar on XP x64, Server 2003 x64 and Vista x64 and on
# the tab-control form; the 32-bit test taskbar (a 32-bit shell on a 64-bit system); records
# above 4 GB.
# builds: win32 win64+32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
[ "$SUITE_BUILD" = win64 ] &&
  export RUN_FORMS="toolbar:winxp64 toolbar:win2003 toolbar:vista tab:win2k toolbar:winxp64:shell32 toolbar:winxp64:high"
tests/run_forms.sh taskbar$SUITE_SUFFIX kestrel_taskbar_tests.exe
