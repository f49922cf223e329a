# Sort mode as a user drives it, again with the 64-bit build in 64-bit prefixes (XP x64 for the
# scenarios of XP) against the 64-bit test taskbar. The two-monitor scenarios stay with the
# 32-bit suite: in a 64-bit prefix on the Xorg desktop of two monitors the middle click on the
# second monitor never reached the hook (seen with Wine 8.0; not explained yet).
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
export WINENV_ARCH=win64 KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin SC_RUN=sortmode-e2e64
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/gestures.sh
run_scenarios sortmode-e2e64 sc_
