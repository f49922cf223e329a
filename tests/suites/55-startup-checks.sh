# Start-up warnings, the probe's launch and UpdateProbe.exe, under Wine.
# builds: win32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tests/scenarios/lib.sh
source tests/scenarios/checks.sh
run_scenarios startup-checks sc_
