// Keeps the user's order: after every order applied it remembers the windows in order and,
// after a sort mode, merges the programs into the ranking of Kestrel.ini; when the taskbar
// changes (a window appears or goes, the shell restarts, Kestrel starts) it waits for the task
// switch to settle and puts the buttons back through the manager's ApplyOrder. Learns of the
// changes from events only: out-of-context window events, the shell hook where the system has
// one, and "TaskbarCreated".
#ifndef KESTREL_ORDERKEEPER_H
#define KESTREL_ORDERKEEPER_H

#include <windows.h>

#include "order/CommandQueue.h"
#include "order/OrderCommandTable.h"
#include "order/OrderHistory.h"
#include "order/SettleSchedule.h"
#include "settings/KeyList.h"
#include "sortmode/TaskbarOrder.h"

class CTaskbarMgr;

#define ORDER_TIMER_ID 7112
#define ORDER_REMEMBER_MAX 512 // windows of the remembered order
#define ORDER_AWAIT_MAX 16     // windows waited for at once
#define HOTKEY_FIRST_ID 0x4B01 // the user's key of command n of settings/KeyList.h is this plus n

class COrderKeeper : public COrderPlanner, public COrderObserver, public COverlaySorter
{
public:
    COrderKeeper();
    virtual ~COrderKeeper();

    // hWndMain gets the settle timer and the shell hook messages.
    BOOL Initialize(HWND hWndMain, CTaskbarMgr* lpMgr);
    void Cleanup();

    // From the main window: TRUE when the message was the keeper's.
    BOOL OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnShellRestarted();
    void OnWindowEvent(DWORD dwEvent, HWND hWnd);

    BOOL PlanOrder(const TaskbarOrderView& view, int* lpiTarget);
    void OnOrderApplied(const TaskbarOrderView& view, const int* lpiOrder, const TaskbarOrderView* lpShown, BOOL bUser);

    // The order commands (OrderCommands.cpp). A command given while a placement is due, sort
    // mode is being built or torn down or the lock is held elsewhere waits for the keeper's
    // timer, and so does every command given after it: they run one by one in the order given
    // (at most COMMAND_QUEUE_MAX wait; one beyond is dropped). The ranking learns from the
    // orders made by hand: sort mode, the move keys and Undo; By program and By title only
    // arrange the windows there are.
    void RunCommand(int nCommand);
    // A command of the command line, taken inside the sender's call: queued for the keeper's
    // timer, never run here, so the sender does not wait for the sort. FALSE when it cannot be
    // taken (the queue is full).
    BOOL TakeCommand(int nCommand);
    // Undo would change the taskbar as it stands (one read of the task switch).
    BOOL CanUndo();
    // Registers or drops the user's keys of the order commands as the settings say
    // (OrderHotKeys.cpp). FALSE: another program holds one of them; that key's setting is then
    // off (and saved so), TakenHotKeys names its commands, and the caller tells the user.
    BOOL UpdateHotKeys();
    unsigned TakenHotKeys() const; // bit n: command n of settings/KeyList.h
    BOOL PlanCommand(int nCommand, const TaskbarOrderView& view, int* lpiTarget);
    BOOL PlanSortKey(int nKey, const TaskbarOrderView& view, int* lpiTarget);
    int PinsOfButtons(const TaskbarOrderView& view, int* lpnPin);

private:
    BOOL OnHotKey(WPARAM wParam);
    void DropHotKeys();
    void Schedule(int nReason);
    void Carry(const SettleStep& step);
    void StartTimer(unsigned nDelay);
    void NoteKnown(const TaskbarOrderView& view);     // the windows of a read, to tell new buttons later
    BOOL Enqueue(int nCommand);                       // FALSE: the queue is full
    void RunWaiting();                                // the command whose turn it is, if nothing is in its way
    void TellWaiting();                               // the trace says once that the first command waits
    void RunOwnCommand(const OrderCommandRow* lpRow); // a row without a planner
    void OnTimer();
    BOOL IsUserBusy() const;
    BOOL IsKnown(HWND hWnd) const;
    void Await(HWND hWnd);
    void RememberWindows(const TaskbarOrderView& view, const int* lpiOrder);
    void MergeIntoRanking(const TaskbarOrderView& view, const int* lpiOrder);

    HWND m_hWnd;
    CTaskbarMgr* m_lpMgr;
    HWINEVENTHOOK m_hEventHook;
    BOOL m_bShellHook;
    UINT m_uShellHookMsg;
    CSettleSchedule m_schedule;
    BOOL m_bTimer;
    HWND m_ahRemembered[ORDER_REMEMBER_MAX];
    int m_nRemembered;
    HWND m_ahKnown[ORDER_REMEMBER_MAX]; // the windows of the last read, to tell new buttons
    int m_nKnown;
    BOOL m_bKnownValid;
    HWND m_ahAwait[ORDER_AWAIT_MAX];
    int m_nAwait;
    BOOL m_bAwaiting;    // set by PlanOrder: a window waited for has no button yet
    BOOL m_bForcePlace;  // this read follows a restart or the start: place even if nothing came
    unsigned m_uRanking; // the ranking as the keeper last saw it
    COrderHistory m_history;
    CCommandQueue m_waiting;
    BOOL m_bFrontTold;             // the trace said that the first waiting command waits
    BOOL m_bCommand;               // an order command is being applied
    BOOL m_bUndone;                // the command applied is an undo: the history keeps its own redo
    BOOL m_bTeaches;               // the command applied is one the ranking learns from
    int m_anHotKeys[KEYCMD_COUNT]; // the keys registered, 0 for none
    unsigned m_uTakenHotKeys;

    COrderKeeper(const COrderKeeper&);
    COrderKeeper& operator=(const COrderKeeper&);
};

extern COrderKeeper* g_lpOrderKeeper;

#endif
