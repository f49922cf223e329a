# Scenario tests that run Kestrel.exe itself under Wine.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/startup.sh
source tests/scenarios/mainwindow.sh
run_scenarios app sc_
