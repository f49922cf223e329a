// The painting of an overlay button: the face (or the classic frame), the group count and its
// arrow, the caption and the icon, as the current look asks for.
#ifndef KESTREL_TASKBUTTONPAINT_H
#define KESTREL_TASKBUTTONPAINT_H

#include <windows.h>

class CButtonLook;
class CTaskButton;

// Paints the button into hDC (the window's client area) in the given look, with its objects;
// the DC is left as it was found.
void PaintTaskButton(HDC hDC, HWND hWnd, const CTaskButton& button, CButtonLook& look);
// The same in the look asked for afresh; every GDI object it makes is deleted before it returns.
void PaintTaskButton(HDC hDC, HWND hWnd, const CTaskButton& button);

// GDI objects made for button paints that are not gone yet: zero between paints without an
// overlay's look, and once the overlay's look is deleted.
LONG PaintObjectsAlive();

#endif
