# The Win32 code's unit tests, under Wine with a prefix and display of their own.
cd "$(dirname "$0")/../.."
source tools/winenv.sh
winenv_start build/run/win32 || { echo "win32: 0 passed, 1 failed"; exit 0; }
tests/run_gtest.sh win32 build/logs/win32.log wine build/win/bin/kestrel_win32_tests.exe
winenv_stop
