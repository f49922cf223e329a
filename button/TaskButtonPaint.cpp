#include "button/TaskButtonPaint.h"

#include "button/PinMark.h"

#include <stdio.h>
#include <string.h>

#include "button/ButtonLook.h"
#include "button/FocusMark.h"
#include "button/LookDetect.h"
#include "button/PaintLayout.h"
#include "button/TaskButton.h"
#include "button/TaskbarEdge.h"
#include "settings/DataMgr.h"

LONG PaintObjectsAlive()
{
    return ButtonLookObjectsAlive();
}

namespace {

// Selects an object for one step and puts the previous one back; a NULL object leaves the
// DC's own selected (a font that could not be made: the default font).
class CSelect
{
public:
    // m_hOld is NULL both for a NULL object and for a selection that failed; the destructor then
    // has nothing to put back.
    CSelect(HDC hDC, HGDIOBJ hObj) : m_hDC(hDC), m_hOld(hObj ? SelectObject(hDC, hObj) : NULL) {}
    ~CSelect()
    {
        if (m_hOld)
            SelectObject(m_hDC, m_hOld);
    }

private:
    CSelect(const CSelect&);
    CSelect& operator=(const CSelect&);
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// The attributes a paint changes besides its selections.
class CDCState
{
public:
    // Must be constructed before the first change to the DC, since it can only restore what it
    // reads here.
    explicit CDCState(HDC hDC)
        : m_hDC(hDC), m_iBkMode(GetBkMode(hDC)), m_crText(GetTextColor(hDC)), m_iStretch(GetStretchBltMode(hDC))
    {
        // MoveToEx and LineTo shift the current position, so it is part of the state to bring
        // back.
        GetCurrentPositionEx(hDC, &m_ptPos);
    }
    ~CDCState()
    {
        SetBkMode(m_hDC, m_iBkMode);
        SetTextColor(m_hDC, m_crText);
        SetStretchBltMode(m_hDC, m_iStretch);
        MoveToEx(m_hDC, m_ptPos.x, m_ptPos.y, NULL);
    }

private:
    CDCState(const CDCState&);
    CDCState& operator=(const CDCState&);
    HDC m_hDC;
    int m_iBkMode;
    COLORREF m_crText;
    int m_iStretch;
    POINT m_ptPos;
};

// Measures in whatever font is selected at the moment, so the caller selects the font first.
SIZE TextSize(HDC hDC, const char* lpsz)
{
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(hDC, lpsz, lstrlenA(lpsz), &sz);
    return sz;
}

void PaintFaceBitmap(HDC hDC, CButtonLook& look, HBITMAP hBmpFace, const PaintLayout& layout, const RECT& rcClient)
{
    if (!hBmpFace) {
        // No face for this look (it changed between the enumeration and the paint): plain
        // face colour, not whatever lay under the unerased window.
        FillRect(hDC, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    HDC hFaceDC = look.FaceDC(hDC, hBmpFace);
    if (!hFaceDC)
        return;
    SetStretchBltMode(hDC, HALFTONE);
    for (int i = 0; i < layout.nFaceCopies; i++) {
        const FaceCopy& c = layout.aFace[i];
        if (c.bStretch)
            StretchBlt(hDC, c.xDest, c.yDest, c.cxDest, c.cyDest, hFaceDC, c.xSrc, c.ySrc, c.cxSrc, c.cySrc, SRCCOPY);
        else
            BitBlt(hDC, c.xDest, c.yDest, c.cxDest, c.cyDest, hFaceDC, c.xSrc, c.ySrc, SRCCOPY);
    }
}

void PaintArrow(HDC hDC, CButtonLook& look, COLORREF cr, const PaintLayout& layout)
{
    CSelect sel(hDC, look.Pen(cr));
    for (int i = 0; i < layout.nArrowRows; i++) {
        const ArrowRow& row = layout.aArrow[i];
        MoveToEx(hDC, row.xFirst, row.y, NULL);
        LineTo(hDC, row.xLast + 1, row.y);
    }
}

void PaintFrame(HDC hDC, CButtonLook& look, const PaintLayout& layout)
{
    for (int i = 0; i < layout.nFrameLines; i++) {
        const FrameLine& line = layout.aFrame[i];
        CSelect sel(hDC, look.Pen(GetSysColor(line.iSysColor)));
        MoveToEx(hDC, line.pt[0].x, line.pt[0].y, NULL);
        LineTo(hDC, line.pt[1].x, line.pt[1].y);
        LineTo(hDC, line.pt[2].x, line.pt[2].y);
    }
}

RECT ToRect(const KRect& r)
{
    RECT rc = {r.left, r.top, r.right, r.bottom};
    return rc;
}

} // namespace

void PaintTaskButton(HDC hDC, HWND hWnd, const CTaskButton& button, CButtonLook& look)
{
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);

    PaintInput in;
    memset(&in, 0, sizeof(in));
    in.cx = rcClient.right - rcClient.left;
    in.cy = rcClient.bottom - rcClient.top;
    in.cxIcon = button.m_hIcon ? look.IconSize() : 0;
    const LookNow& now = look.Look();
    in.bHorizontal = TaskbarOrientationOf(now.iEdge) == 0;
    in.bStyled = now.bStyled ? true : false;
    in.iColor = now.iColor;
    in.iSize = now.iSize;
    in.bWin2000 = button.m_bWin2000 ? true : false;
    in.nGroupCount = button.m_nGroupCount;
    in.iIconOffsetX = g_DataMgr.IconOffsetX;
    in.iIconOffsetY = g_DataMgr.IconOffsetY;
    in.iTextOffsetX = g_DataMgr.TextOffsetX;
    in.iTextOffsetY = g_DataMgr.TextOffsetY;

    CDCState state(hDC);
    CSelect font(hDC, button.m_hFont);
    in.cyText = look.TextHeight(hDC, button.m_hFont);
    char szCount[16] = "";
    if (ShowsGroupCount(in.bWin2000, in.nGroupCount)) {
        snprintf(szCount, sizeof(szCount), "%d ", in.nGroupCount);
        CSelect bold(hDC, button.m_hFontBold);
        in.cxBlankBold = TextSize(hDC, " ").cx;
        in.cxCountBold = TextSize(hDC, szCount).cx;
    }

    PaintLayout layout;
    LayoutTaskButton(in, layout);

    if (in.bStyled)
        PaintFaceBitmap(hDC, look, button.m_hBmpFace, layout, rcClient);

    SetBkMode(hDC, TRANSPARENT);
    if (layout.bCount) {
        SetTextColor(hDC, button.m_crCount);
        if (layout.bCountText) {
            CSelect bold(hDC, button.m_hFontBold);
            RECT rc = ToRect(layout.rcCount);
            DrawTextA(hDC, szCount, -1, &rc, 0);
        }
        PaintArrow(hDC, look, button.m_crText, layout);
    }

    SetTextColor(hDC, button.m_crText);
    if (layout.bText && button.m_lpszText) {
        RECT rc = ToRect(layout.rcText);
        // No prefix processing: a window title's "&" is shown, as the shell shows it.
        DrawTextA(hDC, button.m_lpszText, -1, &rc, DT_END_ELLIPSIS | DT_NOPREFIX);
    }

    if (button.m_hIcon)
        DrawIconEx(hDC, layout.ptIcon.x, layout.ptIcon.y, button.m_hIcon, in.cxIcon, in.cxIcon, 0, NULL, DI_NORMAL);

    PaintFrame(hDC, look, layout);
    PaintPinMark(hDC, rcClient, button.m_nPin);
}

void PaintTaskButton(HDC hDC, HWND hWnd, const CTaskButton& button)
{
    CButtonLook look;
    PaintTaskButton(hDC, hWnd, button, look);
}

// WM_PAINT of the button window.
void CTaskButton::PaintFace(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    if (!hDC)
        return;
    // The overlay's look, or one asked for this paint alone.
    if (m_lpLook != NULL)
        PaintTaskButton(hDC, hWnd, *this, *m_lpLook);
    else
        PaintTaskButton(hDC, hWnd, *this);
    if (m_bMarked)
        PaintFocusMark(hDC, hWnd);
    EndPaint(hWnd, &ps);
}
