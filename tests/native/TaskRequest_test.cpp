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

// The request and the answer of each record in both layouts, read back through the structs
// whose offsets the static assertions pin down.
TEST(TaskRequest, ButtonInfoRequestInBothLayouts)
{
    struct Case
    {
        bool b64;
        uint64_t remote;
        bool withText;
        uint32_t cbSize;
        uint32_t mask;
        uint64_t text;
        int32_t textMax;
    };
    const Case cases[] = {
        {false, 0x00A10000u, true, 32, 0x8000007Fu, 0x00A10020u, 1024},
        {false, 0x00A10000u, false, 32, 0x8000007Du, 0, 0},
        {true, 0x00A10000u, true, 48, 0x8000007Fu, 0x00A10030u, 1024},
        {true, 0x00A10000u, false, 48, 0x8000007Du, 0, 0},
    };
    for (const Case& c : cases) {
        uint8_t rec[48];
        memset(rec, 0xAB, sizeof(rec));
        const TASK_LAYOUT& layout = TaskLayout(c.b64);
        TaskFillButtonInfoRequest(layout, rec, c.remote, c.withText, 1024);
        if (c.b64) {
            TBBUTTONINFO64 r;
            memcpy(&r, rec, sizeof(r));
            EXPECT_EQ(c.cbSize, r.cbSize);
            EXPECT_EQ(c.mask, r.dwMask);
            EXPECT_EQ(c.text, r.pszText);
            EXPECT_EQ(c.textMax, r.cchText);
            EXPECT_EQ(0u, r.lParam);
            EXPECT_EQ(0u, r.uPad1);
        } else {
            TBBUTTONINFO32 r;
            memcpy(&r, rec, sizeof(r));
            EXPECT_EQ(c.cbSize, r.cbSize);
            EXPECT_EQ(c.mask, r.dwMask);
            EXPECT_EQ(c.text, r.pszText);
            EXPECT_EQ(c.textMax, r.cchText);
            EXPECT_EQ(0u, r.lParam);
            EXPECT_EQ(0xABu, rec[32]) << "the 32-bit request wrote past its record";
        }
    }
}

TEST(TaskRequest, DataAndTabRequestsInBothLayouts)
{
    uint8_t rec[48];
    memset(rec, 0xAB, sizeof(rec));
    TaskFillButtonDataRequest(TaskLayout(false), rec);
    TBBUTTONINFO32 info32;
    memcpy(&info32, rec, sizeof(info32));
    EXPECT_EQ(32u, info32.cbSize);
    EXPECT_EQ(0x80000010u, info32.dwMask);
    EXPECT_EQ(0u, info32.pszText);

    memset(rec, 0xAB, sizeof(rec));
    TaskFillButtonDataRequest(TaskLayout(true), rec);
    TBBUTTONINFO64 info64;
    memcpy(&info64, rec, sizeof(info64));
    EXPECT_EQ(48u, info64.cbSize);
    EXPECT_EQ(0x80000010u, info64.dwMask);
    EXPECT_EQ(0u, info64.lParam);

    memset(rec, 0xAB, sizeof(rec));
    TaskFillTabItemRequest(TaskLayout(false), rec, 0x00B20000u, true, 512);
    TCITEM32 tab32;
    memcpy(&tab32, rec, sizeof(tab32));
    EXPECT_EQ(0x1Bu, tab32.mask);
    EXPECT_EQ(0x00B2001Cu, tab32.pszText);
    EXPECT_EQ(512, tab32.cchTextMax);
    EXPECT_EQ(0u, tab32.dwStateMask);
    EXPECT_EQ(0u, tab32.lParam);

    memset(rec, 0xAB, sizeof(rec));
    TaskFillTabItemRequest(TaskLayout(true), rec, 0x00B20000u, true, 512);
    TCITEM64 tab64;
    memcpy(&tab64, rec, sizeof(tab64));
    EXPECT_EQ(0x1Bu, tab64.mask);
    EXPECT_EQ(0x00B20028u, tab64.pszText);
    EXPECT_EQ(512, tab64.cchTextMax);
    EXPECT_EQ(0u, tab64.lParam);

    memset(rec, 0xAB, sizeof(rec));
    TaskFillTabItemRequest(TaskLayout(true), rec, 0x00B20000u, false, 0);
    memcpy(&tab64, rec, sizeof(tab64));
    EXPECT_EQ(0x1Au, tab64.mask);
    EXPECT_EQ(0u, tab64.pszText);
    EXPECT_EQ(0, tab64.cchTextMax);
}

