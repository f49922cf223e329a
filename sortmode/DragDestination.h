// Which overlay position a dragged button is heading for: the position whose centre lies
// nearest the cursor.
#ifndef KESTREL_DRAGDESTINATION_H
#define KESTREL_DRAGDESTINATION_H

#include "misc/Geometry.h"

// lprcPositions[p] is position p's rectangle and pt the cursor, both in overlay client
// coordinates. Ties go to the smaller position. With bSmoothDrag the nearest position counts
// only when the cursor lies within about 0.35 of its width from its centre; a nearer position
// that misses its own threshold still beats the farther ones, so the answer then stays with
// an earlier qualifying position or is -1. -1 also for no positions.
int FindDragDestination(const KRect* lprcPositions, int nPositions, KPoint pt, bool bSmoothDrag);

#endif
