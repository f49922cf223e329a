// The overlay's creation and its window procedure apart from the drag: the window over the
// task switch, its buttons, the edges flags under a visual style, the cursor and drag option,
// the pin, the end of sort mode on activation, and the binding.
#include "tests/win32/TaskbarOverlayFixture.h"

#include "button/TaskButtonPaint.h"

using namespace overlaytest;

namespace {

class TaskbarOverlay : public TaskbarOverlayFixture
{};

// Walks the direct children through the sibling chain and compares class names. Hidden windows
// count as well, so a window left over from an earlier creation would show up in the total.
int CountButtonWindows(HWND hWndParent)
{
    int n = 0;
    for (HWND h = GetWindow(hWndParent, GW_CHILD); h != NULL; h = GetWindow(h, GW_HWNDNEXT)) {
        char szClass[64];
        GetClassNameA(h, szClass, sizeof(szClass));
        if (strcmp(szClass, TBTN_WINDOW_CLASS) == 0)
            n++;
    }
    return n;
}

// The overlay as it was when first shown, and its buttons when the first of them painted.
HWND s_hWndShown = NULL;
RECT s_rcShown;
int s_nButtonsAtFirstPaint = -1;

LRESULT CALLBACK WatchShow(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* lpMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    char szClass[64];
    if (nCode == HC_ACTION && GetClassNameA(lpMsg->hwnd, szClass, sizeof(szClass))) {
        if (lpMsg->message == WM_WINDOWPOSCHANGING &&
            (reinterpret_cast<const WINDOWPOS*>(lpMsg->lParam)->flags & SWP_SHOWWINDOW) && s_hWndShown == NULL &&
            strcmp(szClass, TBMGR_OVERLAY_CLASS) == 0) {
            s_hWndShown = lpMsg->hwnd;
            GetWindowRect(lpMsg->hwnd, &s_rcShown);
        }
        if (lpMsg->message == WM_PAINT && s_nButtonsAtFirstPaint < 0 && strcmp(szClass, TBTN_WINDOW_CLASS) == 0)
            s_nButtonsAtFirstPaint = CountButtonWindows(GetParent(lpMsg->hwnd));
    }
    return CallNextHookEx(NULL, nCode, wParam, lParam);
}

} // namespace

TEST_F(TaskbarOverlay, LiesOnTheTaskSwitchWithOneButtonWindowPerPosition)
{
    ASSERT_TRUE(m_mgr.CreateTaskbar());
    HWND hWnd = m_mgr.m_hWnd;
    ASSERT_TRUE(hWnd != NULL && IsWindow(hWnd));
    EXPECT_TRUE(m_mgr.m_bShowing);
    // CreateTaskbar must have given the lock back by the time it returns, although the overlay
    // stays up.
    EXPECT_TRUE(LockIsFree());

    char szText[64];
    GetClassNameA(hWnd, szText, sizeof(szText));
    EXPECT_STREQ(TBMGR_OVERLAY_CLASS, szText);
    GetWindowTextA(hWnd, szText, sizeof(szText));
    EXPECT_STREQ("KSTRMainWindow", szText);
    const LONG lExStyle = GetWindowLongA(hWnd, GWL_EXSTYLE);
    // The mask holds one style more than is expected, so the comparison also proves that
    // WS_EX_APPWINDOW is absent. The window styles below are tested the same way against child,
    // caption and border bits.
    EXPECT_EQ(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, lExStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW));
    const LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
    EXPECT_EQ(static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN),
              lStyle & static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CHILD | WS_CAPTION | WS_BORDER |
                                         WS_THICKFRAME));
    EXPECT_TRUE(GetWindow(hWnd, GW_OWNER) == NULL);
    EXPECT_EQ(m_hInstance, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWnd, GWLP_HINSTANCE)));
    EXPECT_EQ(&m_mgr, GetPropA(hWnd, TBMGR_BINDING_PROP));
    EXPECT_TRUE(m_mgr.m_lpfnOldWndProc == NULL); // its own class: nothing to subclass

    // Without a border the overlay's client coordinates are the control's.
    RECT rcWindow, rcClient;
    GetWindowRect(hWnd, &rcWindow);
    GetClientRect(hWnd, &rcClient);
    const RECT rcCtrl = m_switch.CtrlRect();
    EXPECT_EQ(RectText(rcCtrl), RectText(rcWindow));
    EXPECT_EQ(RectText(rcCtrl), RectText(m_mgr.m_rcTaskbar));
    EXPECT_EQ(rcCtrl.right - rcCtrl.left, rcClient.right);
    EXPECT_EQ(rcCtrl.bottom - rcCtrl.top, rcClient.bottom);
    EXPECT_EQ(GetForegroundWindow(), hWnd);

    EXPECT_EQ(kVisible, CountButtonWindows(hWnd));
    EXPECT_TRUE(m_mgr.m_lpButtons[kHidden].m_hWndButton == NULL);
    for (int p = 0; p < kVisible; p++) {
        HWND hButton = ButtonAt(p).m_hWndButton;
        ASSERT_TRUE(hButton != NULL) << p;
        EXPECT_EQ(hWnd, GetParent(hButton));
        EXPECT_TRUE(IsWindowVisible(hButton));
        EXPECT_EQ(RectText(PositionRect(p)), RectText(ChildRect(hButton))) << p;
    }
    EXPECT_EQ("0,1,2,3", Order());

    const std::string trace = TakeTrace();
    EXPECT_NE(std::string::npos, trace.find("[CTaskbarMgr::CreateTaskbar] TaskbarRectangle = (0, 738)-(600, 768)"));
    // "2->3" is the visible id and the button's index: the hidden button at index 2 pushes the
    // third visible one to index 3.
    EXPECT_NE(std::string::npos, trace.find("[CTaskbarMgr::CreateButtons] CTaskButton::CreateButton(ID=2->3) call"));
    // The parent's rectangle is traced only under a visual style, and the fixture has removed the
    // theme value.
    EXPECT_EQ(std::string::npos, trace.find("ParentRectangle"));
}

