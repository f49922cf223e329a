#include "button/ButtonLook.h"

#include "button/PaintLayout.h"

static LONG s_nObjects = 0;

LONG ButtonLookObjectsAlive()
{
    return s_nObjects;
}

// Counts an object as gone only once the system no longer knows it: one deleted while still
// selected would linger and be seen.
static void DeleteCounted(HGDIOBJ hObj)
{
    if (hObj == NULL)
        return;
    if (GetObjectType(hObj) == OBJ_MEMDC)
        DeleteDC(static_cast<HDC>(hObj));
    else
        DeleteObject(hObj);
    if (GetObjectType(hObj) == 0)
        s_nObjects--;
}

CButtonLook::CButtonLook()
{
    GetLookNow(&m_look);
    Init();
}

CButtonLook::CButtonLook(const LookNow& look) : m_look(look)
{
    Init();
}

void CButtonLook::Init()
{
    m_cxIcon = GetSystemMetrics(SM_CXSMICON);
    m_hFaceDC = NULL;
    m_hFaceBmp = NULL;
    m_hFaceOld = NULL;
    m_nPens = 0;
    m_bTextMeasured = FALSE;
    m_hTextFont = NULL;
    m_cyText = 0;
}

CButtonLook::~CButtonLook()
{
    FreePens();
    if (m_hFaceDC != NULL) {
        // The borrowed bitmap goes back out before its DC is deleted.
        if (m_hFaceOld != NULL)
            SelectObject(m_hFaceDC, m_hFaceOld);
        DeleteCounted(m_hFaceDC);
        m_hFaceDC = NULL;
    }
}

void CButtonLook::FreePens()
{
    for (int i = 0; i < m_nPens; i++)
        DeleteCounted(m_ahPen[i]);
    m_nPens = 0;
}

HDC CButtonLook::FaceDC(HDC hDC, HBITMAP hBmpFace)
{
    if (hBmpFace == NULL)
        return NULL;
    if (m_hFaceDC == NULL) {
        m_hFaceDC = CreateCompatibleDC(hDC);
        if (m_hFaceDC == NULL)
            return NULL;
        s_nObjects++;
    }
    if (m_hFaceBmp != hBmpFace) {
        HGDIOBJ hOld = SelectObject(m_hFaceDC, hBmpFace);
        if (hOld == NULL)
            return NULL;
        if (m_hFaceBmp == NULL)
            m_hFaceOld = hOld;
        m_hFaceBmp = hBmpFace;
    }
    return m_hFaceDC;
}

HPEN CButtonLook::Pen(COLORREF cr)
{
    for (int i = 0; i < m_nPens; i++) {
        if (m_acrPen[i] == cr)
            return m_ahPen[i];
    }
    // A sort mode needs five colours at most; more start the set afresh (no paint holds a pen
    // selected between its steps).
    if (m_nPens == BUTTONLOOK_PEN_COUNT)
        FreePens();
    HPEN hPen = CreatePen(PS_SOLID, 1, cr);
    if (hPen == NULL)
        return NULL;
    s_nObjects++;
    m_acrPen[m_nPens] = cr;
    m_ahPen[m_nPens] = hPen;
    m_nPens++;
    return hPen;
}

int CButtonLook::TextHeight(HDC hDC, HFONT hFont)
{
    if (!m_bTextMeasured || m_hTextFont != hFont) {
        SIZE sz = {0, 0};
        GetTextExtentPoint32A(hDC, PAINT_SAMPLE_TEXT, lstrlenA(PAINT_SAMPLE_TEXT), &sz);
        m_cyText = sz.cy;
        m_hTextFont = hFont;
        m_bTextMeasured = TRUE;
    }
    return m_cyText;
}
