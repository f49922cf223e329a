// What the overlay makes of a dragged button's notifications: WM_APP_MOVENOTIFY at every step
// of the move loop and WM_APP_DROPNOTIFY at the release (smooth dragging only). The caller
// answers NULL arguments (0) and a notification nested in another (-1) itself, reads the
// cursor, and carries out the answer.
#ifndef KESTREL_DRAGNOTIFY_H
#define KESTREL_DRAGNOTIFY_H

#include "misc/Geometry.h"
#include "sortmode/DragRotation.h"

struct MoveAnswer
{
    bool bHandled; // a destination was found (and, smooth, is not the button's own position):
                   // trace the notification and its source and destination
    bool bSnap;    // pin the proposed window rectangle to position iDest (screen coordinates)
    int iDest;     // -1 when not handled
    int iSrc;      // the dragged button's position before the move, -1 when not handled
    int nMoves;    // entries of lpMoves to carry out, in order
};

// The move notification of the button with visible id iVisibleId, the cursor at ptClient.
// lprcPositions[p] is position p's rectangle: the enumerated rectangle of the button with
// visible id p (positions stay put, buttons move between them). lpiWndIndex is rotated in
// place; lpMoves holds nButtons entries. lpnPin (by visible id, NULL for none) keeps the
// button inside its block (PinBlocks.h): a destination beyond the block's edge is the edge.
// The message's result is 1 whatever the answer.
MoveAnswer DecideMoveNotify(const KRect* lprcPositions, int* lpiWndIndex, int nButtons, int iVisibleId, KPoint ptClient,
                            bool bSmoothDrag, ButtonMove* lpMoves, const int* lpnPin = 0);

// The position the released button drops into: the one it holds in the order, -1 for none.
int DecideDropNotify(const int* lpiWndIndex, int nButtons, int iVisibleId);

#endif
