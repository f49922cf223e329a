/*
 * Checks how a task button is laid out: where its caption, icon, group count, arrow, face and
 * frame go for a given size and look. Input builds a standard button, a test changes the few
 * fields it is about, and Layout runs LayoutTaskButton and returns the result. Nothing is drawn
 * and nothing is kept between calls, so each test compares plain numbers. The expected numbers
 * depend on the defaults set in Input, and changing one of those shifts many tables at once.
 */
#include "button/PaintLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Found by the test framework next to KRect.
void PrintTo(const KRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// The looks the cases tell apart: without a visual style, and with one on a horizontal or a
// vertical taskbar.
enum Look
{
    CLASSIC,
    STYLED_H,
    STYLED_V
};

// A 100 x 24 button with a 16-pixel icon and text 14 high: T = 5.
PaintInput Input(Look look, int iColor = 0, int iSize = 0)
{
    // Zeroes what is not set below, so a test starts with no group count, no offsets and bWin2000
    // off unless it sets them itself.
    PaintInput in = {};
    in.cx = 100;
    in.cy = 24;
    in.cxIcon = 16;
    // The two flags are derived separately, so CLASSIC comes out as unstyled and horizontal. No
    // case covers an unstyled vertical taskbar.
    in.bStyled = look != CLASSIC;
    in.bHorizontal = look != STYLED_V;
    in.iColor = iColor;
    in.iSize = iSize;
    in.cyText = 14;
    in.cxBlankBold = 4;
    in.cxCountBold = 12;
    return in;
}

// Returns the layout by value, so a test can hold two results side by side, such as one with and
// one without offsets.
PaintLayout Layout(const PaintInput& in)
{
    PaintLayout out;
    LayoutTaskButton(in, out);
    return out;
}

} // namespace

// The margins can be read off the table. Classic text starts 9 after the icon's width and ends 4
// before the right side: 9 + 16 = 25 and 100 - 4 = 96. Styled horizontal uses 14 on both sides,
// styled vertical 13. The bottom is one less than the button's height.
TEST(PaintLayout, TextRectangleByLook)
{
    struct Case
    {
        const char* name;
        PaintInput in;
        KRect rcText;
    };
    // The values of T fit (height - text height + 1) / 2 in whole numbers: 23 - 14 + 1 = 10 gives
    // 5, the same as a height of 24, where 11 / 2 drops its fraction.
    PaintInput odd = Input(CLASSIC);
    odd.cy = 23; // T = half of 10
    PaintInput tall = Input(STYLED_H);
    // The styled horizontal look places the text one above T, hence the expected top of -3. The
    // caption may start above the button and is not held at 0.
    tall.cyText = 30; // T = half of -5, toward zero: -2
    PaintInput noIcon = Input(STYLED_H);
    noIcon.cxIcon = 0;
    PaintInput win2000 = Input(CLASSIC);
    win2000.bWin2000 = true;
    PaintInput win2000NoIcon = win2000;
    win2000NoIcon.cxIcon = 0;
    // Combines both flags to show that bWin2000 decides first: the result is the unstyled
    // rectangle from 5 to 98, not the 13 to 87 of a styled vertical button.
    PaintInput win2000Styled = Input(STYLED_V);
    win2000Styled.bWin2000 = true;
    win2000Styled.cxIcon = 0;
    const Case cases[] = {
        {"classic", Input(CLASSIC), {25, 5, 96, 23}},
        {"classic, odd height", odd, {25, 5, 96, 22}},
        {"classic ignores scheme and size", Input(CLASSIC, 2, 1), {25, 5, 96, 23}},
        {"styled horizontal, default", Input(STYLED_H, 0), {30, 4, 86, 23}},
        {"styled horizontal, HomeStead", Input(STYLED_H, 1), {30, 4, 86, 23}},
        {"styled horizontal, Metallic", Input(STYLED_H, 2), {29, 4, 86, 23}},
        {"styled horizontal, large", Input(STYLED_H, 0, 1), {30, 4, 86, 23}},
        {"styled horizontal, text taller than the button", tall, {30, -3, 86, 23}},
        {"styled horizontal, no icon", noIcon, {14, 4, 86, 23}},
        {"styled vertical, normal", Input(STYLED_V, 2, 0), {29, 5, 87, 23}},
        {"styled vertical, large", Input(STYLED_V, 0, 1), {29, 4, 87, 23}},
        {"styled vertical, extra large", Input(STYLED_V, 0, 2), {29, 5, 87, 23}},
        {"Windows 2000 with an icon", win2000, {23, 5, 98, 23}},
        {"Windows 2000 without an icon starts at 5", win2000NoIcon, {5, 5, 98, 23}},
        {"Windows 2000 styled without an icon", win2000Styled, {5, 5, 98, 23}},
    };
    // No case here has a group, so the caption has to be present and the count absent throughout.
    for (const Case& c : cases) {
        PaintLayout out = Layout(c.in);
        EXPECT_EQ(c.rcText, out.rcText) << c.name;
        EXPECT_TRUE(out.bText) << c.name;
        EXPECT_FALSE(out.bCount) << c.name;
    }
}

