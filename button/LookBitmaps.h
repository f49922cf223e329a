// Which of the twelve bitmaps (resource "BMPabc", entry a*4 + b*2 + c) fits the look:
// a the colour scheme, b the strip or the button face, c the orientation.
#ifndef KESTREL_LOOKBITMAPS_H
#define KESTREL_LOOKBITMAPS_H

enum LookBitmapKind
{
    LOOKBMP_STRIP = 0, // the overlay's background
    LOOKBMP_FACE = 1   // a button's face
};

#define LOOK_BITMAP_COUNT 12

int LookBitmapIndex(int iVSNo, int iKind, int iTBPosType);

#endif
