// Ends the system move loop of an overlay button before sort mode takes the overlay down.
#ifndef KESTREL_MOVELOOPEND_H
#define KESTREL_MOVELOOPEND_H

#include <windows.h>

// TRUE when a child of hWndOverlay was in this thread's move loop and was told to stop.
BOOL EndButtonMoveLoop(HWND hWndOverlay);

// PostQuitMessage, once no button's move loop runs in this thread any more (within a bound).
void PostQuitAfterMoveLoop(int nExitCode);

#endif