TEST(PaintLayout, TextOffsetsMoveOnlyTheCaption)
{
    struct Case
    {
        const char* name;
        Look look;
        int nGroupCount;
        int dx, dy;
        KRect rcText;
        bool bText;
    };
    // The offset moves the left and top sides only, so the caption shrinks or grows instead of
    // shifting. It exists while left is less than right: 25 + 70 = 95 still leaves a pixel before
    // 96, and 25 + 71 = 96 leaves none. The last case starts from the caption that follows a
    // count, at 40, and adds 2.
    const Case cases[] = {
        {"up two: the bottom stays", CLASSIC, 0, 0, -2, {25, 3, 96, 23}, true},
        {"right and down", STYLED_H, 0, 5, 3, {35, 7, 86, 23}, true},
        {"left edge one short of the right", CLASSIC, 0, 70, 0, {95, 5, 96, 23}, true},
        {"left edge at the right: no caption", CLASSIC, 0, 71, 0, {96, 5, 96, 23}, false},
        {"past the right: no caption", STYLED_V, 0, 90, 0, {119, 5, 87, 23}, false},
        {"after a group count", STYLED_H, 3, 2, -1, {42, 3, 81, 23}, true},
    };
    for (const Case& c : cases) {
        PaintInput in = Input(c.look);
        in.nGroupCount = c.nGroupCount;
        // Laid out before the offsets are set, as the reference: the count and the arrow have to
        // stay where this result has them.
        PaintLayout plain = Layout(in);
        in.iTextOffsetX = c.dx;
        in.iTextOffsetY = c.dy;
        in.iIconOffsetX = 7; // the icon's offsets must not reach the text
        in.iIconOffsetY = -3;
        PaintLayout out = Layout(in);
        EXPECT_EQ(c.rcText, out.rcText) << c.name;
        EXPECT_EQ(c.bText, out.bText) << c.name;
        EXPECT_EQ(plain.rcCount, out.rcCount) << c.name;
        // Has to stop the test on a mismatch, because the loop below reads the same rows from both
        // layouts.
        ASSERT_EQ(plain.nArrowRows, out.nArrowRows) << c.name;
        for (int i = 0; i < out.nArrowRows; i++)
            EXPECT_EQ(plain.aArrow[i].y, out.aArrow[i].y) << c.name;
    }
}

TEST(PaintLayout, NarrowButtonsHaveNoCaption)
{
    struct Case
    {
        Look look;
        int cx, cxIcon;
        bool bText;
    };
    // The notes compare the caption's left and right sides. A classic button 14 wide without an
    // icon has 9 and 14 - 4 = 10, so one pixel remains. The width of 0 puts the right side at -13,
    // which must count as no caption too.
    const Case cases[] = {
        {CLASSIC, 14, 0, true},                            // 9 < 10
        {CLASSIC, 13, 0, false},                           // 9 = 9
        {CLASSIC, 20, 16, false},                          // 25 > 16
        {STYLED_H, 29, 0, true},                           // 14 < 15
        {STYLED_H, 28, 0, false}, {STYLED_V, 27, 0, true}, // 13 < 14
        {STYLED_V, 26, 0, false}, {STYLED_V, 0, 0, false},
    };
    for (const Case& c : cases) {
        PaintInput in = Input(c.look);
        in.cx = c.cx;
        in.cxIcon = c.cxIcon;
        EXPECT_EQ(c.bText, Layout(in).bText) << c.look << " W=" << c.cx << " I=" << c.cxIcon;
    }
}

