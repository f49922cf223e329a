#include "button/PinMark.h"

#include "misc/Guards.h"
#include "settings/DataMgr.h"

void PaintPinMark(HDC hDC, const RECT& rcClient, int nPin)
{
    nPin = OrderPinOf(nPin);
    if (nPin == ORDER_PIN_NONE)
        return;
    // A right-angled wedge in the top corner, sized by the small icon as the rest of the face.
    const int cx = GetSystemMetrics(SM_CXSMICON) / 2 > 6 ? GetSystemMetrics(SM_CXSMICON) / 2 : 6;
    const int nStep = nPin == ORDER_PIN_FIRST ? 1 : -1;
    const int x = nPin == ORDER_PIN_FIRST ? rcClient.left + 1 : rcClient.right - 2;
    const int y = rcClient.top + 1;
    CGdiObjectGuard<HPEN> white(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    CGdiObjectGuard<HPEN> black(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    if (white.Get() == NULL || black.Get() == NULL)
        return;
    {
        CSelectGuard pen(hDC, white.Get());
        for (int k = 1; k < cx - 1; k++) {
            MoveToEx(hDC, x + nStep, y + k, NULL);
            LineTo(hDC, x + nStep * (cx - k), y + k);
        }
    }
    CSelectGuard pen(hDC, black.Get());
    MoveToEx(hDC, x, y + cx, NULL);
    LineTo(hDC, x, y);
    LineTo(hDC, x + nStep * cx, y);
    LineTo(hDC, x, y + cx);
}
