// The program's module and main window: set at start-up, read by every layer that opens a
// window or a dialog.
#ifndef KESTREL_MODULE_H
#define KESTREL_MODULE_H

#include <windows.h>

#define KESTREL_TITLE "Kestrel"

extern HINSTANCE g_hInstance;
extern HWND g_hWndMain;

#endif
