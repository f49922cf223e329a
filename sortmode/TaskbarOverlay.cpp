// The overlay over the shell's task switch: a window exactly on the control, one button window
// per visible button at its enumerated place, the foreground, the cursor held inside and
// full-window dragging, so that the system's move loop shows the dragged button itself.
#include "sortmode/TaskbarMgr.h"

#include <new>

#include "button/ButtonLook.h"
#include "button/LookDetect.h"
#include "button/TaskButton.h"
#include "button/TaskbarEdge.h"
#include "misc/Trace.h"
#include "sortmode/OffsetFlags.h"
#include "sortmode/ScreenFit.h"
#include "taskbar/Taskbar.h"

namespace {

KRect KRectOf(const RECT& rc)
{
    KRect k = {rc.left, rc.top, rc.right, rc.bottom};
    return k;
}

RECT RectOf(const KRect& k)
{
    RECT rc = {k.left, k.top, k.right, k.bottom};
    return rc;
}

unsigned AddressOf(const void* lp)
{
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(lp));
}

} // namespace

BOOL CTaskbarMgr::CreateTaskbar()
{
    if (!m_bInitialized)
        return FALSE;
    CSortModeLock lock;
    if (!lock.Held())
        return FALSE;

    HWND hCtrl = m_lpTaskbar != NULL ? m_lpTaskbar->GetControlWindow() : NULL;
    RECT rcCtrl;
    if (hCtrl == NULL || !GetWindowRect(hCtrl, &rcCtrl)) {
        // Without the control there is no place for the overlay.
        TraceOut(1, "[CTaskbarMgr::CreateTaskbar] ***ERROR*** : No task switch window");
        return FALSE;
    }
    // An auto-hidden taskbar lies partly off its monitor; the overlay must be fully on it.
    const KRect krc = MoveRectOntoScreen(KRectOf(rcCtrl), MonitorRectOf(hCtrl));
    const RECT rc = RectOf(krc);
    TraceOut(3, "[CTaskbarMgr::CreateTaskbar] TaskbarRectangle = (%d, %d)-(%d, %d)", (int)rc.left, (int)rc.top,
             (int)rc.right, (int)rc.bottom);

    SetRect(&m_rcOffsetFlag, 1, 1, 1, 1);
    if (m_look.bStyled) {
        RECT rcParent;
        HWND hParent = GetParent(GetParent(hCtrl));
        if (hParent != NULL && GetWindowRect(hParent, &rcParent)) {
            TraceOut(3, "[CTaskbarMgr::CreateTaskbar] ParentRectangle  = (%d, %d)-(%d, %d)", (int)rcParent.left,
                     (int)rcParent.top, (int)rcParent.right, (int)rcParent.bottom);
            m_rcOffsetFlag = RectOf(OffsetFlagsOf(true, m_look.iEdge, krc, KRectOf(rcParent)));
            TraceOut(3, "[CTaskbarMgr::CreateTaskbar] OffsetFlag = left:%d, top:%d, right:%d, bottom:%d",
                     (int)m_rcOffsetFlag.left, (int)m_rcOffsetFlag.top, (int)m_rcOffsetFlag.right,
                     (int)m_rcOffsetFlag.bottom);
        }
    }
    m_rcTaskbar = rc;

    // What every paint of this sort mode needs, kept until HideTaskbar; without it each paint
    // makes its own.
    delete m_lpLook;
    m_lpLook = new (std::nothrow) CButtonLook(m_look);

    // Made at its place and size, and shown at once without drawing anything: until the first
    // paint below the screen keeps the shell's own buttons, which look the same. Its buttons
    // are then made into it, and none is drawn before all of them are there.
    HWND hWnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TBMGR_OVERLAY_CLASS, TBMGR_OVERLAY_NAME,
                                WS_POPUP | WS_CLIPCHILDREN, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                NULL, NULL, m_hInstance, this);
    if (hWnd == NULL) {
        TraceOut(1, "[CTaskbarMgr::CreateTaskbar] ***ERROR*** : CreateWindowEx() failed, GetLastError = %lu",
                 GetLastError());
        return FALSE;
    }
    m_hWnd = hWnd;
    SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOREDRAW);
    SetForegroundWindowForce(m_hWnd);

    TraceOut(3, "[CTaskbarMgr::CreateTaskbar] CTaskbarMgr::CreateButtons() call");
    if (!CreateButtons())
        return FALSE; // the overlay is left for HideTaskbar to destroy
    TraceOut(3, "[CTaskbarMgr::CreateTaskbar] CTaskbarMgr::CreateButtons() return");

    ClipCursor(&rc);

    // The move loop must show the button, not a frame; switched back by HideTaskbar.
    BOOL bDragFull = TRUE;
    if (SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &bDragFull, 0) && !bDragFull) {
        SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, TRUE, NULL, 0);
        m_bChangedDragOpt = TRUE;
    }

    m_bShowing = TRUE;
    // The background is painted only while showing. The first paint of the overlay and every
    // button is made now, before sort mode is handed to the user.
    RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

