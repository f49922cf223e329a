// The end of a button's move loop when sort mode ends inside it. The system's loop is stood in
// for by a loop of the test's own in the button's WM_NCLBUTTONDOWN, since the two systems
// differ exactly there: one that WM_CANCELMODE ends (Windows) and one that only Esc ends (Wine).
#include <gtest/gtest.h>
#include <windows.h>

#include "button/TaskButton.h"
#include "sortmode/MoveLoopEnd.h"

namespace {

struct LoopLog
{
    BOOL bEndsAtCancel; // the stand-in loop ends at WM_CANCELMODE, as on Windows
    BOOL bCancelled;
    BOOL bEnded;
    int nEsc;         // Escs the loop read
    int nEscLater;    // Escs left for the thread after the loop
    BOOL bQuitInLoop; // the loop read a WM_QUIT
    HWND hWndOverlay;
    WNDPROC pfnButton;
    UINT_PTR idEnd;
    BOOL bQuitTest; // end sort mode by the exit path: PostQuitAfterMoveLoop
};
LoopLog g_loop;

VOID CALLBACK EndInsideTheLoop(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    KillTimer(NULL, uTimer);
    EXPECT_TRUE(EndButtonMoveLoop(g_loop.hWndOverlay));
    if (g_loop.bQuitTest)
        PostQuitAfterMoveLoop(3);
}

// The stand-in move loop: reads the thread's queue until its end, dispatching everything else.
LRESULT StandInLoop()
{
    const DWORD dwStart = GetTickCount();
    g_loop.idEnd = SetTimer(NULL, 0, 50, EndInsideTheLoop);
    while (GetTickCount() - dwStart < 5000) {
        if (g_loop.bEndsAtCancel && g_loop.bCancelled)
            break;
        MSG msg;
        if (!PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            g_loop.bQuitInLoop = TRUE;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            g_loop.nEsc++;
            break;
        }
        DispatchMessageA(&msg);
    }
    g_loop.bEnded = TRUE;
    return 0;
}

LRESULT CALLBACK ButtonWithStandInLoop(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NCLBUTTONDOWN && wParam == HTCAPTION)
        return StandInLoop();
    if (uMsg == WM_CANCELMODE)
        g_loop.bCancelled = TRUE;
    return CallWindowProcA(g_loop.pfnButton, hWnd, uMsg, wParam, lParam);
}

class MoveLoopEnd : public ::testing::TestWithParam<BOOL>
{
protected:
    void SetUp() override
    {
        memset(&g_loop, 0, sizeof(g_loop));
        g_loop.bEndsAtCancel = GetParam();
        m_hInstance = GetModuleHandleA(NULL);
        ASSERT_TRUE(CTaskButton::RegisterWindowClass(m_hInstance));
        g_loop.hWndOverlay = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 300, 40, NULL, NULL,
                                             m_hInstance, NULL);
        ASSERT_TRUE(g_loop.hWndOverlay != NULL);
        SetRect(&m_button.m_rcButton, 0, 0, 100, 30);
        ASSERT_TRUE(m_button.CreateButton(g_loop.hWndOverlay));
        g_loop.pfnButton = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_button.m_hWndButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonWithStandInLoop)));
    }

    void TearDown() override
    {
        if (g_loop.hWndOverlay)
            DestroyWindow(g_loop.hWndOverlay);
        CTaskButton::UnregisterWindowClass(m_hInstance);
    }

    // After the press returns (the loop is over): what reaches the thread in the next 200 ms.
    void PumpAfterTheLoop(BOOL* lpbQuit)
    {
        const DWORD dwStart = GetTickCount();
        while (GetTickCount() - dwStart < 200) {
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT)
                    *lpbQuit = TRUE;
                else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
                    g_loop.nEscLater++;
                else
                    DispatchMessageA(&msg);
            }
            MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
    }

    HINSTANCE m_hInstance;
    CTaskButton m_button;
};

// Windows' loop ends at WM_CANCELMODE and gets no Esc, now or later; Wine's gets one, and ends.
TEST_P(MoveLoopEnd, EscOnlyForALoopThatIsStillRunning)
{
    SendMessageA(m_button.m_hWndButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(g_loop.bEnded);
    EXPECT_TRUE(g_loop.bCancelled);
    EXPECT_EQ(NULL, CTaskButton::MovingWindow());
    BOOL bQuit = FALSE;
    PumpAfterTheLoop(&bQuit);
    EXPECT_EQ(GetParam() ? 0 : 1, g_loop.nEsc);
    EXPECT_EQ(0, g_loop.nEscLater);
    EXPECT_FALSE(bQuit);
}

// The exit path inside the loop: the quit is posted only once the loop is over, so the loop
// never takes it.
TEST_P(MoveLoopEnd, TheQuitWaitsForTheLoop)
{
    g_loop.bQuitTest = TRUE;
    SendMessageA(m_button.m_hWndButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(g_loop.bEnded);
    EXPECT_FALSE(g_loop.bQuitInLoop);
    BOOL bQuit = FALSE;
    PumpAfterTheLoop(&bQuit);
    EXPECT_TRUE(bQuit);
}

INSTANTIATE_TEST_SUITE_P(EndsAtCancel, MoveLoopEnd, ::testing::Values(TRUE, FALSE));

} // namespace
