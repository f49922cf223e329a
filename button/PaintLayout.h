// Where every part of a task button goes: the nine copies of the face bitmap, the group count
// and its arrow, the caption's rectangle, the icon and the classic frame. The text sizes come
// in measured; the Win32 paint only carries the answer out.
#ifndef KESTREL_PAINTLAYOUT_H
#define KESTREL_PAINTLAYOUT_H

#include "misc/Geometry.h"

// The face bitmap's size; its regions are fixed by the copies below.
#define FACE_BITMAP_WIDTH 26
#define FACE_BITMAP_HEIGHT 23

#define FACE_COPY_MAX 9
#define ARROW_ROW_MAX 5
#define FRAME_LINE_COUNT 4

// The sample whose height places the text vertically.
#define PAINT_SAMPLE_TEXT "fjglqryAIQ"

// System colour numbers of the classic frame's lines.
enum FrameColor
{
    FRAME_COLOR_BTNSHADOW = 16,
    FRAME_COLOR_3DHILIGHT = 20,
    FRAME_COLOR_3DDKSHADOW = 21,
    FRAME_COLOR_3DLIGHT = 22
};

struct PaintInput
{
    int cx, cy;   // W and H: the client area
    int cxIcon;   // I: the small-icon width, 0 when the button has no icon
    bool bStyled; // a visual style is active
    int iColor;   // iVSNo: 0 default, 1 "HomeStead", 2 "Metallic"
    int iSize;    // 0 normal, 1 large, 2 extra large
    bool bHorizontal;
    bool bWin2000;
    int nGroupCount;
    int cyText;      // height of PAINT_SAMPLE_TEXT in the normal font
    int cxBlankBold; // width of " " in the bold font (classic group count)
    int cxCountBold; // width of the count text in the bold font
    int iIconOffsetX, iIconOffsetY, iTextOffsetX, iTextOffsetY;
};

// One copy from the face bitmap: a stretch, or a plain copy of the destination's size.
struct FaceCopy
{
    int xDest, yDest, cxDest, cyDest;
    int xSrc, ySrc, cxSrc, cySrc;
    bool bStretch;
};

// A horizontal run of the arrow, both ends included.
struct ArrowRow
{
    int y, xFirst, xLast;
};

// Two segments from pt[0] through pt[1] to pt[2], the last point left out as the system
// draws lines.
struct FrameLine
{
    int iSysColor;
    KPoint pt[3];
};

struct PaintLayout
{
    // Styled only, in drawing order; a copy with nothing to fill (a button narrower than 26
    // or lower than 20 pixels) is left out rather than drawn mirrored.
    int nFaceCopies;
    FaceCopy aFace[FACE_COPY_MAX];

    bool bCount;     // the group count and its arrow are drawn
    bool bCountText; // the count's rectangle is not empty
    KRect rcCount;   // where the count text goes
    int nArrowRows;
    ArrowRow aArrow[ARROW_ROW_MAX];

    bool bText;   // the caption's rectangle is not empty
    KRect rcText; // offsets applied

    KPoint ptIcon; // top-left corner of the I x I icon

    int nFrameLines; // classic only
    FrameLine aFrame[FRAME_LINE_COUNT];
};

// Whether a button with these values shows a group count (and so needs cxCountBold).
bool ShowsGroupCount(bool bWin2000, int nGroupCount);

void LayoutTaskButton(const PaintInput& in, PaintLayout& out);

#endif
