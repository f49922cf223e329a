#include "order/OrderKeeper.h"

#include <string.h>

#include <new>

#include "misc/Trace.h"
#include "order/OrderPins.h"
#include "order/OrderPlacement.h"
#include "order/OrderRanking.h"
#include "order/OrderSort.h"
#include "order/ProgramKey.h"
#include "order/ProgramNames.h"
#include "settings/DataMgr.h"
#include "sortmode/ReorderPlan.h"
#include "sortmode/TaskbarMgr.h"
#include "taskbar/Taskbar.h"

COrderKeeper* g_lpOrderKeeper = NULL;

namespace {

const char* const s_lpszReason[] = {"windows changed", "the shell restarted", "Kestrel started"};

// A window the shell gives a button when it is visible: top-level, not a tool window, and
// unowned or asking for one.
BOOL WouldHaveButton(HWND hWnd)
{
    if (!IsWindow(hWnd) || GetAncestor(hWnd, GA_PARENT) != GetDesktopWindow())
        return FALSE;
    const LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
    const LONG lExStyle = GetWindowLongA(hWnd, GWL_EXSTYLE);
    if ((lStyle & WS_CHILD) != 0 || (lExStyle & WS_EX_TOOLWINDOW) != 0)
        return FALSE;
    return GetWindow(hWnd, GW_OWNER) == NULL || (lExStyle & WS_EX_APPWINDOW) != 0;
}

void CALLBACK WinEventProc(HWINEVENTHOOK, DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild, DWORD, DWORD)
{
    if (hWnd == NULL || idObject != OBJID_WINDOW || idChild != CHILDID_SELF || g_lpOrderKeeper == NULL)
        return;
    g_lpOrderKeeper->OnWindowEvent(dwEvent, hWnd);
}

// Tells an edit of the ranking (the options dialog) from the keeper's own merges.
unsigned RankingSignature()
{
    unsigned u = static_cast<unsigned>(g_DataMgr.OrderNum);
    for (int i = 0; i < g_DataMgr.OrderNum && g_DataMgr.lpOrder != NULL; i++)
        u = (u * 31u + HashProgramKey(g_DataMgr.lpOrder[i].szFileName)) * 3u +
            static_cast<unsigned>(OrderPinOf(g_DataMgr.lpOrder[i].nPin));
    return u;
}

} // namespace

COrderKeeper::COrderKeeper()
    : m_hWnd(NULL), m_lpMgr(NULL), m_hEventHook(NULL), m_bShellHook(FALSE), m_uShellHookMsg(0), m_bTimer(FALSE),
      m_nRemembered(0), m_nKnown(0), m_bKnownValid(FALSE), m_nAwait(0), m_bAwaiting(FALSE), m_bForcePlace(FALSE),
      m_uRanking(RankingSignature()), m_bFrontTold(FALSE), m_bCommand(FALSE), m_bUndone(FALSE), m_bTeaches(FALSE),
      m_uTakenHotKeys(0)
{
    for (int n = 0; n < KEYCMD_COUNT; n++)
        m_anHotKeys[n] = 0;
}

COrderKeeper::~COrderKeeper()
{
    Cleanup();
}

BOOL COrderKeeper::Initialize(HWND hWndMain, CTaskbarMgr* lpMgr)
{
    if (hWndMain == NULL || lpMgr == NULL)
        return FALSE;
    m_hWnd = hWndMain;
    m_lpMgr = lpMgr;
    lpMgr->SetOrderObserver(this);
    lpMgr->SetOverlaySorter(this);
    // Out of context: nothing is loaded into other processes; the calls come to this thread.
    m_hEventHook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_HIDE, NULL, WinEventProc, 0, 0,
                                   WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    m_uShellHookMsg = RegisterWindowMessageA("SHELLHOOK");
    m_bShellHook = RegisterShellHookWindow(hWndMain);
    TraceOut(3, "[COrderKeeper::Initialize] Window events %s, shell hook %s", m_hEventHook != NULL ? "on" : "off",
             m_bShellHook ? "on" : "off");
    Schedule(SETTLE_START);
    return TRUE;
}

