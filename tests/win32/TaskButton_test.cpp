// The overlay's button windows against a stand-in overlay that records the notifications.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string.h>

#include "button/StyleNames.h"
#include "button/TaskButton.h"
#include "settings/DataMgr.h"
#include "tests/win32/LookRegistry.h"

namespace {

// Drives real button windows through Win32 messages and checks what comes back. The fixture
// registers the button class and an overlay class whose procedure writes to g_log; spies placed in
// front of a tooltip's or a button's procedure write to g_tip and g_destroy and pass the message
// on. A test typically fills a record, calls CreateButton under an overlay, sends messages, then
// reads the logs, the record and the handles. The logs are globals because a window procedure gets
// no pointer to the test, so SetUp clears them and tests reset counters between their own cases.
const char kOverlayClass[] = "KSTRTestOverlayClass";

// What the stand-in overlay saw, and how it answers WM_APP_MOVENOTIFY.
struct OverlayLog
{
    int nMove;
    int nDrop;
    // For both notifications wParam carries the address of the CTaskButton record, which tests
    // compare with &button.
    WPARAM wLastMove;
    LPARAM lLastMove;
    WPARAM wLastDrop;
    // Handed back as the result of WM_APP_MOVENOTIFY. The move test uses 1 and 0 as final answers
    // and -1 to ask for the button's default processing.
    LRESULT lMoveAnswer;
    BOOL bRewrite; // move the proposed rectangle to (7, 9)
};
OverlayLog g_log;

// Anything but the two notifications falls through to DefWindowProcA, so the overlay otherwise
// behaves as a plain popup window.
LRESULT CALLBACK OverlayProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP_MOVENOTIFY) {
        g_log.nMove++;
        g_log.wLastMove = wParam;
        g_log.lLastMove = lParam;
        // The offsets put the corner at (7, 9) and keep the size: from left 300, top 110 they are
        // -293 and -101. lParam points into the sender's memory, so the sender sees the change.
        if (g_log.bRewrite)
            OffsetRect(reinterpret_cast<RECT*>(lParam), 7 - reinterpret_cast<RECT*>(lParam)->left,
                       9 - reinterpret_cast<RECT*>(lParam)->top);
        return g_log.lMoveAnswer;
    }
    if (uMsg == WM_APP_DROPNOTIFY) {
        g_log.nDrop++;
        g_log.wLastDrop = wParam;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A spy on the tooltip: what the button relays to it.
struct ToolTipLog
{
    // The procedure that was in place before the spy; ToolTipSpy cannot forward anything until it
    // is set.
    WNDPROC pfnOrg;
    int nRelay;
    // Copied by value, because lParam points at a MSG of the sender that may be gone when the test
    // looks.
    MSG msgRelay;
    int nTrack;
    // Screen position as TTM_TRACKPOSITION packs it: x in the low word, y in the high word.
    LPARAM lTrack;
};
ToolTipLog g_tip;

// Observes only: whatever is logged still goes on to the tooltip's own procedure, so the relay and
// the tracking take effect.
LRESULT CALLBACK ToolTipSpy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == TTM_RELAYEVENT) {
        g_tip.nRelay++;
        g_tip.msgRelay = *reinterpret_cast<MSG*>(lParam);
    } else if (uMsg == TTM_TRACKPOSITION) {
        g_tip.nTrack++;
        g_tip.lTrack = lParam;
    }
    return CallWindowProcA(g_tip.pfnOrg, hWnd, uMsg, wParam, lParam);
}

// A spy on a button window: whether the binding is still there at WM_DESTROY and gone by
// WM_NCDESTROY.
struct DestroyLog
{
    WNDPROC pfnOrg;
    HANDLE hPropAtDestroy;
    HANDLE hPropAtNcDestroy;
    // Shows that WM_NCDESTROY reached the spy. Without it, a NULL hPropAtNcDestroy could simply be
    // the value left by the memset in SetUp.
    BOOL bNcDestroy;
};
DestroyLog g_destroy;

LRESULT CALLBACK DestroySpy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The property is read before the message is forwarded, so both values show the state the
    // button's procedure finds, not the one it leaves. Still bound here and unbound at
    // WM_NCDESTROY means the binding was removed in between.
    if (uMsg == WM_DESTROY)
        g_destroy.hPropAtDestroy = GetPropA(hWnd, TBTN_BINDING_PROP);
    if (uMsg == WM_NCDESTROY) {
        g_destroy.bNcDestroy = TRUE;
        g_destroy.hPropAtNcDestroy = GetPropA(hWnd, TBTN_BINDING_PROP);
    }
    return CallWindowProcA(g_destroy.pfnOrg, hWnd, uMsg, wParam, lParam);
}

// The record that receives this buffer owns it and frees it, so it has to come from new[] and must
// not be shared by two records. lstrcpynA cuts longer text to TBTN_TEXT_SIZE - 1 characters and
// terminates it.
char* NewText(const char* lpszText)
{
    char* lpsz = new char[TBTN_TEXT_SIZE];
    memset(lpsz, 0, TBTN_TEXT_SIZE);
    lstrcpynA(lpsz, lpszText, TBTN_TEXT_SIZE);
    return lpsz;
}

HICON NewIcon()
{
    // LoadIcon returns a shared system icon that must not be destroyed; the copy can be, which the
    // ownership tests rely on.
    return CopyIcon(LoadIcon(NULL, IDI_APPLICATION));
}

