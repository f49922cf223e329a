#include "button/TaskbarEdge.h"

int TaskbarEdgeOf(const KRect& rcTray, int cxScreen)
{
    if (rcTray.left >= 10)
        return TBEDGE_RIGHT;
    if (rcTray.top >= 10)
        return TBEDGE_BOTTOM;
    // Starting at the top-left corner: narrower than the screen means docked at the left.
    if (cxScreen - 10 >= rcTray.right - rcTray.left)
        return TBEDGE_LEFT;
    return TBEDGE_TOP;
}

int TaskbarOrientationOf(int iEdge)
{
    return iEdge > TBEDGE_TOP ? 1 : 0;
}
