#include "sortmode/OffsetFlags.h"
#include "sortmode/ScreenFit.h"
#include "sortmode/StripLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

static void PrintTo(const KRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

TEST(OverlayScreenFit, MovedNotClipped)
{
    struct Case
    {
        const char* name;
        KRect rc, expected;
    };
    const Case cases[] = {
        {"on the screen", {100, 738, 900, 768}, {100, 738, 900, 768}},
        {"hidden at the bottom", {100, 764, 900, 794}, {100, 738, 900, 768}},
        {"hidden at the top", {100, -28, 900, 2}, {100, 0, 900, 30}},
        {"hidden at the left", {-58, 30, 2, 700}, {0, 30, 60, 700}},
        {"hidden at the right", {1022, 30, 1082, 700}, {964, 30, 1024, 700}},
        {"off at a corner", {-5, -7, 95, 23}, {0, 0, 100, 30}},
        {"taller than the screen: the bottom wins", {0, -10, 60, 800}, {0, -42, 60, 768}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MoveRectOntoScreen(c.rc, 1024, 768)) << c.name;
}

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
    const KRect all = {1, 1, 1, 1}, none = {0, 0, 0, 0};
    // Horizontal 600 x 30, painting x 100..300, shade 2: middle, bottom edge, top edge.
    EXPECT_EQ((std::vector<int>{100, 17, 200, 1, 2, 17, 1, 1,
                                100, 18, 200, 12, 2, 18, 1, 12,
                                100, 0, 200, 17, 2, 0, 1, 17}),
              Copies(false, all, 600, 30, KRect{100, 5, 300, 25}, 2));
    // The middle row of a three-row taskbar: the middle colour over the whole height.
    EXPECT_EQ((std::vector<int>{0, 0, 600, 30, 4, 17, 1, 1}),
              Copies(false, none, 600, 30, KRect{0, 0, 600, 30}, 4));
    // Vertical 60 x 400, painting y 50..150, left edge only.
    const KRect leftOnly = {1, 0, 0, 0};
    EXPECT_EQ((std::vector<int>{17, 50, 43, 100, 17, 3, 1, 1,
                                0, 50, 17, 100, 0, 3, 17, 1}),
              Copies(true, leftOnly, 60, 400, KRect{0, 50, 60, 150}, 3));
    const KRect rightOnly = {0, 0, 1, 0};
    EXPECT_EQ((std::vector<int>{0, 0, 48, 400, 17, 0, 1, 1,
                                48, 0, 12, 400, 18, 0, 12, 1}),
              Copies(true, rightOnly, 60, 400, KRect{0, 0, 60, 400}, 0));
}

TEST(OverlayStrip, SmallClientAreaIsLeftUnpainted)
{
    const KRect all = {1, 1, 1, 1};
    EXPECT_TRUE(Copies(false, all, 29, 400, KRect{0, 0, 29, 400}, 0).empty());
    EXPECT_TRUE(Copies(true, all, 400, 29, KRect{0, 0, 400, 29}, 0).empty());
    EXPECT_FALSE(Copies(false, all, 30, 30, KRect{0, 0, 30, 30}, 0).empty());
}
