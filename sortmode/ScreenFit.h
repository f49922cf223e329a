// Moves the overlay's rectangle onto the monitor that holds the taskbar (an auto-hidden taskbar
// lies partly off it), keeping its size.
#ifndef KESTREL_SCREENFIT_H
#define KESTREL_SCREENFIT_H

#include "misc/Geometry.h"

// rcMonitor is the monitor's screen rectangle; it need not start at (0, 0), since a monitor
// left of or above the primary one has negative coordinates. Top, then bottom, then left, then
// right: a rectangle larger than the monitor ends with its bottom (or right) edge on the
// monitor's.
KRect MoveRectOntoScreen(const KRect& rc, const KRect& rcMonitor);

#endif
