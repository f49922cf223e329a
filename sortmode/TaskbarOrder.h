// What the manager offers the code that changes the order outside the overlay: one read of the
// task switch's windows (no looks: no icons, fonts or faces), a planner that decides the new
// order from it, and an observer told of every order the manager has applied.
#ifndef KESTREL_TASKBARORDER_H
#define KESTREL_TASKBARORDER_H

#include <windows.h>

// The task switch as one read saw it: its visible buttons left to right.
struct TaskbarOrderView
{
    int nButtons;        // visible buttons
    const HWND* lphWnd;  // the window of each, or the first window of its group for a header
    const int* lpiGroup; // the group of each, -1 on a taskbar that does not group
    int nAll;            // every button of the task switch, hidden ones included
    const HWND* lphAll;  // the window of each of them, NULL for a group's own button
};

class COrderPlanner
{
public:
    virtual ~COrderPlanner() {}
    // Fills lpiTarget (position p shows the visible button lpiTarget[p] of the view); FALSE
    // when nothing must move.
    virtual BOOL PlanOrder(const TaskbarOrderView& view, int* lpiTarget) = 0;
};

class COrderObserver
{
public:
    virtual ~COrderObserver() {}
    // An order the manager has just given the shell (after a sort mode or an ApplyOrder that
    // moved something): view as it stood before, lpiOrder the order planned over it, lpShown
    // the shell's order read back afterwards (NULL when it could not be read). A taskbar that
    // groups keeps a program's windows together whatever was planned. bUser: the user made it
    // in sort mode.
    virtual void OnOrderApplied(const TaskbarOrderView& view, const int* lpiOrder, const TaskbarOrderView* lpShown,
                                BOOL bUser) = 0;
};

class COverlaySorter
{
public:
    virtual ~COverlaySorter() {}
    // The order a sort key of sort mode asks for ('P' by program, 'T' by title) over the
    // overlay's buttons in their current order (view); FALSE when nothing moves.
    virtual BOOL PlanSortKey(int nKey, const TaskbarOrderView& view, int* lpiTarget) = 0;
    // The pin (OrderPin of settings/DataMgr.h) of each of the view's buttons into lpnPin; the
    // number pinned.
    virtual int PinsOfButtons(const TaskbarOrderView& view, int* lpnPin) = 0;
};

enum ApplyOrderResult
{
    APPLY_DONE = 0,    // read, planned, and moved what the plan asked for
    APPLY_NOTHING = 1, // read and planned: nothing to move
    APPLY_BUSY = 2,    // sort mode is up or being built, or the lock is held: ask again later
    APPLY_FAILED = 3   // the taskbar could not be read (gone, frozen, no memory)
};

#endif
