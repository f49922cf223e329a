// The order commands: sort by program or by title, undo, and the active window's button one
// place left or right. Each is a planner of its own handed to the manager's ApplyOrder, so it
// runs the sort mode's plan under a first trace line naming the command.
#include "order/OrderKeeper.h"

#include <string.h>

#include <new>

#include "misc/Trace.h"
#include "order/OrderPlacement.h"
#include "order/OrderSort.h"
#include "order/ProgramNames.h"
#include "settings/DataMgr.h"
#include "sortmode/KeyMove.h"
#include "sortmode/OrderRead.h"
#include "sortmode/ReorderPlan.h"
#include "sortmode/TaskbarMgr.h"

#define ORDER_TITLE_SIZE 260

namespace {

const char* const s_lpszCommand[] = {"",
                                     "Command: sort by program",
                                     "Command: sort by title",
                                     "Command: undo",
                                     "Command: move the active window's button left",
                                     "Command: move the active window's button right",
                                     "Command: place the kept order"};

// The user's locale, without regard to case, as the Sort menu promises.
int CompareByLocale(const char* a, const char* b)
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) - CSTR_EQUAL;
}

void Identity(int* lpi, int n)
{
    for (int i = 0; i < n; i++)
        lpi[i] = i;
}

// The texts of one read: a title per visible button.
class CTitles
{
public:
    explicit CTitles(int n)
        : m_lpsz(new (std::nothrow) char[static_cast<size_t>(n) * ORDER_TITLE_SIZE]),
          m_lplpsz(new (std::nothrow) const char*[n])
    {
    }
    ~CTitles()
    {
        delete[] m_lpsz;
        delete[] m_lplpsz;
    }
    BOOL Read(const TaskbarOrderView& view)
    {
        if (m_lpsz == NULL || m_lplpsz == NULL)
            return FALSE;
        for (int v = 0; v < view.nButtons; v++) {
            char* lpsz = m_lpsz + static_cast<size_t>(v) * ORDER_TITLE_SIZE;
            // Another process's window: the text the system keeps, no message to a hung program.
            lpsz[0] = '\0';
            if (view.lphWnd[v] == NULL || GetWindowTextA(view.lphWnd[v], lpsz, ORDER_TITLE_SIZE) <= 0)
                lpsz[0] = '\0';
            m_lplpsz[v] = lpsz;
        }
        return TRUE;
    }
    const char* const* Titles() const { return m_lplpsz; }

private:
    char* m_lpsz;
    const char** m_lplpsz;

    CTitles(const CTitles&);
    CTitles& operator=(const CTitles&);
};

} // namespace

// One command as a planner.
class COrderCommandPlanner : public COrderPlanner
{
public:
    COrderCommandPlanner(COrderKeeper* lpKeeper, int nCommand) : m_lpKeeper(lpKeeper), m_nCommand(nCommand) {}
    BOOL PlanOrder(const TaskbarOrderView& view, int* lpiTarget)
    {
        return m_lpKeeper->PlanCommand(m_nCommand, view, lpiTarget);
    }

private:
    COrderKeeper* m_lpKeeper;
    int m_nCommand;
};

BOOL COrderKeeper::PlanCommand(int nCommand, const TaskbarOrderView& view, int* lpiTarget)
{
    const int n = view.nButtons;
    Identity(lpiTarget, n);
    if (nCommand == ORDERCMD_BY_PROGRAM) {
        CProgramNames programs(n);
        OrderButton* lpButtons = new (std::nothrow) OrderButton[n];
        if (programs.IsReady() && lpButtons != NULL) {
            ReadOrderButtons(view, &programs, lpButtons);
            CRankingView ranking;
            SortByProgram(lpButtons, n, ranking.Names(), ranking.Count(), CompareByLocale, lpiTarget);
        }
        delete[] lpButtons;
        KeepGroupsWhole(view.lpiGroup, n, lpiTarget);
    } else if (nCommand == ORDERCMD_BY_TITLE) {
        CTitles titles(n);
        if (titles.Read(view))
            SortByTitle(titles.Titles(), n, CompareByLocale, lpiTarget);
        KeepGroupsWhole(view.lpiGroup, n, lpiTarget);
    } else if (nCommand == ORDERCMD_UNDO) {
        uintptr_t* lphNow = new (std::nothrow) uintptr_t[n];
        if (lphNow != NULL) {
            for (int v = 0; v < n; v++)
                lphNow[v] = reinterpret_cast<uintptr_t>(view.lphWnd[v]);
            if (!m_history.Undo(lphNow, n, lpiTarget))
                Identity(lpiTarget, n);
            m_bUndone = TRUE;
        }
        delete[] lphNow;
    } else if (nCommand == ORDERCMD_MOVE_LEFT || nCommand == ORDERCMD_MOVE_RIGHT) {
        HWND hWnd = GetForegroundWindow();
        HWND hRoot = hWnd != NULL ? GetAncestor(hWnd, GA_ROOTOWNER) : NULL;
        int iPos = -1;
        for (int v = 0; v < n && iPos < 0; v++) {
            if (view.lphWnd[v] != NULL && (view.lphWnd[v] == hWnd || view.lphWnd[v] == hRoot))
                iPos = v;
        }
        int iNewPos = iPos;
        if (iPos < 0 ||
            !ApplyKeyMove(lpiTarget, n, iPos, nCommand == ORDERCMD_MOVE_LEFT ? KEYMOVE_PREV : KEYMOVE_NEXT, &iNewPos))
            Identity(lpiTarget, n);
        TraceOut(4, "[COrderKeeper::PlanCommand] Active window 0x%X at %d", HexOf(hWnd), iPos);
    }
    // A sort that leaves the order as it was makes no task-list call.
    return IsReorderNeeded(lpiTarget, n) ? TRUE : FALSE;
}

