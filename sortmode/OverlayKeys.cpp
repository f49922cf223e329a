// The keys of sort mode: the overlay is the foreground window and its selected button has the
// focus, which hands them on to the overlay. A key move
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

} // namespace

void CTaskbarMgr::ResetOverlayKeys()
{
    m_keyMoves.Clear();
    m_selection = CSortSelection();
}

BOOL CTaskbarMgr::OnOverlayKey(WPARAM vk)
{
    if (!m_bShowing || m_lpiWndIndex == NULL || m_lpButtons == NULL || m_lpiVI == NULL || m_nButtons < 1)
        return FALSE;
    const int n = m_nButtons;
    const BOOL bCtrl = GetKeyState(VK_CONTROL) < 0;
    const int nStep = SelectionStepOf(static_cast<int>(vk), GetKeyState(VK_SHIFT) < 0);
    if (nStep != 0 && !bCtrl) {
        m_selection.Show();
        const int iNext = StepSelection(m_lpiWndIndex, n, m_selection.Selected(), nStep);
        TraceOut(3, "[CTaskbarMgr::OnOverlayKey] %s: ID = %d selected", nStep > 0 ? "Tab" : "Shift+Tab", iNext);
        SelectButton(iNext);
        return TRUE;
    }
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
            m_selection.Show();
            if (iPos >= 0 && iPos < n)
                SelectButton(m_lpiWndIndex[iPos]);
            NotifySelectionMoved();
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
            // The selection stays with its button, wherever the sort put it.
            m_selection.Show();
            NotifySelectionMoved();
        }
        delete[] lpiNew;
        return TRUE;
    }
    const int nKind = KeyMoveOf(static_cast<int>(vk), GetTaskbarPosType() > 1);
    if (nKind < 0 || bCtrl)
        return FALSE;
    // A mouse user's keys move the button under the pointer; the button a key moved slides
    // away from it and stays the one the keys move until the pointer moves (the core's rule).
    const int iVisibleId = KeyTarget();
    const int iPos = iVisibleId >= 0 ? PositionOfVisibleId(m_lpiWndIndex, n, iVisibleId) : -1;
    int iNewPos = iPos;
    m_selection.Show();
    if (iPos >= 0 && ApplyPinnedKeyMove(m_lpnPin, m_lpiWndIndex, n, iPos, nKind, &iNewPos)) {
        m_keyMoves.Record(iPos, iNewPos);
        TraceOut(3, "[CTaskbarMgr::OnOverlayKey] ID = %d moved from %d to %d", iVisibleId, iPos, iNewPos);
        Relayout(*this);
        SelectButton(iVisibleId);
        NotifySelectionMoved();
    } else if (iVisibleId >= 0) {
        SelectButton(iVisibleId);
    }
    return TRUE;
}
