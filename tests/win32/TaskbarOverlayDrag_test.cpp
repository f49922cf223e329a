// The overlay's answers to a dragged button's notifications, sent as the button's move loop
// sends them, with the real cursor placed on the virtual screen.
#include "tests/win32/TaskbarOverlayFixture.h"

using namespace overlaytest;

namespace {

class TaskbarOverlayDrag : public TaskbarOverlayFixture
{
protected:
    void SetUp() override
    {
        TaskbarOverlayFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_mgr.CreateTaskbar());
    }

    // The cursor on a point of the overlay's client area.
    void CursorAt(POINT pt)
    {
        ClientToScreen(m_mgr.m_hWnd, &pt);
        ASSERT_TRUE(SetCursorPos(pt.x, pt.y));
        POINT ptNow;
        GetCursorPos(&ptNow);
        ASSERT_TRUE(ptNow.x == pt.x && ptNow.y == pt.y) << ptNow.x << "," << ptNow.y;
    }

    LRESULT Move(int iVisibleId, RECT* lprc)
    {
        return ButtonAt(iVisibleId).NotifyOverlay(WM_APP_MOVENOTIFY, reinterpret_cast<LPARAM>(lprc));
    }

    RECT ScreenRectOf(int p)
    {
        RECT rc = PositionRect(p);
        MapWindowPoints(m_mgr.m_hWnd, NULL, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    // Where each button window stands: the position whose rectangle it covers, -1 for none.
    std::string Windows()
    {
        std::string s;
        for (int v = 0; v < kVisible; v++) {
            const RECT rc = ChildRect(ButtonAt(v).m_hWndButton);
            int iAt = -1;
            for (int p = 0; p < kVisible; p++) {
                const RECT rcPosition = PositionRect(p);
                if (EqualRect(&rc, &rcPosition))
                    iAt = p;
            }
            s += (v ? "," : "") + std::to_string(iAt);
        }
        return s;
    }
};

struct MoveCase
{
    int nSmoothDrag;
    int iDragged;   // visible id, standing at its own position
    POINT ptCursor; // overlay client coordinates
    const char* lpszOrder;
    const char* lpszWindows; // position of the window of visible id 0, 1, ...; the dragged one stays put
    int iSnapTo;             // position the proposed rectangle is pinned to, -1 for untouched
};

class TaskbarOverlayMove : public TaskbarOverlayDrag, public ::testing::WithParamInterface<MoveCase>
{};

} // namespace

TEST_P(TaskbarOverlayMove, RotatesTheOrderAndSlidesTheOthers)
{
    const MoveCase& c = GetParam();
    g_DataMgr.SmoothDrag = c.nSmoothDrag;
    CursorAt(c.ptCursor);
    const RECT rcProposed = {1, 2, 3, 4};
    RECT rc = rcProposed;
    EXPECT_EQ(1, Move(c.iDragged, &rc));
    EXPECT_EQ(c.lpszOrder, Order());
    EXPECT_EQ(c.lpszWindows, Windows());
    const RECT rcExpected = c.iSnapTo >= 0 ? ScreenRectOf(c.iSnapTo) : rcProposed;
    EXPECT_EQ(RectText(rcExpected), RectText(rc));
    EXPECT_FALSE(m_mgr.m_bMoving);
}

// Positions are 140 wide, 150 apart: centres at x = 70, 220, 370, 520 and y = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskbarOverlayMove,
    ::testing::Values(
        MoveCase{0, 0, {520, 15}, "1,2,3,0", "0,0,1,2", 3}, MoveCase{0, 3, {220, 15}, "0,3,1,2", "0,2,3,3", 1},
        // Snapping without smooth dragging: any point is nearest to some position.
        MoveCase{0, 1, {600 - 1, 29}, "0,2,3,1", "0,1,1,2", 3},
        // Halfway between two centres: the earlier position wins.
        MoveCase{0, 3, {145, 15}, "3,0,1,2", "1,2,3,3", 0}, MoveCase{0, 2, {370, 15}, "0,1,2,3", "0,1,2,3", 2},
        // Smooth: the others slide only near a centre, and the button is never pinned.
        MoveCase{1, 0, {520 - 49, 15}, "1,2,3,0", "0,0,1,2", -1},
        MoveCase{1, 0, {520 - 50, 15}, "0,1,2,3", "0,1,2,3", -1}, MoveCase{1, 3, {145, 15}, "0,1,2,3", "0,1,2,3", -1},
        MoveCase{1, 1, {220, 15}, "0,1,2,3", "0,1,2,3", -1}));