// Tests the predicate by itself first, then that the layout follows it, since a count left out
// must also take its arrow away and give the caption its space back.
TEST(PaintLayout, GroupCountShownFromTwoAndNeverOnWindows2000)
{
    EXPECT_FALSE(ShowsGroupCount(false, 0));
    EXPECT_FALSE(ShowsGroupCount(false, 1));
    EXPECT_TRUE(ShowsGroupCount(false, 2));
    EXPECT_TRUE(ShowsGroupCount(false, 99));
    EXPECT_FALSE(ShowsGroupCount(true, 5));

    PaintInput one = Input(STYLED_H);
    one.nGroupCount = 1;
    PaintLayout out = Layout(one);
    EXPECT_FALSE(out.bCount);
    EXPECT_EQ(0, out.nArrowRows);
    EXPECT_EQ(Layout(Input(STYLED_H)).rcText, out.rcText) << "a count of 1 leaves the caption where it was";

    // The expected rectangle is the one for an icon and no group, so a group of 4 leaves no trace
    // in this layout.
    PaintInput win2000 = Input(CLASSIC);
    win2000.bWin2000 = true;
    win2000.nGroupCount = 4;
    out = Layout(win2000);
    EXPECT_FALSE(out.bCount);
    EXPECT_EQ(0, out.nArrowRows);
    EXPECT_EQ((KRect{23, 5, 98, 23}), out.rcText);
}

TEST(PaintLayout, GroupCountAndCaptionAfterIt)
{
    // Count text 12 wide in bold, a bold blank 4 wide.
    struct Case
    {
        const char* name;
        Look look;
        int iSize;
        int cxIcon;
        KRect rcCount;
        KRect rcText;
    };
    // The count begins after the icon and may extend to the caption's usual right side. The
    // caption follows its 12 pixels of text: 22 + 12 + 1 = 35 for classic normal, without the 1
    // for the larger sizes, and one less than the sum when styled, as in 29 + 12 - 1 = 40. Its
    // right side moves in to make room for the arrow, further for larger sizes: 92, 90, 86.
    const Case cases[] = {
        {"classic normal", CLASSIC, 0, 16, {22, 5, 96, 23}, {35, 5, 92, 23}},
        {"classic large", CLASSIC, 1, 16, {22, 5, 96, 23}, {34, 5, 90, 23}},
        {"classic extra large", CLASSIC, 2, 16, {22, 5, 96, 23}, {34, 5, 86, 23}},
        {"classic without an icon", CLASSIC, 0, 0, {6, 5, 96, 23}, {19, 5, 92, 23}},
        {"styled horizontal normal", STYLED_H, 0, 16, {29, 4, 86, 23}, {40, 4, 81, 23}},
        {"styled horizontal large", STYLED_H, 1, 16, {30, 4, 86, 23}, {41, 4, 79, 23}},
        {"styled horizontal extra large", STYLED_H, 2, 16, {30, 4, 86, 23}, {41, 4, 77, 23}},
        {"styled vertical normal", STYLED_V, 0, 16, {28, 5, 87, 23}, {39, 5, 81, 23}},
        {"styled vertical large", STYLED_V, 1, 16, {29, 4, 87, 23}, {40, 4, 79, 23}},
    };
    for (const Case& c : cases) {
        PaintInput in = Input(c.look, 0, c.iSize);
        in.cxIcon = c.cxIcon;
        in.nGroupCount = 2;
        PaintLayout out = Layout(in);
        EXPECT_TRUE(out.bCount) << c.name;
        EXPECT_TRUE(out.bCountText) << c.name;
        EXPECT_EQ(c.rcCount, out.rcCount) << c.name;
        EXPECT_EQ(c.rcText, out.rcText) << c.name;
    }

    // Too narrow for the count: it is left out, the arrow is not.
    PaintInput narrow = Input(CLASSIC);
    narrow.cx = 26; // count from 22, right edge 22
    narrow.nGroupCount = 3;
    PaintLayout out = Layout(narrow);
    // bCount and bCountText are separate answers: the button still counts as a group, which keeps
    // the arrow, although its number has no room.
    EXPECT_TRUE(out.bCount);
    EXPECT_FALSE(out.bCountText);
    EXPECT_FALSE(out.bText);
    EXPECT_EQ(3, out.nArrowRows);
}

