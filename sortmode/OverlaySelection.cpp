// The selected button of sort mode on the overlay: its mark, the keyboard focus on its window
// and the events a screen reader follows. The decisions are the core's (SortSelection).
#include "sortmode/TaskbarMgr.h"

#include <new>

#include "button/TaskButton.h"
#include "misc/Trace.h"

namespace {

KPoint PointerNow()
{
    POINT pt = {0, 0};
    GetCursorPos(&pt);
    const KPoint k = {pt.x, pt.y};
    return k;
}

// The visible id of the overlay's button under the pointer, -1 for none.
int VisibleIdUnderPointer(const CTaskbarMgr& mgr)
{
    if (mgr.m_lpButtons == NULL || mgr.m_lpiVI == NULL)
        return -1;
    POINT pt;
    if (!GetCursorPos(&pt))
        return -1;
    HWND hWnd = WindowFromPoint(pt);
    for (int p = 0; p < mgr.m_nButtons && hWnd != NULL; p++) {
        if (mgr.m_lpButtons[mgr.m_lpiVI[p]].m_hWndButton == hWnd)
            return p;
    }
    return -1;
}

// The button of the active window (or of the window that owns it), -1 for none.
int VisibleIdOfActive(const CTaskbarMgr& mgr, HWND hWndActive)
{
    if (hWndActive == NULL || mgr.m_nAll < 1 || mgr.m_lpiVI == NULL)
        return -1;
    SelectionButton* lpButtons = new (std::nothrow) SelectionButton[mgr.m_nAll];
    if (lpButtons == NULL)
        return -1;
    for (int i = 0; i < mgr.m_nAll; i++) {
        const CTaskButton& b = mgr.m_lpButtons[i];
        lpButtons[i].uWindow = reinterpret_cast<uintptr_t>(b.m_hWndTask);
        lpButtons[i].iVisibleId = -1;
        lpButtons[i].iGroup = b.m_iGroup;
    }
    for (int p = 0; p < mgr.m_nButtons; p++)
        lpButtons[mgr.m_lpiVI[p]].iVisibleId = p;
    int iVisibleId = VisibleIdOfWindow(lpButtons, mgr.m_nAll, reinterpret_cast<uintptr_t>(hWndActive));
    if (iVisibleId < 0)
        iVisibleId = VisibleIdOfWindow(lpButtons, mgr.m_nAll,
                                       reinterpret_cast<uintptr_t>(GetAncestor(hWndActive, GA_ROOTOWNER)));
    delete[] lpButtons;
    return iVisibleId;
}

CTaskButton* ButtonOf(CTaskbarMgr& mgr, int iVisibleId)
{
    if (mgr.m_lpButtons == NULL || mgr.m_lpiVI == NULL || iVisibleId < 0 || iVisibleId >= mgr.m_nButtons)
        return NULL;
    return &mgr.m_lpButtons[mgr.m_lpiVI[iVisibleId]];
}

// The mark on the selected button alone, while the selection is shown.
void Remark(CTaskbarMgr& mgr)
{
    if (mgr.m_lpButtons == NULL || mgr.m_lpiVI == NULL)
        return;
    for (int p = 0; p < mgr.m_nButtons; p++) {
        CTaskButton& b = mgr.m_lpButtons[mgr.m_lpiVI[p]];
        const BOOL bMarked = mgr.m_selection.Shown() && p == mgr.m_selection.Selected();
        if (b.m_bMarked != bMarked && b.m_hWndButton != NULL) {
            b.m_bMarked = bMarked;
            InvalidateRect(b.m_hWndButton, NULL, TRUE);
        }
    }
}

} // namespace

BOOL CTaskbarMgr::ShowTaskbarForKeys()
{
    if (m_bShowing) {
        TraceOut(3, "[CTaskbarMgr::ShowTaskbarForKeys] Sort mode is up: the order is applied");
        HideTaskbar();
        return TRUE;
    }
    TraceOut(3, "[CTaskbarMgr::ShowTaskbarForKeys] CTaskbarMgr::ShowTaskbar() call");
    m_bOpenByKeys = TRUE;
    const BOOL bShown = ShowTaskbar(FALSE, 0);
    m_bOpenByKeys = FALSE;
    TraceOut(3, "[CTaskbarMgr::ShowTaskbarForKeys] CTaskbarMgr::ShowTaskbar() return");
    return bShown;
}

void CTaskbarMgr::StartSelection()
{
    if (m_lpiWndIndex == NULL || m_nButtons < 1)
        return;
    const int iActive = VisibleIdOfActive(*this, m_hWndActiveAtOpen);
    const int iPointer = m_bOpenByKeys ? -1 : VisibleIdUnderPointer(*this);
    const int iSelected = InitialSelection(m_lpiWndIndex, m_nButtons, m_bOpenByKeys != FALSE, iPointer, iActive);
    // As the system's focus cues, the mark shows once the keyboard is used: from the start
    // when the keys opened sort mode, else from its first key on. (Not by the system's
    // "always show" setting: Wine has it on, Windows off by default, and a mouse user's sort
    // mode would then look different on each.)
    m_selection.Start(iSelected, PointerNow(), m_bOpenByKeys != FALSE);
    TraceOut(3, "[CTaskbarMgr::StartSelection] ID = %d selected (%s)", iSelected,
             m_bOpenByKeys ? "from the keyboard" : "by the mouse");
    Remark(*this);
    FocusSelection();
}

int CTaskbarMgr::KeyTarget() const
{
    return m_selection.KeyTarget(VisibleIdUnderPointer(*this), PointerNow());
}

void CTaskbarMgr::SelectButton(int iVisibleId)
{
    if (ButtonOf(*this, iVisibleId) == NULL)
        return;
    m_selection.Select(iVisibleId, PointerNow());
    Remark(*this);
    FocusSelection();
}

BOOL CTaskbarMgr::FocusSelection()
{
    CTaskButton* lpButton = ButtonOf(*this, m_selection.Selected());
    if (lpButton == NULL || lpButton->m_hWndButton == NULL)
        return FALSE;
    // The system tells the screen readers of the focus (EVENT_OBJECT_FOCUS).
    if (GetFocus() != lpButton->m_hWndButton)
        SetFocus(lpButton->m_hWndButton);
    return TRUE;
}

void CTaskbarMgr::NotifySelectionMoved()
{
    Remark(*this);
    CTaskButton* lpButton = ButtonOf(*this, m_selection.Selected());
    if (lpButton == NULL || lpButton->m_hWndButton == NULL)
        return;
    // A reader follows the focus: where it now stands, and the focus again, so that the
    // button it names is read out at its new place.
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, lpButton->m_hWndButton, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, lpButton->m_hWndButton, OBJID_CLIENT, CHILDID_SELF);
}
