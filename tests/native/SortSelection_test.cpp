#include "sortmode/SortSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Order(const char* lpsz)
{
    std::vector<int> v;
    for (; *lpsz; lpsz++)
        v.push_back(*lpsz - '0');
    return v;
}

TEST(SortSelection, TabStepsAlongThePlacesRoundTheEnds)
{
    EXPECT_EQ(1, SelectionStepOf(0x09, false));
    EXPECT_EQ(-1, SelectionStepOf(0x09, true));
    EXPECT_EQ(0, SelectionStepOf(0x27, false));
    EXPECT_EQ(0, SelectionStepOf(0x0D, true));

    struct Case
    {
        const char* lpszOrder; // position -> visible id, as the overlay shows them now
        int iSelected;
        int nStep;
        int iNext;
    };
    const Case cases[] = {
        {"40213", 0, 1, 2},                   // by place, not by id: 0 stands before 2
        {"40213", 2, -1, 0},                  // Shift+Tab
        {"40213", 3, 1, 4},                   // from the last place round to the first
        {"40213", 4, -1, 3},                  // and back
        {"40213", 7, 1, 4},                   // a selection that is not there: the first place
        {"40213", -1, -1, 3},                 // or the last
        {"40213", 1, 0, -1},                  // no step
        {"40213", 1, 2, -1},  {"0", 0, 1, 0}, // one button: it stays
        {"", 0, 1, -1},
    };
    for (const Case& c : cases) {
        std::vector<int> order = Order(c.lpszOrder);
        EXPECT_EQ(c.iNext, StepSelection(order.data(), static_cast<int>(order.size()), c.iSelected, c.nStep))
            << c.lpszOrder << " from " << c.iSelected << " by " << c.nStep;
    }
    EXPECT_EQ(-1, StepSelection(NULL, 3, 0, 1));
}

TEST(SortSelection, TheActiveWindowsButtonAlsoInACollapsedGroup)
{
    // Mail (0x10) alone; Paint's group collapsed: header 0 shown as id 1, members 0x20 and 0x21
    // hidden; Editor (0x30) id 2. A window twice (a member and a button) finds its button.
    const SelectionButton buttons[] = {{0x10, 0, 0},  {0, 1, 1},    {0x20, -1, 1},
                                       {0x21, -1, 1}, {0x30, 2, 2}, {0x40, -1, 7}};
    const int n = static_cast<int>(sizeof(buttons) / sizeof(buttons[0]));
    EXPECT_EQ(0, VisibleIdOfWindow(buttons, n, 0x10));
    EXPECT_EQ(1, VisibleIdOfWindow(buttons, n, 0x21));
    EXPECT_EQ(2, VisibleIdOfWindow(buttons, n, 0x30));
    EXPECT_EQ(-1, VisibleIdOfWindow(buttons, n, 0x40)) << "hidden, and its group shows no button";
    EXPECT_EQ(-1, VisibleIdOfWindow(buttons, n, 0x99)) << "no button: the desktop, Kestrel's own";
    EXPECT_EQ(-1, VisibleIdOfWindow(buttons, n, 0)) << "a header is no window";
    EXPECT_EQ(-1, VisibleIdOfWindow(NULL, 0, 0x10));
}

TEST(SortSelection, TheFirstSelectionByHowSortModeWasOpened)
{
    struct Case
    {
        bool bByKeys;
        int iPointer;
        int iActive;
        int iSelected;
    };
    const int order[] = {0, 1, 2, 3};
    const Case cases[] = {
        {true, 2, 1, 1},                      // the keys: the active window's, wherever the pointer is
        {true, 2, -1, 0},                     // no button for it: the first place
        {false, 2, 1, 2},                     // the mouse: the button pressed or pointed at
        {false, -1, 1, 1},                    // over no button: the active window's
        {false, -1, -1, 0}, {false, 4, 9, 0}, // ids beyond the buttons count as none
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iSelected, InitialSelection(order, 4, c.bByKeys, c.iPointer, c.iActive))
            << c.bByKeys << " " << c.iPointer << " " << c.iActive;
    EXPECT_EQ(-1, InitialSelection(order, 0, true, -1, -1));
}

// A mouse user's keys move the button under the pointer; once a key or a press has set the
// selection they move it until the pointer moves on.
TEST(SortSelection, TheKeysMoveTheSelectionUntilThePointerMoves)
{
    const KPoint ptAt = {100, 10};
    const KPoint ptMoved = {140, 10};
    CSortSelection sel;
    sel.Start(1, ptAt, false);
    EXPECT_FALSE(sel.Shown());
    EXPECT_EQ(1, sel.KeyTarget(3, ptAt)) << "the pointer still: the selection";
    EXPECT_EQ(3, sel.KeyTarget(3, ptMoved)) << "moved over another button: that one";
    EXPECT_EQ(1, sel.KeyTarget(-1, ptMoved)) << "moved off the buttons: the selection";
    sel.Select(3, ptMoved);
    EXPECT_EQ(3, sel.KeyTarget(0, ptMoved)) << "a button slid under the still pointer is not taken";
    sel.Show();
    EXPECT_TRUE(sel.Shown());
    sel.Start(0, ptAt, true);
    EXPECT_TRUE(sel.Shown());
    EXPECT_EQ(0, sel.Selected());
}

} // namespace