BOOL IconAlive(HICON hIcon)
{
    // GetIconInfo fails for a destroyed icon, which makes it a liveness probe. On success it
    // creates bitmaps the caller must delete; left alone, they would add to the GDI counts that
    // tests compare. The colour bitmap is NULL for a monochrome icon.
    ICONINFO ii;
    if (!GetIconInfo(hIcon, &ii))
        return FALSE;
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    return TRUE;
}

// Sets only the fields; the window, fonts and tooltip come with CreateButton. Slots are 60 wide
// and buttons 55, so iPos 2 gives left 130 and right 185 in the overlay's client coordinates. A
// NULL text leaves the record without one.
void FillRecord(CTaskButton& button, int iPos, const char* lpszText)
{
    SetRect(&button.m_rcButton, 10 + iPos * 60, 2, 10 + iPos * 60 + 55, 26);
    button.m_lpszText = lpszText ? NewText(lpszText) : NULL;
    button.m_lfFont.lfHeight = -12;
    // This holds only until CreateButton, which leaves 700 in the record.
    button.m_lfFont.lfWeight = 400;
    lstrcpyA(button.m_lfFont.lfFaceName, "Tahoma");
}

class TaskButtonTest : public ::testing::Test
{
protected:
    // Both settings start off, so a test that needs a tooltip or smooth drag turns it on itself.
    // The tooltip setting has to be on before CreateButton, since the tooltip is made there.
    void SetUp() override
    {
        InitCommonControls();
        // Saved ahead of the first assertion: googletest runs TearDown even after a fatal failure
        // in SetUp, and TearDown restores from these members.
        m_nSmoothDrag = g_DataMgr.SmoothDrag;
        m_nToolTip = g_DataMgr.ToolTip;
        g_DataMgr.SmoothDrag = 0;
        g_DataMgr.ToolTip = 0;
        memset(&g_log, 0, sizeof(g_log));
        memset(&g_tip, 0, sizeof(g_tip));
        memset(&g_destroy, 0, sizeof(g_destroy));
        g_log.lMoveAnswer = 1;
        m_hInstance = GetModuleHandleA(NULL);
        ASSERT_TRUE(CTaskButton::RegisterWindowClass(m_hInstance));
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = OverlayProc;
        wc.hInstance = m_hInstance;
        wc.lpszClassName = kOverlayClass;
        // Registration fails while the name is still taken in this module, so each test depends on
        // the previous TearDown having unregistered the class.
        ASSERT_TRUE(RegisterClassA(&wc));
        m_hWndOverlay = NewOverlay();
        ASSERT_TRUE(m_hWndOverlay != NULL);
    }

    void TearDown() override
    {
        // The overlay has to go before the classes: a class cannot be unregistered while one of
        // its windows exists. Destroying the overlay also destroys any button windows left under
        // it.
        if (IsWindow(m_hWndOverlay))
            DestroyWindow(m_hWndOverlay);
        UnregisterClassA(kOverlayClass, m_hInstance);
        EXPECT_TRUE(CTaskButton::UnregisterWindowClass(m_hInstance));
        g_DataMgr.SmoothDrag = m_nSmoothDrag;
        g_DataMgr.ToolTip = m_nToolTip;
    }

    // Creates a hidden top-level popup, as WS_VISIBLE is not given. The caller destroys it, and
    // its child buttons and owned tooltip go with it.
    HWND NewOverlay()
    {
        HWND hWnd = CreateWindowExA(WS_EX_TOOLWINDOW, kOverlayClass, "overlay", WS_POPUP, 100, 100, 700, 30, NULL, NULL,
                                    m_hInstance, NULL);
        return hWnd;
    }

    // Only a shown, active overlay paints its buttons and lets them enter the move loop;
    // showing costs Wine about two seconds, so the other tests keep it hidden.
    void ShowOverlay()
    {
        ShowWindow(m_hWndOverlay, SW_SHOW);
        SetForegroundWindow(m_hWndOverlay);
        SetActiveWindow(m_hWndOverlay);
    }

    // g_tip holds one saved procedure, so one tooltip can be spied on at a time. Calling this
    // twice for the same window would store the spy as its own predecessor and make it call itself
    // without end.
    void SpyOnToolTip(HWND hWndToolTip)
    {
        g_tip.pfnOrg = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWndToolTip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolTipSpy)));
    }

    HINSTANCE m_hInstance;
    HWND m_hWndOverlay;
    int m_nSmoothDrag;
    int m_nToolTip;
};

TEST_F(TaskButtonTest, FreshRecordIsEmpty)
{
    CTaskButton button;
    OSVERSIONINFOA osvi;
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    ASSERT_TRUE(GetVersionExA(&osvi));
    // The flag stands for version 5.0 exactly; 5.1 must leave it FALSE.
    EXPECT_EQ(osvi.dwMajorVersion == 5 && osvi.dwMinorVersion == 0, button.m_bWin2000 != FALSE);
    EXPECT_TRUE(IsRectEmpty(&button.m_rcButton));
    // IsRectEmpty also accepts a rectangle such as (5, 5, 5, 5), which has no area; its sum of 20
    // tells it apart from zeroed coordinates.
    EXPECT_EQ(0, button.m_rcButton.left + button.m_rcButton.top + button.m_rcButton.right + button.m_rcButton.bottom);
    EXPECT_TRUE(button.m_hWndButton == NULL && button.m_hWndParent == NULL && button.m_lpszText == NULL &&
                button.m_hIcon == NULL && button.m_hFont == NULL && button.m_hFontBold == NULL &&
                button.m_hWndToolTip == NULL && button.m_pfnOrgWndProc == NULL && button.m_hBmpFace == NULL);
    EXPECT_EQ(0, button.m_lfFont.lfHeight);
    EXPECT_EQ('\0', button.m_lfFont.lfFaceName[0]);
}

