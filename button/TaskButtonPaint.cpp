#include "button/TaskButtonPaint.h"

#include "button/PinMark.h"

#include <stdio.h>
#include <string.h>

#include "button/FocusMark.h"
#include "button/LookDetect.h"
#include "button/PaintLayout.h"
#include "button/TaskButton.h"
#include "button/TaskbarEdge.h"
#include "misc/Guards.h"
#include "settings/DataMgr.h"

static LONG s_nPaintObjects = 0;

LONG PaintObjectsAlive()
{
    return s_nPaintObjects;
}

namespace {

// Counts an object as gone only once the system no longer knows it: a pen deleted while
// still selected would linger and be seen.
void Forget(HGDIOBJ hObj)
{
    if (GetObjectType(hObj) == 0)
        s_nPaintObjects--;
}

// The common guards, counted for the tests.
class CPen
{
public:
    explicit CPen(COLORREF cr) : m_pen(CreatePen(PS_SOLID, 1, cr))
    {
        if (m_pen.Get())
            s_nPaintObjects++;
    }
    ~CPen()
    {
        HPEN hPen = m_pen.Get();
        if (hPen) {
            m_pen.Delete();
            Forget(hPen);
        }
    }
    HPEN Get() const { return m_pen.Get(); }

private:
    CPen(const CPen&);
    CPen& operator=(const CPen&);
    CGdiObjectGuard<HPEN> m_pen;
};

class CMemoryDC
{
public:
    explicit CMemoryDC(HDC hDC) : m_dc(CreateCompatibleDC(hDC))
    {
        if (m_dc.Get())
            s_nPaintObjects++;
    }
    ~CMemoryDC()
    {
        HDC hDC = m_dc.Get();
        if (hDC) {
            m_dc.Delete();
            Forget(hDC);
        }
    }
    HDC Get() const { return m_dc.Get(); }

private:
    CMemoryDC(const CMemoryDC&);
    CMemoryDC& operator=(const CMemoryDC&);
    CMemoryDCGuard m_dc;
};

// Selects an object for one step and puts the previous one back; a NULL object leaves the
// DC's own selected (a font that could not be made: the default font).
class CSelect
{
public:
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
    explicit CDCState(HDC hDC)
        : m_hDC(hDC), m_iBkMode(GetBkMode(hDC)), m_crText(GetTextColor(hDC)), m_iStretch(GetStretchBltMode(hDC))
    {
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

SIZE TextSize(HDC hDC, const char* lpsz)
{
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(hDC, lpsz, lstrlenA(lpsz), &sz);
    return sz;
}

void PaintFaceBitmap(HDC hDC, HBITMAP hBmpFace, const PaintLayout& layout, const RECT& rcClient)
{
    if (!hBmpFace) {
        // No face for this look (it changed during sort mode): plain face colour, not
        // whatever lay under the unerased window.
        FillRect(hDC, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    CMemoryDC mem(hDC);
    if (!mem.Get())
        return;
    CSelect bmp(mem.Get(), hBmpFace);
    SetStretchBltMode(hDC, HALFTONE);
    for (int i = 0; i < layout.nFaceCopies; i++) {
        const FaceCopy& c = layout.aFace[i];
        if (c.bStretch)
            StretchBlt(hDC, c.xDest, c.yDest, c.cxDest, c.cyDest, mem.Get(), c.xSrc, c.ySrc, c.cxSrc, c.cySrc, SRCCOPY);
        else
            BitBlt(hDC, c.xDest, c.yDest, c.cxDest, c.cyDest, mem.Get(), c.xSrc, c.ySrc, SRCCOPY);
    }
}

void PaintArrow(HDC hDC, COLORREF cr, const PaintLayout& layout)
{
    CPen pen(cr);
    CSelect sel(hDC, pen.Get());
    for (int i = 0; i < layout.nArrowRows; i++) {
        const ArrowRow& row = layout.aArrow[i];
        MoveToEx(hDC, row.xFirst, row.y, NULL);
        LineTo(hDC, row.xLast + 1, row.y);
    }
}

void PaintFrame(HDC hDC, const PaintLayout& layout)
{
    for (int i = 0; i < layout.nFrameLines; i++) {
        const FrameLine& line = layout.aFrame[i];
        CPen pen(GetSysColor(line.iSysColor));
        CSelect sel(hDC, pen.Get());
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

void PaintTaskButton(HDC hDC, HWND hWnd, const CTaskButton& button)
{
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);

    PaintInput in;
    memset(&in, 0, sizeof(in));
    in.cx = rcClient.right - rcClient.left;
    in.cy = rcClient.bottom - rcClient.top;
    in.cxIcon = button.m_hIcon ? GetSystemMetrics(SM_CXSMICON) : 0;
    LookNow look;
    GetLookNow(&look);
    in.bHorizontal = TaskbarOrientationOf(look.iEdge) == 0;
    in.bStyled = look.bStyled ? true : false;
    in.iColor = look.iColor;
    in.iSize = look.iSize;
    in.bWin2000 = button.m_bWin2000 ? true : false;
    in.nGroupCount = button.m_nGroupCount;
    in.iIconOffsetX = g_DataMgr.IconOffsetX;
    in.iIconOffsetY = g_DataMgr.IconOffsetY;
    in.iTextOffsetX = g_DataMgr.TextOffsetX;
    in.iTextOffsetY = g_DataMgr.TextOffsetY;

    CDCState state(hDC);
    CSelect font(hDC, button.m_hFont);
    in.cyText = TextSize(hDC, PAINT_SAMPLE_TEXT).cy;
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
        PaintFaceBitmap(hDC, button.m_hBmpFace, layout, rcClient);

    SetBkMode(hDC, TRANSPARENT);
    if (layout.bCount) {
        SetTextColor(hDC, button.m_crCount);
        if (layout.bCountText) {
            CSelect bold(hDC, button.m_hFontBold);
            RECT rc = ToRect(layout.rcCount);
            DrawTextA(hDC, szCount, -1, &rc, 0);
        }
        PaintArrow(hDC, button.m_crText, layout);
    }

    SetTextColor(hDC, button.m_crText);
    if (layout.bText && button.m_lpszText) {
        RECT rc = ToRect(layout.rcText);
        // No prefix processing: a window title's "&" is shown, as the shell shows it.
        DrawTextA(hDC, button.m_lpszText, -1, &rc, DT_END_ELLIPSIS | DT_NOPREFIX);
    }

    if (button.m_hIcon)
        DrawIconEx(hDC, layout.ptIcon.x, layout.ptIcon.y, button.m_hIcon, in.cxIcon, in.cxIcon, 0, NULL, DI_NORMAL);

    PaintFrame(hDC, layout);
    PaintPinMark(hDC, rcClient, button.m_nPin);
}

// WM_PAINT of the button window.
void CTaskButton::PaintFace(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    if (!hDC)
        return;
    PaintTaskButton(hDC, hWnd, *this);
    if (m_bMarked)
        PaintFocusMark(hDC, hWnd);
    EndPaint(hWnd, &ps);
}
