// The mark of a pinned program's button in sort mode: a small wedge in the corner of the side
// its program keeps to, white with a black edge, so it shows on every look's face.
#ifndef KESTREL_PINMARK_H
#define KESTREL_PINMARK_H

#include <windows.h>

// nPin: OrderPin of settings/DataMgr.h; none draws nothing.
void PaintPinMark(HDC hDC, const RECT& rcClient, int nPin);

#endif
