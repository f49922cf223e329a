# The 64-bit hook library (with the 64-bit HookProbe.exe) in a 64-bit prefix of XP x64.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
WINENV_ARCH=win64 KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin HOOK_NAME=hook64 HOOK_VERSION=winxp64 bash tests/suites/30-hook.sh