// The arrow points down: each row loses a pixel at both ends until one is left. Both ends are
// included, so 94 to 98 is 5 pixels and needs 3 rows, 7 pixels need 4 and 9 need 5.
TEST(PaintLayout, ArrowRowsByLookAndSize)
{
    struct Row
    {
        int y, xFirst, xLast;
    };
    struct Case
    {
        const char* name;
        Look look;
        int iSize;
        int cy;
        int nRows;
        // Shorter arrows leave the rest of the array zero. Only the first nRows entries are
        // compared.
        Row rows[ARROW_ROW_MAX];
    };
    // W = 100.
    const Case cases[] = {
        {"classic normal, 5-pixel row at half of H", CLASSIC, 0, 24, 3, {{12, 94, 98}, {13, 95, 97}, {14, 96, 96}}},
        {"classic normal, odd height", CLASSIC, 0, 23, 3, {{12, 94, 98}, {13, 95, 97}, {14, 96, 96}}},
        {"classic large", CLASSIC, 1, 24, 4, {{11, 92, 98}, {12, 93, 97}, {13, 94, 96}, {14, 95, 95}}},
        {"classic extra large",
         CLASSIC,
         2,
         30,
         5,
         {{14, 88, 96}, {15, 89, 95}, {16, 90, 94}, {17, 91, 93}, {18, 92, 92}}},
        {"styled normal", STYLED_H, 0, 24, 3, {{11, 92, 96}, {12, 93, 95}, {13, 94, 94}}},
        {"styled large", STYLED_H, 1, 24, 3, {{12, 91, 95}, {13, 92, 94}, {14, 93, 93}}},
        {"styled extra large", STYLED_H, 2, 24, 4, {{11, 89, 95}, {12, 90, 94}, {13, 91, 93}, {14, 92, 92}}},
        {"styled vertical normal", STYLED_V, 0, 24, 3, {{11, 93, 97}, {12, 94, 96}, {13, 95, 95}}},
        {"styled vertical extra large", STYLED_V, 2, 25, 4, {{11, 90, 96}, {12, 91, 95}, {13, 92, 94}, {14, 93, 93}}},
    };
    for (const Case& c : cases) {
        // All cases run with colour scheme 1, so the styled positions in the table hold for that
        // scheme.
        PaintInput in = Input(c.look, 1, c.iSize);
        in.cy = c.cy;
        in.nGroupCount = 2;
        PaintLayout out = Layout(in);
        // Ends the test before the loop could read rows that the layout did not produce.
        ASSERT_EQ(c.nRows, out.nArrowRows) << c.name;
        for (int i = 0; i < c.nRows; i++) {
            EXPECT_EQ(c.rows[i].y, out.aArrow[i].y) << c.name << " row " << i;
            EXPECT_EQ(c.rows[i].xFirst, out.aArrow[i].xFirst) << c.name << " row " << i;
            EXPECT_EQ(c.rows[i].xLast, out.aArrow[i].xLast) << c.name << " row " << i;
        }
    }
}

