/*
 * Loads profile text into a CProfileFile, reads or edits it there, and compares the outcome with
 * literal text. Assign comes first in each test and replaces whatever the object held. The read
 * test goes through ValueOf and SectionOf, which turn the results into strings. The write tests
 * compare the whole text byte for byte through Text and Size, so a change to a comment, a blank or
 * a line end elsewhere in the file also fails. ListOf builds the list of lines that SetSection
 * takes.
 */
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

// Each line ends in a zero byte and one more zero closes the list, so "a" and "b" become
// "a\0b\0\0". An empty line in the middle would end the list early for a reader that stops at an
// empty string.
std::string ListOf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + '\0';
    return out + '\0';
}

std::string SectionOf(const CProfileFile& file, const char* section)
{
    // The list belongs to the caller and is released with free below. It must not be null even for
    // a section that is missing or empty.
    char* list = file.GetSection(section);
    EXPECT_NE(nullptr, list);
    std::string out;
    // Steps over each string and its terminator until it meets the empty string that closes the
    // list. The bars added here make the line borders visible in a comparison.
    for (const char* p = list; p != NULL && *p != '\0'; p += strlen(p) + 1)
        out += std::string(p) + "|";
    free(list);
    return out;
}

// The default "<missing>" tells a key that is not there from one with an empty value, such as a
// line without "=".
std::string ValueOf(const CProfileFile& file, const char* section, const char* key, size_t size = 64)
{
    std::vector<char> out(size);
    file.GetString(section, key, "<missing>", out.data(), size);
    return out.data();
}

// A user's file as an editor leaves it: comments, blank lines, spacing, LF and CR LF line ends,
// a section of the user's own with code page 932 names (0x5C trail bytes), no line end at the end.
const std::string kUserFile = "; my notes\r\n"
                              "\r\n"
                              "[GUI]\r\n"
                              "  SmoothDrag = 0 \r\n"
                              "; keep this\r\n"
                              "ToolTip=1\n"
                              "\r\n"
                              "[Mine]\r\n"
                              "Path=C:\\\x95\x5c\\\x83\x5c\x83\x74\x83\x67\\a.exe\r\n"
                              "noequals\r\n"
                              "\r\n"
                              "[ORDER]\r\n"
                              "; ranked by hand\r\n"
                              "Num=1\r\n"
                              "FileName_000=C:\\a.exe\r\n"
                              "\r\n"
                              "[Tail]\r\n"
                              "x=1";

} // namespace

TEST(ProfileFile, ReadsAsTheProfileFunctionsRead)
{
    CProfileFile file;
    ASSERT_TRUE(file.Assign(kUserFile.data(), kUserFile.size()));
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"GUI", "SmoothDrag", "0"}, // blanks around key and value
        {"gui", "TOOLTIP", "1"},    // letter case; a line ended by LF alone
        {"Mine", "Path", "C:\\\x95\x5c\\\x83\x5c\x83\x74\x83\x67\\a.exe"},
        {"Mine", "noequals", ""}, // a line without '='
        {"Mine", "SmoothDrag", "<missing>"},
        {"Tail", "x", "1"}, // the last line without a line end
        {"Nowhere", "x", "<missing>"},
        {"GUI", "; keep this", ""}, // a comment is a line like any other to a lookup
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, ValueOf(file, c.section, c.key)) << c.section << "/" << c.key;

    // A pair of equal quotes around a value is removed, while the unequal pair of "odd" stays.
    // Names ignore letter case, so "K" repeats "k" and "[a]" repeats "[A]"; in both cases the
    // first one wins.
    const std::string quoted =
        "[A]\r\nq=\"quoted\"\r\nr='x'\r\nodd=\"x'\r\nk=first\r\nK=second\r\n[B]\r\n[a]\r\nk=later\r\n";
    ASSERT_TRUE(file.Assign(quoted.data(), quoted.size()));
    EXPECT_EQ("quoted", ValueOf(file, "A", "q"));
    EXPECT_EQ("x", ValueOf(file, "A", "r"));
    EXPECT_EQ("\"x'", ValueOf(file, "A", "odd"));
    EXPECT_EQ("first", ValueOf(file, "A", "k")) << "the first key and the first section count";
    // Four bytes hold three characters and the terminator. The quotes are gone before the cut,
    // otherwise the result would start with one.
    EXPECT_EQ("quo", ValueOf(file, "A", "q", 4)) << "cut to the buffer";
    EXPECT_EQ("", SectionOf(file, "B"));
    // A missing section reads the same as an empty one, so GetSection cannot tell them apart.
    EXPECT_EQ("", SectionOf(file, "missing"));

    ASSERT_TRUE(file.Assign(kUserFile.data(), kUserFile.size()));
    // Unlike GetString, GetSection keeps blanks and comments in the lines. The blank line at the
    // section's end is left out.
    EXPECT_EQ("  SmoothDrag = 0 |; keep this|ToolTip=1|", SectionOf(file, "GUI")) << "lines as they stand";
}

