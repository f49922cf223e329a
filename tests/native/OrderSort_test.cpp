#include "order/OrderSort.h"
#include "sortmode/ReorderPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctype.h>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ASCII letters fold; everything else compares by byte, as a locale that ignores case does for
// plain names.
int FoldCase(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

int CompareIgnoreCase(const char* a, const char* b)
{
    for (;; a++, b++) {
        const int d = FoldCase((unsigned char)*a) - FoldCase((unsigned char)*b);
        if (d != 0 || *a == '\0')
            return d;
    }
}

// A locale that also reads the accented letters of code page 1252 as their base letter, so
// "Écran" sorts among the e's and not after "z".
int FoldAccent(unsigned char c)
{
    static const char* const kBase = "aaaaaaaceeeeiiii"; // 0xE0..0xEF
    if (c >= 0xC0 && c <= 0xCF)
        return kBase[c - 0xC0];
    if (c >= 0xE0 && c <= 0xEF)
        return kBase[c - 0xE0];
    return FoldCase(c);
}

int CompareIgnoreAccent(const char* a, const char* b)
{
    for (;; a++, b++) {
        const int d = FoldAccent((unsigned char)*a) - FoldAccent((unsigned char)*b);
        if (d != 0 || *a == '\0')
            return d;
    }
}

int CompareBytes(const char* a, const char* b)
{
    for (;; a++, b++) {
        const int d = (unsigned char)*a - (unsigned char)*b;
        if (d != 0 || *a == '\0')
            return d;
    }
}

std::vector<std::string> Split(const std::string& text, char cSep)
{
    std::vector<std::string> v;
    size_t p = 0;
    while (p <= text.size()) {
        size_t e = text.find(cSep, p);
        if (e == std::string::npos)
            e = text.size();
        if (e > p)
            v.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    return v;
}

std::string Join(const std::vector<std::string>& v, const std::vector<int>& order)
{
    std::string s;
    for (int i : order)
        s += (s.empty() ? "" : " ") + v[i];
    return s;
}

struct TitleCase
{
    const char* lpszName;
    NameCompareFn lpfnCompare;
    const char* lpszTitles; // "|" between titles, "~" for a NULL title
    const char* lpszSorted; // the titles in the sorted order, by their current index
};

TEST(OrderSort, ByTitleFollowsTheComparatorAndKeepsEqualTitlesInOrder)
{
    const TitleCase cases[] = {
        {"case ignored", CompareIgnoreCase, "banana|Apple|cherry", "1 0 2"},
        {"lower case after upper for bytes", CompareBytes, "apple|Banana", "1 0"},
        {"lower case first when ignored", CompareIgnoreCase, "apple|Banana", "0 1"},
        {"equal ignoring case keep order", CompareIgnoreCase, "mail|Notes|MAIL|Mail", "0 2 3 1"},
        {"accent folded", CompareIgnoreAccent,
         "Fichier|\xC9"
         "cran|Dossier",
         "2 1 0"},
        {"accent by byte goes last", CompareIgnoreCase,
         "Fichier|\xC9"
         "cran|Dossier",
         "2 0 1"},
        {"accent equal to its base keeps order", CompareIgnoreAccent, "r\xE9sum\xE9|resume|R\xC9SUM\xC9", "0 1 2"},
        {"sorted stays", CompareIgnoreCase, "a|b|c|d", "0 1 2 3"},
        {"reversed", CompareIgnoreCase, "d|c|b|a", "3 2 1 0"},
        {"NULL reads as empty", CompareIgnoreCase, "b|~|a", "1 2 0"},
        {"one title", CompareIgnoreCase, "x", "0"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.lpszName);
        const std::vector<std::string> titles = Split(c.lpszTitles, '|');
        std::vector<const char*> lpsz;
        for (const std::string& t : titles)
            lpsz.push_back(t == "~" ? NULL : t.c_str());
        std::vector<int> target(lpsz.size(), -1);
        SortByTitle(lpsz.data(), (int)lpsz.size(), c.lpfnCompare, target.data());
        std::vector<std::string> numbers;
        for (size_t i = 0; i < lpsz.size(); i++)
            numbers.push_back(std::to_string(i));
        EXPECT_EQ(c.lpszSorted, Join(numbers, target));
    }
}

// Many equal keys in a long list find every way an insertion can pass an equal entry.
TEST(OrderSort, ByTitleIsTheStableSortOfLongLists)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 200; round++) {
        const int n = 1 + (int)(rng() % 40);
        std::vector<std::string> titles;
        for (int i = 0; i < n; i++)
            titles.push_back(std::string(1, "aAbBc"[rng() % 5]));
        std::vector<const char*> lpsz;
        for (const std::string& t : titles)
            lpsz.push_back(t.c_str());
        std::vector<int> expected(n);
        for (int i = 0; i < n; i++)
            expected[i] = i;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return CompareIgnoreCase(lpsz[a], lpsz[b]) < 0; });
        std::vector<int> target(n, -1);
        SortByTitle(lpsz.data(), n, CompareIgnoreCase, target.data());
        ASSERT_EQ(expected, target) << "round " << round;
    }
}

