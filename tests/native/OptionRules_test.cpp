#include "dialogs/OptionRules.h"

#include <gtest/gtest.h>

TEST(OptionCommandEffect, EditsListsAndCheckBoxesEnableApply)
{
    struct Case
    {
        unsigned code;
        unsigned long style;
        int effect;
    };
    const Case cases[] = {
        {0x300, 0x50010080, OPTCMD_ENABLE_APPLY},                      // edit changed
        {1, 0x50210003, OPTCMD_ENABLE_APPLY},                          // list selection changed
        {0, 0x50010003, OPTCMD_ENABLE_APPLY | OPTCMD_UPDATE_CONTROLS}, // auto check box clicked
        {0, 0x50010002, OPTCMD_ENABLE_APPLY | OPTCMD_UPDATE_CONTROLS}, // plain check box
        {0, 0x50010000, OPTCMD_NONE},                                  // push button: its own action
        {0, 0x50010001, OPTCMD_NONE},                                  // default push button
        {0x100, 0x50010080, OPTCMD_NONE},                              // edit got the focus
        {2, 0x50210003, OPTCMD_NONE},                                  // double click
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.effect, OptionCommandEffect(c.code, c.style)) << c.code << " " << std::hex << c.style;
}

TEST(OptionNotifyEnablesApply, OnlyASpinAboutToMove)
{
    EXPECT_TRUE(OptionNotifyEnablesApply(-722));
    EXPECT_FALSE(OptionNotifyEnablesApply(-551)); // a tab's selection change
    EXPECT_FALSE(OptionNotifyEnablesApply(-2));   // a click
}

TEST(SelectionAfterDelete, SamePositionOrTheNewLastLine)
{
    struct Case
    {
        int deleted;
        int left;
        int selected;
    };
    const Case cases[] = {
        {0, 2, 0},  // first of three
        {1, 2, 1},  // middle of three: the line that moved up
        {2, 2, 1},  // last of three: the new last line
        {0, 0, -1}, // the only line: nothing left to select
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.selected, SelectionAfterDelete(c.deleted, c.left)) << c.deleted << " of " << c.left + 1;
}

TEST(RankButtons, EachButtonOnlyWhereItCanAct)
{
    struct Case
    {
        int sel;
        int count;
        int buttons;
        int up;
        int down;
    };
    const int all = RANKBTN_UP | RANKBTN_DOWN | RANKBTN_REMOVE | RANKBTN_FORGET;
    const Case cases[] = {
        {-1, 0, 0, -1, -1},                              // empty ranking
        {-1, 3, RANKBTN_FORGET, -1, -1},                 // nothing selected
        {0, 1, RANKBTN_REMOVE | RANKBTN_FORGET, -1, -1}, // the only line
        {0, 3, all & ~RANKBTN_UP, -1, 1},                // the first
        {1, 3, all, 0, 2},                               // the middle
        {2, 3, all & ~RANKBTN_DOWN, 1, -1},              // the last
        {3, 3, RANKBTN_FORGET, -1, -1},                  // a stale selection
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.buttons, RankButtonsEnabled(c.sel, c.count)) << c.sel << " of " << c.count;
        EXPECT_EQ(c.up, RankMoveTarget(c.sel, c.count, -1)) << c.sel << " of " << c.count;
        EXPECT_EQ(c.down, RankMoveTarget(c.sel, c.count, +1)) << c.sel << " of " << c.count;
        // A button enabled is a move that happens, and the other way round.
        EXPECT_EQ((c.buttons & RANKBTN_UP) != 0, c.up >= 0);
        EXPECT_EQ((c.buttons & RANKBTN_DOWN) != 0, c.down >= 0);
    }
}

TEST(SettingsPathFits, TwoHundredFiftyNineBytesAtMost)
{
    EXPECT_TRUE(SettingsPathFits(0));
    EXPECT_TRUE(SettingsPathFits(259));
    EXPECT_FALSE(SettingsPathFits(260));
    EXPECT_FALSE(SettingsPathFits(1023));
}

TEST(ColorSwatchRect, SquareRightOfTheButtonInPageCoordinates)
{
    SwatchRect button = {140, 200, 245, 224}; // 24 pixels high
    SwatchRect page = {100, 150, 600, 450};
    SwatchRect r = ColorSwatchRect(button, page);
    EXPECT_EQ(153, r.left); // 245 - 100 + 8
    EXPECT_EQ(51, r.top);   // 200 - 150 + 1
    EXPECT_EQ(22, r.right - r.left);
    EXPECT_EQ(22, r.bottom - r.top);
}
