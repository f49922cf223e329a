// What the paints of one sort mode's buttons share: the look, asked of the system once, and the
// GDI objects every paint would otherwise make again (the face bitmap's memory DC, the pens of
// the arrow and the classic frame) with the text height of the font. The overlay keeps one for
// as long as it is up; a paint without one makes its own for that paint alone.
#ifndef KESTREL_BUTTONLOOK_H
#define KESTREL_BUTTONLOOK_H

#include <windows.h>

#include "button/LookDetect.h"

#define BUTTONLOOK_PEN_COUNT 8

class CButtonLook
{
public:
    CButtonLook(); // the look as the system tells it now
    explicit CButtonLook(const LookNow& look);
    virtual ~CButtonLook();

    const LookNow& Look() const { return m_look; }
    int IconSize() const { return m_cxIcon; }
    // A memory DC compatible with hDC holding hBmpFace; NULL when none can be made.
    HDC FaceDC(HDC hDC, HBITMAP hBmpFace);
    // A solid pen of width 1; NULL when none can be made (the DC's own pen then draws).
    HPEN Pen(COLORREF cr);
    // The height of the paint's sample text in hFont, which is selected into hDC (NULL: the
    // DC's default font); measured once per font.
    int TextHeight(HDC hDC, HFONT hFont);

private:
    void Init();
    void FreePens();

    LookNow m_look;
    int m_cxIcon;
    HDC m_hFaceDC;
    HBITMAP m_hFaceBmp; // borrowed, selected into m_hFaceDC
    HGDIOBJ m_hFaceOld; // what m_hFaceDC held before it
    COLORREF m_acrPen[BUTTONLOOK_PEN_COUNT];
    HPEN m_ahPen[BUTTONLOOK_PEN_COUNT];
    int m_nPens;
    BOOL m_bTextMeasured;
    HFONT m_hTextFont;
    int m_cyText;

    CButtonLook(const CButtonLook&);
    CButtonLook& operator=(const CButtonLook&);
};

// GDI objects the looks made that are not gone yet: zero once every look is deleted.
LONG ButtonLookObjectsAlive();

#endif
