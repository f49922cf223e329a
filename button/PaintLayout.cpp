/*
 * Computes where the parts of a task button go, without drawing anything. LayoutTaskButton clears
 * the result, then fills it in from the measured sizes: the face copies when styled, the text
 * rectangle, the count with its arrow, the icon, and the frame when classic. The text rectangle is
 * worked on in place, so the order matters: the count takes its copy before the caption is
 * narrowed, and the caption's offsets come last.
 */
#include "button/PaintLayout.h"

#include <string.h>

namespace {

// Signed, truncated toward zero, as the placement rules expect.
int Half(int n)
{
    // An odd negative value rounds up, so -3 gives -1; this arises when the text is taller than
    // the button.
    return n / 2;
}

void AddCopy(PaintLayout& out, int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc, int cySrc,
             bool bStretch)
{
    // A non-positive extent would mirror the source instead of filling nothing.
    if (cxDest <= 0 || cyDest <= 0)
        return;
    // Appends at the running count, which must start at 0; LayoutFace makes nine calls, just
    // filling FACE_COPY_MAX.
    FaceCopy& c = out.aFace[out.nFaceCopies++];
    c.xDest = xDest;
    c.yDest = yDest;
    c.cxDest = cxDest;
    c.cyDest = cyDest;
    c.xSrc = xSrc;
    c.ySrc = ySrc;
    c.cxSrc = cxSrc;
    c.cySrc = cySrc;
    c.bStretch = bStretch;
}

// Left part columns 0-16, middle column 17, right part 18-25; top rows 0-12, middle band
// 13-16, bottom of the edges 17-22, bottom of the corners 14-22. Corners go last, over the
// ends of the edges.
void LayoutFace(int W, int H, PaintLayout& out)
{
    // At 26 x 23 every copy is 1:1; at 100 x 30 this one stretches 1 x 4 source pixels to 75 x 11.
    AddCopy(out, 17, 13, W - 25, H - 19, 17, 13, 1, 4, true);
    AddCopy(out, 0, 13, 17, H - 19, 0, 13, 17, 4, true);
    AddCopy(out, W - 8, 13, 8, H - 19, 18, 13, 8, 4, true);
    AddCopy(out, 17, 0, W - 25, 13, 17, 0, 1, 13, true);
    AddCopy(out, 17, H - 6, W - 25, 6, 17, 17, 1, 6, true);
    AddCopy(out, 0, 0, 17, 13, 0, 0, 17, 13, false);
    AddCopy(out, W - 8, 0, 8, 13, 18, 0, 8, 13, false);
    AddCopy(out, 0, H - 9, 17, 9, 0, 14, 17, 9, false);
    AddCopy(out, W - 8, H - 9, 8, 9, 18, 14, 8, 9, false);
}

void LayoutArrow(const PaintInput& in, PaintLayout& out)
{
    const int W = in.cx;
    const int H = in.cy;
    int x, y;
    if (in.bStyled) {
        // Styled, horizontal, size 0 at 100 x 30 gives x = 94 and y = 13, so the rows are 92-96 at
        // 14, 93-95 at 15 and the tip 94 at 16.
        x = W - in.iSize - 6 + (in.bHorizontal ? 0 : 1);
        y = in.iSize == 0 ? Half(H - 3) : Half(H - 2);
    } else {
        x = in.iSize == 0 ? W - 4 : in.iSize == 1 ? W - 5 : W - 8;
        y = in.iSize == 2 ? Half(H) : Half(H - 1);
    }
    out.nArrowRows = 0;
    // Rows run from the widest down to the tip; larger sizes add wider rows on top, up to five in
    // the classic extra large look.
    if (!in.bStyled && in.iSize == 2)
        out.aArrow[out.nArrowRows++] = ArrowRow{y - 1, x - 4, x + 4};
    if (in.iSize == 2 || (!in.bStyled && in.iSize == 1))
        out.aArrow[out.nArrowRows++] = ArrowRow{y, x - 3, x + 3};
    out.aArrow[out.nArrowRows++] = ArrowRow{y + 1, x - 2, x + 2};
    out.aArrow[out.nArrowRows++] = ArrowRow{y + 2, x - 1, x + 1};
    out.aArrow[out.nArrowRows++] = ArrowRow{y + 3, x, x};
}

void SetLine(FrameLine& line, int iSysColor, int x0, int y0, int x1, int y1, int x2, int y2)
{
    line.iSysColor = iSysColor;
    line.pt[0] = KPoint{x0, y0};
    line.pt[1] = KPoint{x1, y1};
    line.pt[2] = KPoint{x2, y2};
}

// A raised, unpressed button: light top and left, dark bottom and right.
void LayoutFrame(int W, int H, PaintLayout& out)
{
    out.nFrameLines = FRAME_LINE_COUNT;
    // The end point is not drawn, so an end x of W still covers column W - 1, and the outer dark
    // line stops short of column 0.
    SetLine(out.aFrame[0], FRAME_COLOR_3DLIGHT, 0, H - 1, 0, 0, W, 0);
    SetLine(out.aFrame[1], FRAME_COLOR_3DHILIGHT, 1, H - 1, 1, 1, W, 1);
    SetLine(out.aFrame[2], FRAME_COLOR_3DDKSHADOW, W - 1, 1, W - 1, H - 1, 0, H - 1);
    SetLine(out.aFrame[3], FRAME_COLOR_BTNSHADOW, W - 2, 2, W - 2, H - 2, 1, H - 2);
}

} // namespace