TEST_F(TaskButtonTest, ClassHasTheButtonLookAndRegistersOnce)
{
    WNDCLASSA wc;
    ASSERT_TRUE(GetClassInfoA(m_hInstance, TBTN_WINDOW_CLASS, &wc));
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW | CS_VREDRAW), wc.style);
    EXPECT_EQ(0, wc.cbClsExtra);
    EXPECT_EQ(4, wc.cbWndExtra);
    EXPECT_TRUE(wc.hIcon == NULL);
    EXPECT_EQ(LoadCursor(NULL, IDC_HAND), wc.hCursor);
    // A class may give a system colour index plus one in place of a brush handle, so 16 means
    // index 15, COLOR_BTNFACE.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(16), wc.hbrBackground);
    EXPECT_EQ(CTaskButton::StaticWindowProc, wc.lpfnWndProc);
    // The name is already taken by the registration in SetUp, so a second attempt must report
    // failure instead of passing silently.
    EXPECT_FALSE(CTaskButton::RegisterWindowClass(m_hInstance));

    // Unregistered, it is gone; TearDown registers nothing, so register again for it.
    EXPECT_TRUE(CTaskButton::UnregisterWindowClass(m_hInstance));
    EXPECT_FALSE(GetClassInfoA(m_hInstance, TBTN_WINDOW_CLASS, &wc));
    EXPECT_FALSE(CTaskButton::UnregisterWindowClass(m_hInstance));
    ASSERT_TRUE(CTaskButton::RegisterWindowClass(m_hInstance));
}

TEST_F(TaskButtonTest, CreateButtonMakesABoundChildWithBothFonts)
{
    CTaskButton button;
    FillRecord(button, 1, "Notepad");
    ASSERT_TRUE(button.CreateButton(m_hWndOverlay));
    HWND hWnd = button.m_hWndButton;
    ASSERT_TRUE(IsWindow(hWnd));
    EXPECT_EQ(m_hWndOverlay, button.m_hWndParent);
    EXPECT_EQ(m_hWndOverlay, GetParent(hWnd));
    EXPECT_EQ(&button, GetPropA(hWnd, TBTN_BINDING_PROP));
    EXPECT_TRUE(button.m_pfnOrgWndProc == NULL) << "a window of the class keeps its procedure";

    char szName[64];
    GetClassNameA(hWnd, szName, sizeof(szName));
    EXPECT_STREQ(TBTN_WINDOW_CLASS, szName);
    // The window text is the title, which a screen reader reads out.
    GetWindowTextA(hWnd, szName, sizeof(szName));
    EXPECT_STREQ("Notepad", szName);
    LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
    EXPECT_EQ(WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, lStyle & (WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_POPUP));
    EXPECT_TRUE(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    RECT rc;
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(NULL, m_hWndOverlay, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_TRUE(EqualRect(&rc, &button.m_rcButton)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;

    ASSERT_TRUE(button.m_hFont != NULL);
    ASSERT_TRUE(button.m_hFontBold != NULL);
    LOGFONTA lf;
    ASSERT_EQ(static_cast<int>(sizeof(lf)), GetObjectA(button.m_hFont, sizeof(lf), &lf));
    EXPECT_EQ(400, lf.lfWeight);
    EXPECT_EQ(-12, lf.lfHeight);
    ASSERT_EQ(static_cast<int>(sizeof(lf)), GetObjectA(button.m_hFontBold, sizeof(lf), &lf));
    EXPECT_EQ(700, lf.lfWeight);
    EXPECT_EQ(700, button.m_lfFont.lfWeight);
    EXPECT_TRUE(button.m_hWndToolTip == NULL) << "ToolTip is off";

    // Painting and erasing run without a visual style and leave no GDI object behind.
    ShowOverlay();
    DWORD nGdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 20; i++) {
        InvalidateRect(hWnd, NULL, TRUE);
        UpdateWindow(hWnd);
    }
    EXPECT_EQ(nGdi, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
}

TEST_F(TaskButtonTest, BackgroundIsLeftUnerasedOnlyUnderAVisualStyle)
{
    CTaskButton button;
    FillRecord(button, 0, "Style");
    ASSERT_TRUE(button.CreateButton(m_hWndOverlay));
    HDC hDC = GetDC(button.m_hWndButton);
    // Both values are set after the window exists and the answers follow them, so the style is
    // looked up when erasing and not fixed at creation.
    CSavedValue themeActive(LOOK_THEME_KEY, LOOK_THEME_ACTIVE);
    ASSERT_TRUE(themeActive.SetText("1"));
    // Zero tells the sender that the background was not erased.
    EXPECT_EQ(0, SendMessageA(button.m_hWndButton, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0));
    ASSERT_TRUE(themeActive.SetText("0"));
    EXPECT_NE(0, SendMessageA(button.m_hWndButton, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0))
        << "the class brush fills it";
    ReleaseDC(button.m_hWndButton, hDC);
    DestroyWindow(button.m_hWndButton);
}

TEST_F(TaskButtonTest, DestroyFreesOwnedResourcesAndUnbindsAfterWmDestroy)
{
    CTaskButton button;
    FillRecord(button, 0, "Explorer");
    HICON hIcon = NewIcon();
    button.m_hIcon = hIcon;
    // Makes the record the owner of the icon; without it the icon would outlive the button.
    button.m_bNeedDestroy = TRUE;
    ASSERT_TRUE(button.CreateButton(m_hWndOverlay));
    HWND hWnd = button.m_hWndButton;
    // Copies of the handles are needed because the record's fields are NULL after the window is
    // destroyed.
    HFONT hFont = button.m_hFont, hFontBold = button.m_hFontBold;
    // Installed after CreateButton, so the spy sits in front of the button's procedure and sees
    // every later message first.
    g_destroy.pfnOrg = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DestroySpy)));

    ASSERT_TRUE(DestroyWindow(hWnd));
    EXPECT_TRUE(g_destroy.bNcDestroy);
    EXPECT_EQ(&button, g_destroy.hPropAtDestroy);
    EXPECT_TRUE(g_destroy.hPropAtNcDestroy == NULL);
    // A non-NULL m_hWndButton therefore does not prove that the window exists; only IsWindow does.
    EXPECT_EQ(hWnd, button.m_hWndButton) << "the handle is kept";
    EXPECT_TRUE(button.m_lpszText == NULL && button.m_hFont == NULL && button.m_hFontBold == NULL &&
                button.m_hIcon == NULL);
    // GetObjectType answers 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(hFont)));
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(hFontBold)));
    EXPECT_FALSE(IconAlive(hIcon));
}

