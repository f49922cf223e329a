#include "sortmode/ReorderPlan.h"

#include "sortmode/ButtonNumbering.h"

bool IsReorderNeeded(const int* lpiWndIndex, int nButtons)
{
    for (int p = 0; p < nButtons; p++)
        if (lpiWndIndex[p] != p)
            return true;
    return false;
}

static void Emit(CReorderOpSink* lpSink, int iVisibleId, bool bAdd)
{
    ReorderOp op = {iVisibleId, bAdd};
    lpSink->OnReorderOp(op);
}

void PlanReorder(const int* lpiWndIndex, int nButtons, CReorderOpSink* lpSink)
{
    int e = 0; // the next id expected in place
    for (int k = 0; k < nButtons; k++) {
        const int v = lpiWndIndex[k];
        if (v == e) {
            e = v + 1;
        } else if (v > e) {
            // e .. v-1 were dragged to later positions.
            for (int x = e; x < v; x++)
                Emit(lpSink, x, false);
            e = v + 1;
        } else {
            // The in-order run ends here; ids below e at these positions went in the case above.
            for (int j = k; j < nButtons; j++)
                if (lpiWndIndex[j] >= e)
                    Emit(lpSink, lpiWndIndex[j], false);
            for (int j = k; j < nButtons; j++)
                Emit(lpSink, lpiWndIndex[j], true);
            return;
        }
    }
}

bool MovesWithVisibleButton(const ReorderButton* lpButtons, const int* lpiVI, int iVisibleId, int iButton)
{
    const int iTarget = lpiVI[iVisibleId];
    const ReorderButton& c = lpButtons[iButton];
    if (c.hWnd == 0 || c.iGroupType == GROUPTYPE_HEADER)
        return false;
    // Without a header before them (a taskbar that does not group) all these buttons share
    // -1; taking that for a group would move every one of them with each.
    if (lpButtons[iTarget].iGroup < 0)
        return iButton == iTarget;
    return c.iGroup == lpButtons[iTarget].iGroup;
}