// A taskbar written as tokens "<program><window>": the program's letter picks its path from
// kPrograms, '?' is an unknown program (NULL), '_' one with an empty path.
struct Program
{
    std::string path;
    std::string file; // the file name the sort must compare
};

const std::map<char, Program> kPrograms = {
    {'z', {"C:\\Apps\\zeta.exe", "zeta.exe"}},
    {'a', {"C:\\Tools\\Alpha.exe", "Alpha.exe"}},
    {'A', {"D:\\Other\\alpha.exe", "alpha.exe"}},   // another program of the same file name as 'a'
    {'e', {"C:\\x\\\xC9mile.exe", "\xC9mile.exe"}}, // accented: among the e's when accents fold
    {'d', {"C:\\x\\edit.exe", "edit.exe"}},
    {'f', {"C:\\x\\Fax.exe", "Fax.exe"}},
    {'g', {"C:\\Apps\\gamma.exe", "gamma.exe"}},
    // The second byte of the first character is a backslash's: "ft.exe" would be wrong.
    {'k',
     {"C:\\Apps\\\x83\x5C"
      "ft.exe",
      "\x83\x5C"
      "ft.exe"}},
    {'n', {"notepad.exe", "notepad.exe"}}, // no folder
};

struct ProgramCase
{
    const char* lpszName;
    NameCompareFn lpfnCompare;
    const char* lpszBar;    // the buttons in current order
    const char* lpszRank;   // program letters, rank 0 first; 'Z' is z's path in capitals
    const char* lpszSorted; // the buttons in the sorted order
};

std::string RankPath(char c)
{
    if (c != 'Z')
        return kPrograms.at(c).path;
    std::string s = kPrograms.at('z').path;
    for (char& ch : s)
        ch = (char)toupper((unsigned char)ch);
    return s;
}

std::vector<int> SortBar(const ProgramCase& c, const std::vector<std::string>& names)
{
    std::vector<OrderButton> buttons;
    for (size_t i = 0; i < names.size(); i++) {
        const char p = names[i][0];
        const char* lpsz = p == '?' ? NULL : p == '_' ? "" : kPrograms.at(p).path.c_str();
        buttons.push_back(OrderButton{lpsz, (uintptr_t)(i + 1), false});
    }
    std::vector<std::string> rankPaths;
    for (const char* r = c.lpszRank; *r; r++)
        rankPaths.push_back(*r == '_' ? std::string() : RankPath(*r));
    std::vector<const char*> rank;
    for (const std::string& s : rankPaths)
        rank.push_back(s.c_str());
    std::vector<int> target(names.size(), -1);
    SortByProgram(buttons.data(), (int)buttons.size(), rank.data(), (int)rank.size(), c.lpfnCompare, target.data());
    return target;
}

