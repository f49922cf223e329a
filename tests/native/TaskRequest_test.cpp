#include "taskbar/TaskRequest.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>

TEST(TaskIndexInRange, SignedAgainstTheCountJustRead)
{
    struct Case
    {
        int i;
        int count;
        bool expected;
    };
    const Case cases[] = {
        {0, 3, true},        {2, 3, true},
        {3, 3, false},       {-1, 3, false},
        {INT_MIN, 3, false}, {0, 0, false}, // control gone
        {0, -1, false},                     // never attached
        {-1, -1, false},     {INT_MAX, INT_MAX, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TaskIndexInRange(c.i, c.count)) << c.i << " of " << c.count;
}

TEST(TaskExchangeSize, RecordPlusTextRoom)
{
    EXPECT_EQ(1056u, TaskExchangeSize(sizeof(TBBUTTONINFO32), 1024, true));
    EXPECT_EQ(1052u, TaskExchangeSize(sizeof(TCITEM32), 1024, true));
    // The facade's window query on Windows 2000 asks for no text.
    EXPECT_EQ(28u, TaskExchangeSize(sizeof(TCITEM32), 0, false));
    EXPECT_EQ(33u, TaskExchangeSize(sizeof(TBBUTTONINFO32), 1, true));
}

TEST(TaskExchangeSize, RefusesSizesThatCannotBeServed)
{
    // A negative size would make a buffer smaller than the record the shell writes into it.
    EXPECT_EQ(0u, TaskExchangeSize(sizeof(TBBUTTONINFO32), -1, false));
    EXPECT_EQ(0u, TaskExchangeSize(sizeof(TBBUTTONINFO32), -100, true));
    EXPECT_EQ(0u, TaskExchangeSize(sizeof(TBBUTTONINFO32), 0, true)); // no room for the NUL
    EXPECT_EQ(0u, TaskExchangeSize(sizeof(TBBUTTONINFO32), INT_MAX, true));
}

TEST(TaskFillButtonInfoRequest, AsksForEverythingAndTheTextBehindTheRecord)
{
    TBBUTTONINFO32 rec;
    memset(&rec, 0xAB, sizeof(rec));
    TaskFillButtonInfoRequest(&rec, 0x00A10000u, true, 1024);
    EXPECT_EQ(32u, rec.cbSize);
    EXPECT_EQ(0x8000007Fu, rec.dwMask);
    EXPECT_EQ(0x00A10020u, rec.pszText);
    EXPECT_EQ(1024, rec.cchText);
    EXPECT_EQ(0, rec.iImage);
    EXPECT_EQ(0u, rec.lParam);
    EXPECT_EQ(0, rec.fsState);

    memset(&rec, 0xAB, sizeof(rec));
    TaskFillButtonInfoRequest(&rec, 0x00A10000u, false, 1024);
    EXPECT_EQ(0x8000007Du, rec.dwMask);
    EXPECT_EQ(0u, rec.pszText);
    EXPECT_EQ(0, rec.cchText);
}

TEST(TaskFillButtonDataRequest, AsksForTheItemDataOnly)
{
    TBBUTTONINFO32 rec;
    memset(&rec, 0xAB, sizeof(rec));
    TaskFillButtonDataRequest(&rec);
    EXPECT_EQ(32u, rec.cbSize);
    EXPECT_EQ(0x80000010u, rec.dwMask);
    EXPECT_EQ(0u, rec.pszText);
    EXPECT_EQ(0u, rec.lParam);
}

TEST(TaskFillTabItemRequest, AsksForImageDataStateAndOptionallyText)
{
    TCITEM32 rec;
    memset(&rec, 0xAB, sizeof(rec));
    TaskFillTabItemRequest(&rec, 0x00B20000u, true, 512);
    EXPECT_EQ(0x1Bu, rec.mask);
    EXPECT_EQ(0x00B2001Cu, rec.pszText);
    EXPECT_EQ(512, rec.cchTextMax);
    EXPECT_EQ(0u, rec.dwStateMask);
    EXPECT_EQ(0u, rec.lParam);

    memset(&rec, 0xAB, sizeof(rec));
    TaskFillTabItemRequest(&rec, 0x00B20000u, false, 0);
    EXPECT_EQ(0x1Au, rec.mask);
    EXPECT_EQ(0u, rec.pszText);
    EXPECT_EQ(0, rec.cchTextMax);
}

TEST(TaskPass, OneBufferHoldsTheRecordItsTextAndARectangle)
{
    EXPECT_EQ(32u + 1024u, TaskPassRectOffset(false, 1024));
    EXPECT_EQ(32u + 1024u + 16u, TaskPassSize(false, 1024));
    EXPECT_EQ(28u, TaskPassRectOffset(true, 1024)); // the tab items' texts are not read
    EXPECT_EQ(28u + 16u, TaskPassSize(true, 1024));
    EXPECT_EQ(0u, TaskPassSize(false, 0));
    EXPECT_EQ(0u, TaskPassSize(false, -1));
}

// The visibility TB_ISBUTTONHIDDEN gives for the command of TB_GETBUTTON, from the one answer.
TEST(TaskPass, VisibilityFromTheStateOfOneAnswer)
{
    struct Case
    {
        int32_t lResult;
        int32_t idCommand;
        uint8_t fsState;
        int visible;
        bool usable;
    } cases[] = {
        {3, 7, 0x04, 1, true},        // enabled
        {3, 7, 0x04 | 0x08, 0, true}, // hidden: a window folded into its group
        {0, 0, 0x00, 1, true},        // command 0 is a command
        {-1, 7, 0x04, 0, false},      // the control no longer has the index
        {3, -1, 0x04, 0, false},      // no command to ask the rectangle for
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.visible, TaskPassVisible(c.lResult, c.idCommand, c.fsState)) << c.lResult << " " << c.idCommand;
        EXPECT_EQ(c.usable, TaskPassCommandUsable(c.lResult, c.idCommand));
    }
}
