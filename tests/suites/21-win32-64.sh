# The 64-bit build's Win32 unit tests, in a 64-bit prefix of XP x64.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
WINENV_ARCH=win64 WIN32_TREE=win64 WIN32_NAME=win32-64 WIN32_VERSION=winxp64 bash tests/suites/20-win32.sh