void COrderKeeper::Cleanup()
{
    if (m_lpMgr != NULL) {
        m_lpMgr->SetOrderObserver(NULL);
        m_lpMgr->SetOverlaySorter(NULL);
    }
    if (m_hEventHook != NULL) {
        UnhookWinEvent(m_hEventHook);
        m_hEventHook = NULL;
    }
    if (m_bShellHook) {
        DeregisterShellHookWindow(m_hWnd);
        m_bShellHook = FALSE;
    }
    DropHotKeys();
    m_waiting.Clear();
    if (m_bTimer && m_hWnd != NULL)
        KillTimer(m_hWnd, ORDER_TIMER_ID);
    m_bTimer = FALSE;
    m_hWnd = NULL;
    m_lpMgr = NULL;
}

BOOL COrderKeeper::OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_TIMER && wParam == ORDER_TIMER_ID) {
        OnTimer();
        return TRUE;
    }
    if (uMsg == WM_HOTKEY)
        return OnHotKey(wParam);
    if (m_uShellHookMsg != 0 && uMsg == m_uShellHookMsg) {
        // Created, destroyed, and the replaced windows of hung applications: a button may
        // have come or gone.
        switch (wParam & 0x7FFF) {
        case HSHELL_WINDOWCREATED:
            OnWindowEvent(EVENT_OBJECT_SHOW, reinterpret_cast<HWND>(lParam));
            break;
        case HSHELL_WINDOWDESTROYED:
        case HSHELL_WINDOWREPLACED:
        case 14: // the window that replaced it
            Schedule(SETTLE_WINDOWS);
            break;
        }
        return TRUE;
    }
    return FALSE;
}

void COrderKeeper::OnShellRestarted()
{
    TraceOut(3, "[COrderKeeper::OnShellRestarted] Wait for the new task switch");
    m_bKnownValid = FALSE;
    Schedule(SETTLE_SHELL);
}

void COrderKeeper::OnWindowEvent(DWORD dwEvent, HWND hWnd)
{
    if (m_hWnd == NULL)
        return;
    if (dwEvent == EVENT_OBJECT_DESTROY || dwEvent == EVENT_OBJECT_HIDE) {
        // Only a window that had a button matters; a gone window cannot be asked any more.
        if (IsKnown(hWnd))
            Schedule(SETTLE_WINDOWS);
        return;
    }
    if (dwEvent != EVENT_OBJECT_CREATE && dwEvent != EVENT_OBJECT_SHOW)
        return;
    if (!WouldHaveButton(hWnd) || IsKnown(hWnd))
        return;
    TraceOut(4, "[COrderKeeper::OnWindowEvent] 0x%X", HexOf(hWnd));
    Await(hWnd);
    Schedule(SETTLE_WINDOWS);
}

void COrderKeeper::Schedule(int nReason)
{
    if (!g_DataMgr.ValidOrderKeep())
        return;
    // Nothing to keep before the user has sorted once, unless new windows go beside their own;
    // but a restart during sort mode is waited for, since the sort mode may make an order.
    const BOOL bSortMode = nReason == SETTLE_SHELL && m_lpMgr != NULL && m_lpMgr->IsSortModeBusy();
    if (g_DataMgr.OrderNum <= 0 && m_nRemembered == 0 && !g_DataMgr.ValidOrderBeside() && !bSortMode)
        return;
    Carry(m_schedule.OnEvent(nReason, GetTickCount()));
}

void COrderKeeper::Carry(const SettleStep& step)
{
    if (m_hWnd == NULL)
        return;
    if (step.nAction == SETTLEACT_WAIT) {
        StartTimer(step.nDelay);
    } else if (step.nAction == SETTLEACT_IDLE) {
        if (m_bTimer)
            KillTimer(m_hWnd, ORDER_TIMER_ID);
        m_bTimer = FALSE;
        m_nAwait = 0;
        // A command waited for this placement.
        if (!m_waiting.IsEmpty())
            StartTimer(SETTLE_DELAY);
    }
}

void COrderKeeper::StartTimer(unsigned nDelay)
{
    m_bTimer = SetTimer(m_hWnd, ORDER_TIMER_ID, nDelay, NULL) != 0;
}

