// The overlay's window procedure: its binding to the manager, the end of sort mode when
// another program takes the activation, the pin to the task switch's rectangle, the buttons'
// drag notifications and the taskbar strip under the buttons.
#include "sortmode/TaskbarMgr.h"

#include <new>

#include "button/LookDetect.h"
#include "button/TaskButton.h"
#include "button/TaskbarEdge.h"
#include "misc/Guards.h"
#include "misc/Trace.h"
#include "misc/WindowBinding.h"
#include "settings/DataMgr.h"
#include "sortmode/DragNotify.h"
#include "sortmode/StripLayout.h"

namespace {

KRect KRectOf(const RECT& rc)
{
    KRect k = {rc.left, rc.top, rc.right, rc.bottom};
    return k;
}

unsigned AddressOf(const void* lp)
{
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(lp));
}

// Position p's rectangle: the enumerated place of the button with visible id p.
const RECT& PositionRect(const CTaskbarMgr& mgr, int p)
{
    return mgr.m_lpButtons[mgr.m_lpiVI[p]].m_rcButton;
}

void MoveOnto(HWND hWnd, const RECT& rc)
{
    MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

// Scratch arrays of one move notification.
class CMoveScratch
{
public:
    explicit CMoveScratch(int n) : m_lprc(new (std::nothrow) KRect[n]), m_lpMoves(new (std::nothrow) ButtonMove[n]) {}
    ~CMoveScratch()
    {
        delete[] m_lprc;
        delete[] m_lpMoves;
    }
    BOOL Ok() const { return m_lprc != NULL && m_lpMoves != NULL; }

    KRect* m_lprc;
    ButtonMove* m_lpMoves;

private:
    CMoveScratch(const CMoveScratch&);
    CMoveScratch& operator=(const CMoveScratch&);
};

// Any program may send the overlay these numbers. They count only from one of its own buttons,
// sent by that button itself (from this thread, while its notification is on its way): wParam
// is then an object of ours and lParam the move loop's rectangle.
const CTaskButton* OwnNotifier(const CTaskbarMgr& mgr, WPARAM wParam)
{
    const CTaskButton* lpButton = reinterpret_cast<const CTaskButton*>(wParam);
    if (lpButton == NULL || lpButton != CTaskButton::Notifying() || InSendMessage())
        return NULL;
    for (int i = 0; i < mgr.m_nAll && mgr.m_lpButtons != NULL; i++) {
        if (&mgr.m_lpButtons[i] == lpButton)
            return lpButton->m_hWndButton != NULL && GetParent(lpButton->m_hWndButton) == mgr.m_hWnd ? lpButton : NULL;
    }
    return NULL;
}

LRESULT MoveNotify(CTaskbarMgr& mgr, CTaskButton* lpButton, RECT* lprc)
{
    const int n = mgr.m_lpiWndIndex != NULL ? mgr.m_nButtons : 0;
    if (n <= 0)
        return 1;
    CMoveScratch scratch(n);
    if (!scratch.Ok())
        return 1;
    for (int p = 0; p < n; p++)
        scratch.m_lprc[p] = KRectOf(PositionRect(mgr, p));

    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(mgr.m_hWnd, &pt);
    const KPoint kpt = {pt.x, pt.y};
    const MoveAnswer a = DecideMoveNotify(scratch.m_lprc, mgr.m_lpiWndIndex, n, lpButton->m_iVisibleIndex, kpt,
                                          g_DataMgr.SmoothDrag != 0, scratch.m_lpMoves, mgr.m_lpnPin);
    if (!a.bHandled)
        return 1;
    TraceOut(5, "[CTaskbarMgr::WindowProcMain] WM_APP_MOVENOTIFY, wParam = 0x%X (ID = %d)", AddressOf(lpButton),
             lpButton->m_iIndex);
    // The button dragged is the selected one, which the keys move next.
    mgr.SelectButton(lpButton->m_iVisibleIndex);
    // Ctrl+Z takes the whole drag back, as it takes a key's move.
    mgr.m_keyMoves.RecordDrag(CTaskButton::MoveLoopCount(), a.iSrc, a.iDest);
    if (a.bSnap) {
        // The move loop then puts the dragged window exactly on the position.
        const RECT& rcDest = PositionRect(mgr, a.iDest);
        POINT ptTopLeft = {rcDest.left, rcDest.top};
        POINT ptBottomRight = {rcDest.right, rcDest.bottom};
        ClientToScreen(mgr.m_hWnd, &ptTopLeft);
        ClientToScreen(mgr.m_hWnd, &ptBottomRight);
        SetRect(lprc, ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y);
    }
    TraceOut(5, "[CTaskbarMgr::WindowProcMain]                    iIndexSrc = %d, iIndexDest = %d", a.iSrc, a.iDest);
    for (int i = 0; i < a.nMoves; i++) {
        const ButtonMove& m = scratch.m_lpMoves[i];
        MoveOnto(mgr.m_lpButtons[mgr.m_lpiVI[m.iVisibleId]].m_hWndButton, PositionRect(mgr, m.iPosition));
    }
    return 1;
}

void DropNotify(CTaskbarMgr& mgr, CTaskButton* lpButton)
{
    if (mgr.m_lpiWndIndex == NULL)
        return;
    const int p = DecideDropNotify(mgr.m_lpiWndIndex, mgr.m_nButtons, lpButton->m_iVisibleIndex);
    if (p >= 0)
        MoveOnto(lpButton->m_hWndButton, PositionRect(mgr, p));
}

class CPaintGuard
{
public:
    explicit CPaintGuard(HWND hWnd) : m_hWnd(hWnd) { m_hDC = BeginPaint(hWnd, &m_ps); }
    ~CPaintGuard() { EndPaint(m_hWnd, &m_ps); }
    HDC DC() const { return m_hDC; }
    const RECT& PaintRect() const { return m_ps.rcPaint; }

private:
    CPaintGuard(const CPaintGuard&);
    CPaintGuard& operator=(const CPaintGuard&);
    HWND m_hWnd;
    PAINTSTRUCT m_ps;
    HDC m_hDC;
};

// The taskbar strip under the buttons: the visual style's background stretched across the
// overlay, with the rounded edges only on the sides where the task switch meets the taskbar's.
void PaintBackground(CTaskbarMgr& mgr, HWND hWnd)
{
    CPaintGuard paint(hWnd);
    if (paint.DC() == NULL)
        return;
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    StripCopy copies[STRIP_MAX_COPIES];
    const bool bVertical = TaskbarOrientationOf(mgr.m_look.iEdge) == 1;
    const int nCopies = StripCopiesOf(bVertical, KRectOf(mgr.m_rcOffsetFlag), rcClient.right, rcClient.bottom,
                                      KRectOf(paint.PaintRect()), g_DataMgr.BackColor, copies);
    if (nCopies == 0)
        return;
    CMemoryDCGuard memory(CreateCompatibleDC(paint.DC()));
    if (memory.Get() == NULL)
        return;
    // The borrowed bitmap is put back out before the context is deleted.
    CSelectGuard bitmap(memory.Get(), mgr.m_hBmpBack);
    SetStretchBltMode(paint.DC(), HALFTONE);
    for (int i = 0; i < nCopies; i++) {
        const StripCopy& c = copies[i];
        StretchBlt(paint.DC(), c.xDest, c.yDest, c.cxDest, c.cyDest, memory.Get(), c.xSrc, c.ySrc, c.cxSrc, c.cySrc,
                   SRCCOPY);
    }
}

// The overlay's binding to its manager.
CWindowBinding s_binding(TBMGR_BINDING_PROP);

} // namespace

