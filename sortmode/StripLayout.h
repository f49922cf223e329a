// The overlay's background under a visual style: which parts of the strip bitmap are
// stretched onto which parts of the overlay. The bitmap is 40 x 30 (horizontal taskbar) or
// 30 x 40 (vertical): one column (row) per BackColor shade, and across the strip 17 pixels of
// upper (left) edge, 1 pixel of middle and 12 pixels of lower (right) edge.
#ifndef KESTREL_STRIPLAYOUT_H
#define KESTREL_STRIPLAYOUT_H

#include "misc/Geometry.h"

struct StripCopy
{
    int xDest, yDest, cxDest, cyDest;
    int xSrc, ySrc, cxSrc, cySrc;
};

#define STRIP_MAX_COPIES 3

// The copies in painting order (middle first, the edges over it) into lpCopies, which holds
// STRIP_MAX_COPIES; returns their number. 0 for a client area under 30 pixels either way,
// which is left unpainted. rcFlags is the offset flags, iBackColor the shade 0 to 6.
int StripCopiesOf(bool bVertical, const KRect& rcFlags, int cxClient, int cyClient, const KRect& rcPaint,
                  int iBackColor, StripCopy* lpCopies);

#endif