void COrderKeeper::NoteKnown(const TaskbarOrderView& view)
{
    m_nKnown = 0;
    for (int i = 0; i < view.nAll && m_nKnown < ORDER_REMEMBER_MAX; i++) {
        if (view.lphAll[i] != NULL)
            m_ahKnown[m_nKnown++] = view.lphAll[i];
    }
    m_bKnownValid = TRUE;
}

BOOL COrderKeeper::IsUserBusy() const
{
    if (m_lpMgr->IsSortModeBusy())
        return TRUE;
    const BOOL bDown = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0 ||
                       (GetAsyncKeyState(VK_MBUTTON) & 0x8000) != 0;
    if (!bDown)
        return FALSE;
    POINT pt;
    if (!GetCursorPos(&pt))
        return FALSE;
    HWND hWnd = WindowFromPoint(pt);
    HWND hTray = FindWindowA("Shell_TrayWnd", NULL);
    return hWnd != NULL && hTray != NULL && (hWnd == hTray || GetAncestor(hWnd, GA_ROOT) == hTray);
}

void COrderKeeper::OnTimer()
{
    if (m_bTimer)
        KillTimer(m_hWnd, ORDER_TIMER_ID);
    m_bTimer = FALSE;
    if (m_lpMgr == NULL)
        return;
    // The option turned off since: what was due is dropped.
    if (m_schedule.IsPending() && !g_DataMgr.ValidOrderKeep()) {
        TraceOut(3, "[COrderKeeper::OnTimer] The order is not kept any more: nothing is placed");
        m_schedule.Cancel();
        m_nAwait = 0;
    }
    // The commands that wait: their turn once no placement is due.
    if (!m_schedule.IsPending() && !m_waiting.IsEmpty()) {
        RunWaiting();
        return;
    }
    const BOOL bBusy = IsUserBusy();
    int nCount = -1;
    if (!bBusy && m_lpMgr->m_lpTaskbar != NULL && m_lpMgr->m_lpTaskbar->Refresh())
        nCount = m_lpMgr->m_lpTaskbar->GetCount();
    const int nReason = m_schedule.Reason();
    const SettleStep step = m_schedule.OnTimer(GetTickCount(), nCount, bBusy ? true : false);
    TraceOut(4, "[COrderKeeper::OnTimer] nCount = %d, bBusy = %d, action = %d", nCount, bBusy, step.nAction);
    if (step.nAction != SETTLEACT_PLACE) {
        Carry(step);
        return;
    }
    m_bAwaiting = FALSE;
    m_bForcePlace = nReason != SETTLE_WINDOWS;
    char szWhat[64];
    wsprintfA(szWhat, "Placement: %s", s_lpszReason[nReason >= 0 && nReason <= 2 ? nReason : 0]);
    const int nResult = m_lpMgr->ApplyOrder(this, szWhat);
    TraceOut(4, "[COrderKeeper::OnTimer] ApplyOrder = %d", nResult);
    if (nResult == APPLY_BUSY) {
        StartTimer(SETTLE_POLL);
        return;
    }
    Carry(m_schedule.AfterPlace(m_bAwaiting ? true : false));
}

BOOL COrderKeeper::IsKnown(HWND hWnd) const
{
    for (int i = 0; i < m_nKnown; i++) {
        if (m_ahKnown[i] == hWnd)
            return TRUE;
    }
    return FALSE;
}

void COrderKeeper::Await(HWND hWnd)
{
    for (int i = 0; i < m_nAwait; i++) {
        if (m_ahAwait[i] == hWnd)
            return;
    }
    if (m_nAwait < ORDER_AWAIT_MAX)
        m_ahAwait[m_nAwait++] = hWnd;
}

