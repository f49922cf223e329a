/*
 * Checks that FindSuspensionMatch returns the index of the first enabled entry whose file name
 * equals the whole path, or -1 if there is none. The comparison is passed in as a function, so the
 * tests supply strcasecmp, and a counting variant shows how many entries get compared at all.
 */
#include "app/SuspensionMatch.h"

#include <gtest/gtest.h>

#include <string.h>
#include <strings.h>

namespace {

int CompareNoCase(const char* a, const char* b)
{
    return strcasecmp(a, b);
}

SUSPENSION_ITEM Item(int bEnabled, const char* lpszFileName)
{
    SUSPENSION_ITEM item;
    memset(&item, 0, sizeof(item));
    item.bEnabled = bEnabled;
    // The record is already zeroed, so leaving out the last byte keeps a terminating NUL even for
    // a name that is too long.
    strncpy(item.szFileName, lpszFileName, sizeof(item.szFileName) - 1);
    return item;
}

const char kApp[] = "C:\\Program Files\\App\\app.exe";

} // namespace

TEST(SuspensionMatch, FirstEnabledEntryNamingTheWholePath)
{
    const SUSPENSION_ITEM items[] = {
        Item(1, "app.exe"),                         // a bare file name names nothing
        Item(0, kApp),                              // switched off by hand
        Item(1, ""),                                // empty
        Item(1, "C:\\Program Files\\App"),          // the folder, not the program
        Item(1, "C:\\PROGRAM FILES\\APP\\APP.EXE"), // letter case aside
        Item(1, kApp),
    };
    EXPECT_EQ(4, FindSuspensionMatch(kApp, items, 6, CompareNoCase));
    // A count of 4 ends the search just before the first match at index 4.
    EXPECT_EQ(-1, FindSuspensionMatch(kApp, items, 4, CompareNoCase));
    EXPECT_EQ(-1, FindSuspensionMatch("C:\\Program Files\\App\\app.exe.bak", items, 6, CompareNoCase));
    EXPECT_EQ(-1, FindSuspensionMatch("D:\\app.exe", items, 6, CompareNoCase));
}

TEST(SuspensionMatch, NothingToMatch)
{
    const SUSPENSION_ITEM items[] = {Item(1, ""), Item(1, kApp)};
    EXPECT_EQ(-1, FindSuspensionMatch(kApp, items, 0, CompareNoCase));
    EXPECT_EQ(-1, FindSuspensionMatch(kApp, NULL, 2, CompareNoCase));
    EXPECT_EQ(-1, FindSuspensionMatch(NULL, items, 2, CompareNoCase));
    // An empty path from the system never meets the empty entry.
    EXPECT_EQ(-1, FindSuspensionMatch("", items, 2, CompareNoCase));
}

static int g_nCompared = 0;

static int CountingCompare(const char* a, const char* b)
{
    g_nCompared++;
    return strcasecmp(a, b);
}

TEST(SuspensionMatch, UnterminatedEntryIsNeverCompared)
{
    SUSPENSION_ITEM items[2] = {Item(1, ""), Item(1, kApp)};
    // This overwrites the NUL as well, so a string function would run past the end of the field.
    memset(items[0].szFileName, 'a', sizeof(items[0].szFileName));
    g_nCompared = 0;
    EXPECT_EQ(1, FindSuspensionMatch(kApp, items, 2, CountingCompare));
    // The single call belongs to entry 1; entry 0 was passed over before the comparison.
    EXPECT_EQ(1, g_nCompared);
}
