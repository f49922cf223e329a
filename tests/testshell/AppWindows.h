// The test taskbar's application windows: real top-level windows, each with its own title and
// icon and its own thread, so that one can hang while the taskbar and the others answer.
#ifndef KESTREL_TESTSHELL_APPWINDOWS_H
#define KESTREL_TESTSHELL_APPWINDOWS_H

#include <windows.h>

// A new window, shown without activation; NULL when it could not be made in time.
// *phIconSmall receives its small icon (owned by this module, valid while the window lives).
HWND AppWindowCreate(const char* lpszTitle, HICON* phIconSmall);
BOOL AppWindowSetTitle(HWND hWnd, const char* lpszTitle);
BOOL AppWindowHang(HWND hWnd, DWORD dwMilliseconds);
BOOL AppWindowDestroy(HWND hWnd);
void AppWindowDestroyAll();
// A square of its own colour (picked by nSerial) with a darker core, so that icons can be told
// apart on screen; the caller destroys it.
HICON AppIconCreate(int nSize, int nSerial);

#endif