TEST(OrderSort, ByProgramPutsRankedProgramsFirstThenTheOthersByFileName)
{
    const ProgramCase cases[] = {
        {"windows together in their order", CompareIgnoreCase, "g1 z1 g2 z2 g3", "", "g1 g2 g3 z1 z2"},
        {"ranked in rank order", CompareIgnoreCase, "g1 z1 f1 g2", "zg", "z1 g1 g2 f1"},
        {"ranked before unranked", CompareIgnoreCase, "d1 f1 z1", "z", "z1 d1 f1"},
        {"rank of a program not running", CompareIgnoreCase, "g1 z1", "fzd", "z1 g1"},
        {"rank ignores case of the path", CompareIgnoreCase, "g1 z1", "Z", "z1 g1"},
        {"repeated rank entry counts once", CompareIgnoreCase, "g1 z1 g2", "gzg", "g1 g2 z1"},
        {"empty rank entry", CompareIgnoreCase, "g1 z1", "_z", "z1 g1"},
        {"file name, not path", CompareIgnoreCase, "z1 a1 g1", "", "a1 g1 z1"},
        {"equal file names keep their order", CompareIgnoreCase, "A1 a1 A2 a2", "", "A1 A2 a1 a2"},
        {"equal file names, other order", CompareIgnoreCase, "a1 A1 a2", "", "a1 a2 A1"},
        {"accent folded", CompareIgnoreAccent, "f1 e1 d1", "", "d1 e1 f1"},
        {"accent by byte", CompareIgnoreCase, "f1 e1 d1", "", "d1 f1 e1"},
        {"double-byte file name", CompareBytes, "k1 g1", "", "g1 k1"},
        {"path without folder", CompareIgnoreCase, "z1 n1 g1", "", "g1 n1 z1"},
        {"unknown last in order", CompareIgnoreCase, "?1 z1 _1 g1 ?2", "", "g1 z1 ?1 _1 ?2"},
        {"only unknown", CompareIgnoreCase, "?1 ?2", "", "?1 ?2"},
        {"sorted stays", CompareIgnoreCase, "z1 z2 a1 g1 ?1", "z", "z1 z2 a1 g1 ?1"},
        {"one button", CompareIgnoreCase, "g1", "", "g1"},
        // On a taskbar that groups, each group is one button of one program.
        {"groups by file name", CompareIgnoreCase, "z1 f1 d1 g1", "", "d1 f1 g1 z1"},
        {"groups ranked", CompareIgnoreCase, "z1 f1 d1 g1", "gd", "g1 d1 f1 z1"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.lpszName);
        const std::vector<std::string> names = Split(c.lpszBar, ' ');
        const std::vector<int> target = SortBar(c, names);
        EXPECT_EQ(c.lpszSorted, Join(names, target));
        if (std::string(c.lpszSorted) == c.lpszBar) {
            EXPECT_FALSE(IsReorderNeeded(target.data(), (int)target.size())); // no task-list call
        }
    }
}

// Against a plain stable sort by (rank or none, file name, first button): random taskbars of
// many windows per program, some ranked, catch a button lost or doubled while the programs'
// first buttons are widened in place.
TEST(OrderSort, ByProgramIsAPermutationGroupedByProgram)
{
    const std::string letters = "zaAedfgkn?_";
    std::mt19937 rng(11);
    for (int round = 0; round < 300; round++) {
        const int n = 1 + (int)(rng() % 30);
        std::vector<std::string> names;
        for (int i = 0; i < n; i++)
            names.push_back(std::string(1, letters[rng() % letters.size()]) + std::to_string(i));
        std::string rank;
        for (char c : std::string("zgfk"))
            if (rng() % 2)
                rank += c;
        const ProgramCase c = {"", CompareIgnoreCase, "", rank.c_str(), ""};
        const std::vector<int> target = SortBar(c, names);

        auto keyOf = [&](int i) {
            const char p = names[i][0];
            if (p == '?' || p == '_')
                return std::make_tuple(2, 0, std::string(), 0);
            const size_t r = rank.find(p);
            int first = 0;
            while (names[first][0] != p)
                first++;
            if (r != std::string::npos)
                return std::make_tuple(0, (int)r, std::string(), 0);
            std::string file = kPrograms.at(p).file;
            for (char& ch : file)
                ch = (char)FoldCase((unsigned char)ch);
            return std::make_tuple(1, 0, file, first);
        };
        std::vector<int> expected(n);
        for (int i = 0; i < n; i++)
            expected[i] = i;
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return keyOf(a) < keyOf(b); });
        ASSERT_EQ(Join(names, expected), Join(names, target)) << "rank " << rank;
    }
}

