// Which edges of the taskbar the task switcher reaches: the overlay's background paints the
// rounded edge of the strip only there (a multi-row taskbar or a neighbouring band leaves
// a side in the middle of the strip).
#ifndef KESTREL_OFFSETFLAGS_H
#define KESTREL_OFFSETFLAGS_H

#include "misc/Geometry.h"

// Per side 1 when the task switcher (rcTaskbar, already moved onto the screen) reaches that
// edge of the rebar (rcParent), 0 when it stays a margin away. Without a visual style only the
// classic face is painted and every flag stays 1. iEdge is the taskbar edge (0 bottom, 1 top,
// 2 left, 3 right).
KRect OffsetFlagsOf(bool bVisualStyle, int iEdge, const KRect& rcTaskbar, const KRect& rcParent);

#endif