TEST_F(TaskButtonTest, IconIsDestroyedOnlyWhenOwned)
{
    // Without a window the destructor frees the text and an owned icon; a borrowed one stays.
    HICON hOwned = NewIcon(), hBorrowed = NewIcon();
    {
        // The inner scope ends both records before the icons are checked. The owner never gets a
        // window, so its destructor has to do the freeing; the borrower goes through window
        // destruction first.
        CTaskButton owner, borrower;
        FillRecord(owner, 0, "a");
        FillRecord(borrower, 1, "b");
        owner.m_hIcon = hOwned;
        owner.m_bNeedDestroy = TRUE;
        borrower.m_hIcon = hBorrowed;
        borrower.m_bNeedDestroy = FALSE;
        ASSERT_TRUE(borrower.CreateButton(m_hWndOverlay));
        DestroyWindow(borrower.m_hWndButton);
        // A borrowed icon also stays in the field, unlike an owned one, whose field is cleared.
        EXPECT_EQ(hBorrowed, borrower.m_hIcon);
    }
    EXPECT_FALSE(IconAlive(hOwned));
    EXPECT_TRUE(IconAlive(hBorrowed));
    // Nobody else owns the borrowed icon, so the test frees it.
    DestroyIcon(hBorrowed);
}

TEST_F(TaskButtonTest, ForeignWindowIsSubclassedAndRestored)
{
    HWND hWnd = CreateWindowExA(0, "STATIC", "x", WS_CHILD, 0, 0, 10, 10, m_hWndOverlay, NULL, m_hInstance, NULL);
    ASSERT_TRUE(hWnd != NULL);
    // Read before Attach, to compare with both the saved procedure and the one Detach puts back.
    // The A functions are used throughout, because asking in the other character set can return a
    // conversion handle instead of the address.
    LONG_PTR pfnStatic = GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    CTaskButton button;
    EXPECT_FALSE(button.Detach()) << "no window yet";
    EXPECT_FALSE(button.Attach(NULL));
    EXPECT_TRUE(button.m_hWndButton == NULL);

    ASSERT_TRUE(button.Attach(hWnd));
    // A window of another class gets its procedure replaced and the old one kept in
    // m_pfnOrgWndProc, which stays NULL for a window of the button's own class.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(CTaskButton::StaticWindowProc), GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    EXPECT_EQ(pfnStatic, reinterpret_cast<LONG_PTR>(button.m_pfnOrgWndProc));
    EXPECT_EQ(&button, GetPropA(hWnd, TBTN_BINDING_PROP));
    // Default processing goes to the replaced procedure: the static control answers its text.
    char sz[8] = {0};
    // Within one process GetWindowTextA sends WM_GETTEXT, so the request passes through
    // StaticWindowProc first.
    GetWindowTextA(hWnd, sz, sizeof(sz));
    EXPECT_STREQ("x", sz);

    // Detach removes the procedure and the property but neither clears m_hWndButton nor destroys
    // the window, so the test destroys it below.
    ASSERT_TRUE(button.Detach());
    EXPECT_EQ(pfnStatic, GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    EXPECT_TRUE(button.m_pfnOrgWndProc == NULL);
    EXPECT_TRUE(GetPropA(hWnd, TBTN_BINDING_PROP) == NULL);
    EXPECT_EQ(hWnd, button.m_hWndButton);
    DestroyWindow(hWnd);
}

TEST_F(TaskButtonTest, ToolTipOnlyWithTheSettingAndAText)
{
    struct Case
    {
        int nToolTip;
        const char* lpszText;
        bool bToolTip;
    } cases[] = {
        {0, "Calc", false},
        {1, "Calc", true},
        {1, "", true}, // an empty text still gets its tooltip
        {1, NULL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ToolTip=" << c.nToolTip << " text=" << (c.lpszText ? c.lpszText : "NULL"));
        g_DataMgr.ToolTip = c.nToolTip;
        // Buttons of one overlay share a tooltip, so a new overlay per case keeps the expected
        // tool count at 1 and the tool at index 0.
        HWND hWndOverlay = NewOverlay();
        CTaskButton button;
        FillRecord(button, 0, c.lpszText);
        ASSERT_TRUE(button.CreateButton(hWndOverlay));
        HWND hWndTip = button.m_hWndToolTip;
        EXPECT_EQ(c.bToolTip, hWndTip != NULL);
        if (hWndTip) {
            char szClass[32];
            GetClassNameA(hWndTip, szClass, sizeof(szClass));
            EXPECT_STREQ(TOOLTIPS_CLASSA, szClass);
            // A child cannot own a window: the owner is the button's top-level window.
            EXPECT_EQ(hWndOverlay, GetWindow(hWndTip, GW_OWNER));
            EXPECT_EQ(1, static_cast<int>(SendMessageA(hWndTip, TTM_GETTOOLCOUNT, 0, 0)));
            // Starts as "?" so that an empty text returned by the tooltip differs from a buffer
            // that was never written.
            char szText[64] = "?";
            TOOLINFOA ti;
            memset(&ti, 0, sizeof(ti));
            // This size stops before lpReserved, a member that older common controls do not know.
            ti.cbSize = TTTOOLINFOA_V2_SIZE;
            ti.lpszText = szText;
            ASSERT_TRUE(SendMessageA(hWndTip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)));
            // Without TTF_SUBCLASS the tooltip does not watch the window itself and depends on the
            // button relaying the mouse messages. The mask leaves other flags out of the
            // comparison.
            EXPECT_EQ(static_cast<UINT>(TTF_IDISHWND), ti.uFlags & (TTF_IDISHWND | TTF_SUBCLASS));
            // With TTF_IDISHWND the tool's id is the window handle.
            EXPECT_EQ(reinterpret_cast<UINT_PTR>(button.m_hWndButton), ti.uId);
            EXPECT_STREQ(c.lpszText, szText);
        }
        DestroyWindow(hWndOverlay);
        if (hWndTip)
            EXPECT_FALSE(IsWindow(hWndTip)) << "the tooltip goes with the overlay";
    }
}

TEST_F(TaskButtonTest, CreateToolTipWithSubclassWatchesTheWindow)
{
    HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hWndOverlay, NULL, m_hInstance, NULL);
    EXPECT_TRUE(CreateToolTip(hWnd, NULL, TRUE) == NULL);
    // TRUE adds TTF_SUBCLASS, which suits a window like this static control that relays nothing
    // itself; the buttons' tools go without it.
    HWND hWndTip = CreateToolTip(hWnd, "Paint", TRUE);
    ASSERT_TRUE(hWndTip != NULL);
    char szText[64] = "";
    TOOLINFOA ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.lpszText = szText;
    ASSERT_TRUE(SendMessageA(hWndTip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(static_cast<UINT>(TTF_IDISHWND | TTF_SUBCLASS), ti.uFlags & (TTF_IDISHWND | TTF_SUBCLASS));
    EXPECT_STREQ("Paint", szText);
    DestroyWindow(hWndTip);
    DestroyWindow(hWnd);
}

TEST_F(TaskButtonTest, MovingIsReportedToTheOverlay)
{
    g_DataMgr.ToolTip = 1;
    CTaskButton button;
    FillRecord(button, 2, "Mail");
    ASSERT_TRUE(button.CreateButton(m_hWndOverlay));
    HWND hWnd = button.m_hWndButton;
    SpyOnToolTip(button.m_hWndToolTip);
    // Taken as the reference for the tooltip position. Sending WM_MOVING only proposes a
    // rectangle, so the window stays where it is.
    RECT rcWindow;
    GetWindowRect(hWnd, &rcWindow);

    // The overlay's answer is the result, and it may rewrite the proposed rectangle.
    RECT rc = {300, 110, 355, 134};
    g_log.lMoveAnswer = 1;
    g_log.bRewrite = TRUE;
    // Sent directly, with no move loop running. The overlay receives the same RECT pointer, which
    // is how its rewrite reaches the caller.
    EXPECT_EQ(1, SendMessageA(hWnd, WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_EQ(1, g_log.nMove);
    EXPECT_EQ(reinterpret_cast<WPARAM>(&button), g_log.wLastMove);
    EXPECT_EQ(reinterpret_cast<LPARAM>(&rc), g_log.lLastMove);
    EXPECT_EQ(7, rc.left);
    EXPECT_EQ(9, rc.top);
    EXPECT_EQ(1, g_tip.nTrack);
    // The tooltip follows the window's present position, not the proposed rectangle, which is at
    // (7, 9) by now. With the overlay at (100, 100) and slot 2, the window is at (230, 102) and
    // the tooltip goes to (230, 152). The short cast keeps negative screen coordinates negative.
    EXPECT_EQ(rcWindow.left, static_cast<short>(LOWORD(g_tip.lTrack)));
    EXPECT_EQ(rcWindow.top + 50, static_cast<short>(HIWORD(g_tip.lTrack)));

    g_log.lMoveAnswer = 0;
    g_log.bRewrite = FALSE;
    EXPECT_EQ(0, SendMessageA(hWnd, WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&rc)));

    // -1: the button's default processing answers.
    g_log.lMoveAnswer = -1;
    // Computed directly as the expected value, so the test does not assume what the system
    // answers.
    LRESULT lDefault = DefWindowProcA(hWnd, WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(lDefault, SendMessageA(hWnd, WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&rc)));
    // All three messages reached the overlay, including the one it declined to answer, and none of
    // them counted as a drop.
    EXPECT_EQ(3, g_log.nMove);
    EXPECT_EQ(0, g_log.nDrop);
    DestroyWindow(hWnd);
}

TEST_F(TaskButtonTest, ReleaseIsReportedOnlyWithSmoothDrag)
{
    struct Case
    {
        int nSmoothDrag;
        UINT uMsg;
        int nDrops;
    } cases[] = {
        {0, WM_LBUTTONUP, 0},
        {0, WM_NCLBUTTONUP, 0},
        {1, WM_LBUTTONUP, 1},
        {1, WM_NCLBUTTONUP, 1},
    };
    CTaskButton button;
    FillRecord(button, 0, "Term");
    ASSERT_TRUE(button.CreateButton(m_hWndOverlay));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SmoothDrag=" << c.nSmoothDrag << " msg=0x" << std::hex << c.uMsg);
        g_DataMgr.SmoothDrag = c.nSmoothDrag;
        g_log.nDrop = 0;
        g_log.wLastDrop = 0;
        // WM_NCLBUTTONUP carries a hit-test code in wParam, where WM_LBUTTONUP carries the key
        // state.
        SendMessageA(button.m_hWndButton, c.uMsg, c.uMsg == WM_NCLBUTTONUP ? HTCLIENT : 0, MAKELPARAM(5, 5));
        EXPECT_EQ(c.nDrops, g_log.nDrop);
        if (c.nDrops)
            EXPECT_EQ(reinterpret_cast<WPARAM>(&button), g_log.wLastDrop);
    }
    EXPECT_EQ(0, g_log.nMove);
    DestroyWindow(button.m_hWndButton);
}

// The relayed press enters the system's move loop, which lasts until a left-button release
// (held or not, as far as the loop is concerned). A queued release ends it at once; the timer
// only guards against a loop that ignores it.
VOID CALLBACK EndMoveLoop(HWND, UINT, UINT_PTR, DWORD)
{
    // Escape cancels a move loop. With a NULL window the message goes to this thread's queue,
    // which the loop reads.
    PostMessageA(NULL, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(TaskButtonTest, PointerMovementIsRelayedAsAPressAndARelease)
{
    g_DataMgr.ToolTip = 1;
    CTaskButton button;
    FillRecord(button, 0, "Editor");
    ASSERT_TRUE(button.CreateButton(m_hWndOverlay));
    HWND hWnd = button.m_hWndButton;
    SpyOnToolTip(button.m_hWndToolTip);
    ShowOverlay();
    // The timer's 2000 ms lie above the 1500 ms allowed below, so a first pass that only ended
    // through the timer fails its time check instead of passing late. With no window given, the
    // returned id is needed to kill the timer.
    UINT_PTR idTimer = SetTimer(NULL, 0, 2000, EndMoveLoop);

    // One release notice per movement with SmoothDrag only: the synthetic release after the
    // loop; the queued one is taken by the loop itself.
    for (int nSmoothDrag = 0; nSmoothDrag <= 1; nSmoothDrag++) {
        SCOPED_TRACE(testing::Message() << "SmoothDrag=" << nSmoothDrag);
        g_DataMgr.SmoothDrag = nSmoothDrag;
        g_log.nDrop = 0;
        g_tip.nRelay = 0;
        DWORD dwStart = GetTickCount();
        for (int i = 0; i < 3; i++) {
            // Posted before the movement is sent, because SendMessageA does not return until the
            // move loop has ended; the release must already be waiting.
            PostMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(4 + i, 6));
            SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4 + i, 6));
            MSG msg;
            // Takes out a release the loop did not consume, so it cannot end the next loop early,
            // and reports it.
            while (PeekMessageA(&msg, hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
                ADD_FAILURE() << "the move loop left the release in the queue";
        }
        EXPECT_LT(GetTickCount() - dwStart, 1500u) << "the loop ends at the release";
        // Three movements give three notices with SmoothDrag. Six would mean that the queued
        // releases were reported as well.
        EXPECT_EQ(nSmoothDrag ? 3 : 0, g_log.nDrop);
        EXPECT_EQ(3, g_tip.nRelay);
        EXPECT_EQ(hWnd, g_tip.msgRelay.hwnd);
        EXPECT_EQ(static_cast<UINT>(WM_MOUSEMOVE), g_tip.msgRelay.message);
        EXPECT_EQ(static_cast<WPARAM>(MK_LBUTTON), g_tip.msgRelay.wParam);
        // The spy keeps the last relay: i is 2, so x is 4 + 2 = 6 and y is 6.
        EXPECT_EQ(MAKELPARAM(6, 6), g_tip.msgRelay.lParam);
        // The relayed MSG carries time 0, so the tooltip gets no real timestamp from the button.
        EXPECT_EQ(0u, g_tip.msgRelay.time);
    }
    KillTimer(NULL, idTimer);
    DestroyWindow(hWnd);
}

// Without a held button a movement is only a hover: no move loop, no release notice, but the
// tooltip still learns of it.
TEST_F(TaskButtonTest, HoverWithoutAHeldButtonStartsNoDrag)
{
    g_DataMgr.ToolTip = 1;
    g_DataMgr.SmoothDrag = 1;
    CTaskButton button;
    FillRecord(button, 0, "Editor");
    ASSERT_TRUE(button.CreateButton(m_hWndOverlay));
    HWND hWnd = button.m_hWndButton;
    SpyOnToolTip(button.m_hWndToolTip);
    ShowOverlay();
    // Counting starts here, after the window has been created and shown.
    g_log.nDrop = 0;
    g_tip.nRelay = 0;
    // A loop, were one started, would take this release; a hover leaves it in the queue.
    PostMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
    // No button, Ctrl and the right button: none of these sets MK_LBUTTON, the key state the drag
    // test sends to start a loop.
    for (WPARAM wKeys : {static_cast<WPARAM>(0), static_cast<WPARAM>(MK_CONTROL), static_cast<WPARAM>(MK_RBUTTON)})
        SendMessageA(hWnd, WM_MOUSEMOVE, wKeys, MAKELPARAM(5, 6));
    // NULL means that no button counts as being dragged.
    EXPECT_EQ(nullptr, CTaskButton::MovingWindow());
    EXPECT_EQ(0, g_log.nDrop);
    EXPECT_EQ(0, g_log.nMove);
    EXPECT_EQ(3, g_tip.nRelay);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) << "no move loop ran";
    DestroyWindow(hWnd);
}

// The buttons of one overlay share one font pair and one tooltip (a tool each); what they share
// lives until the last of them lets go, and a button of another font record gets its own pair.
TEST_F(TaskButtonTest, ButtonsShareTheirFontsAndToolTipUntilTheLastGoes)
{
    g_DataMgr.ToolTip = 1;
    const char* const texts[] = {"One", "Two", "Three"};
    CTaskButton buttons[3];
    for (int i = 0; i < 3; i++) {
        FillRecord(buttons[i], i, texts[i]);
        ASSERT_TRUE(buttons[i].CreateButton(m_hWndOverlay));
    }
    CTaskButton other;
    FillRecord(other, 3, "Other");
    // A different height is enough to make this another font record; the face and the weight are
    // the same.
    other.m_lfFont.lfHeight = -16;
    ASSERT_TRUE(other.CreateButton(m_hWndOverlay));

    // Kept locally, since each record's fields are cleared when its window goes.
    HFONT hFont = buttons[0].m_hFont, hFontBold = buttons[0].m_hFontBold;
    HWND hWndTip = buttons[0].m_hWndToolTip;
    ASSERT_TRUE(hFont != NULL && hFontBold != NULL && hWndTip != NULL);
    for (int i = 1; i < 3; i++) {
        EXPECT_EQ(hFont, buttons[i].m_hFont) << i;
        EXPECT_EQ(hFontBold, buttons[i].m_hFontBold) << i;
        // Each record ends at 700, also when it joins a font pair that already exists.
        EXPECT_EQ(700, buttons[i].m_lfFont.lfWeight) << i;
        EXPECT_EQ(hWndTip, buttons[i].m_hWndToolTip) << i;
    }
    LOGFONTA lf;
    ASSERT_EQ(static_cast<int>(sizeof(lf)), GetObjectA(other.m_hFont, sizeof(lf), &lf));
    EXPECT_EQ(-16, lf.lfHeight) << "another record, another font";
    EXPECT_EQ(400, lf.lfWeight);
    EXPECT_EQ(hWndTip, other.m_hWndToolTip);
    // Three buttons and the one with the other font make four tools in a single tooltip, so
    // sharing the tooltip does not depend on the font.
    ASSERT_EQ(4, static_cast<int>(SendMessageA(hWndTip, TTM_GETTOOLCOUNT, 0, 0)));
    for (int i = 0; i < 3; i++) {
        char szText[64] = "?";
        TOOLINFOA ti;
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        // The window handle selects the tool whose text is fetched.
        ti.uId = reinterpret_cast<UINT_PTR>(buttons[i].m_hWndButton);
        ti.lpszText = szText;
        SendMessageA(hWndTip, TTM_GETTEXTA, sizeof(szText), reinterpret_cast<LPARAM>(&ti));
        EXPECT_STREQ(texts[i], szText) << "each window keeps its own text";
    }

    // The fonts stay while any of their buttons holds them; each window takes its tool along.
    DestroyWindow(other.m_hWndButton);
    // The fonts are checked before each destruction, so at i = 2 a single holder still keeps them
    // alive. The tools left afterwards are 2, 1 and 0, the other button's tool being gone already.
    for (int i = 0; i < 3; i++) {
        EXPECT_NE(0u, static_cast<unsigned>(GetObjectType(hFont))) << i;
        EXPECT_NE(0u, static_cast<unsigned>(GetObjectType(hFontBold))) << i;
        DestroyWindow(buttons[i].m_hWndButton);
        EXPECT_EQ(2 - i, static_cast<int>(SendMessageA(hWndTip, TTM_GETTOOLCOUNT, 0, 0))) << i;
    }
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(hFont)));
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(hFontBold)));
    // A tooltip without tools is not destroyed; it waits for its owner window.
    EXPECT_TRUE(IsWindow(hWndTip)) << "the tooltip goes with the overlay";
}