TEST_F(TaskbarOverlay, ComesUpPaintedInOneStepAndGivesItsLookBackAtTheEnd)
{
    // Shown once, sized already, and no button painted before all of them are there.
    s_hWndShown = NULL;
    s_nButtonsAtFirstPaint = -1;
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchShow, NULL, GetCurrentThreadId());
    ASSERT_TRUE(hHook != NULL);
    const BOOL bCreated = m_mgr.CreateTaskbar();
    UnhookWindowsHookEx(hHook);
    ASSERT_TRUE(bCreated);
    HWND hWnd = m_mgr.m_hWnd;
    EXPECT_EQ(hWnd, s_hWndShown);
    EXPECT_EQ(RectText(m_switch.CtrlRect()), RectText(s_rcShown));
    EXPECT_EQ(kVisible, s_nButtonsAtFirstPaint);

    // Every first paint is made before CreateTaskbar returns, each with the overlay's one look.
    EXPECT_FALSE(GetUpdateRect(hWnd, NULL, FALSE));
    for (int p = 0; p < kVisible; p++) {
        EXPECT_FALSE(GetUpdateRect(ButtonAt(p).m_hWndButton, NULL, FALSE)) << p;
        EXPECT_TRUE(ButtonAt(p).m_lpLook != NULL && ButtonAt(p).m_lpLook == m_mgr.m_lpLook) << p;
    }
    EXPECT_GT(PaintObjectsAlive(), 0); // the classic frame's pens, kept

    m_mgr.m_bShowing = FALSE; // nothing to apply
    m_mgr.HideTaskbar();
    EXPECT_TRUE(m_mgr.m_lpLook == NULL);
    EXPECT_EQ(0, PaintObjectsAlive());
}

TEST_F(TaskbarOverlay, CreateButtonsStartsTheOrderAfreshAndCopesWithNoButtons)
{
    ASSERT_TRUE(m_mgr.CreateTaskbar());
    // The order is scrambled to 3,1,2,0 so that a fresh 0,1,2,3 can only come from CreateButtons.
    m_mgr.m_lpiWndIndex[0] = 3;
    m_mgr.m_lpiWndIndex[3] = 0;
    // The old windows are destroyed first; otherwise the count below would find eight instead of
    // four.
    for (int p = 0; p < kVisible; p++)
        DestroyWindow(ButtonAt(p).m_hWndButton);
    ASSERT_TRUE(m_mgr.CreateButtons());
    EXPECT_EQ("0,1,2,3", Order());
    EXPECT_EQ(kVisible, CountButtonWindows(m_mgr.m_hWnd));

    // With no positions the call still succeeds and leaves an order array that is not NULL. The
    // count is put back afterwards to match the four entries of m_lpiVI.
    m_mgr.m_nButtons = 0;
    EXPECT_TRUE(m_mgr.CreateButtons());
    EXPECT_TRUE(m_mgr.m_lpiWndIndex != NULL);
    m_mgr.m_nButtons = kVisible;
}

