// The focus mark of sort mode's selected button, drawn over its face.
#ifndef KESTREL_FOCUSMARK_H
#define KESTREL_FOCUSMARK_H

#include <windows.h>

// The system's dotted focus frame, three pixels inside the button's edge, as the taskbar
// marks its focused button in every look.
void PaintFocusMark(HDC hDC, HWND hWnd);

#endif
