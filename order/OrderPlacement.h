// Where the buttons of the task switch belong once the user has an order: the ranked programs
// in rank order with each program's windows together, the windows of the user's last order
// back in it, the rest where the shell put them. The task list can only take a button off and
// add it at the end, so of the orders that follow the rule the one chosen moves the fewest
// buttons. No Windows header.
//
// The rule. Each button is of one kind:
//  - known: its window is in the remembered order (lphRemembered; 0 is never known);
//  - placed: not known, and its program has a rank;
//  - beside: with bBeside only: new, not known, its program has no rank but has another
//    button that is known or not new;
//  - free: any other (no rank, or unknown program NULL/"").
// Known and placed buttons form the chain, built thus: the known ones in remembered order,
// then each placed one, in current order, inserted behind the last button of the chain whose
// program is ranked at or before its own, or at the front of the chain when there is none.
// An order follows the rule when
//  1. the known and placed buttons appear in chain order;
//  2. two buttons next to each other in the chain with the same ranked program are next to
//     each other in the order (a program's windows stay together);
//  3. the free buttons keep their current relative order; they may stand anywhere between
//     the chain's programs;
//  4. the beside buttons of a program stand right behind one of the program's other buttons,
//     in their current relative order: its last known one in remembered order, or without a
//     known one its last in current order (so a second placement finds the same one).
// Without a remembered order (or with one that followed the ranking) this puts every ranked
// program's buttons together in rank order.
#ifndef KESTREL_ORDERPLACEMENT_H
#define KESTREL_ORDERPLACEMENT_H

#include <stdint.h>

// One visible button of the task switch, in current order (left to right). On a taskbar that
// groups, a collapsed group is one visible button, hWnd its first window; an expanded group is
// one visible button per window, each with its own.
struct OrderButton
{
    const char* lpszProgram; // executable path, NULL or "" when unknown
    uintptr_t hWnd;          // the window; 0 when unknown (then never known)
    bool bNew;               // added by the shell since the last read
};

struct OrderPlacementInput
{
    const OrderButton* lpButtons;
    int nButtons;
    const char* const* lpszRank; // the ranking (OrderRanking.h)
    int nRank;
    // The windows of the user's last order, or NULL. They outrank the ranking, so once the
    // ranking is edited by hand pass none, or the edit reaches only new windows.
    const uintptr_t* lphRemembered;
    int nRemembered;
    bool bBeside; // a new window of an unranked program goes beside its program's buttons
};

// Ints of work space PlaceOrder needs for n buttons.
#define ORDER_WORK_INTS(n) (8 * (n) + 8)

// The order that follows the rule and keeps the longest leading run of the current order in
// place (PlanReorder takes off and adds back exactly the buttons behind that run); of equal
// runs the one that keeps more free buttons, and behind the run the other buttons in their
// current order as far as the rule allows. lpiTarget (nButtons entries) receives it: position
// p holds the current index of the button that belongs there, which is PlanReorder's
// lpiWndIndex with visible ids = current positions. An order that already follows the rule
// comes back unchanged. Returns true when something must move (IsReorderNeeded of the
// result); false, with the identity in lpiTarget, when nothing must or nWork is below
// ORDER_WORK_INTS(nButtons).
bool PlaceOrder(const OrderPlacementInput& in, int* lpiWork, int nWork, int* lpiTarget);

#endif
