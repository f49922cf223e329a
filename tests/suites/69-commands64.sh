# The order commands and the command line, again with the 64-bit build in 64-bit prefixes of
# Vista x64 for the scenarios of XP, against the 64-bit test taskbar in its shell mode and the
# 64-bit samples.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
export WINENV_ARCH=win64 WINENV_XP=vista KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin SC_RUN=commands64
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/order.sh
source tests/scenarios/commands.sh
source tests/scenarios/keyboard.sh
source tests/scenarios/cmdline.sh
run_scenarios commands64 sc_commands