TEST_F(TaskbarOverlay, RefusedWithoutManagerControlOrClass)
{
    // Any clip is lifted before the free rectangle is recorded, and full-window dragging is
    // switched off, so that a refused call which had touched either would be noticed at the end.
    ClipCursor(NULL);
    RECT rcFree;
    GetClipCursor(&rcFree);
    SetDragFullWindows(FALSE);

    m_mgr.m_bInitialized = FALSE;
    EXPECT_FALSE(m_mgr.CreateTaskbar());
    m_mgr.m_bInitialized = TRUE;

    // The control gone from the facade: nowhere to lay the overlay.
    CTaskbar* lpTaskbar = m_mgr.m_lpTaskbar;
    m_mgr.m_lpTaskbar = NULL;
    EXPECT_FALSE(m_mgr.CreateTaskbar());
    // The facade is put back for the next attempt, and because TearDown deletes it through this
    // member.
    m_mgr.m_lpTaskbar = lpTaskbar;
    EXPECT_TRUE(LockIsFree());

    // Manager and control are in order now, so the call gets as far as creating the window and
    // fails there. The checks below require that lock, cursor clip, drag option and m_bShowing are
    // all as they were before.
    UnregisterClassA(TBMGR_OVERLAY_CLASS, m_hInstance);
    EXPECT_FALSE(m_mgr.CreateTaskbar());
    EXPECT_TRUE(m_mgr.m_hWnd == NULL);
    EXPECT_FALSE(m_mgr.m_bShowing);
    EXPECT_TRUE(LockIsFree());
    RECT rcClip;
    GetClipCursor(&rcClip);
    EXPECT_EQ(RectText(rcFree), RectText(rcClip));
    EXPECT_FALSE(GetDragFullWindows());
    EXPECT_FALSE(m_mgr.m_bChangedDragOpt);
}

// The overlay keeps the control's size and is shifted just far enough to fit the 1024 x 768
// screen. The bottom case moves up by 783 - 768 = 15, the right-hand one left by 1060 - 1024 = 36.
TEST_F(TaskbarOverlay, MovedOntoThePrimaryScreen)
{
    struct Case
    {
        RECT rcTray, rcCtrl, rcExpected;
    };
    // An auto-hidden taskbar half off the bottom, and a right-hand one off the right edge.
    const Case cases[] = {
        {{0, 753, 1024, 783}, {0, 0, 600, 30}, {0, 738, 600, 768}},
        {{1000, 0, 1060, 768}, {0, 10, 60, 610}, {964, 10, 1024, 610}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_switch.Layout(c.rcTray, {0, 0, c.rcTray.right - c.rcTray.left, c.rcTray.bottom - c.rcTray.top},
                                    c.rcCtrl));
        ASSERT_TRUE(m_mgr.CreateTaskbar());
        RECT rc;
        GetWindowRect(m_mgr.m_hWnd, &rc);
        EXPECT_EQ(RectText(c.rcExpected), RectText(rc)) << RectText(c.rcTray);
        EXPECT_EQ(RectText(c.rcExpected), RectText(m_mgr.m_rcTaskbar));
        // The cursor is clipped to the shifted rectangle, not to the control's own, part of which
        // lies off the screen.
        GetClipCursor(&rc);
        EXPECT_EQ(RectText(c.rcExpected), RectText(rc));
        // The manager outlives each round, so the window, its handle and the cursor clip are
        // cleared before the next layout.
        DestroyWindow(m_mgr.m_hWnd);
        m_mgr.m_hWnd = NULL;
        ClipCursor(NULL);
    }
}

