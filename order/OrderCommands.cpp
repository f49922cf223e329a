// The order commands of OrderCommandTable.h: sort by program or by title, undo, and the active
// window's button one place left or right. Each is a planner of its own handed to the manager's
// ApplyOrder, so it runs the sort mode's plan under a first trace line naming the command.
#include "order/OrderKeeper.h"

#include <string.h>

#include <new>

#include "misc/Guards.h"
#include "misc/Trace.h"
#include "order/OrderPlacement.h"
#include "order/OrderSort.h"
#include "order/ProgramNames.h"
#include "settings/DataMgr.h"
#include "sortmode/KeyMove.h"
#include "sortmode/OrderRead.h"
#include "sortmode/PinBlocks.h"
#include "sortmode/ReorderPlan.h"
#include "sortmode/TaskbarMgr.h"

// A title is read into this much first; a longer one is read again into a buffer that fits.
#define ORDER_TITLE_SIZE 260

namespace {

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

// The whole title of a window, in a buffer of its own (NULL without memory or without a
// title). Another process's window: GetWindowTextA gives the text the system keeps, no message
// to a hung program. A title that reaches the last two bytes of the buffer may have been cut
// (a double-byte character that did not fit leaves one byte unused), so it is read again into
// one twice the size.
char* ReadWholeTitle(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    for (size_t nSize = ORDER_TITLE_SIZE; nSize <= 0x40000000u; nSize *= 2) {
        char* lpsz = new (std::nothrow) char[nSize];
        if (lpsz == NULL)
            return NULL;
        lpsz[0] = '\0';
        const int nLength = GetWindowTextA(hWnd, lpsz, static_cast<int>(nSize));
        if (nLength <= 0) {
            delete[] lpsz;
            return NULL;
        }
        if (static_cast<size_t>(nLength) + 2 < nSize)
            return lpsz;
        delete[] lpsz;
    }
    return NULL;
}

// The texts of one read: a title per visible button, "" for a window without one.
class CTitles
{
public:
    explicit CTitles(int n) : m_n(n), m_lplpsz(static_cast<size_t>(n))
    {
        for (int v = 0; v < m_n && m_lplpsz.Get() != NULL; v++)
            m_lplpsz[v] = NULL;
    }
    ~CTitles()
    {
        for (int v = 0; v < m_n && m_lplpsz.Get() != NULL; v++)
            delete[] m_lplpsz[v];
    }
    BOOL Read(const TaskbarOrderView& view)
    {
        if (m_lplpsz.Get() == NULL)
            return FALSE;
        for (int v = 0; v < view.nButtons && v < m_n; v++)
            m_lplpsz[v] = ReadWholeTitle(view.lphWnd[v]);
        return TRUE;
    }
    // NULL entries read as "" (SortByTitle).
    const char* const* Titles() const { return m_lplpsz.Get(); }

private:
    int m_n;
    CArrayGuard<char*> m_lplpsz; // each title its own array, freed above

