# The 64-bit build's taskbar manager in 64-bit prefixes: the 64-bit test taskbar on XP x64 and
# Server 2003 x64 and on the tab-control form, and the 32-bit test taskbar.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
WINENV_ARCH=win64 KESTREL_BIN=$KESTREL_BUILD_ROOT/win64/bin \
  RUN_FORMS="toolbar:winxp64 toolbar:win2003 tab:win2k toolbar:winxp64:shell32" \
  tests/run_forms.sh sortmode64 kestrel_sortmode_tests.exe