TEST_F(TaskbarOverlay, EdgeFlagsUnderAVisualStyle)
{
    struct Case
    {
        const char* lpszTheme; // NULL: classic
        RECT rcTray, rcCtrl;   // the control in the rebar, which fills the tray
        RECT rcFlags;
    };
    const RECT rcBottom = {0, 708, 1024, 768}, rcLeft = {0, 0, 100, 768};
    const Case cases[] = {
        {"1", rcBottom, {0, 0, 1024, 60}, {1, 1, 1, 1}},
        // A middle row of a three-row taskbar, after the quick-launch band.
        {"1", rcBottom, {16, 8, 1016, 52}, {0, 0, 0, 0}},
        {"1", rcBottom, {15, 7, 1017, 53}, {1, 1, 1, 1}},
        // Vertical: the margins before the band swap over.
        {"1", rcLeft, {8, 15, 92, 700}, {0, 1, 0, 0}},
        {"1", rcLeft, {7, 16, 93, 760}, {1, 0, 1, 0}},
        {NULL, rcBottom, {16, 8, 1016, 52}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        if (c.lpszTheme != NULL)
            ASSERT_TRUE(m_themeActive.SetText(c.lpszTheme));
        else
            m_themeActive.Delete();
        const RECT rcRebar = {0, 0, c.rcTray.right - c.rcTray.left, c.rcTray.bottom - c.rcTray.top};
        ASSERT_TRUE(m_switch.Layout(c.rcTray, rcRebar, c.rcCtrl));
        GetLookNow(&m_mgr.m_look); // as the enumeration asks it
        TakeTrace();
        ASSERT_TRUE(m_mgr.CreateTaskbar());
        const std::string where = RectText(c.rcCtrl) + (c.lpszTheme ? " styled" : " classic");
        EXPECT_EQ(RectText(c.rcFlags), RectText(m_mgr.m_rcOffsetFlag)) << where;
        const std::string trace = TakeTrace();
        EXPECT_EQ(c.lpszTheme != NULL,
                  trace.find("[CTaskbarMgr::CreateTaskbar] ParentRectangle  = (0, ") != std::string::npos)
            << where;
        EXPECT_EQ(c.lpszTheme != NULL,
                  trace.find("[CTaskbarMgr::CreateTaskbar] OffsetFlag = left:") != std::string::npos)
            << where;
        DestroyWindow(m_mgr.m_hWnd);
        m_mgr.m_hWnd = NULL;
    }
}

TEST_F(TaskbarOverlay, PinnedToItsRectangle)
{
    ASSERT_TRUE(m_mgr.CreateTaskbar());
    const std::string rcExpected = RectText(m_switch.CtrlRect());
    RECT rc;
    // Neither call may move or size the window: the overlay answers WM_WINDOWPOSCHANGING by
    // putting its own rectangle back before the change takes effect. Position and size are both
    // altered, so each of them is put to the test.
    SetWindowPos(m_mgr.m_hWnd, NULL, 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(m_mgr.m_hWnd, &rc);
    EXPECT_EQ(rcExpected, RectText(rc));
    MoveWindow(m_mgr.m_hWnd, 100, 100, 300, 300, TRUE);
    GetWindowRect(m_mgr.m_hWnd, &rc);
    EXPECT_EQ(rcExpected, RectText(rc));
    EXPECT_EQ(0, SendMessageA(m_mgr.m_hWnd, WM_WINDOWPOSCHANGING, 0, 0)); // no record: nothing to pin
}

// The cursor is held on the overlay and full-window dragging is on while sort mode is up;
// the end of sort mode gives both back as they were.
class TaskbarOverlayDragOption : public TaskbarOverlayFixture, public ::testing::WithParamInterface<BOOL>
{};

TEST_P(TaskbarOverlayDragOption, CursorAndDragOptionHeldForSortMode)
{
    const BOOL bBefore = GetParam();
    ClipCursor(NULL);
    RECT rcFree;
    GetClipCursor(&rcFree);
    SetDragFullWindows(bBefore);
    // Confirms that the system accepted the setting; without this the checks after HideTaskbar
    // would compare against a state that never existed.
    ASSERT_EQ(bBefore, GetDragFullWindows());

    ASSERT_TRUE(m_mgr.CreateTaskbar());
    EXPECT_TRUE(GetDragFullWindows());
    // The flag records whether CreateTaskbar had to switch the option on. With the option on
    // beforehand it stays FALSE, and HideTaskbar must then leave the option on.
    EXPECT_EQ(!bBefore, m_mgr.m_bChangedDragOpt);
    RECT rc;
    GetClipCursor(&rc);
    EXPECT_EQ(RectText(m_switch.CtrlRect()), RectText(rc));

    m_mgr.HideTaskbar();
    EXPECT_TRUE(m_mgr.m_hWnd == NULL);
    EXPECT_FALSE(m_mgr.m_bShowing);
    EXPECT_EQ(bBefore, GetDragFullWindows());
    EXPECT_FALSE(m_mgr.m_bChangedDragOpt);
    GetClipCursor(&rc);
    EXPECT_EQ(RectText(rcFree), RectText(rc));
    EXPECT_TRUE(LockIsFree());
}

INSTANTIATE_TEST_SUITE_P(OffBefore, TaskbarOverlayDragOption, ::testing::Values(FALSE));
INSTANTIATE_TEST_SUITE_P(OnBefore, TaskbarOverlayDragOption, ::testing::Values(TRUE));

TEST_F(TaskbarOverlay, ActivatingAnotherModulesWindowEndsSortMode)
{
    // The program's own window, and one of another module in this process.
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = m_hInstance;
    wc.lpszClassName = "KSTROverlayTestOwnClass";
    ASSERT_TRUE(RegisterClassA(&wc));
    // Both windows lie above the taskbar strip, at y = 100 and y = 300, clear of the overlay at y
    // = 738.
    HWND hOwn = CreateWindowExA(0, wc.lpszClassName, "own", WS_POPUP | WS_VISIBLE, 700, 100, 100, 100, NULL, NULL,
                                m_hInstance, NULL);
    // The instance passed here is that of kernel32, so the window belongs to this process and
    // thread but carries another module's instance. That difference alone decides between this
    // window and hOwn.
    HWND hForeign = CreateWindowExA(0, "STATIC", "foreign", WS_POPUP | WS_VISIBLE, 700, 300, 100, 100, NULL, NULL,
                                    GetModuleHandleA("kernel32.dll"), NULL);
    ASSERT_TRUE(hOwn != NULL && hForeign != NULL);

    ASSERT_TRUE(m_mgr.CreateTaskbar());
    HWND hWnd = m_mgr.m_hWnd;
    // The overlay must be the active window before each step, since only then does activating
    // another one send it WM_ACTIVATE with WA_INACTIVE.
    ASSERT_EQ(hWnd, GetForegroundWindow());
    TakeTrace();

    // The program's own window takes the activation: the message is noted in the trace, but sort
    // mode goes on.
    SetForegroundWindow(hOwn);
    std::string trace = TakeTrace();
    EXPECT_NE(std::string::npos, trace.find("[CTaskbarMgr::WindowProcMain] WM_ACTIVATE, wParam = WA_INACTIVE"));
    EXPECT_EQ(std::string::npos, trace.find("HideTaskbar() call"));
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_TRUE(m_mgr.m_bShowing);

    // Not showing (still being built): no end of sort mode.
    m_mgr.m_bShowing = FALSE;
    SetForegroundWindow(hWnd);
    ASSERT_EQ(hWnd, GetForegroundWindow());
    SetForegroundWindow(hForeign);
    EXPECT_EQ(std::string::npos, TakeTrace().find("WM_ACTIVATE"));
    EXPECT_TRUE(IsWindow(hWnd));

    // The same step as before with the flag on again. HideTaskbar runs inside the activation, so
    // the window is already gone when SetForegroundWindow returns.
    m_mgr.m_bShowing = TRUE;
    SetForegroundWindow(hWnd);
    ASSERT_EQ(hWnd, GetForegroundWindow());
    SetForegroundWindow(hForeign);
    trace = TakeTrace();
    EXPECT_NE(std::string::npos, trace.find("[CTaskbarMgr::WindowProcMain] CTaskbarMgr::HideTaskbar() call"));
    EXPECT_NE(std::string::npos, trace.find("[CTaskbarMgr::WindowProcMain] CTaskbarMgr::HideTaskbar() return"));
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_TRUE(m_mgr.m_hWnd == NULL);
    EXPECT_FALSE(m_mgr.m_bShowing);

    DestroyWindow(hOwn);
    DestroyWindow(hForeign);
    UnregisterClassA(wc.lpszClassName, m_hInstance);
}

namespace {

// Returning TRUE goes on with the enumeration, so windows of this process are passed over and the
// first one of another process ends it. When there is none the caller's handle keeps its NULL.
BOOL CALLBACK FindOtherProcessWindow(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess == GetCurrentProcessId())
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

} // namespace

// Programs' images mostly load at the same base address, so another program's window can
// carry this program's instance value.
TEST_F(TaskbarOverlay, AnotherProcessesWindowEndsSortModeWhateverItsInstance)
{
    HWND hOther = NULL;
    EnumWindows(FindOtherProcessWindow, reinterpret_cast<LPARAM>(&hOther));
    if (hOther == NULL)
        GTEST_SKIP() << "no window of another process";
    ASSERT_TRUE(m_mgr.CreateTaskbar());
    // The manager is given the other window's instance, so comparing instances alone would take
    // that window for the program's own. Sort mode can end here only if the process is compared
    // too.
    m_mgr.m_hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hOther, GWLP_HINSTANCE));
    TakeTrace();
    // The message is sent by hand with the other window in lParam, where Windows names the window
    // being activated, so the test need not bring another program to the front.
    SendMessageA(m_mgr.m_hWnd, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hOther));
    EXPECT_NE(std::string::npos, TakeTrace().find("[CTaskbarMgr::WindowProcMain] CTaskbarMgr::HideTaskbar() call"));
    EXPECT_TRUE(m_mgr.m_hWnd == NULL);
}

