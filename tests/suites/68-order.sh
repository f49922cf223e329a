# Kestrel keeps the order: the ranking and the remembered windows put back after a shell
# restart, a program's restart and Kestrel's restart, through Kestrel.exe and the test taskbar
# in its shell mode; the 64-bit build in 64-bit prefixes of Server 2003 x64 for the scenarios of
# XP, against the 64-bit test taskbar and the 64-bit samples.
# builds: win32 win64
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
export SC_RUN=order$SUITE_SUFFIX WINENV_XP=win2003
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/order.sh
run_scenarios order$SUITE_SUFFIX sc_order
