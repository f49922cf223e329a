# The taskbar manager against the test taskbar, on both forms. The 64-bit build in 64-bit
# prefixes: the 64-bit test taskbar on XP x64 and Server 2003 x64 and on the tab-control form,
# and the 32-bit test taskbar.
# builds: win32 win64+32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
[ "$SUITE_BUILD" = win64 ] &&
  export RUN_FORMS="toolbar:winxp64 toolbar:win2003 tab:win2k toolbar:winxp64:shell32"
tests/run_forms.sh sortmode$SUITE_SUFFIX kestrel_sortmode_tests.exe
