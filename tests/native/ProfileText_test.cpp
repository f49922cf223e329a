/*
 * Checks how suspension and order entries are read from and written to a settings section, a run
 * of "key=value" strings that each end in a NUL, with an empty string closing the list. Readers
 * change only what the section gives a value for, so the arrays are filled with defaults before
 * each read. Writers take the old section and the new entries, replace values in place and append
 * the missing keys. They are called twice, first without a buffer for the size and then to fill
 * one of that size. Helpers turn lines into such a list and back, so that the tests can compare
 * plain lines.
 */
#include "settings/ProfileText.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// A section list from its lines: each NUL-terminated, then one more NUL.
std::string Section(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + '\0';
    // Without lines this is a single NUL, which is the empty list. The result holds NULs inside,
    // so its length must come from size() and not from strlen.
    return out + '\0';
}

// Undoes Section and stops at the first empty string, so bytes behind the end of the list go
// unnoticed here.
std::vector<std::string> Lines(const std::string& list)
{
    std::vector<std::string> out;
    // The step runs after the body, so out.back() is the line just added and the extra 1 skips its
    // NUL. For "Num=1" and "A=2" the positions are 0, 6 and 10, where the closing NUL ends the
    // loop.
    for (size_t at = 0; at < list.size() && list[at] != '\0'; at += out.back().size() + 1)
        out.push_back(std::string(list.c_str() + at));
    return out;
}

// Enabled with an empty name is the state an entry keeps when the section has no key for it.
// ReadSuspensionEntries does not set these defaults itself, so an array has to start out like
// this.
std::vector<SUSPENSION_ITEM> Fresh(int n)
{
    SUSPENSION_ITEM item;
    item.bEnabled = 1;
    item.szFileName[0] = '\0';
    return std::vector<SUSPENSION_ITEM>((size_t)n, item);
}

// The name is copied without a length check and must fit szFileName together with its NUL.
SUSPENSION_ITEM Item(int enabled, const char* name)
{
    SUSPENSION_ITEM item;
    item.bEnabled = enabled;
    strcpy(item.szFileName, name);
    return item;
}

std::string Build(const std::string& old, const std::vector<SUSPENSION_ITEM>& items)
{
    // A NULL buffer of size 0 asks only for the size, which includes the closing NUL.
    size_t n = BuildSuspensionSection(old.c_str(), items.data(), (int)items.size(), NULL, 0);
    // The filler is no NUL, so a terminator that the second call failed to write would show up in
    // the check below.
    std::string out(n, 'x');
    EXPECT_EQ(n, BuildSuspensionSection(old.c_str(), items.data(), (int)items.size(), &out[0], n));
    // The explicit length is needed because a string made from "\0" alone would be empty.
    EXPECT_EQ(std::string("\0", 1), out.substr(n - 1)) << "the list ends with an empty string";
    EXPECT_EQ(n, ProfileSectionSize(out.c_str()));
    return out;
}

} // namespace

TEST(ProfileText, IntegersAreReadAsTheSystemReadsThem)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Digits are read up to the first other character, and text without any gives 0. A leading
    // zero does not mean octal: "010" is 10. The prefixes 0x, 0o and 0b count in lower case only,
    // so "0X10" stops after its 0. Values out of range stick at the nearest limit, which makes
    // 0xFFFFFFFF the largest int and not -1. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"-1", -1},
        {"-30", -30},
        {"+5", 5},
        {"1048576", 1048576},
        {"010", 10},
        {"12ab", 12},
        {"ab", 0},
        {"-", 0},
        {" 7", 7},
        {"--7", 0},
        {"0x10", 16},
        {"-0x1F", -31},
        {"0X10", 0},
        {"0o17", 15},
        {"0b101", 5},
        {"0x", 0},
        {"0b2", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
        {"0xFFFFFFFF", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ProfileTextToInt(c.text, 42)) << "'" << c.text << "'";
    EXPECT_EQ(42, ProfileTextToInt("", 42)) << "an empty value gives the default";
    EXPECT_EQ(-3, ProfileTextToInt(NULL, -3));
}

