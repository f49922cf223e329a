// The one-click sorts of the taskbar: by program and by title. Both give an order as
// PlanReorder takes it: lpiTarget (n entries) receives at position p the current index of the
// button that goes there. Both are stable, so sorting a sorted taskbar gives the identity and
// no task-list call. They see visible buttons: on a taskbar that groups, a collapsed group is
// one (its own button, standing for its first window) and an expanded group one per window, so
// the caller keeps each group together afterwards (KeepGroupsWhole). No Windows header.
#ifndef KESTREL_ORDERSORT_H
#define KESTREL_ORDERSORT_H

#include "order/OrderPlacement.h"

// A locale's order of two texts: below 0, 0 or above 0 as a sorts before, equals or sorts
// after b. CompareStringA answers 1, 2 or 3: the caller's comparator subtracts 2. Never given
// NULL (a missing text comes as "").
typedef int (*NameCompareFn)(const char* a, const char* b);

// Each program's windows together, in their current relative order (programs are the same as
// CompareProgramKeys says). The programs, by their first button:
//  1. those with a rank, in rank order (OrderRanking.h);
//  2. then the others, by the file name of their path (the part after the last backslash
//     that is not the second byte of a code page 932 character) compared with
//     lpfnCompareNames; two programs of equal file names keep their current
//     order;
//  3. last the buttons of an unknown program (NULL or ""), in their current relative order.
// n below 1 writes nothing.
void SortByProgram(const OrderButton* lpButtons, int n, const char* const* lpszRank, int nRank,
                   NameCompareFn lpfnCompareNames, int* lpiTarget);

// The buttons by their titles (lpszTitles[i] of the button at current index i; NULL reads
// as ""), a stable sort by lpfnCompareNames: equal titles keep their current order. About
// n log2 n comparisons, the locale's comparison being the cost.
void SortByTitle(const char* const* lpszTitles, int n, NameCompareFn lpfnCompareNames, int* lpiTarget);

// A taskbar that groups keeps a group's windows together whatever it is given, so an order
// planned for it must too: each group (lpiGroup[i] of the button at current index i, below 0
// for none) is drawn together at the place of its first button in lpiTarget, its buttons in
// their order there; the other buttons keep their order. lpiGroup NULL leaves lpiTarget as it is.
void KeepGroupsWhole(const int* lpiGroup, int n, int* lpiTarget);

#endif
