// A manager filled as the enumeration leaves it (five buttons, the third hidden, four visible
// positions side by side) over a stand-in task switch in this process: "Shell_TrayWnd",
// "ReBarWindow32", "MSTaskSwWClass" and a real toolbar. The overlay's tests drive it directly.
#ifndef KESTREL_TEST_TASKBAROVERLAYFIXTURE_H
#define KESTREL_TEST_TASKBAROVERLAYFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "app/Suspension.h"
#include "button/LookDetect.h"
#include "button/StyleNames.h"
#include "button/TaskButton.h"
#include "misc/Trace.h"
#include "settings/DataMgr.h"
#include "sortmode/TaskbarMgr.h"
#include "taskbar/Taskbar.h"
#include "tests/win32/LookRegistry.h"

namespace overlaytest {

const int kAll = 5;
const int kVisible = 4;
const int kHidden = 2;  // index in m_lpButtons of the button without a position
const int kPitch = 150; // position p spans x = p * kPitch .. p * kPitch + kWidth
const int kWidth = 140;
const RECT kTray = {0, 738, 1024, 768}; // the bottom of the 1024 x 768 virtual screen
const RECT kCtrlInTray = {0, 0, 600, 30};

// The rectangle is in the overlay's client coordinates: position 2 gives (300, 2)-(440, 28). The
// ten pixels left between neighbours, such as x = 140 to 149, are bare overlay, and the paint
// tests read their pixels there.
inline RECT PositionRect(int p)
{
    RECT rc = {p * kPitch, 2, p * kPitch + kWidth, 28};
    return rc;
}

// The midpoint of PositionRect(p): for p = 3 that is x = (450 + 590) / 2 = 520 and y = (2 + 28) /
// 2 = 15.
inline POINT PositionCentre(int p)
{
    RECT rc = PositionRect(p);
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    return pt;
}

// The rebar and the task band are plain windows of the shell's class names; the control is
// comctl32's toolbar, as the facade expects.
class CTestTaskSwitch
{
public:
    // Only the classes are prepared here; the child windows come with the first Layout.
    // InitCommonControlsEx has to run before a toolbar can be created by its class name.
    CTestTaskSwitch() : m_hRebar(NULL), m_hBand(NULL), m_hCtrl(NULL)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        WNDCLASSA wc;
        ZeroMemory(&wc, sizeof(wc));
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "ReBarWindow32";
        RegisterClassA(&wc);
        wc.lpszClassName = "MSTaskSwWClass";
        RegisterClassA(&wc);
    }

    // Destroying the tray takes its child windows with it, and that must come first: a class
    // cannot be unregistered while a window of it exists. The handle is cleared because m_tray's
    // own destructor runs after this body.
    ~CTestTaskSwitch()
    {
        if (m_tray.m_hWnd != NULL)
            DestroyWindow(m_tray.m_hWnd);
        m_tray.m_hWnd = NULL;
        UnregisterClassA("ReBarWindow32", GetModuleHandleA(NULL));
        UnregisterClassA("MSTaskSwWClass", GetModuleHandleA(NULL));
    }

