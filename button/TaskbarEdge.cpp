#include "button/TaskbarEdge.h"

int TaskbarEdgeOf(const KRect& rcTray, const KRect& rcMonitor)
{
    if (rcTray.left - rcMonitor.left >= 10)
        return TBEDGE_RIGHT;
    if (rcTray.top - rcMonitor.top >= 10)
        return TBEDGE_BOTTOM;
    // Starting at the monitor's top-left corner: narrower than the monitor means docked at the left.
    if ((rcMonitor.right - rcMonitor.left) - 10 >= rcTray.right - rcTray.left)
        return TBEDGE_LEFT;
    return TBEDGE_TOP;
}

int TaskbarOrientationOf(int iEdge)
{
    return iEdge > TBEDGE_TOP ? 1 : 0;
}
