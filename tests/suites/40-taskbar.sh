# The taskbar readers and the facade against the test taskbar, on both forms.
cd "$(dirname "$0")/../.."
tests/run_forms.sh taskbar kestrel_taskbar_tests.exe
