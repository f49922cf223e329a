#include "button/TaskButton.h"

#include <commctrl.h>
#include <string.h>
#include <windowsx.h>

#include "button/ButtonLook.h"
#include "button/LookDetect.h"
#include "button/SharedRefs.h"
#include "misc/SystemInfo.h"
#include "misc/Trace.h"
#include "misc/WindowBinding.h"
#include "misc/WindowClass.h"
#include "settings/DataMgr.h"

// The class is registered for this instance and the windows are created under it.
static HINSTANCE s_hClassInstance = NULL;
// The window whose move loop runs; there is one GUI thread.
static HWND s_hWndMoving = NULL;
static unsigned s_nMoveLoops = 0;
// The button whose notification to the overlay is on its way.
static const CTaskButton* s_lpNotifying = NULL;

// The icons and fonts several buttons hold at once; icon and font handles are counted apart.
static CSharedRefs s_iconRefs;
static CSharedRefs s_fontRefs;
// The font pair last made, shared by every later button of the same font record: one pair
// per sort mode instead of one per button window.
static LOGFONTA s_lfShared;
static HFONT s_hFontShared = NULL;
static HFONT s_hFontBoldShared = NULL;

namespace {

void ReleaseFont(HFONT hFont)
{
    if (hFont != NULL && s_fontRefs.Release(reinterpret_cast<uintptr_t>(hFont)))
        DeleteObject(hFont);
}

BOOL AddTool(HWND hWndToolTip, HWND hWnd, const char* lpszText, BOOL bSubclass)
{
    TOOLINFOA ti;
    memset(&ti, 0, sizeof(ti));
    // The record that ends with the application value, which Windows 2000's control knows.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | (bSubclass ? TTF_SUBCLASS : 0);
    ti.hwnd = NULL;
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    ti.hinst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWnd, GWLP_HINSTANCE));
    ti.lpszText = const_cast<char*>(lpszText); // the tooltip keeps a copy
    return SendMessageA(hWndToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) ? TRUE : FALSE;
}