// What the shell writes, read at the offsets of its layout: the 64-bit answer's lParam sits at
// 24 and may lie above 4 GB; the 32-bit reader's offsets would find the wrong fields there.
TEST(TaskRequest, AnswersInBothLayouts)
{
    TBBUTTONINFO32 a32 = {32, 0, 7, 3, 0x0C, 0x10, 160, 0x00C40010u, 0, 0};
    TASK_BUTTON_ANSWER b = TaskReadButtonInfo(TaskLayout(false), (const uint8_t*)&a32);
    EXPECT_EQ(7, b.idCommand);
    EXPECT_EQ(3, b.iImage);
    EXPECT_EQ(0x0C, b.fsState);
    EXPECT_EQ(0x10, b.fsStyle);
    EXPECT_EQ(160, b.cx);
    EXPECT_EQ(0x00C40010u, b.lParam);

    TBBUTTONINFO64 a64 = {48, 0, 9, -2, 0x04, 0x20, 170, 0, 0x0000000123450010ull, 0, 0, 0};
    b = TaskReadButtonInfo(TaskLayout(true), (const uint8_t*)&a64);
    EXPECT_EQ(9, b.idCommand);
    EXPECT_EQ(-2, b.iImage);
    EXPECT_EQ(0x04, b.fsState);
    EXPECT_EQ(170, b.cx);
    EXPECT_EQ(0x0000000123450010ull, b.lParam);

    TCITEM64 t64 = {0, 0x1, 0, 0, 0, 0, 5, 0x00000000000A01F2ull};
    TASK_TAB_ANSWER t = TaskReadTabItem(TaskLayout(true), (const uint8_t*)&t64);
    EXPECT_EQ(0x1u, t.dwState);
    EXPECT_EQ(5, t.iImage);
    EXPECT_EQ(0x000A01F2u, t.lParam);
    TCITEM32 t32 = {0, 0x2, 0, 0, 0, 6, 0x000A01F4u};
    t = TaskReadTabItem(TaskLayout(false), (const uint8_t*)&t32);
    EXPECT_EQ(0x2u, t.dwState);
    EXPECT_EQ(6, t.iImage);
    EXPECT_EQ(0x000A01F4u, t.lParam);

    TBBUTTON32 k32 = {1, 11, 0, 0, {0, 0}, 0x00C40010u, 0};
    EXPECT_EQ(11, TaskReadButtonCommand(TaskLayout(false), (const uint8_t*)&k32));
    TBBUTTON64 k64 = {1, 12, 0, 0, {0}, 0x0000000123450010ull, 0};
    EXPECT_EQ(12, TaskReadButtonCommand(TaskLayout(true), (const uint8_t*)&k64));

    // The window in the shell's own record: 4 bytes of a 32-bit shell, 8 of a 64-bit one.
    const uint8_t value[8] = {0xF2, 0x01, 0x0A, 0x00, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(0x000A01F2u, TaskReadAddress(TaskLayout(false), value));
    EXPECT_EQ(0xEEEEEEEE000A01F2ull, TaskReadAddress(TaskLayout(true), value));
}

TEST(TaskRequest, ShellBitness)
{
    struct Case
    {
        bool self64, haveQuery, selfWow64, shellKnown, shellWow64;
        bool expected;
    };
    const Case cases[] = {
        {false, false, false, false, false, false}, // Windows 2000: no query, a 32-bit system
        {false, true, false, true, false, false},   // 32-bit XP: not WOW64, nor is the shell
        {false, true, true, true, false, true},     // 32-bit build on x64, the real shell
        {false, true, true, true, true, false},     // 32-bit build on x64, a 32-bit shell
        {false, true, true, false, false, false},   // the shell cannot be asked: our own kind
        {true, true, false, true, false, true},     // 64-bit build, 64-bit shell
        {true, true, false, true, true, false},     // 64-bit build, 32-bit shell
        {true, true, false, false, false, true},    // the shell cannot be asked: our own kind
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TaskShellIs64(c.self64, c.haveQuery, c.selfWow64, c.shellKnown, c.shellWow64))
            << c.self64 << c.haveQuery << c.selfWow64 << c.shellKnown << c.shellWow64;

    EXPECT_TRUE(TaskAddressFits(0xFFFFFFFFu, 4));
    EXPECT_FALSE(TaskAddressFits(0x100000000ull, 4));
    EXPECT_TRUE(TaskAddressFits(0x0000000123450010ull, 8));
}

TEST(TaskPass, OneBufferHoldsTheRecordItsTextAndARectangle)
{
    const TASK_LAYOUT& l32 = TaskLayout(false);
    const TASK_LAYOUT& l64 = TaskLayout(true);
    EXPECT_EQ(32u + 1024u, TaskPassRectOffset(l32, false, 1024));
    EXPECT_EQ(32u + 1024u + 16u, TaskPassSize(l32, false, 1024));
    EXPECT_EQ(28u, TaskPassRectOffset(l32, true, 1024)); // the tab items' texts are not read
    EXPECT_EQ(28u + 16u, TaskPassSize(l32, true, 1024));
    EXPECT_EQ(48u + 1024u + 16u, TaskPassSize(l64, false, 1024));
    EXPECT_EQ(40u + 16u, TaskPassSize(l64, true, 1024));
    EXPECT_EQ(0u, TaskPassSize(l32, false, 0));
    EXPECT_EQ(0u, TaskPassSize(l64, false, -1));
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
