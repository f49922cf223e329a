#include "sortmode/DragDestination.h"

#include <stdint.h>

// Squares in 32 unsigned bits: the wrap-around is harmless for screen-sized distances and
// keeps the arithmetic free of signed overflow.
static uint32_t Square(int64_t d)
{
    const uint32_t u = (uint32_t)d;
    return u * u;
}

int FindDragDestination(const KRect* lprcPositions, int nPositions, KPoint pt, bool bSmoothDrag)
{
    int iDest = -1;
    uint32_t best = UINT32_MAX;
    for (int p = 0; p < nPositions; p++) {
        const KRect& r = lprcPositions[p];
        const int64_t cx = ((int64_t)r.left + r.right) / 2;
        const int64_t cy = ((int64_t)r.top + r.bottom) / 2;
        const uint32_t d = Square(pt.x - cx) + Square(pt.y - cy);
        if (d >= best)
            continue;
        best = d;
        if (!bSmoothDrag) {
            iDest = p;
        } else {
            const uint32_t w = (uint32_t)((int64_t)r.right - r.left);
            if (d <= (w * w) >> 3)
                iDest = p;
        }
    }
    return iDest;
}
