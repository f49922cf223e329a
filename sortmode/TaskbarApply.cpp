// The one way to change the order outside sort mode: the lock, one read of the task switch's
// windows, the caller's plan, and the same DeleteTab / AddTab run as the end of sort mode.
#include "sortmode/TaskbarMgr.h"

#include <new>

#include "button/TaskButton.h"
#include "misc/Trace.h"
#include "sortmode/ButtonNumbering.h"
#include "sortmode/ReorderRun.h"
#include "sortmode/TaskbarOrder.h"
#include "taskbar/RemoteExchange.h"
#include "taskbar/Taskbar.h"
#include "taskbar/TaskbarPass.h"

#define APPLY_TEXT_SIZE 4

namespace {

// The arrays of one read, freed on every way out.
struct COrderRead
{
    COrderRead()
        : lpButtons(NULL), lpiVI(NULL), lphWnd(NULL), lphAll(NULL), lpiGroup(NULL), lpiTarget(NULL), nAll(0),
          nVisible(0), bGrouping(FALSE)
    {
    }
    ~COrderRead()
    {
        delete[] lpButtons;
        delete[] lpiVI;
        delete[] lphWnd;
        delete[] lphAll;
        delete[] lpiGroup;
        delete[] lpiTarget;
    }
    BOOL Allocate(int n)
    {
        nAll = n;
        lpButtons = new (std::nothrow) ReorderButton[n];
        lpiVI = new (std::nothrow) int[n];
        lphWnd = new (std::nothrow) HWND[n];
        lphAll = new (std::nothrow) HWND[n];
        lpiGroup = new (std::nothrow) int[n];
        lpiTarget = new (std::nothrow) int[n];
        return lpButtons != NULL && lpiVI != NULL && lphWnd != NULL && lphAll != NULL && lpiGroup != NULL &&
               lpiTarget != NULL;
    }
    TaskbarOrderView View() const
    {
        TaskbarOrderView v;
        v.nButtons = nVisible;
        v.lphWnd = lphWnd;
        v.lpiGroup = lpiGroup;
        v.bGrouping = bGrouping;
        v.nAll = nAll;
        v.lphAll = lphAll;
        return v;
    }

    ReorderButton* lpButtons;
    int* lpiVI;
    HWND* lphWnd;
    HWND* lphAll;
    int* lpiGroup;
    int* lpiTarget;
    int nAll;
    int nVisible;
    BOOL bGrouping;

private:
    COrderRead(const COrderRead&);
    COrderRead& operator=(const COrderRead&);
};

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
        if (n.iGroupType == GROUPTYPE_HEADER)
            lpRead->bGrouping = TRUE;
        if (n.iVisibleIndex < 0)
            continue;
        lpRead->lpiVI[n.iVisibleIndex] = i;
        lpRead->lphWnd[n.iVisibleIndex] = hWnd;
        lpRead->lpiGroup[n.iVisibleIndex] = n.iGroup;
        lpRead->nVisible = n.iVisibleIndex + 1;
    }
    // A group's own button stands for its first window, the button after it.
    for (int v = 0; v < lpRead->nVisible; v++) {
        const int i = lpRead->lpiVI[v];
        if (lpRead->lphWnd[v] == NULL && i + 1 < nAll)
            lpRead->lphWnd[v] = reinterpret_cast<HWND>(lpRead->lpButtons[i + 1].hWnd);
    }
    return TRUE;
}

} // namespace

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
    HANDLE hLock = Lock();
    if (hLock == NULL)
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
            if (RunOnTaskList(&in, FALSE)) {
                nResult = APPLY_DONE;
                if (m_lpObserver != NULL)
                    m_lpObserver->OnOrderApplied(view, read.lpiTarget, FALSE);
            } else {
                TraceOut(1, "[CTaskbarMgr::ApplyOrder] ***ERROR*** : No task list");
                nResult = APPLY_FAILED;
            }
        }
    }
    m_bApplying = FALSE;
    Unlock(hLock);
    return nResult;
}

void CTaskbarMgr::NotifySortApplied()
{
    if (m_lpObserver == NULL || m_lpButtons == NULL || m_lpiVI == NULL || m_lpiWndIndex == NULL || m_nButtons < 2)
        return;
    COrderRead read;
    if (!read.Allocate(m_nAll))
        return;
    read.nVisible = m_nButtons;
    for (int i = 0; i < m_nAll; i++)
        read.lphAll[i] = m_lpButtons[i].m_hWndTask;
    for (int v = 0; v < m_nButtons; v++) {
        const int i = m_lpiVI[v];
        const CTaskButton& b = m_lpButtons[i];
        HWND hWnd = b.m_hWndTask;
        if (hWnd == NULL && i + 1 < m_nAll)
            hWnd = m_lpButtons[i + 1].m_hWndTask;
        if (b.m_iGroupType == GROUPTYPE_HEADER)
            read.bGrouping = TRUE;
        read.lphWnd[v] = hWnd;
        read.lpiGroup[v] = b.m_iGroup;
    }
    m_lpObserver->OnOrderApplied(read.View(), m_lpiWndIndex, TRUE);
}
