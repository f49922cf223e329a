# The taskbar manager against the test taskbar, on both forms.
cd "$(dirname "$0")/../.."
tests/run_forms.sh sortmode kestrel_sortmode_tests.exe