bool ShowsGroupCount(bool bWin2000, int nGroupCount)
{
    return !bWin2000 && nGroupCount >= 2;
}

void LayoutTaskButton(const PaintInput& in, PaintLayout& out)
{
    // The face copies are appended, so a count left from an earlier layout would overrun the
    // array.
    memset(&out, 0, sizeof(out));
    const int W = in.cx;
    const int H = in.cy;
    const int I = in.cxIcon;

    if (in.bStyled)
        LayoutFace(W, H, out);

    // The + 1 puts an odd spare pixel above the text: 31 - 12 = 19 leaves 10 above.
    const int T = Half(H - in.cyText + 1);
    KRect& R = out.rcText;
    R.bottom = H - 1;
    if (!in.bStyled) {
        R.left = I + 9;
        R.top = T;
        R.right = W - 4;
    } else if (in.bHorizontal) {
        R.left = I + 14 - (in.iColor == 2 ? 1 : 0);
        R.top = T - 1;
        R.right = W - 14;
    } else {
        R.left = I + 13;
        R.top = T - (in.iSize == 1 ? 1 : 0);
        R.right = W - 13;
    }

    // Replaces the right edge chosen above; no count follows here, since ShowsGroupCount refuses
    // bWin2000.
    if (in.bWin2000) {
        R.left = I > 0 ? R.left - 2 : 5;
        R.right = W - 2;
    }

    out.bCount = ShowsGroupCount(in.bWin2000, in.nGroupCount);
    if (out.bCount) {
        if (!in.bStyled) {
            R.left = I + 2 + in.cxBlankBold;
            // The count keeps the full right edge, while the caption starts after the count and
            // ends before the arrow. With W 160, I 16, blank 4, count 12 and classic size 0, the
            // count spans 22 to 156 and the caption 35 to 152.
            out.rcCount = R;
            R.left += in.cxCountBold + (in.iSize == 0 ? 1 : 0);
            R.right = W - 2 * (in.iSize + 4) - (in.iSize == 2 ? 2 : 0);
        } else {
            if (in.iSize == 0)
                R.left -= 1;
            out.rcCount = R;
            R.left += in.cxCountBold - 1;
            R.right = W - 2 * in.iSize - 19;
        }
        // The arrow is laid out even when there is no room for the count text.
        out.bCountText = out.rcCount.left < out.rcCount.right;
        LayoutArrow(in, out);
    }

    // The offsets move the caption only, never the count or the arrow.
    R.left += in.iTextOffsetX;
    R.top += in.iTextOffsetY;
    // Tested last, because the count and the offset both move the left edge while the right edge
    // ignores the offset.
    out.bText = R.left < R.right;

    if (in.bStyled) {
        // The extra pixel matches the one in the caption's left edge, keeping 4 pixels between
        // icon and caption before offsets.
        out.ptIcon.x = in.iIconOffsetX + 9 + (in.bHorizontal && in.iColor != 2 ? 1 : 0);
        out.ptIcon.y = Half(H - I) + in.iIconOffsetY;
    } else {
        // Not centred: the classic icon keeps to the top.
        out.ptIcon.x = in.iIconOffsetX + 5;
        out.ptIcon.y = in.iIconOffsetY + 4;
        LayoutFrame(W, H, out);
    }
}
