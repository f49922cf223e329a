// A real drag of a button window with the pointer. Disabled in the plain run: the suite
// 45-button.sh runs it with a display and drives the pointer with xdotool.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "button/TaskButton.h"
#include "settings/DataMgr.h"

namespace {

const char kDragOverlayClass[] = "KSTRDragTestOverlayClass";
const int kOverlayX = 100, kOverlayY = 600;

struct DragLog
{
    int nMove;
    int nDrop;
    int nEnter;
    int nExit;
    int nDropAfterExit;
    WPARAM wMove;
    WNDPROC pfnButton;
    DWORD dwExitTick;
    DWORD dwStart;
    char szTimeline[4096];
};
DragLog g_drag;

void Note(const char* lpszWhat)
{
    size_t n = strlen(g_drag.szTimeline);
    if (n + 40 < sizeof(g_drag.szTimeline))
        snprintf(g_drag.szTimeline + n, sizeof(g_drag.szTimeline) - n, " %s@%lu", lpszWhat,
                 static_cast<unsigned long>(GetTickCount() - g_drag.dwStart));
}

LRESULT CALLBACK DragOverlayProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP_MOVENOTIFY) {
        g_drag.nMove++;
        Note("M");
        g_drag.wMove = wParam;
        return -1; // the button follows the pointer as the move loop proposes
    }
    if (uMsg == WM_APP_DROPNOTIFY) {
        g_drag.nDrop++;
        Note("D");
        if (g_drag.nExit)
            g_drag.nDropAfterExit++;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK ButtonSpy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_ENTERSIZEMOVE) {
        g_drag.nEnter++;
        Note("ENTER");
    }
    if (uMsg == WM_LBUTTONDOWN)
        Note((wParam & MK_LBUTTON) ? "LDOWN(held)" : "LDOWN");
    if (uMsg == WM_LBUTTONUP)
        Note("LUP");
    if (uMsg == WM_MOUSEMOVE)
        Note((wParam & MK_LBUTTON) ? "MM(held)" : "MM");
    if (uMsg == WM_EXITSIZEMOVE) {
        g_drag.nExit++;
        Note("EXIT");
        g_drag.dwExitTick = GetTickCount();
    }
    return CallWindowProcA(g_drag.pfnButton, hWnd, uMsg, wParam, lParam);
}

// The driver waits for this file before it moves the pointer.
void SignalReady(const char* lpszStep)
{
    const char* lpszDir = getenv("KESTREL_BUTTON_READY_DIR");
    ASSERT_TRUE(lpszDir != NULL) << "run by tests/suites/45-button.sh";
    char szPath[MAX_PATH];
    snprintf(szPath, sizeof(szPath), "%s\\%s.ready", lpszDir, lpszStep);
    FILE* fp = fopen(szPath, "w");
    ASSERT_TRUE(fp != NULL) << szPath;
    fclose(fp);
}

// The driver touches this file once it holds the mouse button down.
BOOL WaitForGo(const char* lpszStep, DWORD dwLimit)
{
    char szPath[MAX_PATH];
    snprintf(szPath, sizeof(szPath), "%s\\%s.go", getenv("KESTREL_BUTTON_READY_DIR"), lpszStep);
    DWORD dwStart = GetTickCount();
    while (GetTickCount() - dwStart < dwLimit) {
        if (GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES)
            return TRUE;
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(20);
    }
    return FALSE;
}

// A move loop that the test cannot leave is ended with Esc once the time is up.
VOID CALLBACK DragDeadline(HWND, UINT, UINT_PTR, DWORD)
{
    Note("DEADLINE");
    PostMessageA(NULL, WM_KEYDOWN, VK_ESCAPE, 0);
}