TEST(PaintLayout, IconPosition)
{
    struct Case
    {
        const char* name;
        Look look;
        int iColor;
        int cy;
        int dx, dy;
        KPoint pt;
    };
    // Classic icons stay at y 4 whatever the height, while styled ones are centred: (24 - 16) / 2
    // = 4, and (27 - 16) / 2 = 5 with the fraction dropped. Offsets are added without a limit, so
    // 4 - 5 = -1 may lie above the button.
    const Case cases[] = {
        {"classic keeps to the top", CLASSIC, 0, 24, 0, 0, {5, 4}},
        {"classic, taller button", CLASSIC, 0, 60, 0, 0, {5, 4}},
        {"classic with offsets", CLASSIC, 0, 24, -3, 2, {2, 6}},
        {"styled horizontal default", STYLED_H, 0, 24, 0, 0, {10, 4}},
        {"styled horizontal HomeStead", STYLED_H, 1, 24, 0, 0, {10, 4}},
        {"styled horizontal Metallic", STYLED_H, 2, 24, 0, 0, {9, 4}},
        {"styled vertical default", STYLED_V, 0, 24, 0, 0, {9, 4}},
        {"styled, centred on an odd height", STYLED_V, 0, 27, 0, 0, {9, 5}},
        {"styled with offsets", STYLED_H, 0, 24, 4, -5, {14, -1}},
    };
    for (const Case& c : cases) {
        PaintInput in = Input(c.look, c.iColor);
        in.cy = c.cy;
        in.iIconOffsetX = c.dx;
        in.iIconOffsetY = c.dy;
        in.iTextOffsetX = 11; // the text's offsets must not reach the icon
        in.iTextOffsetY = 11;
        PaintLayout out = Layout(in);
        EXPECT_EQ(c.pt.x, out.ptIcon.x) << c.name;
        EXPECT_EQ(c.pt.y, out.ptIcon.y) << c.name;
    }
}

TEST(PaintLayout, FaceCopiesStretchEdgesAndCopyCorners)
{
    PaintInput in = Input(STYLED_H);
    in.cx = 60;
    in.cy = 30;
    PaintLayout out = Layout(in);
    // The stretched parts divide the button without gaps: 17 + 35 + 8 = 60 across and 13 + 11 + 6
    // = 30 down. The lower corners are 9 high and begin at 21, over side edges that reach to 24,
    // so the corners have to follow the edges in the list.
    const FaceCopy expected[] = {
        {17, 13, 35, 11, 17, 13, 1, 4, true}, {0, 13, 17, 11, 0, 13, 17, 4, true}, {52, 13, 8, 11, 18, 13, 8, 4, true},
        {17, 0, 35, 13, 17, 0, 1, 13, true},  {17, 24, 35, 6, 17, 17, 1, 6, true}, {0, 0, 17, 13, 0, 0, 17, 13, false},
        {52, 0, 8, 13, 18, 0, 8, 13, false},  {0, 21, 17, 9, 0, 14, 17, 9, false}, {52, 21, 8, 9, 18, 14, 8, 9, false},
    };
    // The loop indexes nine copies, so a shorter list has to end the test here.
    ASSERT_EQ(9, out.nFaceCopies);
    for (int i = 0; i < 9; i++) {
        const FaceCopy& e = expected[i];
        const FaceCopy& a = out.aFace[i];
        EXPECT_TRUE(e.xDest == a.xDest && e.yDest == a.yDest && e.cxDest == a.cxDest && e.cyDest == a.cyDest &&
                    e.xSrc == a.xSrc && e.ySrc == a.ySrc && e.cxSrc == a.cxSrc && e.cySrc == a.cySrc &&
                    e.bStretch == a.bStretch)
            << "copy " << i + 1 << ": " << a.xDest << "," << a.yDest << " " << a.cxDest << "x" << a.cyDest << " from "
            << a.xSrc << "," << a.ySrc << " " << a.cxSrc << "x" << a.cySrc;
        // Every source lies inside the bitmap.
        EXPECT_LE(a.xSrc + a.cxSrc, FACE_BITMAP_WIDTH) << i;
        EXPECT_LE(a.ySrc + a.cySrc, FACE_BITMAP_HEIGHT) << i;
    }
    // Face and frame exclude each other: a styled button has copies and no lines, a classic one
    // lines and no copies.
    EXPECT_EQ(0, out.nFrameLines) << "no classic frame under a visual style";
    EXPECT_EQ(0, Layout(Input(CLASSIC)).nFaceCopies);
}

