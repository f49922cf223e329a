# The scenarios of Kestrel.exe itself, again with the 64-bit build in 64-bit prefixes (XP x64
# for the scenarios of XP, Windows 2000's as they are), against the 64-bit test taskbar.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
export WINENV_ARCH=win64 KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin SC_RUN=app64
source tests/scenarios/lib.sh
source tests/scenarios/startup.sh
source tests/scenarios/mainwindow.sh
run_scenarios app64 sc_
