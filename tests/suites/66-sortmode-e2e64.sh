# Sort mode as a user drives it, again with the 64-bit build in 64-bit prefixes (XP x64 for the
# scenarios of XP) against the 64-bit test taskbar.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
export WINENV_ARCH=win64 KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin SC_RUN=sortmode-e2e64
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/gestures.sh
source tests/scenarios/multimon.sh
run_scenarios sortmode-e2e64 sc_
