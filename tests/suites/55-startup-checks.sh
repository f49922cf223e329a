# Start-up warnings, the probe's launch and UpdateProbe.exe, under Wine.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/checks.sh
only=${KESTREL_SCENARIOS:-}
for sc in $(declare -F | awk '{print $3}' | grep '^sc_'); do
  [ -n "$only" ] && ! grep -qw "$sc" <<<"$only" && continue
  "$sc"
done
echo "startup-checks: $SC_PASSED passed, $SC_FAILED failed"
