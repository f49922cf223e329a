# The command line: a command from a second Kestrel.exe handed to the running one, the commands
# that wait queued in order, a start with a command, the hand-over while the resident starts,
# the user's keys, through Kestrel.exe and the test taskbar in its shell mode; the 64-bit build
# in 64-bit prefixes of Vista x64 for the scenarios of XP (tests/scenarios/cmdline.sh). A suite
# of its own beside 69-commands, whose scenarios it needs none of, so that the two run side by
# side.
# builds: win32 win64
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
export SC_RUN=cmdline$SUITE_SUFFIX WINENV_XP=vista
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/order.sh
source tests/scenarios/cmdline.sh
run_scenarios cmdline$SUITE_SUFFIX sc_cmdline