LRESULT CALLBACK CTaskbarMgr::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CTaskbarMgr* lpMgr = static_cast<CTaskbarMgr*>(s_binding.Find(hWnd));
    if (lpMgr == NULL) {
        if (uMsg == WM_NCCREATE || uMsg == WM_CREATE)
            lpMgr = static_cast<CTaskbarMgr*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        else if (uMsg == WM_INITDIALOG)
            lpMgr = reinterpret_cast<CTaskbarMgr*>(lParam);
        if (lpMgr == NULL)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        lpMgr->Attach(hWnd);
    }
    const LRESULT lResult = lpMgr->WindowProcMain(hWnd, uMsg, wParam, lParam);
    // Unbound after WM_DESTROY: nothing later reaches the manager through this window.
    if (uMsg == WM_DESTROY)
        lpMgr->Detach();
    return lResult;
}

LRESULT CTaskbarMgr::WindowProcMain(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_ACTIVATE:
        if (m_bShowing && LOWORD(wParam) == WA_INACTIVE) {
            TraceOut(3, "[CTaskbarMgr::WindowProcMain] WM_ACTIVATE, wParam = WA_INACTIVE");
            // Another program's window ends sort mode. Most programs' images sit at the same
            // base address as this one, so the instance handle alone cannot tell them apart.
            HWND hWndOther = reinterpret_cast<HWND>(lParam);
            DWORD dwProcess = 0;
            if (hWndOther != NULL)
                GetWindowThreadProcessId(hWndOther, &dwProcess);
            const BOOL bForeign = hWndOther == NULL || dwProcess != GetCurrentProcessId() ||
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWndOther, GWLP_HINSTANCE)) !=
                                      m_hInstance;
            if (bForeign) {
                TraceOut(3, "[CTaskbarMgr::WindowProcMain] CTaskbarMgr::HideTaskbar() call");
                HideTaskbar();
                TraceOut(3, "[CTaskbarMgr::WindowProcMain] CTaskbarMgr::HideTaskbar() return");
            }
        }
        break;
    case WM_PAINT:
        if (m_bShowing && m_look.bStyled) {
            PaintBackground(*this, hWnd);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // Under a visual style WM_PAINT covers the whole window.
        if (m_look.bStyled)
            return 0;
        break;
    case WM_WINDOWPOSCHANGING:
        // The overlay stays on the task switch, whoever moves it.
        if (lParam != 0) {
            WINDOWPOS* lpwp = reinterpret_cast<WINDOWPOS*>(lParam);
            lpwp->x = m_rcTaskbar.left;
            lpwp->y = m_rcTaskbar.top;
            lpwp->cx = m_rcTaskbar.right - m_rcTaskbar.left;
            lpwp->cy = m_rcTaskbar.bottom - m_rcTaskbar.top;
        }
        return 0;
    case WM_APP_MOVENOTIFY: {
        if (OwnNotifier(*this, wParam) == NULL || lParam == 0)
            return 0;
        // Moving the other buttons can bring a nested notification; the button then moves
        // as the move loop proposes.
        if (m_bMoving)
            return -1;
        m_bMoving = TRUE;
        const LRESULT lResult = MoveNotify(*this, reinterpret_cast<CTaskButton*>(wParam),
                                           reinterpret_cast<RECT*>(lParam));
        m_bMoving = FALSE;
        return lResult;
    }
    case WM_APP_DROPNOTIFY:
        if (OwnNotifier(*this, wParam) != NULL)
            DropNotify(*this, reinterpret_cast<CTaskButton*>(wParam));
        return 0;
    case WM_APP_PRESSNOTIFY:
        // A press selects the pressed button: the pointer and the keys agree.
        if (OwnNotifier(*this, wParam) != NULL && m_bShowing)
            SelectButton(reinterpret_cast<CTaskButton*>(wParam)->m_iVisibleIndex);
        return 0;
    case WM_SETFOCUS:
        // The focus is the selected button's, for the keys and for a screen reader.
        if (m_bShowing && FocusSelection())
            return 0;
        break;
    case WM_KEYDOWN:
        if (OnOverlayKey(wParam))
            return 0;
        break;
    default:
        break;
    }
    if (m_lpfnOldWndProc != NULL)
        return CallWindowProcA(m_lpfnOldWndProc, hWnd, uMsg, wParam, lParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL CTaskbarMgr::Attach(HWND hWnd)
{
    if (hWnd == NULL)
        return FALSE;
    m_hWnd = hWnd;
    s_binding.Bind(hWnd, this);
    WNDPROC pfnCurrent = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    if (pfnCurrent != CTaskbarMgr::WindowProc)
        m_lpfnOldWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CTaskbarMgr::WindowProc)));
    TraceOut(5, "[CTaskbarMgr::Attach] Attached");
    return TRUE;
}

BOOL CTaskbarMgr::Detach()
{
    if (m_hWnd == NULL)
        return FALSE;
    if (m_lpfnOldWndProc != NULL) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldWndProc));
        m_lpfnOldWndProc = NULL;
    }
    s_binding.Unbind(m_hWnd);
    TraceOut(5, "[CTaskbarMgr::Detach] Detached");
    return TRUE;
}
