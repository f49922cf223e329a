// ktest's memory command, "ktest memory", and the reader of another process's memory figures
// that procinfo shares (see ktest_memory.cpp).
#ifndef KTEST_MEMORY_H
#define KTEST_MEMORY_H

#include <windows.h>
#include <psapi.h>

// The process that owns hWnd, opened to read its figures; NULL if there is none.
HANDLE OpenWindowProcess(HWND hWnd, DWORD* lpdwPid);
// Its memory counters. Wine leaves PrivateUsage at 0, so private bytes are PagefileUsage
// (the commit charge).
BOOL ReadMemoryCounters(HANDLE hProcess, PROCESS_MEMORY_COUNTERS* lpPmc);

int CmdMemory(HWND hWnd);

#endif
