#include "sortmode/RectCorrection.h"

KRect CorrectButtonRect(const KRect& rc, bool bVisualStyle, int iTBPosType, int iVSNo)
{
    KRect r = rc;
    if (!bVisualStyle) {
        // One pixel wider and taller, up and left: the raised frame's outer light line (the
        // face colour in the standard scheme) falls outside the shell's rectangle or under the
        // neighbour, and the visible frame, highlight to dark shadow, runs exactly along it.
        // Moved with its size kept, the frame would stand a pixel up and left of the shell's.
        r.left -= 1;
        r.top -= 1;
    } else if (iTBPosType == 0) {
        if (iVSNo == 2)
            r.left += 1;
        r.top += 3;
        r.bottom -= 2;
    } else {
        r.left += 1;
        r.right -= 1;
    }
    return r;
}
