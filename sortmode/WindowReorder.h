// An order for a taskbar that groups, window by window. There a visible button of an expanded
// group stands for one window, but the sort mode's plan takes off and adds back its whole
// group in the shell's order, so a group's windows could never change places. Taken off and
// added back one at a time, a window goes behind the last button of its group while the group
// has one, else at the end: an order that keeps each group together is then shown as planned.
// No Windows header.
#ifndef KESTREL_WINDOWREORDER_H
#define KESTREL_WINDOWREORDER_H

#include <stdint.h>

#include "sortmode/ReorderPlan.h"

// True when the enumeration has a group (a header): the shell keeps groups together.
bool IsGroupingTaskbar(const ReorderButton* lpButtons, int nAll);

// The windows of the task switch now (lphNow) and in the order lpiTarget asks for (lphTarget),
// both with room for nAll: a visible window button stands for its window, a collapsed group's
// header for its windows in their current order; a window no visible button stands for keeps
// its place behind them. Returns the number of windows; *lpnKeep receives how many leading
// ones stay. The caller takes off lphNow[*lpnKeep..] and adds lphTarget[*lpnKeep..] in order.
int PlanWindowReorder(const ReorderButton* lpButtons, int nAll, const int* lpiVI, const int* lpiTarget, int nButtons,
                      uintptr_t* lphNow, uintptr_t* lphTarget, int* lpnKeep);

#endif
