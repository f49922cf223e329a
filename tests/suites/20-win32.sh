# The Win32 code's unit tests, under Wine with a prefix and display of their own; the 64-bit
# build's in a 64-bit prefix of XP x64.
# builds: win32 win64
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tools/winenv.sh
b=$KESTREL_BUILD_ROOT
tree=win name=win32
[ "$SUITE_BUILD" = win64 ] && tree=win64 name=win32-64
mkdir -p "$b/logs"
winenv_start "$b/run/$name" || { echo "$name: 0 passed, 1 failed"; exit 0; }
[ "$SUITE_BUILD" = win64 ] && winenv_version winxp64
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