    CTitles(const CTitles&);
    CTitles& operator=(const CTitles&);
};

// What a planner is given: the read, the order to fill (the read's own order on entry) and the
// keeper's history; bUndone set when the order is the history's own.
struct CommandPlan
{
    const TaskbarOrderView& view;
    int* lpiTarget;
    COrderHistory* lpHistory;
    BOOL bUndone;
};
typedef void (*CommandPlanner)(CommandPlan* lpPlan);

void PlanByProgram(CommandPlan* lpPlan)
{
    const int n = lpPlan->view.nButtons;
    CProgramNames programs(n);
    CArrayGuard<OrderButton> buttons(static_cast<size_t>(n));
    if (programs.IsReady() && buttons.Get() != NULL) {
        ReadOrderButtons(lpPlan->view, &programs, buttons.Get());
        CRankingView ranking;
        SortByProgram(buttons.Get(), n, ranking.Names(), ranking.Count(), CompareByLocale, lpPlan->lpiTarget);
    }
    KeepGroupsWhole(lpPlan->view.lpiGroup, n, lpPlan->lpiTarget);
}

void PlanByTitle(CommandPlan* lpPlan)
{
    const int n = lpPlan->view.nButtons;
    CTitles titles(n);
    if (titles.Read(lpPlan->view))
        SortByTitle(titles.Titles(), n, CompareByLocale, lpPlan->lpiTarget);
    KeepGroupsWhole(lpPlan->view.lpiGroup, n, lpPlan->lpiTarget);
}

void PlanUndo(CommandPlan* lpPlan)
{
    const int n = lpPlan->view.nButtons;
    CArrayGuard<uintptr_t> now(static_cast<size_t>(n));
    if (now.Get() != NULL) {
        for (int v = 0; v < n; v++)
            now[v] = reinterpret_cast<uintptr_t>(lpPlan->view.lphWnd[v]);
        if (!lpPlan->lpHistory->Undo(now.Get(), n, lpPlan->lpiTarget))
            Identity(lpPlan->lpiTarget, n);
        lpPlan->bUndone = TRUE;
    }
}

// The active window's button one place towards nDirection.
void PlanMove(CommandPlan* lpPlan, int nDirection)
{
    const TaskbarOrderView& view = lpPlan->view;
    const int n = view.nButtons;
    HWND hWnd = GetForegroundWindow();
    HWND hRoot = hWnd != NULL ? GetAncestor(hWnd, GA_ROOTOWNER) : NULL;
    int iPos = -1;
    for (int v = 0; v < n && iPos < 0; v++) {
        if (view.lphWnd[v] != NULL && (view.lphWnd[v] == hWnd || view.lphWnd[v] == hRoot))
            iPos = v;
    }
    int iNewPos = iPos;
    if (iPos < 0 || !ApplyKeyMove(lpPlan->lpiTarget, n, iPos, nDirection, &iNewPos))
        Identity(lpPlan->lpiTarget, n);
    TraceOut(4, "[COrderKeeper::PlanCommand] Active window 0x%X at %d", HexOf(hWnd), iPos);
}

void PlanMoveLeft(CommandPlan* lpPlan)
{
    PlanMove(lpPlan, KEYMOVE_PREV);
}

void PlanMoveRight(CommandPlan* lpPlan)
{
    PlanMove(lpPlan, KEYMOVE_NEXT);
}

// Whatever a command planned, the pinned programs stay in their blocks. A sort puts them in
// the ranking's order there; a move or an undo, which the ranking learns from, keeps the
// order it made, so a move beyond a block's edge moves nothing.
void KeepPins(int nCommand, const TaskbarOrderView& view, int* lpiTarget)
{
    const int n = view.nButtons;
    int* lpnPin = new (std::nothrow) int[2 * (n > 0 ? n : 1)];
    if (lpnPin != NULL && ReadButtonPins(view, lpnPin, lpnPin + n) > 0) {
        const OrderCommandRow* lpRow = OrderCommandRowOf(nCommand);
        const BOOL bSort = lpRow != NULL && !lpRow->bTeaches;
        if (GatherPinBlocks(lpnPin, bSort ? lpnPin + n : NULL, n, lpiTarget))
            KeepGroupsWhole(view.lpiGroup, n, lpiTarget);
    }
    delete[] lpnPin;
}

// The planner column of the table, by command.
#define ORDER_COMMAND_PLANNER(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) Planner,
const CommandPlanner s_aPlanners[] = {KESTREL_COMMANDS(ORDER_COMMAND_PLANNER)};
#undef ORDER_COMMAND_PLANNER
static_assert(sizeof(s_aPlanners) / sizeof(s_aPlanners[0]) == ORDER_COMMAND_COUNT, "a planner per command");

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
    const CommandPlanner planner = nCommand > ORDERCMD_NONE && nCommand < ORDERCMD_END ? s_aPlanners[nCommand - 1]
                                                                                       : NULL;
    if (planner != NULL) {
        CommandPlan plan = {view, lpiTarget, &m_history, FALSE};
        planner(&plan);
        if (plan.bUndone)
            m_bUndone = TRUE;
        KeepPins(nCommand, view, lpiTarget);
    }
    // A sort that leaves the order as it was makes no task-list call.
    return IsReorderNeeded(lpiTarget, n) ? TRUE : FALSE;
}

BOOL COrderKeeper::PlanSortKey(int nKey, const TaskbarOrderView& view, int* lpiTarget)
{
    return PlanCommand(nKey == 'P' ? ORDERCMD_BY_PROGRAM : ORDERCMD_BY_TITLE, view, lpiTarget);
}

int COrderKeeper::PinsOfButtons(const TaskbarOrderView& view, int* lpnPin)
{
    return ReadButtonPins(view, lpnPin, NULL);
}

void COrderKeeper::RunCommand(int nCommand)
{
    // A command that runs at once never waits behind the queue: the sort-mode key ends the sort
    // mode that the queued commands wait for.
    const OrderCommandRow* lpRow = OrderCommandRowOf(nCommand);
    if (lpRow != NULL && lpRow->bAtOnce) {
        if (m_lpMgr != NULL)
            RunOwnCommand(lpRow);
        return;
    }
    if (Enqueue(nCommand))
        RunWaiting();
}

BOOL COrderKeeper::TakeCommand(int nCommand)
{
    // One that runs at once runs from the message loop, as any command taken here runs after
    // the sender has its answer.
    const OrderCommandRow* lpRow = OrderCommandRowOf(nCommand);
    if (lpRow != NULL && lpRow->bAtOnce)
        return m_hWnd != NULL && PostMessageA(m_hWnd, WM_COMMAND, lpRow->nMenuId, 0);
    if (m_hWnd == NULL || !Enqueue(nCommand))
        return FALSE;
    // Its turn comes from the message loop, after the sender has its answer.
    if (!m_bTimer)
        StartTimer(USER_TIMER_MINIMUM);
    return TRUE;
}

