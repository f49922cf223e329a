# Hostile input through Kestrel.exe under Wine: settings files, a frozen shell, another
# process, another program's messages (tests/scenarios/hardening-*.sh).
# builds: win32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
for f in tests/scenarios/hardening-*.sh; do
  [ -e "$f" ] && source "$f"
done
run_scenarios hardening hc_
