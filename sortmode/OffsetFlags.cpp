#include "sortmode/OffsetFlags.h"

KRect OffsetFlagsOf(bool bVisualStyle, int iEdge, const KRect& rcTaskbar, const KRect& rcParent)
{
    KRect f = {1, 1, 1, 1};
    if (!bVisualStyle)
        return f;
    // Along the strip a band's grip lies before it, so the margin there is wider.
    const bool bVertical = iEdge > 1;
    const int nLeftMargin = bVertical ? 8 : 16;
    const int nTopMargin = bVertical ? 16 : 8;
    if (rcParent.left + nLeftMargin <= rcTaskbar.left)
        f.left = 0;
    if (rcParent.top + nTopMargin <= rcTaskbar.top)
        f.top = 0;
    if (rcParent.right - 8 >= rcTaskbar.right)
        f.right = 0;
    if (rcParent.bottom - 8 >= rcTaskbar.bottom)
        f.bottom = 0;
    return f;
}