// Each case makes one write. A replaced line loses the blanks around its "=" but keeps the file's
// spelling of the key and its line end: "smoothdrag = 0 " with LF becomes "smoothdrag=1" with LF.
// Added lines end in CR LF, and go before the blank lines that close a section.
TEST(ProfileFile, WritesChangeOnlyTheirLines)
{
    struct Case
    {
        const char* what;
        std::string before;
        const char* section;
        const char* key; // NULL: the section written with lines
        const char* value;
        std::vector<std::string> lines;
        std::string after;
    };
    const Case cases[] = {
        {"a key in place, spelt as the file spells it, its line end kept",
         "[GUI]\nsmoothdrag = 0 \nToolTip=1\n",
         "GUI",
         "SmoothDrag",
         "1",
         {},
         "[GUI]\nsmoothdrag=1\nToolTip=1\n"},
        {"a new key after the section's last line, before its blank lines",
         "[GUI]\r\nA=1\r\n\r\n[X]\r\n",
         "gui",
         "B",
         "2",
         {},
         "[GUI]\r\nA=1\r\nB=2\r\n\r\n[X]\r\n"},
        {"a new section at the end, a line end put before it",
         "[X]\r\ny=1",
         "GUI",
         "B",
         "2",
         {},
         "[X]\r\ny=1\r\n[GUI]\r\nB=2\r\n"},
        {"a header without a line end", "[GUI]", "GUI", "B", "2", {}, "[GUI]\r\nB=2\r\n"},
        {"an empty file", "", "TRACE", "TraceLevel", "3", {}, "[TRACE]\r\nTraceLevel=3\r\n"},
        {"the first of two sections of a name",
         "[A]\r\nk=1\r\n[B]\r\n[A]\r\nk=2\r\n",
         "A",
         "k",
         "9",
         {},
         "[A]\r\nk=9\r\n[B]\r\n[A]\r\nk=2\r\n"},
        {"a key in the lines before any section is no key",
         "k=1\r\n[A]\r\n",
         "A",
         "k",
         "2",
         {},
         "k=1\r\n[A]\r\nk=2\r\n"},
        {"a section's lines replaced, the blank lines before the next kept",
         "[ORDER]\r\n; by hand\r\nNum=1\r\n\r\nFileName_000=a\r\n\r\n[Tail]\r\nx=1",
         "ORDER",
         NULL,
         NULL,
         {"Num=2", "FileName_000=a", "FileName_001=b"},
         "[ORDER]\r\nNum=2\r\nFileName_000=a\r\nFileName_001=b\r\n\r\n[Tail]\r\nx=1"},
        {"a section whose last line has no line end",
         "[A]\r\n[ORDER]\r\nNum=1",
         "ORDER",
         NULL,
         NULL,
         {"Num=0"},
         "[A]\r\n[ORDER]\r\nNum=0\r\n"},
        {"a missing section added at the end",
         "[A]\r\nk=1\r\n",
         "ORDER",
         NULL,
         NULL,
         {"Num=0"},
         "[A]\r\nk=1\r\n[ORDER]\r\nNum=0\r\n"},
        {"an empty section filled",
         "[ORDER]\r\n\r\n[B]\r\n",
         "ORDER",
         NULL,
         NULL,
         {"Num=0"},
         "[ORDER]\r\nNum=0\r\n\r\n[B]\r\n"},
    };
    for (const Case& c : cases) {
        CProfileFile file;
        ASSERT_TRUE(file.Assign(c.before.data(), c.before.size()));
        // The null key selects the call: with a key one value is set, without one the section's
        // lines are replaced as a whole.
        if (c.key != NULL) {
            ASSERT_TRUE(file.SetString(c.section, c.key, c.value)) << c.what;
        } else {
            ASSERT_TRUE(file.SetSection(c.section, ListOf(c.lines).c_str())) << c.what;
        }
        // Built from pointer and size, so that stray bytes at the end would be noticed too.
        EXPECT_EQ(c.after, std::string(file.Text(), file.Size())) << c.what;
    }
}

// Several writes in a row on one object, each working on the text the last one left.
TEST(ProfileFile, AUsersFileKeepsEveryLineItsWritesDoNotTouch)
{
    CProfileFile file;
    ASSERT_TRUE(file.Assign(kUserFile.data(), kUserFile.size()));
    // This line ends in LF alone in kUserFile and must still do so afterwards.
    ASSERT_TRUE(file.SetString("GUI", "ToolTip", "0"));
    // A new key: it goes after ToolTip and before the blank line, with CR LF although the line
    // above ends in LF.
    ASSERT_TRUE(file.SetString("GUI", "IconOffsetX", "-3"));
    // SetSection drops the old lines, comments included. "; ranked by hand" survives because the
    // list passes it in again.
    ASSERT_TRUE(file.SetSection(
        "ORDER",
        ListOf({"; ranked by hand", "Num=2", "FileName_000=C:\\a.exe", "FileName_001=C:\\\x95\x5c\\b.exe"}).c_str()));
    // The new section goes to the end, where "x=1" has no line end. One is added first, or the
    // header would run on in the same line.
    ASSERT_TRUE(file.SetString("KEYS", "MoveKeys", "0"));
    const std::string expected = "; my notes\r\n"
                                 "\r\n"
                                 "[GUI]\r\n"
                                 "  SmoothDrag = 0 \r\n"
                                 "; keep this\r\n"
                                 "ToolTip=0\n"
                                 "IconOffsetX=-3\r\n"
                                 "\r\n"
                                 "[Mine]\r\n"
                                 "Path=C:\\\x95\x5c\\\x83\x5c\x83\x74\x83\x67\\a.exe\r\n"
                                 "noequals\r\n"
                                 "\r\n"
                                 "[ORDER]\r\n"
                                 "; ranked by hand\r\n"
                                 "Num=2\r\n"
                                 "FileName_000=C:\\a.exe\r\n"
                                 "FileName_001=C:\\\x95\x5c\\b.exe\r\n"
                                 "\r\n"
                                 "[Tail]\r\n"
                                 "x=1\r\n"
                                 "[KEYS]\r\n"
                                 "MoveKeys=0\r\n";
    EXPECT_EQ(expected, std::string(file.Text(), file.Size()));
}
