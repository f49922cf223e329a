# The Win32 code's unit tests, under Wine with a prefix and display of their own.
cd "$(dirname "$0")/../.."
source tools/winenv.sh
b=$KESTREL_BUILD_ROOT
# WIN32_TREE=win64 and WIN32_NAME: the 64-bit build's tests (tests/suites/21-win32-64.sh).
tree=${WIN32_TREE:-win} name=${WIN32_NAME:-win32}
mkdir -p "$b/logs"
winenv_start "$b/run/$name" || { echo "$name: 0 passed, 1 failed"; exit 0; }
[ -n "${WIN32_VERSION:-}" ] && winenv_version "$WIN32_VERSION"
# Tests named *CodePage932* need the Japanese system code page, which Wine takes from the
# Linux locale ja_JP.UTF-8 (tools/deps.sh generates it): they run on their own under it.
# One summary line for both runs.
all=$(tests/run_gtest.sh $name "$b/logs/$name.log" wine "$b/$tree/bin/kestrel_win32_tests.exe" \
  --gtest_filter=-*CodePage932*)
cp932=$(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 tests/run_gtest.sh $name-cp932 "$b/logs/$name-cp932.log" \
  wine "$b/$tree/bin/kestrel_win32_tests.exe" --gtest_filter=*CodePage932*)
echo "$cp932"
read -r p1 f1 < <(sed -n 's/.*: \([0-9]*\) passed, \([0-9]*\) failed/\1 \2/p' <<<"$all")
read -r p2 f2 < <(sed -n 's/.*: \([0-9]*\) passed, \([0-9]*\) failed/\1 \2/p' <<<"$cp932")
winenv_stop
echo "$name: $((p1 + p2)) passed, $((f1 + f2)) failed"
