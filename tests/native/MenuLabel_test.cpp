/*
 * Runs a table of menu labels through LabelWithoutAccelerator and compares the text it leaves in a
 * caller's buffer with the expected plain label.
 */
#include "misc/MenuLabel.h"

#include <gtest/gtest.h>

#include <string>

TEST(MenuLabel, TheAcceleratorGoesAndTheTextStays)
{
    struct Case
    {
        const wchar_t* lpszLabel;
        // Capacity in wchar_t, terminator included: 5 leaves room for four characters, so the long
        // label ends as "Sort".
        size_t nOut;
        const wchar_t* lpszPlain;
    };
    const Case cases[] = {
        {L"Sort by &program", 64, L"Sort by program"},
        {L"U&ndo", 64, L"Undo"},
        {L"元に戻す(&N)", 64, L"元に戻す"},
        {L"A && B", 64, L"A & B"},
        {L"Plain", 64, L"Plain"},
        {L"", 64, L""},
        {L"(&&)", 64, L"(&)"}, // a doubled mark in brackets is a character
        {L"Trail&", 64, L"Trail"},
        {L"Sort by &program", 5, L"Sort"}, // cut, terminated
    };
    for (const Case& c : cases) {
        wchar_t szOut[64];
        LabelWithoutAccelerator(c.lpszLabel, szOut, c.nOut);
        EXPECT_EQ(std::wstring(c.lpszPlain), std::wstring(szOut)) << c.nOut;
    }
}
