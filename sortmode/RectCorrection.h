// Where an overlay button must stand so that it covers the shell's button: the rectangle the
// task switcher reports, corrected for the look (each look draws its buttons a little
// differently inside the reported rectangle).
#ifndef KESTREL_RECTCORRECTION_H
#define KESTREL_RECTCORRECTION_H

#include "misc/Geometry.h"

// iTBPosType 0 horizontal, 1 vertical; iVSNo the colour scheme (2 is "Metallic"). Both are
// read only when a visual style is active.
KRect CorrectButtonRect(const KRect& rc, bool bVisualStyle, int iTBPosType, int iVSNo);

#endif
