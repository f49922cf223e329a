// ktest's memory command: "ktest memory" (see ktest_memory.cpp).
#ifndef KTEST_MEMORY_H
#define KTEST_MEMORY_H

#include <windows.h>

int CmdMemory(HWND hWnd);

#endif