TEST(ProfileText, EntriesAreFoundAsAKeyLookupFindsThem)
{
    std::string section = Section({
        "Num=4",
        "FileName_000=C:\\a.exe",
        "enabled_000=0",                 // letter case does not matter
        "Enabled_000=1",                 // a repeated key: the first counts
        "FILENAME_001 = \"C:\\b.exe\" ", // blanks around, quotes taken off
        "Enabled_1=0",                   // not how entry 1 is named
        "Enabled_0001=0",
        "Enabled_001", // no '=': an empty value, the default
        "Enabled_002=12ab",
        "FileName_002='C:\\c.exe",     // an unmatched quote stays
        "FileName_009=C:\\beyond.exe", // beyond Num: not read
        ";FileName_003=C:\\comment.exe",
        "Other=x",
    });
    std::vector<SUSPENSION_ITEM> items = Fresh(4);
    // The number of entries comes from the caller and the Num line is not consulted. The array
    // must hold at least that many.
    ReadSuspensionEntries(section.c_str(), items.data(), 4);
    struct Expected
    {
        int enabled;
        const char* name;
    };
    // Entry 0 takes the first of its two Enabled lines. Entry 1 stays enabled, as neither
    // Enabled_1 nor Enabled_0001 is its key and Enabled_001 has no value. Entry 2 shows that
    // bEnabled keeps the number read, 12, and is not reduced to 0 or 1. Entry 3 stays fresh
    // because its only line begins with a semicolon.
    const Expected expected[] = {{0, "C:\\a.exe"}, {1, "C:\\b.exe"}, {12, "'C:\\c.exe"}, {1, ""}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(expected[n].enabled, items[n].bEnabled) << n;
        EXPECT_STREQ(expected[n].name, items[n].szFileName) << n;
    }
}

TEST(ProfileText, LongNamesAndLargeNumbers)
{
    // Key numbers have at least three digits and grow when needed, so entry 1234 is found under
    // FileName_1234. Its 300 characters are cut to 259 rather than refused, and a pair of quotes
    // with nothing between them is an empty name.
    std::string section = Section({"FileName_1234=" + std::string(300, 'x'), "Enabled_9998=0", "FileName_000=\"\""});
    std::vector<SUSPENSION_ITEM> items = Fresh(9999);
    ReadSuspensionEntries(section.c_str(), items.data(), 9999);
    EXPECT_EQ(std::string(259, 'x'), items[1234].szFileName);
    EXPECT_EQ(0, items[9998].bEnabled);
    EXPECT_STREQ("", items[0].szFileName);
    // The entry next to the one with the long name must keep its default, so the cut name may not
    // run over into its neighbours.
    EXPECT_EQ(1, items[1233].bEnabled);

    // Nothing to read: the entries stay fresh.
    std::vector<SUSPENSION_ITEM> none = Fresh(2);
    ReadSuspensionEntries(NULL, none.data(), 2);
    ReadSuspensionEntries(Section({}).c_str(), none.data(), 2);
    EXPECT_EQ(1, none[1].bEnabled);
    EXPECT_STREQ("", none[1].szFileName);
}

TEST(ProfileText, SectionKeepsItsLinesAndAddsTheMissingKeys)
{
    std::string old = Section({
        "Num=3",
        "enabled_001=0",
        "Other=kept",
        "FileName_000=\"C:\\old.exe\"",
        "FileName_000=C:\\second.exe", // a repeated key stays as it was
        "FileName_7=C:\\odd.exe",
        "Enabled_004=1", // an entry beyond the list stays
        "FileName_004=C:\\stale.exe",
    });
    std::vector<SUSPENSION_ITEM> items = {Item(0, "C:\\a.exe"), Item(1, ""), Item(1, "C:\\c.exe")};
    // The eight old lines keep their order and only two of them change: enabled_001 gets its new
    // value under its old spelling, and the first FileName_000 loses its old path along with the
    // quotes. The four keys that were not found follow by entry number, Enabled before FileName.
    // An empty name is written as "FileName_001=" and not left out.
    const std::vector<std::string> expected = {
        "Num=3",
        "enabled_001=1",
        "Other=kept",
        "FileName_000=C:\\a.exe",
        "FileName_000=C:\\second.exe",
        "FileName_7=C:\\odd.exe",
        "Enabled_004=1",
        "FileName_004=C:\\stale.exe",
        "Enabled_000=0",
        "FileName_001=",
        "Enabled_002=1",
        "FileName_002=C:\\c.exe",
    };
    EXPECT_EQ(expected, Lines(Build(old, items)));

    // Into an empty section the keys come in the order of the writes; without entries only the
    // old lines are left.
    EXPECT_EQ(std::vector<std::string>({"Enabled_000=0", "FileName_000=C:\\a.exe", "Enabled_001=1",
                                        "FileName_001=", "Enabled_002=1", "FileName_002=C:\\c.exe"}),
              Lines(Build(Section({}), items)));
    EXPECT_EQ(std::vector<std::string>({"Num=0", "FileName_000=x"}),
              Lines(Build(Section({"Num=0", "FileName_000=x"}), {})));
    // No old section and no entries still make a valid list, the lone closing NUL, hence a size of
    // 1.
    EXPECT_EQ(1u, BuildSuspensionSection(NULL, NULL, 0, NULL, 0));
}