namespace {

// Answers one private message with a value that DefWindowProcA would not return, which shows
// whether a message has come through to this procedure.
LRESULT CALLBACK CountingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_USER + 7)
        return 77;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

// A window of another class is subclassed for the time it is attached.
TEST_F(TaskbarOverlay, AttachSubclassesAForeignWindowAndDetachGivesItBack)
{
    // Nothing is bound at this point: no window is accepted for attaching, and there is none to
    // detach.
    EXPECT_FALSE(m_mgr.Attach(NULL));
    EXPECT_FALSE(m_mgr.Detach()); // never attached

    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = m_hInstance;
    wc.lpszClassName = "KSTROverlayTestPlainClass";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, m_hInstance, NULL);
    ASSERT_TRUE(hWnd != NULL);

    ASSERT_TRUE(m_mgr.Attach(hWnd));
    EXPECT_EQ(hWnd, m_mgr.m_hWnd);
    EXPECT_EQ(&m_mgr, GetPropA(hWnd, TBMGR_BINDING_PROP));
    // The class has a procedure of its own, so Attach has to replace it and remember the old one.
    // For the overlay's class, whose procedure is already WindowProc, m_lpfnOldWndProc stays NULL.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(CTaskbarMgr::WindowProc), GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    EXPECT_TRUE(m_mgr.m_lpfnOldWndProc == CountingProc);
    // Messages the overlay does not handle reach the window's own procedure.
    EXPECT_EQ(77, SendMessageA(hWnd, WM_USER + 7, 0, 0));

    // Detaching comes before DestroyWindow, so the window still exists when its property and
    // procedure are checked, and its last messages go to CountingProc again.
    ASSERT_TRUE(m_mgr.Detach());
    EXPECT_TRUE(GetPropA(hWnd, TBMGR_BINDING_PROP) == NULL);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(CountingProc), GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    EXPECT_TRUE(m_mgr.m_lpfnOldWndProc == NULL);

    DestroyWindow(hWnd);
    m_mgr.m_hWnd = NULL;
    UnregisterClassA(wc.lpszClassName, m_hInstance);
}