// An icon kept for many buttons is handed out as itself, not copied, and is destroyed with
// its last holder, the keeper included; an icon never kept is copied for each button.
TEST_F(TaskButtonTest, SharedIconLivesUntilItsLastHolder)
{
    for (int nKeeperLast = 0; nKeeperLast < 2; nKeeperLast++) {
        SCOPED_TRACE(nKeeperLast ? "the keeper lets go last" : "the keeper lets go first");
        HICON hKept = NewIcon();
        // Keeping counts as a holder of its own, so with the three buttons below the icon has
        // four.
        ASSERT_TRUE(KeepSharedIcon(hKept));
        // The refused second call adds no holder; otherwise the single ReleaseIcon of the keeper
        // would not be enough at the end.
        EXPECT_FALSE(KeepSharedIcon(hKept)) << "kept once";
        // Allocated with new[] so that delete[] decides when the destructors run, with the icon
        // still to be checked afterwards.
        CTaskButton* lpButtons = new CTaskButton[3];
        for (int i = 0; i < 3; i++) {
            FillRecord(lpButtons[i], i, "b");
            // Every share taken here must be given back once; m_bNeedDestroy makes the record do
            // so.
            lpButtons[i].m_hIcon = ShareIcon(hKept);
            lpButtons[i].m_bNeedDestroy = TRUE;
        }
        EXPECT_EQ(hKept, lpButtons[2].m_hIcon);
        // Only this button gets a window, so its share ends with the window while the other two
        // end in the destructor.
        ASSERT_TRUE(lpButtons[0].CreateButton(m_hWndOverlay));
        if (!nKeeperLast)
            ReleaseIcon(hKept);
        DestroyWindow(lpButtons[0].m_hWndButton);
        EXPECT_TRUE(IconAlive(hKept)) << "two holders are left";
        // Button 0 has already let go, so this drops the last two button shares. With the keeper
        // gone the icon dies here; otherwise one holder remains until the ReleaseIcon below.
        delete[] lpButtons;
        EXPECT_EQ(nKeeperLast != 0, IconAlive(hKept) != FALSE);
        if (nKeeperLast)
            ReleaseIcon(hKept);
        EXPECT_FALSE(IconAlive(hKept));
    }

    HICON hAlone = NewIcon();
    HICON hCopy = ShareIcon(hAlone);
    ASSERT_TRUE(hCopy != NULL);
    EXPECT_NE(hAlone, hCopy);
    // For an icon that was never kept, ReleaseIcon destroys it at once, and the original is not
    // affected by the end of its copy.
    ReleaseIcon(hCopy);
    EXPECT_FALSE(IconAlive(hCopy));
    EXPECT_TRUE(IconAlive(hAlone));
    ReleaseIcon(hAlone);
    EXPECT_FALSE(IconAlive(hAlone));
    EXPECT_TRUE(ShareIcon(NULL) == NULL);
}