    // rcRebar in the tray's client coordinates, rcCtrl (the task band, filled by the control)
    // in the rebar's.
    BOOL Layout(const RECT& rcTray, const RECT& rcRebar, const RECT& rcCtrl)
    {
        // The tray is placed before anything else because its window is the parent of the rebar
        // created below.
        if (!m_tray.MoveTo(rcTray))
            return FALSE;
        HINSTANCE hInstance = GetModuleHandleA(NULL);
        // The three children are made once and merely moved by later calls, so their handles stay
        // the same for a whole suite.
        if (m_hRebar == NULL) {
            m_hRebar = CreateWindowExA(0, "ReBarWindow32", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_tray.m_hWnd, NULL,
                                       hInstance, NULL);
            m_hBand = CreateWindowExA(0, "MSTaskSwWClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hRebar, NULL,
                                      hInstance, NULL);
            // Left to itself a toolbar sizes and aligns itself to its parent; the CCS_ styles stop
            // that, so the rectangle given to MoveWindow below is the one it keeps.
            m_hCtrl = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                      WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, 0, 0,
                                      0, m_hBand, NULL, hInstance, NULL);
        }
        // Testing the innermost window covers the chain: a child window cannot be created without
        // its parent, so a failed rebar or band leaves this handle NULL too.
        if (m_hCtrl == NULL)
            return FALSE;
        MoveWindow(m_hRebar, rcRebar.left, rcRebar.top, rcRebar.right - rcRebar.left, rcRebar.bottom - rcRebar.top,
                   FALSE);
        MoveWindow(m_hBand, rcCtrl.left, rcCtrl.top, rcCtrl.right - rcCtrl.left, rcCtrl.bottom - rcCtrl.top, FALSE);
        // The control fills the band from its origin, so its screen position is the sum of the
        // offsets of tray, rebar and band. A tray at (1000, 0), a rebar at (0, 0) and rcCtrl (0,
        // 10)-(60, 610) put it at (1000, 10)-(1060, 610).
        MoveWindow(m_hCtrl, 0, 0, rcCtrl.right - rcCtrl.left, rcCtrl.bottom - rcCtrl.top, FALSE);
        return TRUE;
    }

    BOOL IsFound() const { return m_tray.IsFound(); }

    RECT CtrlRect() const
    {
        RECT rc;
        GetWindowRect(m_hCtrl, &rc);
        return rc;
    }

    CTestTray m_tray;
    HWND m_hRebar, m_hBand, m_hCtrl;

private:
    // Declared without a body to forbid copying: two copies would both destroy the same tray and
    // unregister the same classes.
    CTestTaskSwitch(const CTestTaskSwitch&);
    CTestTaskSwitch& operator=(const CTestTaskSwitch&);
};

inline BOOL GetDragFullWindows()
{
    BOOL b = FALSE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &b, 0);
    return b;
}

// This action takes the new value in the second argument, not through the pointer. The last
// argument of 0 keeps the change out of the user's profile and broadcasts nothing.
inline void SetDragFullWindows(BOOL b)
{
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, b, NULL, 0);
}

// RECT has no comparison operator, so the tests compare these texts, and a failure prints both
// rectangles. Four longs of at most 11 characters plus the punctuation fit the buffer.
inline std::string RectText(const RECT& rc)
{
    char sz[80];
    snprintf(sz, sizeof(sz), "(%ld, %ld)-(%ld, %ld)", rc.left, rc.top, rc.right, rc.bottom);
    return sz;
}

