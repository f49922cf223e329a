// Shared by the live taskbar tests.
#ifndef KESTREL_TASKBARLIVE_H
#define KESTREL_TASKBARLIVE_H

#include <windows.h>

// TRUE when the emulated system is Windows 2000, whose shell shows a tab control.
extern BOOL g_bExpectTabForm;

#endif
