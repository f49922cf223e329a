// Moves the overlay's rectangle onto the primary screen (an auto-hidden taskbar lies partly
// off it), keeping its size.
#ifndef KESTREL_SCREENFIT_H
#define KESTREL_SCREENFIT_H

#include "sortmode/Geometry.h"

// Top, then bottom, then left, then right: a rectangle larger than the screen ends with its
// bottom (or right) edge on the screen's.
KRect MoveRectOntoScreen(const KRect& rc, int cxScreen, int cyScreen);

#endif