BOOL CTaskbarMgr::CreateButtons()
{
    TraceOut(3, "[CTaskbarMgr::CreateButtons] SAFE_LPDELETE(m_lpiWndIndex)");
    delete[] m_lpiWndIndex;
    m_lpiWndIndex = NULL;

    TraceOut(3, "[CTaskbarMgr::CreateButtons] Create window index array , size = %d", m_nButtons);
    const int nButtons = m_nButtons > 0 ? m_nButtons : 0;
    m_lpiWndIndex = new (std::nothrow) int[nButtons];
    if (m_lpiWndIndex == NULL) {
        TraceOut(1, "[CTaskbarMgr::CreateButtons] ***ERROR*** : Failed to allocate the window index array");
        return FALSE;
    }

    ReadOverlayPins();
    for (int p = 0; p < nButtons; p++) {
        const int i = m_lpiVI[p];
        TraceOut(3, "[CTaskbarMgr::CreateButtons] CTaskButton::CreateButton(ID=%d->%d) call", p, i);
        // A button that fails leaves its position empty; the order still counts it.
        m_lpButtons[i].m_lpLook = m_lpLook;
        m_lpButtons[i].CreateButton(m_hWnd);
        TraceOut(3, "[CTaskbarMgr::CreateButtons] CTaskButton::CreateButton(ID=%d->%d) return", p, i);
        TraceOut(3, "[CTaskbarMgr::CreateButtons] m_lpButtons[%d] = 0x%X", i, AddressOf(&m_lpButtons[i]));
        m_lpiWndIndex[p] = p;
    }
    return TRUE;
}

void SetForegroundWindowForce(HWND hWnd)
{
    // Joined to the foreground window's input, this thread may take the foreground; the lock
    // time-out would otherwise only make the taskbar button flash.
    const DWORD dwForeThread = GetWindowThreadProcessId(GetForegroundWindow(), NULL);
    const DWORD dwThread = GetWindowThreadProcessId(hWnd, NULL);
    const BOOL bAttached = AttachThreadInput(dwThread, dwForeThread, TRUE);

    DWORD dwTimeout = 0;
    const BOOL bSaved = SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &dwTimeout, 0);
    if (bSaved)
        SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(0), 0);
    SetForegroundWindow(hWnd);
    if (bSaved)
        SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                              reinterpret_cast<PVOID>(static_cast<UINT_PTR>(dwTimeout)), 0);

    if (bAttached)
        AttachThreadInput(dwThread, dwForeThread, FALSE);

    // A short-lived window under hWnd makes its thread finish the activation at once.
    HWND hWndTemp = CreateWindowExA(WS_EX_TOOLWINDOW, KSTR_TEMP_WINDOW_CLASS, "KSTRTempWindow", WS_POPUP | WS_CHILD, 0,
                                    0, 0, 0, hWnd, NULL, g_hMiscInstance, NULL);
    if (hWndTemp != NULL)
        DestroyWindow(hWndTemp);
}