// Runs the message loop until the drag has ended (and a moment after, for late notices) or
// the time is up.
void PumpUntilDragEnds(DWORD dwLimit)
{
    DWORD dwStart = GetTickCount();
    while (GetTickCount() - dwStart < dwLimit) {
        if (g_drag.nExit && GetTickCount() - g_drag.dwExitTick > 1500)
            return;
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
}

class TaskButtonDrag : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        memset(&g_drag, 0, sizeof(g_drag));
        m_hWndUnder = NULL;
        m_nSmoothDrag = g_DataMgr.SmoothDrag;
        m_hInstance = GetModuleHandleA(NULL);
        ASSERT_TRUE(CTaskButton::RegisterWindowClass(m_hInstance));
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = DragOverlayProc;
        wc.hInstance = m_hInstance;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kDragOverlayClass;
        ASSERT_TRUE(RegisterClassA(&wc));
        // The driver presses on a window lying where the overlay will be, as the taskbar does,
        // so that the system has the button down (the hook library makes it so for a drag that
        // starts sort mode); the overlay then comes up under the held button.
        m_hWndUnder = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, kOverlayX, kOverlayY, 600,
                                      40, NULL, NULL, m_hInstance, NULL);
        ASSERT_TRUE(m_hWndUnder != NULL);
        m_hWndOverlay = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDragOverlayClass, "KestrelDragOverlay",
                                        WS_POPUP, kOverlayX, kOverlayY, 600, 40, NULL, NULL, m_hInstance, NULL);
        ASSERT_TRUE(m_hWndOverlay != NULL);
        for (int i = 0; i < 3; i++) {
            SetRect(&m_buttons[i].m_rcButton, 10 + i * 110, 5, 110 + i * 110, 35);
            m_buttons[i].m_lpszText = new char[TBTN_TEXT_SIZE];
            snprintf(m_buttons[i].m_lpszText, TBTN_TEXT_SIZE, "Window %d", i);
            ASSERT_TRUE(m_buttons[i].CreateButton(m_hWndOverlay));
        }
        g_drag.pfnButton = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_buttons[0].m_hWndButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonSpy)));
        PumpUntilDragEnds(300);
    }

    void ShowOverlay()
    {
        ShowWindow(m_hWndOverlay, SW_SHOW);
        SetForegroundWindow(m_hWndOverlay);
        UpdateWindow(m_hWndOverlay);
    }

    void TearDown() override
    {
        if (m_hWndOverlay)
            DestroyWindow(m_hWndOverlay);
        if (m_hWndUnder)
            DestroyWindow(m_hWndUnder);
        UnregisterClassA(kDragOverlayClass, m_hInstance);
        CTaskButton::UnregisterWindowClass(m_hInstance);
        g_DataMgr.SmoothDrag = m_nSmoothDrag;
    }

    HINSTANCE m_hInstance;
    HWND m_hWndOverlay;
    HWND m_hWndUnder;
    CTaskButton m_buttons[3];
    int m_nSmoothDrag;
};

// The driver presses at (160, 620), where the first button's middle will be, the overlay comes
// up, the driver moves right by 200 pixels in steps and releases, then leaves the pointer still.
TEST_P(TaskButtonDrag, DISABLED_DragThatBeganBeforeTheOverlay)
{
    g_DataMgr.SmoothDrag = GetParam();
    char szStep[32];
    snprintf(szStep, sizeof(szStep), "drag-smooth%d", GetParam());
    g_drag.dwStart = GetTickCount();
    SignalReady(szStep);
    ASSERT_TRUE(WaitForGo(szStep, 20000));
    Note("GO");
    UINT_PTR idTimer = SetTimer(NULL, 0, 15000, DragDeadline);
    ShowOverlay();
    PumpUntilDragEnds(15000);
    KillTimer(NULL, idTimer);

    RECT rc;
    GetWindowRect(m_buttons[0].m_hWndButton, &rc);
    MapWindowPoints(NULL, m_hWndOverlay, reinterpret_cast<POINT*>(&rc), 2);
    printf("drag smooth=%d: enter=%d exit=%d move=%d drop=%d dropAfterExit=%d left=%ld\n", GetParam(), g_drag.nEnter,
           g_drag.nExit, g_drag.nMove, g_drag.nDrop, g_drag.nDropAfterExit, rc.left);
    printf("timeline:%s\n", g_drag.szTimeline);
    EXPECT_TRUE(strstr(g_drag.szTimeline, "DEADLINE") == NULL) << "the release ended the move loop";
    EXPECT_EQ(1, g_drag.nEnter);
    EXPECT_EQ(1, g_drag.nExit);
    EXPECT_GE(g_drag.nMove, 3) << "every step of the move loop is reported";
    EXPECT_EQ(reinterpret_cast<WPARAM>(&m_buttons[0]), g_drag.wMove);
    EXPECT_NEAR(10 + 200, rc.left, 3) << "the button followed the pointer";
    // The relay's own release follows the end of the loop.
    EXPECT_EQ(GetParam() ? 1 : 0, g_drag.nDropAfterExit);
    EXPECT_EQ(g_drag.nDropAfterExit, g_drag.nDrop);
}

INSTANTIATE_TEST_SUITE_P(SmoothDrag, TaskButtonDrag, ::testing::Values(0, 1));

} // namespace
