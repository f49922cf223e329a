#include "sortmode/MoveLoopEnd.h"

#include "button/TaskButton.h"

// Sort mode can end while a button's move loop runs: its HIDE or an activation is dispatched
// from inside the loop. A loop left running after its window is gone keeps reading the queue
// and swallows the WM_QUIT of a later exit, so the process never ends.
BOOL EndButtonMoveLoop(HWND hWndOverlay)
{
    HWND hWndMoving = CTaskButton::MovingWindow();
    if (hWndOverlay == NULL || hWndMoving == NULL || GetParent(hWndMoving) != hWndOverlay)
        return FALSE;
    // WM_CANCELMODE ends the loop on Windows. Wine's loop only stops at a release or at Return
    // or Esc, so it also gets an Esc of its own, posted to the thread so that it reaches the
    // loop even once the window is destroyed.
    SendMessageA(hWndMoving, WM_CANCELMODE, 0, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
    return TRUE;
}
