/*
 * Tables of plain numbers are run through the rules that decide which Windows versions are
 * accepted, what a taskbar event's mode number means, and whether the taskbar is among a window
 * and its ancestors. No window or system call is needed to check them.
 */
#include "app/AppRules.h"

#include <gtest/gtest.h>

TEST(AppRules, AcceptsExactlyTheSupportedVersions)
{
    struct Case
    {
        uint32_t major, minor;
        bool ok;
    };
    // 5.0 to 5.2 and 6.0 pass; 5.3 and 6.1 are there because a bare major >= 5 would let them in.
    const Case cases[] = {
        {4, 0, false}, {4, 10, false}, {5, 0, true},  {5, 1, true},   {5, 2, true},  {5, 3, false},
        {6, 0, true},  {6, 1, false},  {6, 2, false}, {10, 0, false}, {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, IsSupportedWindowsVersion(c.major, c.minor)) << c.major << "." << c.minor;
}

TEST(AppRules, EventModes)
{
    struct Case
    {
        uintptr_t mode;
        TbEventAction action;
        const char* name;
        bool drag;
    };
    const Case cases[] = {
        {0, TBACTION_HIDE, "HIDE", false},
        {1, TBACTION_SHOW_IF_CURSOR, "SHOW", false},
        {2, TBACTION_SHOW, "DRAG", true},
        {3, TBACTION_SHOW, "DRAG", false}, // unknown modes start sort mode without the cursor test
        {0xFFFFFFFFu, TBACTION_SHOW, "DRAG", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action, TbEventActionOf(c.mode)) << c.mode;
        EXPECT_STREQ(c.name, TbEventModeName(c.mode)) << c.mode;
        EXPECT_EQ(c.drag, TbEventIsDrag(c.mode)) << c.mode;
    }
}

TEST(AppRules, CursorTestLooksThreeLevelsUp)
{
    const uintptr_t tray = 0x100;
    // Entry 0 is the window itself, the rest are its ancestors; 0 fills unused entries.
    const uintptr_t onTray[4] = {0x100, 0, 0, 0};
    const uintptr_t onButton[4] = {0x400, 0x300, 0x200, 0x100};
    const uintptr_t tooDeep[4] = {0x500, 0x400, 0x300, 0x200}; // the taskbar is a fourth ancestor
    const uintptr_t onDesktop[4] = {0x900, 0, 0, 0};
    const uintptr_t nothing[4] = {0, 0, 0, 0};
    EXPECT_TRUE(IsTaskbarInChain(tray, onTray));
    EXPECT_TRUE(IsTaskbarInChain(tray, onButton));
    EXPECT_FALSE(IsTaskbarInChain(tray, tooDeep));
    EXPECT_FALSE(IsTaskbarInChain(tray, onDesktop));
    EXPECT_FALSE(IsTaskbarInChain(tray, nothing));
    // Handle 0 equals the filler entries, so a plain comparison would match it.
    EXPECT_FALSE(IsTaskbarInChain(0, nothing)); // no taskbar found
}