BOOL COrderKeeper::PlanOrder(const TaskbarOrderView& view, int* lpiTarget)
{
    // The windows waited for that still have no button.
    int nLeft = 0;
    for (int k = 0; k < m_nAwait; k++) {
        HWND hWnd = m_ahAwait[k];
        BOOL bHas = FALSE;
        for (int i = 0; i < view.nAll && !bHas; i++)
            bHas = view.lphAll[i] == hWnd;
        if (!bHas && IsWindow(hWnd))
            m_ahAwait[nLeft++] = hWnd;
    }
    m_nAwait = nLeft;
    m_bAwaiting = nLeft > 0;

    // A look again after window events places only what changed since the last read: an order
    // the shell does not take as planned (a group that moves whole) is not moved again and again.
    BOOL bChanged = !m_bKnownValid || m_bForcePlace;
    int nWindows = 0;
    for (int i = 0; i < view.nAll; i++) {
        if (view.lphAll[i] == NULL)
            continue;
        nWindows++;
        if (!IsKnown(view.lphAll[i]))
            bChanged = TRUE;
    }
    if (nWindows != m_nKnown)
        bChanged = TRUE;
    if (!bChanged) {
        TraceOut(4, "[COrderKeeper::PlanOrder] No button came or went since the last read");
        return FALSE;
    }

    // The remembered windows outrank the ranking: after the user edited the ranking they
    // would keep the old order, so the edit wins.
    const unsigned uRanking = RankingSignature();
    if (uRanking != m_uRanking) {
        TraceOut(3, "[COrderKeeper::PlanOrder] The ranking was edited: the remembered order is dropped");
        m_nRemembered = 0;
        m_uRanking = uRanking;
    }

    CProgramNames programs(view.nButtons);
    OrderButton* lpButtons = new (std::nothrow) OrderButton[view.nButtons];
    uintptr_t* lphRemembered = new (std::nothrow) uintptr_t[m_nRemembered > 0 ? m_nRemembered : 1];
    BOOL bMove = FALSE;
    if (programs.IsReady() && lpButtons != NULL && lphRemembered != NULL) {
        ReadOrderButtons(view, &programs, lpButtons);
        for (int v = 0; v < view.nButtons; v++)
            lpButtons[v].bNew = m_bKnownValid && !IsKnown(view.lphWnd[v]);
        for (int r = 0; r < m_nRemembered; r++)
            lphRemembered[r] = reinterpret_cast<uintptr_t>(m_ahRemembered[r]);
        CRankingView ranking;
        OrderPlacementInput in;
        in.lpButtons = lpButtons;
        in.nButtons = view.nButtons;
        in.lpszRank = ranking.Names();
        in.nRank = ranking.Count();
        in.lphRemembered = lphRemembered;
        in.nRemembered = m_nRemembered;
        in.bBeside = g_DataMgr.ValidOrderBeside() != 0;
        if (PlacePinnedOrder(in, ranking.Pins(), lpiTarget)) {
            KeepGroupsWhole(view.lpiGroup, view.nButtons, lpiTarget);
            bMove = IsReorderNeeded(lpiTarget, view.nButtons) ? TRUE : FALSE;
        }
        TraceOut(3, "[COrderKeeper::PlanOrder] nButtons = %d, nRank = %d, bMove = %d", view.nButtons, ranking.Count(),
                 bMove);
    }
    delete[] lpButtons;
    delete[] lphRemembered;

    // What this read saw is known from now on: only later buttons are new.
    NoteKnown(view);
    return bMove;
}

void COrderKeeper::OnOrderApplied(const TaskbarOrderView& view, const int* lpiOrder, const TaskbarOrderView* lpShown,
                                  BOOL bUser)
{
    // The order before the change, for Undo; an undo keeps its own way back.
    if (!m_bUndone) {
        uintptr_t* lphBefore = new (std::nothrow) uintptr_t[view.nButtons > 0 ? view.nButtons : 1];
        if (lphBefore != NULL) {
            for (int v = 0; v < view.nButtons; v++)
                lphBefore[v] = reinterpret_cast<uintptr_t>(view.lphWnd[v]);
            m_history.Push(lphBefore, view.nButtons);
            delete[] lphBefore;
        }
    }
    // The order kept is the one the shell shows, which on a taskbar that groups may not be the
    // plan; but a shell restarted meanwhile shows its own, and the plan is what the user meant.
    const BOOL bRestarted = m_schedule.IsPending() && m_schedule.Reason() != SETTLE_WINDOWS;
    const BOOL bTeach = bUser || (m_bCommand && m_bTeaches);
    int* lpiShown = lpShown != NULL && !bRestarted ? new (std::nothrow) int[lpShown->nButtons + 1] : NULL;
    if (lpiShown != NULL) {
        for (int p = 0; p < lpShown->nButtons; p++)
            lpiShown[p] = p;
        RememberWindows(*lpShown, NULL);
        if (bTeach)
            MergeIntoRanking(*lpShown, lpiShown);
        delete[] lpiShown;
        return;
    }
    RememberWindows(view, lpiOrder);
    if (bTeach)
        MergeIntoRanking(view, lpiOrder);
}

