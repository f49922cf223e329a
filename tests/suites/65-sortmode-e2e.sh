# Sort mode under Wine as a user drives it: Kestrel.exe, its hook library, the test taskbar and
# the real pointer.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/gestures.sh
source tests/scenarios/multimon.sh
run_scenarios sortmode-e2e sc_
