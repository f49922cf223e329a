# Both builds on a 64-bit system: the 32-bit Kestrel's hand-over and refusal, the editions'
# names, a 32-bit shell and records above 4 GB (tests/scenarios/x64.sh).
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
export WINENV_ARCH=win64 KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin SC_RUN=x64
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/x64.sh
run_scenarios x64 sc_x64_
