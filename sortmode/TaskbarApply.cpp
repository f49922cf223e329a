// The one way to change the order outside sort mode: the lock, one read of the task switch's
// windows, the caller's plan, and the same DeleteTab / AddTab run as the end of sort mode.
#include "sortmode/TaskbarMgr.h"

#include <shobjidl.h>

#include <new>

#include "button/TaskButton.h"
#include "misc/Guards.h"
#include "misc/Trace.h"
#include "sortmode/ButtonNumbering.h"
#include "sortmode/OrderRead.h"
#include "sortmode/ReorderRun.h"
#include "sortmode/TaskbarOrder.h"
#include "sortmode/WindowReorder.h"
#include "taskbar/RemoteExchange.h"
#include "taskbar/Taskbar.h"
#include "taskbar/TaskbarPass.h"

#define APPLY_TEXT_SIZE 4

namespace {

// Windows, visibility and groups of every button, as the enumeration numbers them; FALSE when
// the shell did not answer in time or went away.
BOOL ReadOrder(CTaskbar* lpTaskbar, BOOL bWin2000, COrderRead* lpRead)
{
    if (!lpTaskbar->Refresh())
        return FALSE;
    const LONG lTimeouts = RemoteTimeoutCount();
    const int nAll = lpTaskbar->GetCount();
    if (RemoteTimeoutCount() != lTimeouts || nAll < 1 || !lpRead->Allocate(nAll))
        return FALSE;
    CButtonNumbering numbering(bWin2000 ? true : false);
    CTaskbarPass pass(lpTaskbar, nAll, APPLY_TEXT_SIZE);
    for (int i = 0; i < nAll; i++) {
        char szText[APPLY_TEXT_SIZE] = "";
        HWND hWnd = NULL;
        int iVisible = 0;
        pass.ReadButton(i, szText, &hWnd, &iVisible);
        if (RemoteTimeoutCount() != lTimeouts)
            return FALSE;
        const ButtonNumbers n = numbering.Next(hWnd != NULL, iVisible == 1);
        lpRead->lpButtons[i].hWnd = reinterpret_cast<uintptr_t>(hWnd);
        lpRead->lphAll[i] = hWnd;
        lpRead->lpButtons[i].iGroupType = n.iGroupType;
        lpRead->lpButtons[i].iGroup = n.iGroup;
        if (n.iVisibleIndex < 0)
            continue;
        lpRead->lpiVI[n.iVisibleIndex] = i;
        lpRead->nVisible = n.iVisibleIndex + 1;
    }
    // Once every window is known: a group's own button stands for the window after it.
    for (int v = 0; v < lpRead->nVisible; v++)
        lpRead->SetVisible(v, lpRead->lpiVI[v], lpRead->lpButtons[lpRead->lpiVI[v]].iGroup);
    return TRUE;
}

// The plan on a taskbar that groups, one window at a time (WindowReorder.h).
class CWindowReorderWork : public CTaskListWork
{
public:
    CWindowReorderWork(const COrderRead& read, BOOL bWin2000) : m_read(read), m_bWin2000(bWin2000) {}
    BOOL Ready() const { return m_now.Get() != NULL && m_target.Get() != NULL; }
    void Run(ITaskbarList* pTaskbarList)
    {
        int nKeep = 0;
        const int n = PlanWindowReorder(m_read.lpButtons, m_read.nAll, m_read.lpiVI, m_read.lpiTarget, m_read.nVisible,
                                        m_now.Get(), m_target.Get(), &nKeep);
        TraceOut(3, "[CTaskbarMgr::ApplyOrder] Window by window: %d of %d stay", nKeep, n);
        for (int k = nKeep; k < n; k++)
            pTaskbarList->DeleteTab(reinterpret_cast<HWND>(m_now[k]));
        for (int k = nKeep; k < n; k++) {
            HWND hWnd = reinterpret_cast<HWND>(m_target[k]);
            // A window closed meanwhile has lost its button already.
            if (!IsWindow(hWnd))
                continue;
            pTaskbarList->AddTab(hWnd);
            if (m_bWin2000)
                pTaskbarList->AddTab(hWnd);
        }
    }

private:
    const COrderRead& m_read;
    BOOL m_bWin2000;
    CArrayGuard<uintptr_t> m_now{static_cast<size_t>(m_read.nAll)};
    CArrayGuard<uintptr_t> m_target{static_cast<size_t>(m_read.nAll)};
};

} // namespace

