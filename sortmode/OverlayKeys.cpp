// The keys of sort mode: the overlay is the foreground window, so they reach it. A key move
// changes the overlay's order as a drag does and is applied with it when sort mode ends.
#include "sortmode/TaskbarMgr.h"

#include <new>

#include "button/LookDetect.h"
#include "button/TaskButton.h"
#include "misc/Trace.h"
#include "sortmode/DragRotation.h"
#include "sortmode/OrderRead.h"
#include "sortmode/PinBlocks.h"
#include "sortmode/TaskbarOrder.h"

namespace {

// Every button onto the position the order gives it.
void Relayout(CTaskbarMgr& mgr)
{
    for (int p = 0; p < mgr.m_nButtons; p++) {
        const CTaskButton& b = mgr.m_lpButtons[mgr.m_lpiVI[mgr.m_lpiWndIndex[p]]];
        const RECT& rc = mgr.m_lpButtons[mgr.m_lpiVI[p]].m_rcButton;
        if (b.m_hWndButton != NULL)
            MoveWindow(b.m_hWndButton, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
}

// The visible id of the overlay's button under the pointer, -1 for none.
int VisibleIdUnderCursor(const CTaskbarMgr& mgr)
{
    POINT pt;
    if (!GetCursorPos(&pt))
        return -1;
    HWND hWnd = WindowFromPoint(pt);
    for (int i = 0; i < mgr.m_nAll; i++) {
        const CTaskButton& b = mgr.m_lpButtons[i];
        if (b.m_hWndButton != NULL && b.m_hWndButton == hWnd && b.m_iVisibleIndex >= 0)
            return b.m_iVisibleIndex;
    }
    return -1;
}

} // namespace

void CTaskbarMgr::ResetOverlayKeys()
{
    m_iLastMoved = -1;
    m_bKeyMoved = FALSE;
    m_keyMoves.Clear();
}

void CTaskbarMgr::MarkMoved(int iVisibleId)
{
    m_iLastMoved = iVisibleId;
    for (int i = 0; i < m_nAll; i++) {
        CTaskButton& b = m_lpButtons[i];
        const BOOL bMarked = b.m_iVisibleIndex >= 0 && b.m_iVisibleIndex == iVisibleId;
        if (b.m_bMarked != bMarked && b.m_hWndButton != NULL) {
            b.m_bMarked = bMarked;
            InvalidateRect(b.m_hWndButton, NULL, TRUE);
        }
    }
}

BOOL CTaskbarMgr::OnOverlayKey(WPARAM vk)
{
    if (!m_bShowing || m_lpiWndIndex == NULL || m_lpButtons == NULL || m_lpiVI == NULL || m_nButtons < 1)
        return FALSE;
    const int n = m_nButtons;
    const BOOL bCtrl = GetKeyState(VK_CONTROL) < 0;
    if (vk == VK_RETURN) {
        TraceOut(3, "[CTaskbarMgr::OnOverlayKey] Enter: the order is applied");
        HideTaskbar();
        return TRUE;
    }
    if (vk == 'Z' && bCtrl) {
        int iPos = -1;
        if (m_keyMoves.TakeBack(m_lpiWndIndex, n, &iPos)) {
            TraceOut(3, "[CTaskbarMgr::OnOverlayKey] Ctrl+Z: the last move taken back");
            Relayout(*this);
            MarkMoved(iPos >= 0 && iPos < n ? m_lpiWndIndex[iPos] : -1);
        }
        return TRUE;
    }
    if ((vk == 'P' || vk == 'T') && !bCtrl) {
        if (m_lpSorter == NULL)
            return TRUE;
        // The overlay's buttons in the order they stand now.
        COrderRead read;
        int* lpiNew = new (std::nothrow) int[n];
        if (lpiNew != NULL && ViewOfOverlay(m_lpiWndIndex, &read) &&
            m_lpSorter->PlanSortKey(static_cast<int>(vk), read.View(), read.lpiTarget)) {
            for (int p = 0; p < n; p++)
                lpiNew[p] = m_lpiWndIndex[read.lpiTarget[p]];
            for (int p = 0; p < n; p++)
                m_lpiWndIndex[p] = lpiNew[p];
            // A sort is not a move that Ctrl+Z takes back one by one.
            m_keyMoves.Clear();
            TraceOut(3, "[CTaskbarMgr::OnOverlayKey] %s", vk == 'P' ? "P: sorted by program" : "T: sorted by title");
            Relayout(*this);
            MarkMoved(-1);
        }
        delete[] lpiNew;
        return TRUE;
    }
    const int nKind = KeyMoveOf(static_cast<int>(vk), GetTaskbarPosType() > 1);
    if (nKind < 0 || bCtrl)
        return FALSE;
    // The button a key moved slides away from the pointer: it stays the one the keys move
    // until the pointer moves, then the button under the pointer does.
    POINT pt = {0, 0};
    GetCursorPos(&pt);
    const BOOL bPointerStill = m_bKeyMoved && pt.x == m_ptKeyMove.x && pt.y == m_ptKeyMove.y;
    int iVisibleId = bPointerStill ? m_iLastMoved : VisibleIdUnderCursor(*this);
    if (iVisibleId < 0)
        iVisibleId = m_iLastMoved;
    const int iPos = iVisibleId >= 0 ? PositionOfVisibleId(m_lpiWndIndex, n, iVisibleId) : -1;
    int iNewPos = iPos;
    if (iPos >= 0 && ApplyPinnedKeyMove(m_lpnPin, m_lpiWndIndex, n, iPos, nKind, &iNewPos)) {
        m_keyMoves.Record(iPos, iNewPos);
        m_bKeyMoved = TRUE;
        m_ptKeyMove = pt;
        TraceOut(3, "[CTaskbarMgr::OnOverlayKey] ID = %d moved from %d to %d", iVisibleId, iPos, iNewPos);
        Relayout(*this);
        MarkMoved(iVisibleId);
    }
    return TRUE;
}