// Detach is not called here: destroying the window must lead to it by itself, or the manager would
// stay bound to a dead handle. The trace is emptied first so that the record can only come from
// the destruction.
TEST_F(TaskbarOverlay, DestroyingTheOverlayUnbindsIt)
{
    ASSERT_TRUE(m_mgr.CreateTaskbar());
    HWND hWnd = m_mgr.m_hWnd;
    TakeTrace();
    DestroyWindow(hWnd);
    EXPECT_NE(std::string::npos, TakeTrace().find("[CTaskbarMgr::Detach] Detached"));
    m_mgr.m_hWnd = NULL;
}

namespace {

// The three profile colours each use a different channel, so a mixed-up part of the strip or a
// swapped red and blue gives a wrong pixel rather than a similar one.
const COLORREF kUpper = RGB(200, 0, 0), kMiddle = RGB(0, 200, 0), kLower = RGB(0, 0, 200), kOther = RGB(90, 90, 90);

// A strip bitmap whose shade iShade alone carries the profile: kUpper for the 17 pixels of
// the upper (left) edge, kMiddle for the middle pixel and kLower for the 12 of the other edge.
HBITMAP MakeStrip(bool bVertical, int iShade)
{
    // The strip is 30 pixels across the bar and 40 along it, one pixel for each shade: 40 x 30 for
    // a horizontal bar, 30 x 40 for a vertical one. The caller owns the bitmap and deletes it.
    const int cx = bVertical ? 30 : 40, cy = bVertical ? 40 : 30;
    BITMAPINFO bmi;
    ZeroMemory(&bmi, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so row 0 is the upper edge and y * cx + x below
    // addresses the pixel meant.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* lpBits = NULL;
    HBITMAP hBmp = CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &lpBits, NULL, 0);
    if (hBmp == NULL)
        return NULL;
    DWORD* lpPixels = static_cast<DWORD*>(lpBits);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            const int iShadeHere = bVertical ? y : x, iAcross = bVertical ? x : y;
            // Across the bar the pixels 0 to 16 are the upper edge, 17 is the middle and 18 to 29
            // are the lower edge. Every other shade is grey, so picking the wrong one shows up as
            // kOther.
            COLORREF cr = iAcross < 17 ? kUpper : iAcross == 17 ? kMiddle : kLower;
            if (iShadeHere != iShade)
                cr = kOther;
            // A 32-bit DIB keeps red in the high byte and blue in the low one, the reverse of a
            // COLORREF, so the channels are put together by hand: kUpper becomes 0x00C80000.
            lpPixels[y * cx + x] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
        }
    return hBmp;
}

