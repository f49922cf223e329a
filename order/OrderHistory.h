// The orders of the taskbar before Kestrel's last changes, newest last, so Undo can put one
// back. It keeps window handles only, so it serves the current windows: a window that is gone
// is skipped. No Windows header.
//
// Undo and redo, as a text editor with one level of redo:
//  - Push(B) before every change Kestrel applies (the end of sort mode, a sort command, a
//    keyboard move, a placement) keeps B as the newest order and forgets the redo. The order
//    Undo gives is applied without a Push.
//  - Undo with no redo kept takes the newest order S off, keeps the current order C as the
//    redo and gives the target order of S.
//  - Undo with a redo kept (no Push since the last Undo) keeps the current order as the newest
//    order again, forgets the redo and gives the target order of the redo. So two Undos in a
//    row alternate between two orders.
//  - An order whose target would change nothing (its windows are gone, or the taskbar is in it
//    already) is dropped on the way and the next older one is taken; so is such a redo, and
//    then the current order is not kept.
//
// The target order of a kept order K for the current buttons lphNow (current order): the
// buttons whose windows are in K fill the positions they hold now, in K's relative order;
// every other button (a window new since K, or 0) stays at its position. The windows of K
// that are gone are ignored. As PlanReorder takes it: position p holds the current index of
// the button that goes there.
#ifndef KESTREL_ORDERHISTORY_H
#define KESTREL_ORDERHISTORY_H

#include <stdint.h>

#define ORDER_HISTORY_DEPTH 8 // orders kept; a further Push forgets the oldest
// Windows kept of each order: the first ones (a later window counts as new and stays where it is).
#define ORDER_HISTORY_WINDOWS 512

// About 20 KB: keep it in static storage or on the heap, not on the stack.
class COrderHistory
{
public:
    COrderHistory();

    // The windows in order before a change (n below 1 or NULL keeps nothing, but still
    // forgets the redo).
    void Push(const uintptr_t* lphBefore, int n);
    // An order or a redo is kept. Undo may still answer false when each of them would change
    // nothing.
    bool CanUndo() const { return m_nCount > 0 || m_bRedo; }
    // Undo would change the current buttons lphNow: the redo or some kept order is not the
    // current order of the windows still there.
    bool WouldUndo(const uintptr_t* lphNow, int nNow);
    // lpiTarget (nNow entries) receives the order to apply, as above. Returns true when it is
    // not the identity; false, with the identity, when nothing is left to undo.
    bool Undo(const uintptr_t* lphNow, int nNow, int* lpiTarget);

private:
    struct Snapshot
    {
        uintptr_t ah[ORDER_HISTORY_WINDOWS];
        int n;
        void Set(const uintptr_t* lph, int nIn);
    };

    bool TargetOf(const Snapshot& s, const uintptr_t* lphNow, int nNow, int* lpiTarget);

    Snapshot m_aSnap[ORDER_HISTORY_DEPTH];
    int m_nFirst; // index of the oldest order kept
    int m_nCount;
    Snapshot m_redo;
    bool m_bRedo;
    int m_aiSlot[ORDER_HISTORY_WINDOWS];  // TargetOf's work: current index by place in the order
    int m_aiProbe[ORDER_HISTORY_WINDOWS]; // WouldUndo's target, thrown away
};

#endif
