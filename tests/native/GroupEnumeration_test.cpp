/*
 * Checks how the taskbar's buttons are numbered into groups and how a button's rectangle is
 * corrected for the look of the taskbar. CButtonNumbering is fed the buttons one by one from left
 * to right and remembers the current group and the visible buttons so far, so the order of the
 * calls decides the result. CorrectButtonRect keeps no state and is checked with one rectangle
 * under several looks.
 */
#include "sortmode/ButtonNumbering.h"
#include "sortmode/RectCorrection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds this through the argument's namespace, so it stands outside the unnamed one; a
// failed comparison then shows coordinates.
static void PrintTo(const KRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

// One letter per task switcher button: V a window with a visible button, f a window folded
// into a collapsed group, H a visible header (collapsed group), h a hidden header (expanded).
struct Numbered
{
    std::vector<ButtonNumbers> numbers;
    std::vector<int> counts; // hidden-member count of each button
    std::vector<int> vi;     // m_lpiVI
};

// Plays the caller's part: it passes each letter on as two flags and applies the answers to its
// own lists, which are then compared with the table.
Numbered Enumerate(const std::string& buttons, bool bWin2000)
{
    Numbered r;
    CButtonNumbering numbering(bWin2000);
    // Sized beforehand because a folded window raises the count of an earlier button, not its own.
    r.counts.assign(buttons.size(), 0);
    for (size_t i = 0; i < buttons.size(); i++) {
        const char c = buttons[i];
        // The first flag says window rather than header, the second says visible: V is (true,
        // true), f (true, false), H (false, true) and h (false, false).
        const ButtonNumbers n = numbering.Next(c == 'V' || c == 'f', c == 'V' || c == 'H');
        r.numbers.push_back(n);
        if (n.iVisibleIndex >= 0) {
            // Visible ids must come without gaps, so each new one equals the number of visible
            // buttons already listed.
            EXPECT_EQ((int)r.vi.size(), n.iVisibleIndex);
            r.vi.push_back((int)i);
        }
        if (n.iRaiseCountOf >= 0)
            r.counts[n.iRaiseCountOf]++;
    }
    EXPECT_EQ((int)r.vi.size(), numbering.GetVisibleCount());
    return r;
}

} // namespace

TEST(GroupNumbering, TypesGroupsVisibleIdsAndCounts)
{
    struct Case
    {
        const char* name;
        const char* buttons;
        bool bWin2000;
        std::vector<int> types, groups, visibleIds, counts, vi;
    };
    // In "hVHfff" the header at index 2 opens group 1 and takes visible id 1. The three folded
    // windows after it get type 2, no visible id, and raise counts[2] to 3.
    const Case cases[] = {
        {"no headers: one run of group -1", "VVV", false, {0, 0, 0}, {-1, -1, -1}, {0, 1, 2}, {0, 0, 0}, {0, 1, 2}},
        {"expanded, collapsed of three, expanded of two, collapsed of two",
         "hVHfffhVVHff",
         false,
         {1, 0, 1, 2, 2, 2, 1, 0, 0, 1, 2, 2},
         {0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3},
         {-1, 0, 1, -1, -1, -1, -1, 2, 3, 4, -1, -1},
         {0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0},
         {1, 2, 7, 8, 9}},
        {"a window before the first header keeps -1",
         "VhV",
         false,
         {0, 1, 0},
         {-1, 0, 0},
         {0, -1, 1},
         {0, 0, 0},
         {0, 2}},
        {"a collapsed header as the last button", "hVH", false, {1, 0, 1}, {0, 0, 1}, {-1, 0, 1}, {0, 0, 0}, {1, 2}},
        {"folded windows before any visible button are counted nowhere",
         "ffV",
         false,
         {2, 2, 0},
         {-1, -1, -1},
         {-1, -1, 0},
         {0, 0, 0},
         {2}},
        {"no visible button", "hff", false, {1, 2, 2}, {0, 0, 0}, {-1, -1, -1}, {0, 0, 0}, {}},
        {"Windows 2000: every button its own group",
         "VVVV",
         true,
         {0, 0, 0, 0},
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {0, 0, 0, 0},
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Numbered r = Enumerate(c.buttons, c.bWin2000);
        std::vector<int> types, groups, ids;
        for (const ButtonNumbers& n : r.numbers) {
            types.push_back(n.iGroupType);
            groups.push_back(n.iGroup);
            ids.push_back(n.iVisibleIndex);
        }
        EXPECT_EQ(c.types, types);
        EXPECT_EQ(c.groups, groups);
        EXPECT_EQ(c.visibleIds, ids);
        EXPECT_EQ(c.counts, r.counts);
        EXPECT_EQ(c.vi, r.vi);
    }
}

TEST(GroupRectCorrection, ByLook)
{
    struct Case
    {
        const char* name;
        bool bVisualStyle;
        int iTBPosType, iVSNo;
        KRect expected;
    };
    // All four edges differ, so a shift applied to the wrong edge shows up. A horizontal visual
    // style moves the top from 20 to 23 and the bottom from 40 to 38.
    const KRect rc = {10, 20, 50, 40};
    const Case cases[] = {
        {"classic, horizontal", false, 0, 0, {9, 19, 50, 40}},
        {"classic ignores orientation and scheme", false, 1, 2, {9, 19, 50, 40}},
        {"default scheme, horizontal", true, 0, 0, {10, 23, 50, 38}},
        {"HomeStead, horizontal", true, 0, 1, {10, 23, 50, 38}},
        {"Metallic, horizontal", true, 0, 2, {11, 23, 50, 38}},
        {"default scheme, vertical", true, 1, 0, {11, 20, 49, 40}},
        {"Metallic, vertical", true, 1, 2, {11, 20, 49, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CorrectButtonRect(rc, c.bVisualStyle, c.iTBPosType, c.iVSNo)) << c.name;
}
