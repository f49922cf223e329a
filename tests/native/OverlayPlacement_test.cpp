/*
 * Checks the geometry of an overlay laid over a taskbar, with plain rectangles and no window. A
 * taskbar rectangle and its monitor give the screen edge and a place moved onto that monitor. The
 * margins between a taskbar and its parent give four edge flags, and such flags, a client size and
 * an area to paint give the copies taken from a background bitmap. Each test feeds one of these
 * steps with literal input, so the tests share no state and can run in any order.
 */
#include "button/TaskbarEdge.h"
#include "sortmode/OffsetFlags.h"
#include "sortmode/ScreenFit.h"
#include "sortmode/StripLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// The test framework finds this by the argument's type, so a failed comparison shows the corners
// of both rectangles. It stays outside the unnamed namespace for that lookup to reach it.
static void PrintTo(const KRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

// Every expected rectangle keeps the width and height of its input. A result cut at the screen's
// border would fail even if it lay wholly on the screen.
TEST(OverlayScreenFit, MovedNotClipped)
{
    struct Case
    {
        const char* name;
        KRect rc, expected;
    };
    // At the bottom, 794 passes 768 by 26, so the top moves from 764 to 738 as well. The last case
    // is 810 high on a screen of 768: with its bottom at 768 the top has to lie at -42.
    const Case cases[] = {
        {"on the screen", {100, 738, 900, 768}, {100, 738, 900, 768}},
        {"hidden at the bottom", {100, 764, 900, 794}, {100, 738, 900, 768}},
        {"hidden at the top", {100, -28, 900, 2}, {100, 0, 900, 30}},
        {"hidden at the left", {-58, 30, 2, 700}, {0, 30, 60, 700}},
        {"hidden at the right", {1022, 30, 1082, 700}, {964, 30, 1024, 700}},
        {"off at a corner", {-5, -7, 95, 23}, {0, 0, 100, 30}},
        {"taller than the screen: the bottom wins", {0, -10, 60, 800}, {0, -42, 60, 768}},
    };
    const KRect primary = {0, 0, 1024, 768};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MoveRectOntoScreen(c.rc, primary)) << c.name;
}

