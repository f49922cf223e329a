/*
 * Computes the stretch copies for the background and draws nothing itself. Along the strip a copy
 * covers just the painted range, across it the full thickness of its piece.
 */
#include "sortmode/StripLayout.h"

static StripCopy Copy(int xd, int yd, int cxd, int cyd, int xs, int ys, int cxs, int cys)
{
    StripCopy c = {xd, yd, cxd, cyd, xs, ys, cxs, cys};
    return c;
}

int StripCopiesOf(bool bVertical, const KRect& rcFlags, int cxClient, int cyClient, const KRect& rcPaint,
                  int iBackColor, StripCopy* lpCopies)
{
    // The edges take 17 + 12 = 29 pixels, so 30 is the least that leaves the middle a pixel.
    if (cxClient < 30 || cyClient < 30)
        return 0;
    const int s = iBackColor;
    int n = 0;
    if (!bVertical) {
        const int x0 = rcPaint.left, cx = rcPaint.right - rcPaint.left;
        // Where a flag is not 1, the middle runs to the border in place of the edge. With both set
        // and a height of 40, it covers 17 to 28.
        const int yA = rcFlags.top == 1 ? 17 : 0;
        const int yB = rcFlags.bottom == 1 ? cyClient - 12 : cyClient;
        lpCopies[n++] = Copy(x0, yA, cx, yB - yA, s, 17, 1, 1);
        if (rcFlags.bottom == 1)
            lpCopies[n++] = Copy(x0, cyClient - 12, cx, 12, s, 18, 1, 12);
        if (rcFlags.top == 1)
            lpCopies[n++] = Copy(x0, 0, cx, 17, s, 0, 1, 17);
    } else {
        const int y0 = rcPaint.top, cy = rcPaint.bottom - rcPaint.top;
        const int xA = rcFlags.left == 1 ? 17 : 0;
        const int xB = rcFlags.right == 1 ? cxClient - 12 : cxClient;
        lpCopies[n++] = Copy(xA, y0, xB - xA, cy, 17, s, 1, 1);
        if (rcFlags.right == 1)
            lpCopies[n++] = Copy(cxClient - 12, y0, 12, cy, 18, s, 12, 1);
        if (rcFlags.left == 1)
            lpCopies[n++] = Copy(0, y0, 17, cy, 0, s, 17, 1);
    }
    return n;
}