TEST(ProfileText, ASmallBufferGetsThePartThatFits)
{
    std::vector<SUSPENSION_ITEM> items = {Item(1, "C:\\a.exe")};
    std::string whole = Build(Section({"Num=1"}), items);
    char small[8];
    memset(small, '#', sizeof(small));
    // The result is the size of the whole section, 43 bytes, even though only 5 may be written. A
    // caller learns from a result above its buffer size that the section was cut.
    EXPECT_EQ(whole.size(), BuildSuspensionSection(Section({"Num=1"}).c_str(), items.data(), 1, small, 5));
    // The five bytes are "Num=1" without a NUL, so a cut section is not a readable list.
    EXPECT_EQ(whole.substr(0, 5), std::string(small, 5));
    // The byte right behind the stated size keeps its filler, which shows that the writer stops at
    // the size given and not at a line end.
    EXPECT_EQ('#', small[5]);
}

TEST(ProfileText, ReadBackGivesTheEntriesWritten)
{
    std::vector<SUSPENSION_ITEM> items;
    // 1200 entries take the numbering past 999, where the keys go from three digits to four. Every
    // third entry is disabled, so a shift by one entry would show.
    for (int n = 0; n < 1200; ++n) {
        SUSPENSION_ITEM item;
        item.bEnabled = n % 3 == 0 ? 0 : 1;
        snprintf(item.szFileName, sizeof(item.szFileName), "C:\\Programs\\app%d.exe", n);
        items.push_back(item);
    }
    std::string section = Build(Section({"Num=1200"}), items);
    std::vector<SUSPENSION_ITEM> back = Fresh(1200);
    ReadSuspensionEntries(section.c_str(), back.data(), 1200);
    for (int n = 0; n < 1200; ++n) {
        EXPECT_EQ(items[n].bEnabled, back[n].bEnabled) << n;
        EXPECT_STREQ(items[n].szFileName, back[n].szFileName) << n;
    }
    // One Num line and two lines for each entry. Entry n therefore sits at 1 + 2n and 2 + 2n, and
    // entry 999 is disabled because 999 is divisible by 3.
    EXPECT_EQ(1u + 2u * 1200u, Lines(section).size());
    EXPECT_EQ("Enabled_999=0", Lines(section)[1 + 2 * 999]);
    EXPECT_EQ("FileName_1000=C:\\Programs\\app1000.exe", Lines(section)[2 + 2 * 1000]);
}

namespace {

// New items come value-initialised, and tests that set no nPin count on that to mean unpinned. The
// "%s" keeps a percent sign in a name from being read as a format.
std::vector<ORDER_ITEM> Ranking(const std::vector<std::string>& names)
{
    std::vector<ORDER_ITEM> items(names.size());
    for (size_t i = 0; i < names.size(); i++)
        snprintf(items[i].szFileName, DATAMGR_PATH_SIZE, "%s", names[i].c_str());
    return items;
}

// Sizes first and fills second, like Build. The Num line comes out of items.size(), so no count
// has to be passed for it.
std::string BuildOrder(const std::string& old, int keep, int beside, const std::vector<ORDER_ITEM>& items)
{
    size_t n = BuildOrderSection(old.c_str(), keep, beside, items.data(), (int)items.size(), NULL, 0);
    std::string out(n, 'x');
    EXPECT_EQ(n, BuildOrderSection(old.c_str(), keep, beside, items.data(), (int)items.size(), &out[0], n));
    EXPECT_EQ(n, ProfileSectionSize(out.c_str()));
    return out;
}

} // namespace

