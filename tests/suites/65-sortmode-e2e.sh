# Sort mode under Wine as a user drives it: Kestrel.exe, its hook library, the test taskbar and
# the real pointer; the 64-bit build in 64-bit prefixes (XP x64 for the scenarios of XP) against
# the 64-bit test taskbar.
# builds: win32 win64
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
export SC_RUN=sortmode-e2e$SUITE_SUFFIX
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/gestures.sh
source tests/scenarios/multimon.sh
run_scenarios sortmode-e2e$SUITE_SUFFIX sc_
