// How the final order of the overlay becomes the shell's: the shell can only remove a
// window's button and add one at the end, so the leading buttons stay as long as their
// visible ids keep increasing, and every other button is removed and added back in the new
// order. One visible button stands for every window of its group.
#ifndef KESTREL_REORDERPLAN_H
#define KESTREL_REORDERPLAN_H

#include <stdint.h>

// True when lpiWndIndex (position p holds visible id lpiWndIndex[p]) is not the enumerated
// order, the identity.
bool IsReorderNeeded(const int* lpiWndIndex, int nButtons);

// One removal (bAdd false) or addition of the windows of one visible button.
struct ReorderOp
{
    int iVisibleId;
    bool bAdd;
};

class CReorderOpSink
{
public:
    virtual ~CReorderOpSink() {}
    virtual void OnReorderOp(const ReorderOp& op) = 0;
};

// The removals and additions, in order: the ids skipped inside the leading in-order run, then
// those of the rest not removed yet, then the additions of the rest in its new order.
void PlanReorder(const int* lpiWndIndex, int nButtons, CReorderOpSink* lpSink);

// One enumerated button as the plan needs it.
struct ReorderButton
{
    uintptr_t hWnd; // the application window, 0 for a group header
    int iGroupType; // ButtonGroupType
    int iGroup;     // group number of the enumeration
};

// Whether the button at task switcher index iButton is removed and added with the visible
// button iVisibleId (lpiVI[iVisibleId] is its task switcher index): every window of its group.
// A button before the first header (group -1) belongs to no group and stands for its own
// window alone.
bool MovesWithVisibleButton(const ReorderButton* lpButtons, const int* lpiVI, int iVisibleId, int iButton);

#endif
