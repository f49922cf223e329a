/*
 * Packs three look numbers into one index: 2, 1, 1 gives 8 + 2 + 1 = 11, the last bitmap.
 */
#include "button/LookBitmaps.h"

int LookBitmapIndex(int iVSNo, int iKind, int iTBPosType)
{
    return iVSNo * 4 + iKind * 2 + iTBPosType;
}