TEST_F(TaskbarOverlayDrag, NullArgumentsChangeNothing)
{
    CursorAt(PositionCentre(3));
    RECT rc = {0, 0, 0, 0};
    EXPECT_EQ(0, SendMessageA(m_mgr.m_hWnd, WM_APP_MOVENOTIFY, 0, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_EQ(0, SendMessageA(m_mgr.m_hWnd, WM_APP_MOVENOTIFY, reinterpret_cast<WPARAM>(&ButtonAt(0)), 0));
    EXPECT_EQ(0, SendMessageA(m_mgr.m_hWnd, WM_APP_DROPNOTIFY, 0, 0));
    EXPECT_EQ("0,1,2,3", Order());
    EXPECT_EQ("0,1,2,3", Windows());
    EXPECT_FALSE(m_mgr.m_bMoving);
}

namespace {

struct ForeignSend
{
    HWND hOverlay;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT lResult;
};

DWORD WINAPI ForeignSendProc(LPVOID lp)
{
    ForeignSend* f = static_cast<ForeignSend*>(lp);
    f->lResult = SendMessageA(f->hOverlay, f->uMsg, f->wParam, f->lParam);
    return 0;
}

} // namespace

// Another thread (as any program could) or this thread outside a button's notification sends
// the numbers with a real button's address: the overlay neither moves anything nor writes
// through lParam.
TEST_F(TaskbarOverlayDrag, NotificationsCountOnlyFromTheOverlaysOwnButtons)
{
    CursorAt(PositionCentre(3));
    const RECT rcBefore = {1, 2, 3, 4};
    RECT rc = rcBefore;
    EXPECT_EQ(0, SendMessageA(m_mgr.m_hWnd, WM_APP_MOVENOTIFY, reinterpret_cast<WPARAM>(&ButtonAt(0)),
                              reinterpret_cast<LPARAM>(&rc)));
    for (UINT uMsg : {static_cast<UINT>(WM_APP_MOVENOTIFY), static_cast<UINT>(WM_APP_DROPNOTIFY)}) {
        ForeignSend f = {m_mgr.m_hWnd, uMsg, reinterpret_cast<WPARAM>(&ButtonAt(0)), reinterpret_cast<LPARAM>(&rc), 7};
        HANDLE hThread = CreateThread(NULL, 0, ForeignSendProc, &f, 0, NULL);
        ASSERT_TRUE(hThread != NULL);
        // The send is taken while this thread waits for messages.
        while (MsgWaitForMultipleObjects(1, &hThread, FALSE, 5000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
        }
        CloseHandle(hThread);
        EXPECT_EQ(0, f.lResult);
    }
    // A button object that is not one of the overlay's, sending as a button does.
    CTaskButton stray;
    stray.m_hWndParent = m_mgr.m_hWnd;
    EXPECT_EQ(0, stray.NotifyOverlay(WM_APP_MOVENOTIFY, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_EQ(RectText(rcBefore), RectText(rc));
    EXPECT_EQ("0,1,2,3", Order());
    EXPECT_EQ("0,1,2,3", Windows());
    EXPECT_FALSE(m_mgr.m_bMoving);
}

namespace {

// The window of one displaced button notifies the overlay again while the overlay moves it,
// as a move loop that follows the windows would.
struct NestedLog
{
    HWND hOverlay;
    CTaskButton* lpButton;
    WNDPROC pfnOrg;
    int nNested;
    LRESULT lNested;
};
NestedLog g_nested;

LRESULT CALLBACK NestingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_WINDOWPOSCHANGING && g_nested.nNested == 0) {
        g_nested.nNested++;
        RECT rc = {0, 0, 10, 10};
        g_nested.lNested = g_nested.lpButton->NotifyOverlay(WM_APP_MOVENOTIFY, reinterpret_cast<LPARAM>(&rc));
    }
    return CallWindowProcA(g_nested.pfnOrg, hWnd, uMsg, wParam, lParam);
}

} // namespace

TEST_F(TaskbarOverlayDrag, NotificationInsideANotificationIsHandedBack)
{
    memset(&g_nested, 0, sizeof(g_nested));
    g_nested.hOverlay = m_mgr.m_hWnd;
    g_nested.lpButton = &ButtonAt(1);
    HWND hButton1 = ButtonAt(1).m_hWndButton;
    g_nested.pfnOrg = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hButton1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NestingProc)));

    CursorAt(PositionCentre(3));
    RECT rc = {0, 0, 0, 0};
    EXPECT_EQ(1, Move(0, &rc));
    EXPECT_EQ(1, g_nested.nNested);
    EXPECT_EQ(-1, g_nested.lNested);
    EXPECT_EQ("1,2,3,0", Order());

    // The guard is down again: the button dragged back is handled.
    CursorAt(PositionCentre(0));
    EXPECT_EQ(1, Move(0, &rc));
    EXPECT_EQ("0,1,2,3", Order());
    EXPECT_EQ(RectText(ScreenRectOf(0)), RectText(rc));
    SetWindowLongPtrA(hButton1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_nested.pfnOrg));
}

TEST_F(TaskbarOverlayDrag, DropPutsTheButtonOnThePositionItHolds)
{
    g_DataMgr.SmoothDrag = 1;
    HWND hButton2 = ButtonAt(2).m_hWndButton;
    MoveWindow(hButton2, 333, 1, 140, 26, TRUE); // where the mouse let it go
    EXPECT_EQ(0, ButtonAt(2).NotifyOverlay(WM_APP_DROPNOTIFY, 0));
    EXPECT_EQ(RectText(PositionRect(2)), RectText(ChildRect(hButton2)));

    // Dragged from 0 to 3 and released short of it: it drops into position 3.
    CursorAt(PositionCentre(3));
    RECT rc = {0, 0, 0, 0};
    EXPECT_EQ(1, Move(0, &rc));
    HWND hButton0 = ButtonAt(0).m_hWndButton;
    MoveWindow(hButton0, 400, 3, 140, 26, TRUE);
    EXPECT_EQ(0, ButtonAt(0).NotifyOverlay(WM_APP_DROPNOTIFY, 0));
    EXPECT_EQ("3,0,1,2", Windows());
    EXPECT_EQ("1,2,3,0", Order());
}