struct PaintCase
{
    const char* lpszTheme; // NULL: classic
    RECT rcTray, rcCtrl;   // the control in the rebar, which fills the tray
    POINT pt[3];           // overlay client points between the buttons, and their colours
    COLORREF cr[3];
};

class TaskbarOverlayPaint : public TaskbarOverlayFixture, public ::testing::WithParamInterface<PaintCase>
{};

} // namespace

TEST_P(TaskbarOverlayPaint, StripUnderTheButtons)
{
    const PaintCase& c = GetParam();
    if (c.lpszTheme != NULL)
        ASSERT_TRUE(m_themeActive.SetText(c.lpszTheme));
    const bool bVertical = c.rcTray.bottom - c.rcTray.top > c.rcTray.right - c.rcTray.left;
    g_DataMgr.BackColor = 2;
    m_mgr.m_hBmpBack = MakeStrip(bVertical, 2);
    ASSERT_TRUE(m_mgr.m_hBmpBack != NULL);
    const RECT rcRebar = {0, 0, c.rcTray.right - c.rcTray.left, c.rcTray.bottom - c.rcTray.top};
    ASSERT_TRUE(m_switch.Layout(c.rcTray, rcRebar, c.rcCtrl));
    GetLookNow(&m_mgr.m_look); // as the enumeration asks it
    ASSERT_TRUE(m_mgr.CreateTaskbar());
    RedrawWindow(m_mgr.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    HDC hDC = GetDC(m_mgr.m_hWnd);
    for (int i = 0; i < 3; i++) {
        const COLORREF cr = GetPixel(hDC, c.pt[i].x, c.pt[i].y);
        EXPECT_EQ(c.cr[i], cr) << "(" << c.pt[i].x << ", " << c.pt[i].y << ")";
    }
    ReleaseDC(m_mgr.m_hWnd, hDC);
    DestroyWindow(m_mgr.m_hWnd);
    m_mgr.m_hWnd = NULL;
    DeleteObject(m_mgr.m_hBmpBack);
    m_mgr.m_hBmpBack = NULL;
}

// Points at x = 145 and 595 lie between and after the buttons; y = 700 below them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskbarOverlayPaint,
    ::testing::Values(
        PaintCase{
            "1", {0, 738, 1024, 768}, {0, 0, 600, 30}, {{145, 5}, {595, 17}, {145, 25}}, {kUpper, kMiddle, kLower}},
        // The middle row of three: no edge on either side, the middle shade all across.
        PaintCase{
            "1", {0, 678, 1024, 768}, {16, 30, 616, 60}, {{145, 0}, {595, 17}, {145, 29}}, {kMiddle, kMiddle, kMiddle}},
        PaintCase{"1", {0, 0, 100, 768}, {0, 0, 100, 768}, {{5, 700}, {50, 700}, {95, 700}}, {kUpper, kMiddle, kLower}},
        // Classic: the class brush's button face.
        PaintCase{NULL,
                  {0, 738, 1024, 768},
                  {0, 0, 600, 30},
                  {{145, 5}, {595, 17}, {145, 25}},
                  {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)}}));