// The taskbar on a monitor beside or above the primary one: its edge and the overlay's place
// are measured against that monitor, whose corner is not (0, 0) and whose size may differ.
// A taskbar 30 (or 60) pixels thick; auto-hidden it keeps 2 pixels on its monitor.
TEST(OverlayScreenFit, TheTaskbarsMonitor)
{
    struct Case
    {
        const char* name;
        KRect rcMonitor, rcTray;
        int iEdge;
        KRect rcFit;
    };
    const KRect right = {1024, 0, 2304, 1024}; // 1280 x 1024
    const KRect left = {-1024, 0, 0, 768};
    // It spans x 100 to 900, so its width of 800 differs from its right coordinate. Code that
    // takes one for the other fails here, while it would pass on a monitor starting at 0.
    const KRect upper = {100, -600, 900, 0}; // 800 x 600, not at the primary's left edge
    // The cases with 9 and 10 pixels fix the tolerances. A left edge at 1033 is 9 inside the
    // monitor and still reads as left. A width of 1271 out of 1280 counts as the full width and
    // gives the top edge, while 1270 no longer does and gives the left edge.
    const Case cases[] = {
        {"right: bottom", right, {1024, 994, 2304, 1024}, TBEDGE_BOTTOM, {1024, 994, 2304, 1024}},
        {"right: bottom, hidden", right, {1024, 1022, 2304, 1052}, TBEDGE_BOTTOM, {1024, 994, 2304, 1024}},
        {"right: top", right, {1024, 0, 2304, 30}, TBEDGE_TOP, {1024, 0, 2304, 30}},
        {"right: top, hidden", right, {1024, -28, 2304, 2}, TBEDGE_TOP, {1024, 0, 2304, 30}},
        {"right: left", right, {1024, 0, 1084, 1024}, TBEDGE_LEFT, {1024, 0, 1084, 1024}},
        {"right: left, hidden", right, {966, 0, 1026, 1024}, TBEDGE_LEFT, {1024, 0, 1084, 1024}},
        {"right: right", right, {2244, 0, 2304, 1024}, TBEDGE_RIGHT, {2244, 0, 2304, 1024}},
        {"right: right, hidden", right, {2302, 0, 2362, 1024}, TBEDGE_RIGHT, {2244, 0, 2304, 1024}},
        {"right: left edge 9 in is not right", right, {1033, 0, 1093, 1024}, TBEDGE_LEFT, {1033, 0, 1093, 1024}},
        {"right: top edge 9 down is not bottom", right, {1024, 9, 2304, 39}, TBEDGE_TOP, {1024, 9, 2304, 39}},
        {"right: narrower than it by 10", right, {1024, 0, 2294, 1024}, TBEDGE_LEFT, {1024, 0, 2294, 1024}},
        {"right: narrower than it by 9", right, {1024, 0, 2295, 30}, TBEDGE_TOP, {1024, 0, 2295, 30}},
        {"left: bottom", left, {-1024, 738, 0, 768}, TBEDGE_BOTTOM, {-1024, 738, 0, 768}},
        {"left: bottom, hidden", left, {-1024, 766, 0, 796}, TBEDGE_BOTTOM, {-1024, 738, 0, 768}},
        {"left: top", left, {-1024, 0, 0, 30}, TBEDGE_TOP, {-1024, 0, 0, 30}},
        {"left: top, hidden", left, {-1024, -28, 0, 2}, TBEDGE_TOP, {-1024, 0, 0, 30}},
        {"left: left", left, {-1024, 0, -964, 768}, TBEDGE_LEFT, {-1024, 0, -964, 768}},
        {"left: left, hidden", left, {-1082, 0, -1022, 768}, TBEDGE_LEFT, {-1024, 0, -964, 768}},
        {"left: right", left, {-60, 0, 0, 768}, TBEDGE_RIGHT, {-60, 0, 0, 768}},
        {"left: right, hidden", left, {-2, 0, 58, 768}, TBEDGE_RIGHT, {-60, 0, 0, 768}},
        {"upper: bottom", upper, {100, -30, 900, 0}, TBEDGE_BOTTOM, {100, -30, 900, 0}},
        {"upper: bottom, hidden", upper, {100, -2, 900, 28}, TBEDGE_BOTTOM, {100, -30, 900, 0}},
        {"upper: top, its whole width", upper, {100, -600, 900, -570}, TBEDGE_TOP, {100, -600, 900, -570}},
        {"upper: top, hidden", upper, {100, -628, 900, -598}, TBEDGE_TOP, {100, -600, 900, -570}},
        {"upper: left", upper, {100, -600, 160, 0}, TBEDGE_LEFT, {100, -600, 160, 0}},
        {"upper: left, hidden", upper, {42, -600, 102, 0}, TBEDGE_LEFT, {100, -600, 160, 0}},
        {"upper: right", upper, {840, -600, 900, 0}, TBEDGE_RIGHT, {840, -600, 900, 0}},
        {"upper: right, hidden", upper, {898, -600, 958, 0}, TBEDGE_RIGHT, {840, -600, 900, 0}},
        {"upper: taller than it, the bottom wins", upper, {100, -610, 160, 10}, TBEDGE_LEFT, {100, -620, 160, 0}},
    };
    // Both functions get the same unmoved rectangle, so the edge has to be recognised even while
    // the taskbar is hidden and all but 2 pixels lie outside its monitor.
    for (const Case& c : cases) {
        EXPECT_EQ(c.iEdge, TaskbarEdgeOf(c.rcTray, c.rcMonitor)) << c.name;
        EXPECT_EQ(c.rcFit, MoveRectOntoScreen(c.rcTray, c.rcMonitor)) << c.name;
    }
}

