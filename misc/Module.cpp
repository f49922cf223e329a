// The program's module handle and main window, touched only by the GUI thread.
#include "misc/Module.h"

HINSTANCE g_hInstance = NULL;
HWND g_hWndMain = NULL;