BOOL COrderKeeper::Enqueue(int nCommand)
{
    const OrderCommandRow* lpRow = OrderCommandRowOf(nCommand);
    if (lpRow == NULL || m_lpMgr == NULL)
        return FALSE;
    const BOOL bFirst = m_waiting.IsEmpty();
    if (!m_waiting.Push(nCommand)) {
        TraceOut(2, "[COrderKeeper::RunCommand] ***WARNING*** : %s: not taken, %d commands wait already",
                 lpRow->lpszTrace, m_waiting.Count());
        return FALSE;
    }
    // A placement due first, and nothing while sort mode is built or torn down; /place runs
    // at once unless commands wait before it.
    const BOOL bInTheWay = !bFirst || m_bCommand ||
                           (s_aPlanners[nCommand - 1] != NULL && (m_schedule.IsPending() || m_lpMgr->IsSortModeBusy()));
    if (bInTheWay)
        TraceOut(3, "[COrderKeeper::RunCommand] %s: waits", lpRow->lpszTrace);
    if (bFirst)
        m_bFrontTold = bInTheWay;
    return TRUE;
}

void COrderKeeper::TellWaiting()
{
    // Said once; the timer asks again every half second.
    if (!m_bFrontTold)
        TraceOut(3, "[COrderKeeper::RunCommand] %s: waits", OrderCommandRowOf(m_waiting.Front())->lpszTrace);
    m_bFrontTold = TRUE;
    if (!m_bTimer)
        StartTimer(SETTLE_POLL);
}

void COrderKeeper::RunWaiting()
{
    // Not while a command is being applied: one that came meanwhile waits behind it.
    if (m_waiting.IsEmpty() || m_bCommand || m_lpMgr == NULL)
        return;
    const int nCommand = m_waiting.Front();
    const OrderCommandRow* lpRow = OrderCommandRowOf(nCommand);
    if (s_aPlanners[nCommand - 1] == NULL) {
        // The keeper's own command (/place: its placement, read and planned as after a shell
        // restart); the commands behind it wait for what it does.
        m_waiting.Pop();
        m_bFrontTold = TRUE; // every command behind the first was said to wait
        RunOwnCommand(lpRow);
        if (!m_waiting.IsEmpty() && !m_bTimer)
            StartTimer(SETTLE_DELAY);
        return;
    }
    if (m_schedule.IsPending() || m_lpMgr->IsSortModeBusy()) {
        TellWaiting();
        return;
    }
    COrderCommandPlanner planner(this, nCommand);
    m_bCommand = TRUE;
    m_bUndone = FALSE;
    m_bTeaches = lpRow->bTeaches ? TRUE : FALSE;
    const int nResult = m_lpMgr->ApplyOrder(&planner, lpRow->lpszTrace);
    m_bCommand = FALSE;
    m_bUndone = FALSE;
    m_bTeaches = FALSE;
    TraceOut(4, "[COrderKeeper::RunCommand] ApplyOrder = %d", nResult);
    if (nResult == APPLY_NOTHING)
        TraceOut(3, "[COrderKeeper::RunCommand] %s: nothing to move", lpRow->lpszTrace);
    if (nResult == APPLY_BUSY) {
        TellWaiting();
        return;
    }
    m_waiting.Pop();
    m_bFrontTold = TRUE;
    // The next one at the next timer, once the shell has shown this order.
    if (!m_waiting.IsEmpty() && !m_bTimer)
        StartTimer(SETTLE_DELAY);
}

// A row without a planner: a command the keeper carries out itself.
void COrderKeeper::RunOwnCommand(const OrderCommandRow* lpRow)
{
    TraceOut(3, "[COrderKeeper::RunCommand] %s", lpRow->lpszTrace);
    if (lpRow->nCommand == ORDERCMD_PLACE) {
        OnShellRestarted();
    } else if (lpRow->nCommand == ORDERCMD_SORT_MODE) {
        // The user's SortMode key or /sortmode: sort mode opened for the keys, or, while it is
        // up, its end with the order applied.
        m_lpMgr->ShowTaskbarForKeys();
    }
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
    CArrayGuard<uintptr_t> now(static_cast<size_t>(read.nVisible > 0 ? read.nVisible : 1));
    if (now.Get() == NULL)
        return TRUE;
    for (int v = 0; v < read.nVisible; v++)
        now[v] = reinterpret_cast<uintptr_t>(read.lphWnd[v]);
    return m_history.WouldUndo(now.Get(), read.nVisible) ? TRUE : FALSE;
}
