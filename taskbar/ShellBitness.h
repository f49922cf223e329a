// Which layout the shell's task switch speaks: that of the shell's process, 32-bit or 64-bit,
// which need not be this program's.
#ifndef KESTREL_SHELLBITNESS_H
#define KESTREL_SHELLBITNESS_H

#include <windows.h>

// TRUE when the process of hWnd is a 64-bit process. Asked once per enumeration, when the
// readers find the control: a shell restarted in between is asked again.
BOOL IsWindowProcess64(HWND hWnd);

#endif
