// The painting of an overlay button: the face (or the classic frame), the group count and its
// arrow, the caption and the icon, as the current look asks for.
#ifndef KESTREL_TASKBUTTONPAINT_H
#define KESTREL_TASKBUTTONPAINT_H

#include <windows.h>

class CTaskButton;

// Paints the button into hDC (the window's client area). Asks for the look afresh; every GDI
// object it makes is deleted before it returns, and the DC is left as it was found.
void PaintTaskButton(HDC hDC, HWND hWnd, const CTaskButton& button);

// GDI objects made by button paints that are not gone yet: zero between paints.
LONG PaintObjectsAlive();

#endif
