# The 64-bit build's taskbar readers and facade in 64-bit prefixes: the 64-bit test taskbar on
# XP x64, Server 2003 x64 and Vista x64 and on the tab-control form; the 32-bit test taskbar (a
# 32-bit shell on a 64-bit system); records above 4 GB.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
WINENV_ARCH=win64 KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin \
  RUN_FORMS="toolbar:winxp64 toolbar:win2003 toolbar:vista tab:win2k toolbar:winxp64:shell32 toolbar:winxp64:high" \
  tests/run_forms.sh taskbar64 kestrel_taskbar_tests.exe
