#include "sortmode/MoveLoopEnd.h"

#include "button/TaskButton.h"

namespace {

// A loop that still runs this long after it was told to stop is left to the quit.
const DWORD QUIT_WAIT_MS = 2000;

int s_nQuitCode = 0;
DWORD s_dwQuitDeadline = 0;

// Runs once the move loop has had its turn after WM_CANCELMODE: a loop that is still running
// gets an Esc of its own, posted to the thread so that it reaches the loop even once the
// window is destroyed.
VOID CALLBACK EscIfStillMoving(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    KillTimer(NULL, uTimer);
    if (CTaskButton::MovingWindow() != NULL)
        PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
}

VOID CALLBACK QuitOnceLoopEnded(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    if (CTaskButton::MovingWindow() != NULL && (LONG)(GetTickCount() - s_dwQuitDeadline) < 0)
        return;
    KillTimer(NULL, uTimer);
    PostQuitMessage(s_nQuitCode);
}

} // namespace

// Sort mode can end while a button's move loop runs: its HIDE or an activation is dispatched
// from inside the loop. A loop left running after its window is gone keeps reading the queue
// and swallows the WM_QUIT of a later exit, so the process never ends.
BOOL EndButtonMoveLoop(HWND hWndOverlay)
{
    HWND hWndMoving = CTaskButton::MovingWindow();
    if (hWndOverlay == NULL || hWndMoving == NULL || GetParent(hWndMoving) != hWndOverlay)
        return FALSE;
    // WM_CANCELMODE ends the loop on Windows, once control is back in it. Wine's loop only
    // stops at a release or at Return or Esc; whether it still runs is known only after it
    // has read its queue again, so the check waits for a timer, which the loop dispatches.
    SendMessageA(hWndMoving, WM_CANCELMODE, 0, 0);
    if (SetTimer(NULL, 0, USER_TIMER_MINIMUM, EscIfStillMoving) == 0)
        PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
    return TRUE;
}

void PostQuitAfterMoveLoop(int nExitCode)
{
    // A WM_QUIT comes before timers: posted now, a loop still running would take it.
    if (CTaskButton::MovingWindow() == NULL) {
        PostQuitMessage(nExitCode);
        return;
    }
    s_nQuitCode = nExitCode;
    s_dwQuitDeadline = GetTickCount() + QUIT_WAIT_MS;
    if (SetTimer(NULL, 0, USER_TIMER_MINIMUM, QuitOnceLoopEnded) == 0)
        PostQuitMessage(nExitCode);
}