void COrderKeeper::RememberWindows(const TaskbarOrderView& view, const int* lpiOrder)
{
    // Every window of the task switch in the new order. As the shell shows it (lpiOrder NULL):
    // each window, a group's in the group's order; as planned: each visible button's.
    m_nRemembered = 0;
    for (int i = 0; lpiOrder == NULL && i < view.nAll && m_nRemembered < ORDER_REMEMBER_MAX; i++) {
        if (view.lphAll[i] != NULL)
            m_ahRemembered[m_nRemembered++] = view.lphAll[i];
    }
    for (int p = 0; lpiOrder != NULL && p < view.nButtons && m_nRemembered < ORDER_REMEMBER_MAX; p++) {
        const int v = lpiOrder[p];
        if (v < 0 || v >= view.nButtons)
            continue;
        m_ahRemembered[m_nRemembered++] = view.lphWnd[v];
    }
    NoteKnown(view);
    TraceOut(4, "[COrderKeeper::RememberWindows] %d windows", m_nRemembered);
}

void COrderKeeper::MergeIntoRanking(const TaskbarOrderView& view, const int* lpiOrder)
{
    CProgramNames programs(view.nButtons);
    const char** lplpszOrder = new (std::nothrow) const char*[view.nButtons];
    const char** lplpszOut = new (std::nothrow) const char*[ORDER_RANK_MAX];
    if (!programs.IsReady() || lplpszOrder == NULL || lplpszOut == NULL) {
        delete[] lplpszOrder;
        delete[] lplpszOut;
        return;
    }
    for (int p = 0; p < view.nButtons; p++) {
        const int v = lpiOrder[p];
        lplpszOrder[p] = (v >= 0 && v < view.nButtons) ? programs.Read(p, view.lphWnd[v]) : "";
    }
    CRankingView old;
    const int nNew = MergeRanking(old.Names(), old.Count(), lplpszOrder, view.nButtons, lplpszOut, ORDER_RANK_MAX);
    if (nNew >= ORDER_RANK_MAX) {
        // The whole merge, only to tell how many programs the ranking's bound leaves out.
        const int nAll = old.Count() + view.nButtons;
        const char** lplpszAll = new (std::nothrow) const char*[nAll > 0 ? nAll : 1];
        const int nWhole = lplpszAll != NULL
                               ? MergeRanking(old.Names(), old.Count(), lplpszOrder, view.nButtons, lplpszAll, nAll)
                               : 0;
        if (nWhole > nNew)
            TraceOut(2, "[COrderKeeper::MergeIntoRanking] ***WARNING*** : %d programs beyond the %d ranked are dropped",
                     nWhole - nNew, ORDER_RANK_MAX);
        delete[] lplpszAll;
    }
    // The result points into the old ranking: copied aside before the settings' list is replaced.
    ORDER_ITEM* lpCopy = new (std::nothrow) ORDER_ITEM[nNew > 0 ? nNew : 1];
    if (lpCopy != NULL) {
        // A program keeps its pin wherever the merge puts it.
        for (int i = 0; i < nNew; i++) {
            lstrcpynA(lpCopy[i].szFileName, lplpszOut[i], DATAMGR_PATH_SIZE);
            const int k = RankOfProgram(old.Names(), old.Count(), lplpszOut[i]);
            lpCopy[i].nPin = k >= 0 ? OrderPinOf(g_DataMgr.lpOrder[k].nPin) : ORDER_PIN_NONE;
        }
        if (g_DataMgr.SetOrderCount(nNew)) {
            for (int i = 0; i < nNew; i++)
                g_DataMgr.lpOrder[i] = lpCopy[i];
            g_DataMgr.SaveOrder(g_szIniPath);
            m_uRanking = RankingSignature();
            TraceOut(3, "[COrderKeeper::MergeIntoRanking] %d programs ranked", nNew);
        }
        delete[] lpCopy;
    }
    delete[] lplpszOrder;
    delete[] lplpszOut;
}