// A child's rectangle in its parent's client coordinates.
inline RECT ChildRect(HWND hWnd)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(NULL, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

class TaskbarOverlayFixture : public ::testing::Test
{
protected:
    // The global settings are copied here, before SetUp overwrites them, so that TearDown can put
    // them back. SharedSwitch() is dereferenced, which relies on SetUpTestSuite having run before
    // the first test object is built.
    TaskbarOverlayFixture()
        : m_themeActive(LOOK_THEME_KEY, LOOK_THEME_ACTIVE), m_switch(*SharedSwitch()), m_mgr(CheckSuspension),
          m_hInstance(GetModuleHandleA(NULL)), m_hLock(NULL), m_bTempClass(FALSE), m_hMiscInstance(g_hMiscInstance),
          m_nSmoothDrag(g_DataMgr.SmoothDrag), m_nBackColor(g_DataMgr.BackColor), m_bDragFull(GetDragFullWindows())
    {
        m_szTrace[0] = '\0';
    }

    // One stand-in taskbar per suite: under Wine every top-level window that goes away costs
    // a two-second wait.
    static CTestTaskSwitch*& SharedSwitch()
    {
        static CTestTaskSwitch* s_lpSwitch = NULL;
        return s_lpSwitch;
    }

    static void SetUpTestSuite() { SharedSwitch() = new CTestTaskSwitch(); }

    static void TearDownTestSuite()
    {
        delete SharedSwitch();
        SharedSwitch() = NULL;
    }

    void SetUp() override
    {
        g_DataMgr.SmoothDrag = 0;
        g_DataMgr.BackColor = 0;
        StartTrace();

        WNDCLASSA wc;
        if (!GetClassInfoA(m_hInstance, KSTR_TEMP_WINDOW_CLASS, &wc)) {
            ZeroMemory(&wc, sizeof(wc));
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = m_hInstance;
            wc.lpszClassName = KSTR_TEMP_WINDOW_CLASS;
            m_bTempClass = RegisterClassA(&wc) != 0;
            g_hMiscInstance = m_hInstance;
        }
        // The overlay's class as the manager's initialisation registers it.
        ZeroMemory(&wc, sizeof(wc));
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = CTaskbarMgr::WindowProc;
        wc.cbWndExtra = 4;
        wc.hInstance = m_hInstance;
        wc.hCursor = LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = TBMGR_OVERLAY_CLASS;
        ASSERT_TRUE(RegisterClassA(&wc));
        ASSERT_TRUE(CTaskButton::RegisterWindowClass(m_hInstance));
        m_hLock = CreateSemaphoreA(NULL, 1, 1, TBMGR_LOCK_NAME);
        ASSERT_TRUE(m_hLock != NULL);

        ASSERT_TRUE(m_switch.Layout(kTray, kCtrlInTray, kCtrlInTray));
        if (!m_switch.IsFound())
            GTEST_SKIP() << "FindWindowA finds another Shell_TrayWnd than the test's";

        m_mgr.m_hInstance = m_hInstance;
        m_mgr.m_bInitialized = TRUE;
        m_mgr.m_hWnd = NULL;
        m_mgr.m_bShowing = FALSE;
        m_mgr.m_bMoving = FALSE;
        m_mgr.m_bChangedDragOpt = FALSE;
        m_mgr.m_lpfnOldWndProc = NULL;
        m_mgr.m_lpiWndIndex = NULL;
        m_mgr.m_hBmpBack = NULL;
        GetLookNow(&m_mgr.m_look); // as the enumeration asks it
        m_mgr.m_lpTaskbar = new CTaskbar();
        ASSERT_TRUE(m_mgr.m_lpTaskbar->Initialize());
        ASSERT_EQ(m_switch.m_hCtrl, m_mgr.m_lpTaskbar->GetControlWindow());

        m_mgr.m_nAll = kAll;
        m_mgr.m_nButtons = kVisible;
        m_mgr.m_lpButtons = new CTaskButton[kAll];
        m_mgr.m_lpiVI = new int[kVisible];
        int v = 0;
        for (int i = 0; i < kAll; i++) {
            CTaskButton& b = m_mgr.m_lpButtons[i];
            b.m_iIndex = i;
            b.m_lpszText = new char[TBTN_TEXT_SIZE];
            snprintf(b.m_lpszText, TBTN_TEXT_SIZE, "Button %d", i);
            if (i == kHidden) {
                b.m_bVisible = 0;
                b.m_iVisibleIndex = -1;
                continue;
            }
            b.m_bVisible = 1;
            b.m_iVisibleIndex = v;
            b.m_rcButton = PositionRect(v);
            m_mgr.m_lpiVI[v++] = i;
        }
    }

    void TearDown() override
    {
        // A test may have destroyed the overlay already, hence IsWindow. The window goes before
        // the buttons and the facade are deleted, because its procedure still works on the manager
        // while it is being destroyed.
        if (m_mgr.m_hWnd != NULL && IsWindow(m_mgr.m_hWnd))
            DestroyWindow(m_mgr.m_hWnd);
        m_mgr.m_hWnd = NULL;
        m_mgr.m_bShowing = FALSE;
        m_mgr.m_bInitialized = FALSE;
        delete[] m_mgr.m_lpButtons;
        // The pointers are cleared since m_mgr itself is destroyed later, together with the
        // fixture object.
        m_mgr.m_lpButtons = NULL;
        delete[] m_mgr.m_lpiVI;
        m_mgr.m_lpiVI = NULL;
        delete[] m_mgr.m_lpiWndIndex;
        m_mgr.m_lpiWndIndex = NULL;
        delete m_mgr.m_lpTaskbar;
        m_mgr.m_lpTaskbar = NULL;
        m_mgr.m_nAll = m_mgr.m_nButtons = 0;

        // The cursor clip and the drag option belong to the whole session, not to a window, so
        // they are given back here even when a test stopped halfway.
        ClipCursor(NULL);
        SetDragFullWindows(m_bDragFull);
        if (m_hLock != NULL)
            CloseHandle(m_hLock);
        CTaskButton::UnregisterWindowClass(m_hInstance);
        UnregisterClassA(TBMGR_OVERLAY_CLASS, m_hInstance);
        if (m_bTempClass)
            UnregisterClassA(KSTR_TEMP_WINDOW_CLASS, m_hInstance);
        g_hMiscInstance = m_hMiscInstance;
        g_DataMgr.SmoothDrag = m_nSmoothDrag;
        g_DataMgr.BackColor = m_nBackColor;
        EndTrace();
    }

    // Goes through m_lpiVI, so ButtonAt(2) is m_lpButtons[3] and the hidden button cannot be
    // reached this way.
    CTaskButton& ButtonAt(int iVisibleId) { return m_mgr.m_lpButtons[m_mgr.m_lpiVI[iVisibleId]]; }

    // The lock is free again: it can be taken at once.
    BOOL LockIsFree()
    {
        if (WaitForSingleObject(m_hLock, 0) != WAIT_OBJECT_0)
            return FALSE;
        // The count taken by the check is returned, so asking does not change the answer for the
        // next caller.
        ReleaseSemaphore(m_hLock, 1, NULL);
        return TRUE;
    }

    // Lists the visible id held by each position: "1,2,3,0" means that button 0 stands last.
    // m_lpiWndIndex is NULL until the buttons have been created, so the overlay must exist first.
    std::string Order() const
    {
        std::string s;
        for (int p = 0; p < m_mgr.m_nButtons; p++)
            s += (p ? "," : "") + std::to_string(m_mgr.m_lpiWndIndex[p]);
        return s;
    }

    // Every trace record written since the last call.
    std::string TakeTrace()
    {
        // The trace object is deleted before the file is read, so that it no longer holds the
        // file. A new file is started afterwards, which is why each call returns only what came
        // since the one before.
        EndTrace();
        std::string s;
        if (FILE* fp = fopen(m_szTrace, "rb")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof(buf), fp)) > 0)
                s.append(buf, n);
            fclose(fp);
        }
        DeleteFileA(m_szTrace);
        StartTrace();
        return s;
    }

    void StartTrace()
    {
        char szDir[MAX_PATH];
        GetTempPathA(MAX_PATH, szDir);
        GetTempFileNameA(szDir, "kov", 0, m_szTrace);
        // GetTempFileNameA creates an empty file to reserve the name; it is removed so that the
        // trace starts with no file there.
        DeleteFileA(m_szTrace);
        g_lpTrace = new CTrace(m_szTrace, 5, 4 * 1048576, 0);
    }

    void EndTrace()
    {
        // The global is cleared before the delete, so code that traces in the meantime finds no
        // object instead of one being destroyed.
        CTrace* lpTrace = g_lpTrace;
        g_lpTrace = NULL;
        delete lpTrace;
    }

    CSavedValue m_themeActive; // removed: the classic look unless a test sets it
    CTestTaskSwitch& m_switch;
    CTaskbarMgr m_mgr;
    HINSTANCE m_hInstance;
    HANDLE m_hLock;
    BOOL m_bTempClass;
    HINSTANCE m_hMiscInstance;
    int m_nSmoothDrag;
    int m_nBackColor;
    BOOL m_bDragFull;
    char m_szTrace[MAX_PATH];
};

} // namespace overlaytest

#endif
