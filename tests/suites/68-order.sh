# Kestrel keeps the order: the ranking and the remembered windows put back after a shell
# restart, a program's restart and Kestrel's restart, through Kestrel.exe and the test taskbar
# in its shell mode.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/order.sh
run_scenarios order sc_order
