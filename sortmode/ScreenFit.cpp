#include "sortmode/ScreenFit.h"

static void Shift(KRect& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

KRect MoveRectOntoScreen(const KRect& rc, int cxScreen, int cyScreen)
{
    KRect r = rc;
    if (r.top < 0)
        Shift(r, 0, -r.top);
    if (r.bottom > cyScreen)
        Shift(r, 0, cyScreen - r.bottom);
    if (r.left < 0)
        Shift(r, -r.left, 0);
    if (r.right > cxScreen)
        Shift(r, cxScreen - r.right, 0);
    return r;
}
