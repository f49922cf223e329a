// The screen edge the shell's taskbar is docked at, judged from its window rectangle.
#ifndef KESTREL_TASKBAREDGE_H
#define KESTREL_TASKBAREDGE_H

#include "sortmode/Geometry.h"

enum TaskbarEdge
{
    TBEDGE_BOTTOM = 0,
    TBEDGE_TOP = 1,
    TBEDGE_LEFT = 2,
    TBEDGE_RIGHT = 3
};

// rcTray is the "Shell_TrayWnd" window's screen rectangle, cxScreen the primary screen's
// width. Signed comparisons: an auto-hidden taskbar pushed partly off the screen is still
// found at its edge.
int TaskbarEdgeOf(const KRect& rcTray, int cxScreen);

// iTBPosType: 0 horizontal (bottom or top), 1 vertical (left or right).
int TaskbarOrientationOf(int iEdge);

#endif