TEST(ProfileTextOrder, ValuesAndNamesAreFoundAsAKeyLookupFindsThem)
{
    const std::string section = Section({"keeporder = 0", "KeepOrder=1", "PlaceBeside=\"1\"", "Num=", "num=3",
                                         "FileName_001=C:\\b.exe", "filename_000 = C:\\a.exe ",
                                         "FileName_000=C:\\x.exe", "FileName_2=C:\\odd.exe",
                                         "FileName_003=C:\\beyond.exe"});
    // 7 appears in none of the three settings, so a 7 left afterwards proves that the value was
    // not touched. That is what happens to num: its first line is empty, and the later "num=3"
    // does not step in.
    int keep = 7, beside = 7, num = 7;
    ReadOrderValues(section.c_str(), &keep, &beside, &num);
    // The first of repeated keys counts; an empty value is the caller's default.
    EXPECT_EQ(0, keep);
    EXPECT_EQ(1, beside);
    EXPECT_EQ(7, num);

    std::vector<ORDER_ITEM> items = Ranking({"", "", ""});
    ReadOrderEntries(section.c_str(), items.data(), 3);
    EXPECT_STREQ("C:\\a.exe", items[0].szFileName);
    EXPECT_STREQ("C:\\b.exe", items[1].szFileName);
    EXPECT_STREQ("", items[2].szFileName) << "FileName_2 names no entry";

    keep = 1, beside = 0, num = 0;
    // Without a section the values the caller put in must survive, so defaults are set before the
    // call.
    ReadOrderValues(NULL, &keep, &beside, &num);
    ReadOrderEntries(NULL, items.data(), 3);
    EXPECT_EQ(1, keep);
    EXPECT_EQ(0, num);
}

TEST(ProfileTextOrder, SectionIsRewrittenInPlaceAndForgetsDroppedNames)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> old;
        std::vector<std::string> ranking;
        std::vector<std::string> out;
    };
    // Unlike the suspension list, this writer owns its keys: it rewrites Num and drops repeated
    // keys and names beyond the ranking. Otherwise a shortened ranking would leave old programs in
    // the file. In the second case KEEPORDER is changed where it stands, then PlaceBeside and
    // FileName_001, which were missing, go to the end. FileName_7 is not of the three-digit form
    // and is left alone.
    const Case cases[] = {
        {"new file: the settings, then the names",
         {},
         {"C:\\a.exe", "C:\\b.exe"},
         {"KeepOrder=1", "PlaceBeside=0", "Num=2", "FileName_000=C:\\a.exe", "FileName_001=C:\\b.exe"}},
        {"keys keep their place and spelling, other lines stay",
         {"; mine", "num=1", "filename_000=C:\\old.exe", "Other=x", "KEEPORDER=0"},
         {"C:\\a.exe", "C:\\b.exe"},
         {"; mine", "num=2", "filename_000=C:\\a.exe", "Other=x", "KEEPORDER=1", "PlaceBeside=0",
          "FileName_001=C:\\b.exe"}},
        {"shortened: the names beyond are dropped, repeats too",
         {"KeepOrder=1", "PlaceBeside=0", "Num=3", "FileName_000=C:\\a.exe", "FileName_001=C:\\b.exe",
          "FileName_002=C:\\c.exe", "FileName_000=C:\\again.exe", "Num=9"},
         {"C:\\c.exe"},
         {"KeepOrder=1", "PlaceBeside=0", "Num=1", "FileName_000=C:\\c.exe"}},
        {"forgotten: no program is left, an odd key is not ours",
         {"KeepOrder=1", "PlaceBeside=0", "Num=2", "FileName_000=C:\\a.exe", "FileName_7=C:\\odd.exe",
          "FileName_001=C:\\b.exe"},
         {},
         {"KeepOrder=1", "PlaceBeside=0", "Num=0", "FileName_7=C:\\odd.exe"}},
    };
    for (const Case& c : cases) {
        std::string out = BuildOrder(Section(c.old), 1, 0, Ranking(c.ranking));
        EXPECT_EQ(c.out, Lines(out)) << c.name;
        // Read back, it gives what was written.
        int keep = -1, beside = -1, num = -1;
        ReadOrderValues(out.c_str(), &keep, &beside, &num);
        EXPECT_EQ(1, keep) << c.name;
        EXPECT_EQ(0, beside) << c.name;
        // num sets the size of the read and the bound of the loop below, so a wrong count has to
        // end the test here.
        ASSERT_EQ((int)c.ranking.size(), num) << c.name;
        std::vector<ORDER_ITEM> back = Ranking(std::vector<std::string>(c.ranking.size()));
        ReadOrderEntries(out.c_str(), back.data(), num);
        for (int i = 0; i < num; i++)
            EXPECT_EQ(c.ranking[(size_t)i], back[(size_t)i].szFileName) << c.name << " " << i;
    }
    // The flags as given, negative ones too; no array is no names.
    EXPECT_EQ((std::vector<std::string>{"KeepOrder=0", "PlaceBeside=-3", "Num=0"}),
              Lines(BuildOrder(Section({}), 0, -3, {})));
    char buf[64];
    // A count of 5 with a NULL array must not be followed. It is treated as an empty ranking, and
    // Num says 0 to match.
    size_t n = BuildOrderSection(NULL, 1, 1, NULL, 5, buf, sizeof(buf));
    EXPECT_EQ((std::vector<std::string>{"KeepOrder=1", "PlaceBeside=1", "Num=0"}), Lines(std::string(buf, n)));
}

