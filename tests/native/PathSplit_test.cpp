#include "misc/PathSplit.h"

#include <gtest/gtest.h>

#include <string>

// Code page 932 bytes: 表 is 0x95 0x5C (trail byte is the backslash), 亜 is 0x88 0x9F (trail
// byte in the lead-byte range), ソ is 0x83 0x5C.
#define HYO "\x95\x5C"
#define A_ "\x88\x9F"
#define SO "\x83\x5C"

TEST(PathSplit, FileAndDirectoryName)
{
    struct Case
    {
        const char* path;
        const char* file;
        const char* dir;
    };
    const Case cases[] = {
        {"C:\\Tools\\app.exe", "app.exe", "C:\\Tools\\"},
        {"app.exe", "app.exe", "app.exe"},
        {"C:\\", "C:\\", "C:\\"}, // fewer than four characters: not searched
        {"C:\\a", "a", "C:\\"},
        {"\\abc", "\\abc", "\\abc"}, // index 0 never counts
        {"C:\\Tools\\", "", "C:\\Tools\\"},
        {"C:\\" HYO "\\a.exe", "a.exe", "C:\\" HYO "\\"},
        {"C:\\" HYO HYO "\\" SO "\\b.exe", "b.exe", "C:\\" HYO HYO "\\" SO "\\"},
        {"C:\\" HYO, HYO, "C:\\"},                      // ends in the trail byte
        {"C:\\" A_ "\\a.exe", "a.exe", "C:\\" A_ "\\"}, // the byte before the separator is no lead byte here
        {"C:\\x" A_ "\\" HYO ".exe", HYO ".exe", "C:\\x" A_ "\\"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        char out[260];
        PathFileName932(c.path, out, sizeof(out));
        EXPECT_STREQ(c.file, out) << c.path;
        PathDirectoryName932(c.path, out, sizeof(out));
        EXPECT_STREQ(c.dir, out) << c.path;
    }
}

TEST(PathSplit, EndsWithSeparator)
{
    struct Case
    {
        const char* path;
        bool ends;
    };
    const Case cases[] = {
        {"C:\\Windows\\", true}, {"C:\\Windows", false},  {"\\", true},           {"", false},
        {"C:\\" HYO, false},     {"C:\\" HYO "\\", true}, {"C:\\" A_ "\\", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ends, PathEndsWithSeparator932(c.path)) << c.path;
}

TEST(PathSplit, OutputIsBounded)
{
    std::string path = "C:\\" + std::string(300, 'd') + "\\f.txt";
    char out[260];
    PathDirectoryName932(path.c_str(), out, sizeof(out));
    EXPECT_EQ(path.substr(0, 259), std::string(out));
    char small[4];
    PathFileName932("C:\\Tools\\app.exe", small, sizeof(small));
    EXPECT_STREQ("app", small);
    PathFileName932("C:\\Tools\\app.exe", NULL, 0);
}