// The flags travel in a KRect whose left, top, right and bottom are 1 where the taskbar reaches
// that side of its parent and 0 where it does not.
TEST(OverlayOffsetFlags, MarginsByOrientation)
{
    struct Case
    {
        const char* name;
        bool bVisualStyle;
        int iEdge;
        KRect rcTaskbar, rcParent, flags;
    };
    const KRect parent = {0, 0, 1024, 90};
    // Margins are distances to the parent's sides: {15, 7, 1017, 83} in 1024 x 90 leaves 15, 7, 7
    // and 7, all still edges, and one pixel more on each side clears all four flags. For the
    // vertical edges 2 and 3 the wide tolerance of 15 belongs to the top, and the left side is
    // already away at 8.
    const Case cases[] = {
        {"classic: all edges, rectangles unread", false, 0, {500, 40, 600, 50}, parent, {1, 1, 1, 1}},
        {"one row filling the rebar", true, 0, {0, 0, 1024, 90}, parent, {1, 1, 1, 1}},
        {"middle of three rows", true, 0, {20, 30, 1000, 60}, parent, {0, 0, 0, 0}},
        {"left margin 15 is still the edge", true, 0, {15, 7, 1017, 83}, parent, {1, 1, 1, 1}},
        {"left 16, top 8, right 8, bottom 8 away", true, 1, {16, 8, 1016, 82}, parent, {0, 0, 0, 0}},
        {"vertical: left 8 suffices", true, 2, {8, 0, 1024, 90}, parent, {0, 1, 1, 1}},
        {"vertical: top 15 is still the edge", true, 3, {0, 15, 1024, 90}, parent, {1, 1, 1, 1}},
        {"vertical: top 16 away, below another band", true, 3, {0, 16, 1024, 90}, parent, {1, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.flags, OffsetFlagsOf(c.bVisualStyle, c.iEdge, c.rcTaskbar, c.rcParent)) << c.name;
}

namespace {

// Flattens the copies into eight numbers each, destination before source, so that one comparison
// covers their count, their order and every coordinate.
std::vector<int> Copies(bool bVertical, KRect flags, int cx, int cy, KRect paint, int s)
{
    StripCopy copies[STRIP_MAX_COPIES];
    const int n = StripCopiesOf(bVertical, flags, cx, cy, paint, s, copies);
    std::vector<int> r;
    for (int i = 0; i < n; i++) {
        const StripCopy& c = copies[i];
        const int v[] = {c.xDest, c.yDest, c.cxDest, c.cyDest, c.xSrc, c.ySrc, c.cxSrc, c.cySrc};
        r.insert(r.end(), v, v + 8);
    }
    return r;
}

} // namespace

TEST(OverlayStrip, CopiesOfTheBackgroundBitmap)
{
    // With all flags set, the height of 30 divides into 17 for the top edge, 1 for the middle and
    // 12 for the bottom edge. The shade is the source x, here 2. Only the x range of the painted
    // area limits the copies: its y range 5 to 25 still yields the full height.
    const KRect all = {1, 1, 1, 1}, none = {0, 0, 0, 0};
    // Horizontal 600 x 30, painting x 100..300, shade 2: middle, bottom edge, top edge.
    EXPECT_EQ((std::vector<int>{100, 17, 200, 1,  2,   17, 1,   1,  100, 18, 200, 12,
                                2,   18, 1,   12, 100, 0,  200, 17, 2,   0,  1,   17}),
              Copies(false, all, 600, 30, KRect{100, 5, 300, 25}, 2));
    // The middle row of a three-row taskbar: the middle colour over the whole height.
    EXPECT_EQ((std::vector<int>{0, 0, 600, 30, 4, 17, 1, 1}), Copies(false, none, 600, 30, KRect{0, 0, 600, 30}, 4));
    // Vertical 60 x 400, painting y 50..150, left edge only.
    const KRect leftOnly = {1, 0, 0, 0};
    // A vertical taskbar swaps the axes, so the shade 3 is now the source y. Without a right edge
    // the middle colour runs from 17 to the full width of 60, which makes it 43 wide.
    EXPECT_EQ((std::vector<int>{17, 50, 43, 100, 17, 3, 1, 1, 0, 50, 17, 100, 0, 3, 17, 1}),
              Copies(true, leftOnly, 60, 400, KRect{0, 50, 60, 150}, 3));
    // Now the middle takes over the left edge's 17 pixels and ends at 48, where the right edge of
    // 12 begins.
    const KRect rightOnly = {0, 0, 1, 0};
    EXPECT_EQ((std::vector<int>{0, 0, 48, 400, 17, 0, 1, 1, 48, 0, 12, 400, 18, 0, 12, 1}),
              Copies(true, rightOnly, 60, 400, KRect{0, 0, 60, 400}, 0));
}

// The limit of 30 equals 17 + 1 + 12. It holds along the taskbar too: the first strip is
// horizontal and 400 high, but only 29 long, and gets no copies.
TEST(OverlayStrip, SmallClientAreaIsLeftUnpainted)
{
    const KRect all = {1, 1, 1, 1};
    EXPECT_TRUE(Copies(false, all, 29, 400, KRect{0, 0, 29, 400}, 0).empty());
    EXPECT_TRUE(Copies(true, all, 400, 29, KRect{0, 0, 400, 29}, 0).empty());
    EXPECT_FALSE(Copies(false, all, 30, 30, KRect{0, 0, 30, 30}, 0).empty());
}