BOOL COrderKeeper::PlanSortKey(int nKey, const TaskbarOrderView& view, int* lpiTarget)
{
    return PlanCommand(nKey == 'P' ? ORDERCMD_BY_PROGRAM : ORDERCMD_BY_TITLE, view, lpiTarget);
}

void COrderKeeper::RunCommand(int nCommand)
{
    if (nCommand < ORDERCMD_BY_PROGRAM || nCommand > ORDERCMD_PLACE || m_lpMgr == NULL)
        return;
    if (nCommand == ORDERCMD_PLACE) {
        // The keeper's own placement, read and planned as after a shell restart.
        TraceOut(3, "[COrderKeeper::RunCommand] %s", s_lpszCommand[nCommand]);
        OnShellRestarted();
        return;
    }
    // A placement due first, and nothing while sort mode is built or torn down: the command
    // waits for the keeper's timer.
    if (m_schedule.IsPending() || m_lpMgr->IsSortModeBusy()) {
        WaitWithCommand(nCommand);
        return;
    }
    COrderCommandPlanner planner(this, nCommand);
    m_bCommand = TRUE;
    m_bUndone = FALSE;
    m_bTeaches = nCommand == ORDERCMD_UNDO || nCommand == ORDERCMD_MOVE_LEFT || nCommand == ORDERCMD_MOVE_RIGHT;
    const int nResult = m_lpMgr->ApplyOrder(&planner, s_lpszCommand[nCommand]);
    m_bCommand = FALSE;
    m_bUndone = FALSE;
    m_bTeaches = FALSE;
    TraceOut(4, "[COrderKeeper::RunCommand] ApplyOrder = %d", nResult);
    if (nResult == APPLY_NOTHING)
        TraceOut(3, "[COrderKeeper::RunCommand] %s: nothing to move", s_lpszCommand[nCommand]);
    if (nResult == APPLY_BUSY)
        WaitWithCommand(nCommand);
    else
        m_nPendingCommand = ORDERCMD_NONE;
}

void COrderKeeper::WaitWithCommand(int nCommand)
{
    // Said once; the timer asks again every half second.
    if (m_nPendingCommand != nCommand)
        TraceOut(3, "[COrderKeeper::RunCommand] %s: waits", s_lpszCommand[nCommand]);
    m_nPendingCommand = nCommand;
    if (!m_bTimer)
        StartTimer(SETTLE_POLL);
}

BOOL COrderKeeper::CanUndo()
{
    if (!m_history.CanUndo() || m_lpMgr == NULL)
        return FALSE;
    // While sort mode owns the taskbar the kept orders are offered as they are.
    if (m_lpMgr->IsSortModeBusy())
        return TRUE;
    COrderRead read;
    if (!m_lpMgr->ReadShownOrder(&read))
        return FALSE;
    uintptr_t* lphNow = new (std::nothrow) uintptr_t[read.nVisible > 0 ? read.nVisible : 1];
    if (lphNow == NULL)
        return TRUE;
    for (int v = 0; v < read.nVisible; v++)
        lphNow[v] = reinterpret_cast<uintptr_t>(read.lphWnd[v]);
    const bool bWould = m_history.WouldUndo(lphNow, read.nVisible);
    delete[] lphNow;
    return bWould ? TRUE : FALSE;
}