TEST_F(TaskButtonTest, TwoHundredButtonsLeaveNoGdiObjectBehind)
{
    g_DataMgr.ToolTip = 1;
    const int kButtons = 200;
    // Wine answers 0 for both counts, so every handle is also checked one by one.
    DWORD nGdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    DWORD nUserBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    // A separate overlay, so that it can be destroyed before the final counts; the fixture's own
    // stays alive in both counts.
    HWND hWndOverlay = NewOverlay();
    ASSERT_TRUE(hWndOverlay != NULL);
    CTaskButton* lpButtons = new CTaskButton[kButtons];
    // Two slots per button: the regular font at 2 * i and the bold one at 2 * i + 1. The handles
    // are copied because the records lose theirs.
    HGDIOBJ* lphObjects = new HGDIOBJ[kButtons * 2];
    HICON* lphIcons = new HICON[kButtons];
    HWND* lphTips = new HWND[kButtons];
    for (int i = 0; i < kButtons; i++) {
        // The slots repeat every ten buttons, so the last right edge is 10 + 9 * 60 + 55 = 605,
        // inside the overlay's 700.
        FillRecord(lpButtons[i], i % 10, "Button text that is long enough to be cut with an ellipsis");
        lpButtons[i].m_hIcon = lphIcons[i] = NewIcon();
        lpButtons[i].m_bNeedDestroy = TRUE;
        ASSERT_TRUE(lpButtons[i].CreateButton(hWndOverlay));
        lphObjects[2 * i] = lpButtons[i].m_hFont;
        lphObjects[2 * i + 1] = lpButtons[i].m_hFontBold;
        lphTips[i] = lpButtons[i].m_hWndToolTip;
        ASSERT_TRUE(lphObjects[2 * i] && lphObjects[2 * i + 1] && lphTips[i]);
    }
    UpdateWindow(hWndOverlay);
    DestroyWindow(hWndOverlay); // takes every button window and tooltip with it
    // The records go after the windows, because each window is bound to its record's address until
    // it is destroyed.
    delete[] lpButtons;
    int nAlive = 0;
    for (int i = 0; i < kButtons; i++)
        nAlive += (GetObjectType(lphObjects[2 * i]) != 0) + (GetObjectType(lphObjects[2 * i + 1]) != 0) +
                  IconAlive(lphIcons[i]) + IsWindow(lphTips[i]);
    // Each surviving font, icon or tooltip adds to the sum, so one forgotten handle is enough to
    // fail.
    EXPECT_EQ(0, nAlive);
    EXPECT_EQ(nGdiBefore, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    EXPECT_EQ(nUserBefore, GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    delete[] lphObjects;
    delete[] lphIcons;
    delete[] lphTips;
}

} // namespace