BOOL CTaskbarMgr::ReadShownOrder(COrderRead* lpRead)
{
    return m_bInitialized && m_lpTaskbar != NULL && ReadOrder(m_lpTaskbar, m_bWin2000, lpRead);
}

void CTaskbarMgr::SetOrderObserver(COrderObserver* lpObserver)
{
    m_lpObserver = lpObserver;
}

BOOL CTaskbarMgr::IsSortModeBusy() const
{
    return m_hWnd != NULL || m_lpButtons != NULL || m_bApplying;
}

int CTaskbarMgr::ApplyOrder(COrderPlanner* lpPlanner, LPCSTR lpszWhat)
{
    if (!m_bInitialized || m_lpTaskbar == NULL || lpPlanner == NULL)
        return APPLY_FAILED;
    // Sort mode owns the order while it is up, being built or torn down.
    if (IsSortModeBusy())
        return APPLY_BUSY;
    // A timer's work: with the lock held elsewhere it comes back later rather than wait.
    CSortModeLock lock(0);
    if (!lock.Held())
        return APPLY_BUSY;
    m_bApplying = TRUE;

    int nResult = APPLY_FAILED;
    COrderRead read;
    if (ReadOrder(m_lpTaskbar, m_bWin2000, &read)) {
        const TaskbarOrderView view = read.View();
        nResult = APPLY_NOTHING;
        if (view.nButtons >= 2 && lpPlanner->PlanOrder(view, read.lpiTarget) &&
            IsReorderNeeded(read.lpiTarget, view.nButtons)) {
            TraceOut(3, "[CTaskbarMgr::ApplyOrder] %s", lpszWhat);
            ReorderInput in;
            in.lpiWndIndex = read.lpiTarget;
            in.nButtons = view.nButtons;
            in.lpButtons = read.lpButtons;
            in.nAll = read.nAll;
            in.lpiVI = read.lpiVI;
            in.bWin2000 = m_bWin2000 ? true : false;
            // A taskbar that groups would move an expanded group's windows only all together.
            BOOL bRun = FALSE;
            if (IsGroupingTaskbar(read.lpButtons, read.nAll)) {
                CWindowReorderWork byWindow(read, m_bWin2000);
                bRun = byWindow.Ready() && RunOnTaskList(&byWindow, FALSE);
            } else {
                bRun = RunReorderOnTaskList(&in, FALSE);
            }
            if (bRun) {
                nResult = APPLY_DONE;
                // What the shell shows now, which on a taskbar that groups may not be the plan.
                COrderRead shown;
                const BOOL bShown = ReadOrder(m_lpTaskbar, m_bWin2000, &shown);
                const TaskbarOrderView viewShown = shown.View();
                if (m_lpObserver != NULL)
                    m_lpObserver->OnOrderApplied(view, read.lpiTarget, bShown ? &viewShown : NULL, FALSE);
            } else {
                TraceOut(1, "[CTaskbarMgr::ApplyOrder] ***ERROR*** : No task list");
                nResult = APPLY_FAILED;
            }
        }
    }
    m_bApplying = FALSE;
    return nResult;
}

BOOL CTaskbarMgr::ViewOfOverlay(const int* lpiOrder, COrderRead* lpRead) const
{
    if (m_lpButtons == NULL || m_lpiVI == NULL || m_nButtons < 1 || !lpRead->Allocate(m_nAll))
        return FALSE;
    lpRead->nVisible = m_nButtons;
    for (int i = 0; i < m_nAll; i++)
        lpRead->lphAll[i] = m_lpButtons[i].m_hWndTask;
    for (int k = 0; k < m_nButtons; k++) {
        const int i = m_lpiVI[lpiOrder != NULL ? lpiOrder[k] : k];
        lpRead->SetVisible(k, i, m_lpButtons[i].m_iGroup);
    }
    return TRUE;
}

void CTaskbarMgr::NotifySortApplied()
{
    if (m_lpObserver == NULL || m_lpiWndIndex == NULL || m_nButtons < 2)
        return;
    COrderRead read;
    if (!ViewOfOverlay(NULL, &read))
        return;
    COrderRead shown;
    const BOOL bShown = ReadShownOrder(&shown);
    const TaskbarOrderView viewShown = shown.View();
    m_lpObserver->OnOrderApplied(read.View(), m_lpiWndIndex, bShown ? &viewShown : NULL, TRUE);
}