// Long taskbars and rankings are compared in full past the first entries: programs still
// come together, ranked by an entry far down the ranking.
TEST(OrderSort, ByProgramOnLongTaskbarsAndRankings)
{
    const int n = 700;
    // Five programs, so that a button past the hashed ones has another program than the one
    // as many places before it; two of the same file name, so a program taken apart shows.
    const char* const programs[] = {"C:\\b.exe", "C:\\a.exe", "C:\\c.exe", "C:\\d.exe", "D:\\x\\a.exe"};
    std::vector<OrderButton> buttons;
    for (int i = 0; i < n; i++)
        buttons.push_back(OrderButton{programs[i % 5], (uintptr_t)(i + 1), false});
    std::vector<std::string> rankPaths;
    for (int r = 0; r < 600; r++)
        rankPaths.push_back("C:\\other" + std::to_string(r) + ".exe");
    rankPaths[590] = "C:\\D.EXE";
    rankPaths[595] = "C:\\c.exe";
    rankPaths[598] = "C:\\d.exe"; // a repeat
    std::vector<const char*> rank;
    for (const std::string& r : rankPaths)
        rank.push_back(r.c_str());
    std::vector<int> target(n, -1);
    SortByProgram(buttons.data(), n, rank.data(), (int)rank.size(), CompareIgnoreCase, target.data());
    const int order[] = {3, 2, 1, 4, 0}; // d, c by rank, then the two a's, b by name
    int p = 0;
    for (int program : order)
        for (int i = program; i < n; i += 5)
            ASSERT_EQ(i, target[p++]) << "at " << p;
}

} // namespace

// On a taskbar that groups, a sort interleaving two groups would be regrouped by the shell:
// each group is drawn to its first place. Groups as digits of the current buttons ('-' none),
// the order as current indexes.
TEST(OrderSort, KeepGroupsWholeDrawsEachGroupToItsFirstPlace)
{
    struct Case
    {
        const char* lpszName;
        const char* lpszGroups;
        std::vector<int> order;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"interleaved titles of two groups", "0011", {0, 2, 1, 3}, {0, 1, 2, 3}},
        {"the later group first", "0011", {2, 0, 3, 1}, {2, 3, 0, 1}},
        {"buttons of no group keep their places between groups", "0-1-0", {4, 1, 2, 3, 0}, {4, 0, 1, 2, 3}},
        {"a group's buttons keep their planned order", "000", {2, 0, 1}, {2, 0, 1}},
        {"no groups: unchanged", "---", {2, 0, 1}, {2, 0, 1}},
        {"three groups interleaved", "012012", {0, 1, 2, 3, 4, 5}, {0, 3, 1, 4, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        std::vector<int> groups;
        for (const char* p = c.lpszGroups; *p != '\0'; p++)
            groups.push_back(*p == '-' ? -1 : *p - '0');
        std::vector<int> target = c.order;
        KeepGroupsWhole(groups.data(), (int)groups.size(), target.data());
        EXPECT_EQ(c.expected, target);
    }
    std::vector<int> target = {1, 0};
    KeepGroupsWhole(NULL, 2, target.data());
    EXPECT_EQ((std::vector<int>{1, 0}), target);
}
