/*
 * Slides a copy of the rectangle one edge test at a time, each test seeing the shifts before it.
 */
#include "sortmode/ScreenFit.h"

static void Shift(KRect& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

KRect MoveRectOntoScreen(const KRect& rc, const KRect& rcMonitor)
{
    KRect r = rc;
    if (r.top < rcMonitor.top)
        Shift(r, 0, rcMonitor.top - r.top);
    // With a monitor bottom of 1080, 1070 to 1110 becomes 1040 to 1080.
    if (r.bottom > rcMonitor.bottom)
        Shift(r, 0, rcMonitor.bottom - r.bottom);
    if (r.left < rcMonitor.left)
        Shift(r, rcMonitor.left - r.left, 0);
    if (r.right > rcMonitor.right)
        Shift(r, rcMonitor.right - r.right, 0);
    return r;
}
