#include "sortmode/DragNotify.h"

#include "sortmode/DragDestination.h"
#include "sortmode/PinBlocks.h"

MoveAnswer DecideMoveNotify(const KRect* lprcPositions, int* lpiWndIndex, int nButtons, int iVisibleId, KPoint ptClient,
                            bool bSmoothDrag, ButtonMove* lpMoves, const int* lpnPin)
{
    MoveAnswer a = {false, false, -1, -1, 0};
    int iDest = FindDragDestination(lprcPositions, nButtons, ptClient, bSmoothDrag);
    if (iDest < 0)
        return a;
    iDest = ClampToPinBlock(lpnPin, nButtons, iVisibleId, iDest);
    // A smoothly dragged button over its own position: nothing to slide.
    if (bSmoothDrag && lpiWndIndex[iDest] == iVisibleId)
        return a;
    a.bHandled = true;
    a.iDest = iDest;
    // Without smooth dragging the button jumps from position to position.
    a.bSnap = !bSmoothDrag;
    a.iSrc = PositionOfVisibleId(lpiWndIndex, nButtons, iVisibleId);
    if (a.iSrc >= 0)
        a.nMoves = RotateOrder(lpiWndIndex, nButtons, a.iSrc, iDest, lpMoves);
    return a;
}

int DecideDropNotify(const int* lpiWndIndex, int nButtons, int iVisibleId)
{
    return PositionOfVisibleId(lpiWndIndex, nButtons, iVisibleId);
}