TEST(ProfileTextOrder, PinsAreReadAsFirstLastOrNoneAndWrittenOnlyForPinnedPrograms)
{
    // An earlier Kestrel's file, and values no Kestrel writes: all of them unpinned.
    const struct
    {
        const char* line;
        int pin;
    } reads[] = {{"Pin_000=1", ORDER_PIN_FIRST}, {"pin_000 = 2 ", ORDER_PIN_LAST}, {"Pin_000=0", ORDER_PIN_NONE},
                 {"Pin_000=3", ORDER_PIN_NONE},  {"Pin_000=-1", ORDER_PIN_NONE},   {"Pin_000=first", ORDER_PIN_NONE},
                 {"Pin_000=", ORDER_PIN_NONE},   {"Pin_0=1", ORDER_PIN_NONE},      {"Other=1", ORDER_PIN_NONE}};
    for (const auto& r : reads) {
        std::vector<ORDER_ITEM> items = Ranking({""});
        // 7 is neither pin, so the expected state has to come from the line read and from
        // OrderPinOf, which turns numbers it does not know into unpinned.
        items[0].nPin = 7;
        ReadOrderEntries(Section({"FileName_000=C:\\a.exe", r.line}).c_str(), items.data(), 1);
        // A second read without a section must leave the pin and the name from the first one in
        // place.
        ReadOrderEntries(NULL, items.data(), 1);
        EXPECT_EQ(r.pin, OrderPinOf(items[0].nPin)) << r.line;
        EXPECT_STREQ("C:\\a.exe", items[0].szFileName) << r.line;
    }
    std::vector<ORDER_ITEM> items = Ranking({""});
    ReadOrderEntries(Section({"Pin_000=2", "Pin_000=1", "FileName_000=C:\\a.exe"}).c_str(), items.data(), 1);
    EXPECT_EQ(ORDER_PIN_LAST, items[0].nPin) << "the first of repeated keys counts";

    std::vector<ORDER_ITEM> ranking = Ranking({"C:\\a.exe", "C:\\b.exe", "C:\\c.exe"});
    ranking[0].nPin = ORDER_PIN_LAST;
    ranking[2].nPin = ORDER_PIN_FIRST;
    // A pin in place keeps its key's spelling; an unpinned program's pin and one beyond Num go.
    std::string out = BuildOrder(Section({"Num=4", "PIN_002=2", "Pin_001=1", "Pin_003=1", "FileName_000=C:\\x.exe"}), 1,
                                 0, ranking);
    // PIN_002 changes from 2 to 1 where it stands, since the third program is now pinned first.
    // Pin_001 goes because the second program has no pin, and Pin_003 because there are only three
    // programs. Missing keys follow in a fixed order: the settings, the names, then the pins,
    // which puts Pin_000=2 last.
    EXPECT_EQ((std::vector<std::string>{"Num=3", "PIN_002=1", "FileName_000=C:\\a.exe", "KeepOrder=1", "PlaceBeside=0",
                                        "FileName_001=C:\\b.exe", "FileName_002=C:\\c.exe", "Pin_000=2"}),
              Lines(out));
    std::vector<ORDER_ITEM> back = Ranking({"", "", ""});
    ReadOrderEntries(out.c_str(), back.data(), 3);
    // The middle program has no Pin line in the file, so its state comes from the fresh item and
    // not from the section.
    EXPECT_EQ((std::vector<int>{ORDER_PIN_LAST, ORDER_PIN_NONE, ORDER_PIN_FIRST}),
              (std::vector<int>{back[0].nPin, back[1].nPin, back[2].nPin}));
    // Nothing pinned: the section is as an earlier Kestrel wrote it.
    EXPECT_EQ((std::vector<std::string>{"KeepOrder=1", "PlaceBeside=0", "Num=1", "FileName_000=C:\\a.exe"}),
              Lines(BuildOrder(Section({}), 1, 0, Ranking({"C:\\a.exe"}))));
}
