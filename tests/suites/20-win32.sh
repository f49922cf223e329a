# The Win32 code's unit tests, under Wine with a prefix and display of their own.
cd "$(dirname "$0")/../.."
source tools/winenv.sh
b=$KESTREL_BUILD_ROOT
mkdir -p "$b/logs"
winenv_start "$b/run/win32" || { echo "win32: 0 passed, 1 failed"; exit 0; }
# Tests named *CodePage932* need the Japanese system code page, which Wine takes from the
# Linux locale ja_JP.UTF-8 (tools/deps.sh generates it): they run on their own under it.
# One summary line for both runs.
all=$(tests/run_gtest.sh win32 "$b/logs/win32.log" wine "$b/win/bin/kestrel_win32_tests.exe" \
  --gtest_filter=-*CodePage932*)
cp932=$(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 tests/run_gtest.sh win32-cp932 "$b/logs/win32-cp932.log" \
  wine "$b/win/bin/kestrel_win32_tests.exe" --gtest_filter=*CodePage932*)
echo "$cp932"
read -r p1 f1 < <(sed -n 's/.*: \([0-9]*\) passed, \([0-9]*\) failed/\1 \2/p' <<<"$all")
read -r p2 f2 < <(sed -n 's/.*: \([0-9]*\) passed, \([0-9]*\) failed/\1 \2/p' <<<"$cp932")
winenv_stop
echo "win32: $((p1 + p2)) passed, $((f1 + f2)) failed"
