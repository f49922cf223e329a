# Hostile input through Kestrel.exe under Wine: settings files, a frozen shell, another
# process, another program's messages (tests/scenarios/hardening-*.sh).
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
for f in tests/scenarios/hardening-*.sh; do
  [ -e "$f" ] && source "$f"
done
only=${KESTREL_SCENARIOS:-}
for sc in $(declare -F | awk '{print $3}' | grep '^hc_'); do
  [ -n "$only" ] && ! grep -qw "$sc" <<<"$only" && continue
  "$sc"
done
echo "hardening: $SC_PASSED passed, $SC_FAILED failed"
