#include "settings/KeyList.h"

#include <gtest/gtest.h>

TEST(KeyList, WhatAKeyIs)
{
    struct Case
    {
        int nKey;
        int nValid;
    };
    const Case cases[] = {
        {0, 0},           // none
        {-1, 0},          // none
        {0x0A25, 0x0A25}, // Ctrl+Win+Left
        {0x0070, 0x0070}, // F1 alone
        {0x1A25, 0},      // a bit beyond the modifiers
        {0x0A00, 0},      // modifiers without a key
        {0x0201, 0},      // Ctrl+left mouse button
        {0x0210, 0},      // Ctrl+Shift
        {0x025B, 0},      // Ctrl+left Windows key
        {0x02A2, 0},      // Ctrl+left Ctrl
        {0x02FF, 0},      // no key has the number
        {0x0F50, 0x0F50}, // every modifier and P
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nValid, ValidKey(c.nKey)) << std::hex << c.nKey;
}

TEST(KeyList, TheHotKeyControlAndTheWinBox)
{
    struct Case
    {
        unsigned uWord; // HOTKEYF_ shift 1, control 2, alt 4, extended 8 over the virtual key
        bool bWin;
        int nKey;
        unsigned uShown; // what the control is given back
    };
    const Case cases[] = {
        {0x0A25, true, 0x0A25, 0x0A25},  // Ctrl+Left (extended) with Win
        {0x0225, true, 0x0A25, 0x0A25},  // the same without the flag: shown with it
        {0x0150, false, 0x0450, 0x0150}, // Shift+P: the system's Shift is 4
        {0x0450, false, 0x0150, 0x0450}, // Alt+P: its Alt is 1
        {0x0750, true, 0x0F50, 0x0750},
        {0x0070, false, 0x0070, 0x0070},
        {0x0000, true, 0, 0}, // no key: Win alone is none
        {0x0210, false, 0, 0},
        {0x022E, false, 0x022E, 0x0A2E}, // Ctrl+Delete, extended
        {0x0224, false, 0x0224, 0x0A24}, // Ctrl+Home
        {0x0266, false, 0x0266, 0x0266}, // Ctrl+numpad 6 stays as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.nKey, KeyFromControl(c.uWord, c.bWin)) << std::hex << c.uWord;
        EXPECT_EQ(c.uShown, ControlWordOfKey(c.nKey)) << std::hex << c.uWord;
        EXPECT_EQ(c.nKey != 0 && c.bWin, KeyHasWin(c.nKey)) << std::hex << c.uWord;
    }
}

TEST(KeyList, TheEarlierSwitchAndDuplicates)
{
    EXPECT_EQ(0x0A25, LegacyMoveKey(KEYCMD_MOVE_LEFT));
    EXPECT_EQ(0x0A27, LegacyMoveKey(KEYCMD_MOVE_RIGHT));
    EXPECT_EQ(0, LegacyMoveKey(KEYCMD_UNDO));
    EXPECT_EQ(1, LegacyMoveKeysValue(0x0A25, 0x0A27));
    EXPECT_EQ(0, LegacyMoveKeysValue(0x0A27, 0x0A25));
    EXPECT_EQ(0, LegacyMoveKeysValue(0x0A25, 0));
    EXPECT_EQ(0, LegacyMoveKeysValue(0, 0));

    int anKeys[KEYCMD_COUNT] = {0x0A25, 0, 0x0A25, 0x0654, 0x0654};
    DropDuplicateKeys(anKeys, KEYCMD_COUNT);
    const int anExpected[KEYCMD_COUNT] = {0x0A25, 0, 0, 0x0654, 0};
    for (int n = 0; n < KEYCMD_COUNT; n++)
        EXPECT_EQ(anExpected[n], anKeys[n]) << n;
}
