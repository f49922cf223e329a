// The order of the overlay's buttons while one is dragged: lpiWndIndex[p] is the visible id
// of the button standing at position p. Taking a button from one position to another slides
// the buttons in between one position back towards where it came from.
#ifndef KESTREL_DRAGROTATION_H
#define KESTREL_DRAGROTATION_H

// A displaced button and the position its window must be moved onto.
struct ButtonMove
{
    int iVisibleId;
    int iPosition;
};

// The position holding iVisibleId, or -1.
int PositionOfVisibleId(const int* lpiWndIndex, int nButtons, int iVisibleId);

// Moves the button at iSrc to iDest. lpMoves receives the displaced buttons in the order their
// entries change (|iSrc - iDest| of them); the dragged button itself is not among them, the
// system's move loop places it. Returns the number of moves; 0 for equal or invalid positions.
int RotateOrder(int* lpiWndIndex, int nButtons, int iSrc, int iDest, ButtonMove* lpMoves);

#endif
