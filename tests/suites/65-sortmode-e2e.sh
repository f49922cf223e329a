# Sort mode under Wine as a user drives it: Kestrel.exe, its hook library, the test taskbar and
# the real pointer.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/gestures.sh
source tests/scenarios/multimon.sh
only=${KESTREL_SCENARIOS:-}
for sc in $(declare -F | awk '{print $3}' | grep '^sc_'); do
  [ -n "$only" ] && ! grep -qw "$sc" <<<"$only" && continue
  "$sc"
done
echo "sortmode-e2e: $SC_PASSED passed, $SC_FAILED failed"
