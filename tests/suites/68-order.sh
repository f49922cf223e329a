# Kestrel keeps the order: the ranking and the remembered windows put back after a shell
# restart, a program's restart and Kestrel's restart, through Kestrel.exe and the test taskbar
# in its shell mode.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/order.sh
only=${KESTREL_SCENARIOS:-}
for sc in $(declare -F | awk '{print $3}' | grep '^sc_order'); do
  [ -n "$only" ] && ! grep -qw "$sc" <<<"$only" && continue
  "$sc"
done
echo "order: $SC_PASSED passed, $SC_FAILED failed"
