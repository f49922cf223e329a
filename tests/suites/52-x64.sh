# Both builds on a 64-bit system: the 32-bit Kestrel's hand-over and refusal, the editions'
# names, a 32-bit shell and records above 4 GB (tests/scenarios/x64.sh).
# builds: win64+32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
export SC_RUN=x64 SC_32BIT="sc_x64_handover sc_x64_refusal sc_x64_shell32"
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/x64.sh
run_scenarios x64 sc_x64_
