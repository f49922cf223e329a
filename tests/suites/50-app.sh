# Scenario tests that run Kestrel.exe itself under Wine.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/startup.sh
source tests/scenarios/mainwindow.sh
only=${KESTREL_SCENARIOS:-}
for sc in $(declare -F | awk '{print $3}' | grep '^sc_'); do
  [ -n "$only" ] && ! grep -qw "$sc" <<<"$only" && continue
  "$sc"
done
echo "app: $SC_PASSED passed, $SC_FAILED failed"
