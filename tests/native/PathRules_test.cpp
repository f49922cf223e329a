/*
 * Pins how ReplacePathTail drops a number of characters from the end of a path, appends a suffix
 * and reports whether that worked.
 */
#include "misc/PathRules.h"

#include <gtest/gtest.h>

TEST(ReplacePathTail, BuildsSiblingFileNames)
{
    struct Case
    {
        const char* path;
        // Counted from the end of the path: 3 keeps the dot of ".exe", 4 removes it too.
        size_t cut;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Tools\\Kestrel.exe", 3, "ini", "C:\\Tools\\Kestrel.ini"},
        {"C:\\Tools\\Kestrel.exe", 4, "_log.txt", "C:\\Tools\\Kestrel_log.txt"},
        {"C:\\Tools\\Kestrel.exe", 4, ".chm", "C:\\Tools\\Kestrel.chm"},
        {"C:\\Tools\\Kestrel.exe", 4, "_EN.chm", "C:\\Tools\\Kestrel_EN.chm"},
    };
    for (const Case& c : cases) {
        char out[260];
        ASSERT_TRUE(ReplacePathTail(c.path, c.cut, c.suffix, out, sizeof(out)));
        EXPECT_STREQ(c.expected, out);
    }
}

TEST(ReplacePathTail, RefusesWhatDoesNotFit)
{
    char out[8];
    // A cut of 3 is longer than this two-character path.
    EXPECT_FALSE(ReplacePathTail("ab", 3, "ini", out, sizeof(out)));
    // The result would be 13 characters, and out holds 7 and a terminator.
    EXPECT_FALSE(ReplacePathTail("C:\\a.exe", 3, "ini_long", out, sizeof(out)));
    EXPECT_TRUE(ReplacePathTail("a.exe", 3, "ini", out, sizeof(out)));
    EXPECT_STREQ("a.ini", out);
}
