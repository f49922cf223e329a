# Scenario tests that run Kestrel.exe itself under Wine; the 64-bit build in 64-bit prefixes (XP
# x64 for the scenarios of XP, Windows 2000's as they are), against the 64-bit test taskbar.
# builds: win32 win64
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
export SC_RUN=app$SUITE_SUFFIX
source tests/scenarios/lib.sh
source tests/scenarios/startup.sh
source tests/scenarios/mainwindow.sh
run_scenarios app$SUITE_SUFFIX sc_
