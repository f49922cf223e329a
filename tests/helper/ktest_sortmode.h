// ktest's sort-mode commands (see ktest_sortmode.cpp).
#ifndef KTEST_SORTMODE_H
#define KTEST_SORTMODE_H

#include <windows.h>

int CmdActivate(const char* title, const char* cls);
int CmdClose(const char* title, const char* cls);
int CmdProcInfo(HWND hWndKestrel);
int CmdTbCycle(HWND hWndKestrel, int n);
int CmdButtons();
int CmdHoldLock(DWORD dwMs, const char* lpszRelease);
int CmdOverlaySend(UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
