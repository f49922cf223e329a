# Kestrel on a Japanese system (code page 932) from folders whose names hold 0x5C trail bytes:
# from the zip and through the installer, under LANG=ja_JP.UTF-8 (tools/deps.sh generates the
# locale). tests/scenarios/japanese.sh has the scenarios.
# builds: win32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tests/scenarios/lib.sh
source tests/scenarios/japanese.sh
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  echo "japanese: the locale ja_JP.UTF-8 is missing (tools/deps.sh generates it)"
  echo "japanese: 0 passed, 1 failed"
  exit 0
fi
mkdir -p "$SC_BUILD/run/app"
# The release files, as tools/package.sh makes them (into <KESTREL_BUILD>/dist).
if ! tools/package.sh >"$SC_BUILD/run/app/ja-package.out" 2>&1; then
  cat "$SC_BUILD/run/app/ja-package.out"
  echo "japanese: 0 passed, 1 failed"
  exit 0
fi
JA_ZIP=$(tail -2 "$SC_BUILD/run/app/ja-package.out" | head -1)
JA_SETUP=$(tail -1 "$SC_BUILD/run/app/ja-package.out")
only=${KESTREL_SCENARIOS:-}
for sc in $(declare -F | awk '{print $3}' | grep '^sc_ja_'); do
  [ -n "$only" ] && ! grep -qw "$sc" <<<"$only" && continue
  "$sc"
done
echo "japanese: $SC_PASSED passed, $SC_FAILED failed"