void RemoveTool(HWND hWndToolTip, HWND hWnd)
{
    TOOLINFOA ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    SendMessageA(hWndToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

// The window-to-object binding lives in one window property.
CWindowBinding s_binding(TBTN_BINDING_PROP);

CTaskButton* BoundButton(HWND hWnd)
{
    return static_cast<CTaskButton*>(s_binding.Find(hWnd));
}

void Bind(HWND hWnd, CTaskButton* lpButton)
{
    s_binding.Bind(hWnd, lpButton);
}

void Unbind(HWND hWnd)
{
    s_binding.Unbind(hWnd);
}

} // namespace

CTaskButton::CTaskButton()
    : m_bWin2000(IsWindows2000()), m_hWndParent(NULL), m_pfnOrgWndProc(NULL), m_hWndButton(NULL), m_lpszText(NULL),
      m_hWndTask(NULL), m_bVisible(0), m_iGroupType(0), m_iGroup(0), m_nGroupCount(0), m_iIndex(0), m_iVisibleIndex(0),
      m_hBmpFace(NULL), m_hIcon(NULL), m_bNeedDestroy(FALSE), m_bMarked(FALSE), m_nPin(0), m_hFont(NULL),
      m_hFontBold(NULL), m_crText(0), m_crCount(0), m_hWndToolTip(NULL), m_lpLook(NULL)
{
    SetRectEmpty(&m_rcButton);
    memset(&m_lfFont, 0, sizeof(m_lfFont));
}

CTaskButton::~CTaskButton()
{
    // A window that outlives its object must not reach it any more.
    if (m_hWndButton && IsWindow(m_hWndButton) && BoundButton(m_hWndButton) == this)
        Detach();
    TraceOut(3, "[CTaskButton::~CTaskButton] SAFE_DELETE(m_lpszText)");
    delete[] m_lpszText;
    m_lpszText = NULL;
    TraceOut(3, "[CTaskButton::~CTaskButton] Delete objects");
    FreeOwned();
}

// The text, the fonts and an owned icon; each freed field becomes NULL so a second call
// (WM_DESTROY, then the destructor) frees nothing twice.
void CTaskButton::FreeOwned()
{
    delete[] m_lpszText;
    m_lpszText = NULL;
    ReleaseFont(m_hFont);
    m_hFont = NULL;
    ReleaseFont(m_hFontBold);
    m_hFontBold = NULL;
    if (m_bNeedDestroy && m_hIcon) {
        ReleaseIcon(m_hIcon);
        m_hIcon = NULL;
    }
}

BOOL CTaskButton::RegisterWindowClass(HINSTANCE hInstance)
{
    if (!RegisterPointerClass(hInstance, TBTN_WINDOW_CLASS, CTaskButton::StaticWindowProc, CS_HREDRAW | CS_VREDRAW,
                              IDC_HAND))
        return FALSE;
    s_hClassInstance = hInstance;
    return TRUE;
}

HWND CTaskButton::MovingWindow()
{
    return s_hWndMoving;
}

unsigned CTaskButton::MoveLoopCount()
{
    return s_nMoveLoops;
}

const CTaskButton* CTaskButton::Notifying()
{
    return s_lpNotifying;
}

// The overlay trusts a notification only while it is on its way from its button.
LRESULT CTaskButton::NotifyOverlay(UINT uMsg, LPARAM lParam)
{
    const CTaskButton* lpOuter = s_lpNotifying;
    s_lpNotifying = this;
    const LRESULT lResult = SendMessageA(m_hWndParent, uMsg, reinterpret_cast<WPARAM>(this), lParam);
    s_lpNotifying = lpOuter;
    return lResult;
}

BOOL CTaskButton::UnregisterWindowClass(HINSTANCE hInstance)
{
    return UnregisterClassA(TBTN_WINDOW_CLASS, hInstance);
}

BOOL CTaskButton::CreateButton(HWND hWndParent)
{
    m_hWndParent = hWndParent;
    // The window text is the button's title: a screen reader names the button by it.
    m_hWndButton = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TBTN_WINDOW_CLASS,
                                   m_lpszText != NULL ? m_lpszText : TBTN_WINDOW_NAME, WS_CHILD | WS_CLIPSIBLINGS,
                                   m_rcButton.left, m_rcButton.top, m_rcButton.right - m_rcButton.left,
                                   m_rcButton.bottom - m_rcButton.top, hWndParent, NULL, s_hClassInstance, this);
    if (!m_hWndButton)
        return FALSE;
    ShowWindow(m_hWndButton, SW_SHOW);
    if (g_DataMgr.ToolTip) {
        // One tooltip for all the overlay's buttons, a tool for each: a tooltip window costs
        // milliseconds to make, a tool does not.
        HWND hWndShared = static_cast<HWND>(GetPropA(hWndParent, TBTN_TOOLTIP_PROP));
        if (m_lpszText == NULL)
            m_hWndToolTip = NULL;
        else if (hWndShared != NULL && IsWindow(hWndShared) && AddTool(hWndShared, m_hWndButton, m_lpszText, FALSE))
            m_hWndToolTip = hWndShared;
        else {
            m_hWndToolTip = CreateToolTip(m_hWndButton, m_lpszText, FALSE);
            if (m_hWndToolTip != NULL)
                SetPropA(hWndParent, TBTN_TOOLTIP_PROP, m_hWndToolTip);
        }
        TraceOut(3, "[CTaskButton::CreateButton] m_hWndToolTip = 0x%X",
                 static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWndToolTip)));
    }
    return TRUE;
}

BOOL CTaskButton::Attach(HWND hWnd)
{
    if (!hWnd)
        return FALSE;
    m_hWndButton = hWnd;
    Bind(hWnd, this);
    WNDPROC pfnCurrent = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    if (pfnCurrent != CTaskButton::StaticWindowProc) {
        m_pfnOrgWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CTaskButton::StaticWindowProc)));
    }
    TraceOut(5, "[CTaskButton::Attach] Attached");
    return TRUE;
}

