#include "button/FocusMark.h"

void PaintFocusMark(HDC hDC, HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    InflateRect(&rc, -3, -3);
    DrawFocusRect(hDC, &rc);
}
