# The Win32 code's unit tests, under Wine with a prefix and display of their own.
cd "$(dirname "$0")/../.."
source tools/winenv.sh
b=${KESTREL_BUILD:-build}
mkdir -p "$b/logs"
winenv_start "$b/run/win32" || { echo "win32: 0 passed, 1 failed"; exit 0; }
tests/run_gtest.sh win32 "$b/logs/win32.log" wine "$b/win/bin/kestrel_win32_tests.exe"
winenv_stop