BOOL CTaskButton::Detach()
{
    if (!m_hWndButton)
        return FALSE;
    if (m_pfnOrgWndProc) {
        SetWindowLongPtrA(m_hWndButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOrgWndProc));
        m_pfnOrgWndProc = NULL;
    }
    Unbind(m_hWndButton);
    TraceOut(5, "[CTaskButton::Detach] Detached");
    return TRUE;
}

LRESULT CALLBACK CTaskButton::StaticWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CTaskButton* lpButton = BoundButton(hWnd);
    if (!lpButton) {
        if (uMsg == WM_NCCREATE || uMsg == WM_CREATE)
            lpButton = static_cast<CTaskButton*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        else if (uMsg == WM_INITDIALOG)
            lpButton = reinterpret_cast<CTaskButton*>(lParam);
        if (!lpButton)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        lpButton->Attach(hWnd);
    }
    LRESULT lResult = lpButton->WindowProc(hWnd, uMsg, wParam, lParam);
    // Unbound after WM_DESTROY: nothing later reaches an object that may be deleted.
    if (uMsg == WM_DESTROY)
        lpButton->Detach();
    return lResult;
}

LRESULT CTaskButton::DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnOrgWndProc)
        return CallWindowProcA(m_pfnOrgWndProc, hWnd, uMsg, wParam, lParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void CTaskButton::MakeFonts()
{
    // A second window for the same record must not leak the first window's fonts.
    ReleaseFont(m_hFont);
    ReleaseFont(m_hFontBold);
    const uintptr_t hShared = reinterpret_cast<uintptr_t>(s_hFontShared);
    const uintptr_t hBoldShared = reinterpret_cast<uintptr_t>(s_hFontBoldShared);
    if (s_fontRefs.Count(hShared) > 0 && s_fontRefs.Count(hBoldShared) > 0 &&
        memcmp(&s_lfShared, &m_lfFont, sizeof(m_lfFont)) == 0 && s_fontRefs.AddRef(hShared) &&
        s_fontRefs.AddRef(hBoldShared)) {
        m_hFont = s_hFontShared;
        m_hFontBold = s_hFontBoldShared;
        m_lfFont.lfWeight = FW_BOLD;
        return;
    }
    const LOGFONTA lf = m_lfFont;
    m_hFont = CreateFontIndirectA(&m_lfFont);
    m_lfFont.lfWeight = FW_BOLD;
    m_hFontBold = CreateFontIndirectA(&m_lfFont);
    // Either font the table cannot keep is this button's alone; the pair is shared only whole.
    const BOOL bKept = s_fontRefs.Keep(reinterpret_cast<uintptr_t>(m_hFont));
    const BOOL bBoldKept = s_fontRefs.Keep(reinterpret_cast<uintptr_t>(m_hFontBold));
    if (bKept && bBoldKept) {
        s_lfShared = lf;
        s_hFontShared = m_hFont;
        s_hFontBoldShared = m_hFontBold;
    }
}

// PaintFace, the WM_PAINT handling, is in TaskButtonPaint.cpp.

LRESULT CTaskButton::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        MakeFonts();
        break;
    case WM_DESTROY:
        // The shared tooltip lives on with the overlay; this window's tool goes now, and the
        // overlay's note of the tooltip with the last tool or the tooltip itself.
        if (m_hWndToolTip) {
            if (IsWindow(m_hWndToolTip))
                RemoveTool(m_hWndToolTip, hWnd);
            if (m_hWndParent && GetPropA(m_hWndParent, TBTN_TOOLTIP_PROP) == m_hWndToolTip &&
                (!IsWindow(m_hWndToolTip) || SendMessageA(m_hWndToolTip, TTM_GETTOOLCOUNT, 0, 0) == 0))
                RemovePropA(m_hWndParent, TBTN_TOOLTIP_PROP);
        }
        FreeOwned();
        break;
    case WM_MOUSEMOVE: {
        // A press that began before the pointer came here still starts a drag. Only a held
        // button does: the system's move loop would otherwise follow a mere hover.
        if (wParam & MK_LBUTTON) {
            SendMessageA(hWnd, WM_LBUTTONDOWN, 2, lParam);
            // The move loop may have ended sort mode: the window and this object can be gone.
            if (BoundButton(hWnd) != this)
                return 0;
            SendMessageA(hWnd, WM_LBUTTONUP, 2, lParam);
            if (BoundButton(hWnd) != this)
                return 0;
        }
        if (m_hWndToolTip) {
            MSG msg;
            memset(&msg, 0, sizeof(msg));
            msg.hwnd = hWnd;
            msg.message = WM_MOUSEMOVE;
            msg.wParam = wParam;
            msg.lParam = lParam;
            SendMessageA(m_hWndToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        // The system's move loop: the window follows the mouse until the button is released.
        // A press inside a running loop must not start a second one: the inner loop would
        // take the capture with it at its end and leave the outer one reading the queue.
        if (s_hWndMoving != NULL)
            return 0;
        s_hWndMoving = hWnd;
        s_nMoveLoops++;
        NotifyOverlay(WM_APP_PRESSNOTIFY, 0);
        // The non-client press takes screen coordinates: the loop starts where the press was.
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hWnd, &pt);
        const LRESULT lResult = SendMessageA(hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
        s_hWndMoving = NULL;
        return lResult;
    }
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (g_DataMgr.SmoothDrag)
            NotifyOverlay(WM_APP_DROPNOTIFY, 0);
        break;
    case WM_MOVING: {
        RECT rcWindow;
        GetWindowRect(hWnd, &rcWindow);
        if (m_hWndToolTip)
            SendMessageA(m_hWndToolTip, TTM_TRACKPOSITION, 0, MAKELPARAM(rcWindow.left, rcWindow.top + 50));
        LRESULT lResult = NotifyOverlay(WM_APP_MOVENOTIFY, lParam);
        if (lResult != -1)
            return lResult;
        break;
    }
    case WM_KEYDOWN:
        // The selected button has the focus; the keys of sort mode are the overlay's. Sort
        // mode may end in there: neither this window nor this object may be used after it.
        return SendMessageA(m_hWndParent, uMsg, wParam, lParam);
    case WM_ERASEBKGND:
        // Under a visual style the face covers the whole window: no flicker from erasing.
        if (m_lpLook != NULL ? m_lpLook->Look().bStyled : IsVisualStyleActive())
            return 0;
        break;
    case WM_PAINT:
        PaintFace(hWnd);
        return 0;
    default:
        break;
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}

HWND CreateToolTip(HWND hWnd, const char* lpszText, BOOL bSubclass)
{
    if (!lpszText)
        return NULL;
    HINSTANCE hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWnd, GWLP_HINSTANCE));
    HWND hWndToolTip = CreateWindowExA(0, TOOLTIPS_CLASSA, NULL, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, hWnd, NULL, hInstance, NULL);
    if (!hWndToolTip)
        return NULL;
    AddTool(hWndToolTip, hWnd, lpszText, bSubclass);
    return hWndToolTip;
}

BOOL KeepSharedIcon(HICON hIcon)
{
    return s_iconRefs.Keep(reinterpret_cast<uintptr_t>(hIcon)) ? TRUE : FALSE;
}

HICON ShareIcon(HICON hIcon)
{
    if (hIcon == NULL)
        return NULL;
    if (s_iconRefs.AddRef(reinterpret_cast<uintptr_t>(hIcon)))
        return hIcon;
    return CopyIcon(hIcon);
}

void ReleaseIcon(HICON hIcon)
{
    if (hIcon != NULL && s_iconRefs.Release(reinterpret_cast<uintptr_t>(hIcon)))
        DestroyIcon(hIcon);
}