// The middle column is the width less 17 + 8, the middle band the height less 13 + 6. A stretch to
// a negative size would draw a mirrored image, so such parts are dropped, as are those of size 0.
TEST(PaintLayout, SmallFacesLeaveOutWhatWouldMirror)
{
    struct Case
    {
        int cx, cy;
        int nCopies;
    };
    // A width of 26 leaves 1 pixel in the middle and 25 leaves 0, which removes three of the nine
    // copies. At 20 x 10 both middles are negative, and all five stretched parts go.
    const Case cases[] = {
        {26, 20, 9}, // every stretch still one pixel
        {25, 23, 6}, // no middle column: centre, top and bottom edges gone
        {26, 19, 6}, // no middle band: centre and both side edges gone
        {20, 10, 4}, // corners only
    };
    for (const Case& c : cases) {
        PaintInput in = Input(STYLED_V);
        in.cx = c.cx;
        in.cy = c.cy;
        PaintLayout out = Layout(in);
        EXPECT_EQ(c.nCopies, out.nFaceCopies) << c.cx << "x" << c.cy;
        for (int i = 0; i < out.nFaceCopies; i++)
            EXPECT_TRUE(out.aFace[i].cxDest > 0 && out.aFace[i].cyDest > 0) << c.cx << "x" << c.cy << " " << i;
        // The four corners are always there, last.
        ASSERT_GE(out.nFaceCopies, 4);
        // Counting from the end finds the corners however many stretched parts come before them.
        // The last is the lower right one, 8 x 9, which stays against the button's right and
        // bottom sides even when the corners overlap.
        EXPECT_FALSE(out.aFace[out.nFaceCopies - 4].bStretch);
        EXPECT_EQ(c.cx - 8, out.aFace[out.nFaceCopies - 1].xDest);
        EXPECT_EQ(c.cy - 9, out.aFace[out.nFaceCopies - 1].yDest);
    }
}

// Light lines run along the left and top, dark ones along the right and bottom, which makes the
// button look raised. The second and fourth lines repeat this one pixel further in.
TEST(PaintLayout, ClassicFrameIsRaised)
{
    PaintInput in = Input(CLASSIC);
    in.cx = 50;
    in.cy = 20;
    PaintLayout out = Layout(in);
    struct Line
    {
        int iColor;
        int x0, y0, x1, y1, x2, y2;
    };
    // Each line is a corner of three points: the first goes from (0, 19) up to (0, 0), then right
    // to x 50, one past the last column. The order matters where lines meet: the highlight passes
    // (49, 1), and the dark shadow that starts there comes after it.
    const Line expected[FRAME_LINE_COUNT] = {
        {FRAME_COLOR_3DLIGHT, 0, 19, 0, 0, 50, 0},
        {FRAME_COLOR_3DHILIGHT, 1, 19, 1, 1, 50, 1},
        {FRAME_COLOR_3DDKSHADOW, 49, 1, 49, 19, 0, 19},
        {FRAME_COLOR_BTNSHADOW, 48, 2, 48, 18, 1, 18},
    };
    ASSERT_EQ(FRAME_LINE_COUNT, out.nFrameLines);
    for (int i = 0; i < FRAME_LINE_COUNT; i++) {
        const Line& e = expected[i];
        const FrameLine& a = out.aFrame[i];
        EXPECT_EQ(e.iColor, a.iSysColor) << i;
        EXPECT_TRUE(a.pt[0].x == e.x0 && a.pt[0].y == e.y0 && a.pt[1].x == e.x1 && a.pt[1].y == e.y1 &&
                    a.pt[2].x == e.x2 && a.pt[2].y == e.y2)
            << "line " << i + 1;
    }
}
