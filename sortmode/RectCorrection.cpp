#include "sortmode/RectCorrection.h"

KRect CorrectButtonRect(const KRect& rc, bool bVisualStyle, int iTBPosType, int iVSNo)
{
    KRect r = rc;
    if (!bVisualStyle) {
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
