# The order commands: the tray menu's Sort submenu in both languages, the keys of sort mode,
# the global keys and Undo, sort mode from the keyboard, through Kestrel.exe and the test taskbar in its
# shell mode; the 64-bit build in 64-bit prefixes of Vista x64 for the scenarios of XP, against
# the 64-bit test taskbar and the 64-bit samples.
# builds: win32 win64
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
export SC_RUN=commands$SUITE_SUFFIX WINENV_XP=vista
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/order.sh
source tests/scenarios/commands.sh
source tests/scenarios/keyboard.sh
run_scenarios commands$SUITE_SUFFIX sc_commands
