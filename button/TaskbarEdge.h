// The edge of its monitor that the shell's taskbar is docked at, judged from its window rectangle.
#ifndef KESTREL_TASKBAREDGE_H
#define KESTREL_TASKBAREDGE_H

#include "misc/Geometry.h"

enum TaskbarEdge
{
    TBEDGE_BOTTOM = 0,
    TBEDGE_TOP = 1,
    TBEDGE_LEFT = 2,
    TBEDGE_RIGHT = 3
};

// rcTray is the "Shell_TrayWnd" window's screen rectangle, rcMonitor the screen rectangle of
// the monitor that holds it: the edges are measured from the monitor's corner, so a taskbar at
// the bottom of a monitor right of the primary one is not taken for a right-edge one. Signed
// comparisons: an auto-hidden taskbar pushed partly off its monitor is still found at its edge.
int TaskbarEdgeOf(const KRect& rcTray, const KRect& rcMonitor);

// iTBPosType: 0 horizontal (bottom or top), 1 vertical (left or right).
int TaskbarOrientationOf(int iEdge);

#endif
