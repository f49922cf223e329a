# The order commands: the tray menu's Sort submenu in both languages, the keys of sort mode,
# the global keys and Undo, the command line, through Kestrel.exe and the test taskbar in its shell mode.
cd "$(dirname "$0")/../.."
source tests/scenarios/lib.sh
source tests/scenarios/sortmode.sh
source tests/scenarios/sortmode-user.sh
source tests/scenarios/order.sh
source tests/scenarios/commands.sh
source tests/scenarios/keyboard.sh
source tests/scenarios/cmdline.sh
run_scenarios commands sc_commands
