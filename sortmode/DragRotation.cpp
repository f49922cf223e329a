/*
 * Finds a button by a linear search of the order and moves one by shifting the entries between two
 * positions in place, noting each shift for the caller.
 */
#include "sortmode/DragRotation.h"

int PositionOfVisibleId(const int* lpiWndIndex, int nButtons, int iVisibleId)
{
    for (int p = 0; p < nButtons; p++)
        if (lpiWndIndex[p] == iVisibleId)
            return p;
    return -1;
}

int RotateOrder(int* lpiWndIndex, int nButtons, int iSrc, int iDest, ButtonMove* lpMoves)
{
    if (iSrc == iDest || iSrc < 0 || iDest < 0 || iSrc >= nButtons || iDest >= nButtons)
        return 0;
    const int iDragged = lpiWndIndex[iSrc];
    int n = 0;
    if (iSrc < iDest) {
        // With 5 6 7 8, moving 0 to 2 reports 6 at 0 and 7 at 1, and leaves 6 7 5 8.
        for (int p = iSrc; p < iDest; p++) {
            lpiWndIndex[p] = lpiWndIndex[p + 1];
            lpMoves[n].iVisibleId = lpiWndIndex[p];
            lpMoves[n].iPosition = p;
            n++;
        }
    } else {
        for (int p = iSrc; p > iDest; p--) {
            lpiWndIndex[p] = lpiWndIndex[p - 1];
            lpMoves[n].iVisibleId = lpiWndIndex[p];
            lpMoves[n].iPosition = p;
            n++;
        }
    }
    lpiWndIndex[iDest] = iDragged;
    return n;
}
