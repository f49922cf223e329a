#include "order/OrderRanking.h"
#include "order/ProgramKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(ProgramKey, FoldsAsciiLettersOnlyOutsideDoubleByteCharacters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int nSign;
    } cases[] = {
        {"C:\\Tools\\Mail.EXE", "c:\\tools\\mail.exe", 0},
        {"C:\\a.exe", "C:\\b.exe", -1},
        {"C:\\ab", "C:\\a", 1},
        {NULL, "", 0},
        {NULL, "a", -1},
        // 0x83 0x41 and 0x83 0x61 are two katakana: the trail byte is not a letter to fold.
        {"C:\\\x83\x41.exe", "C:\\\x83\x61.exe", -1},
        // After a double-byte character (0x9F is a lead byte too) the letters fold again.
        {"C:\\\x88\x9F"
         "A.EXE",
         "c:\\\x88\x9F"
         "a.exe",
         0},
        // Bytes compare unsigned: a lead byte sorts after every ASCII character.
        {"C:\\\x88\x9F", "C:\\z", 1},
        // A lead byte at the very end is a byte of its own.
        {"C:\\\x88",
         "C:\\\x88"
         "A",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        EXPECT_EQ(c.nSign, Sign(CompareProgramKeys(c.a, c.b)));
        EXPECT_EQ(-c.nSign, Sign(CompareProgramKeys(c.b, c.a)));
        // Searches skip a path whose hash differs: equal keys must hash alike.
        if (c.nSign == 0) {
            EXPECT_EQ(HashProgramKey(c.a), HashProgramKey(c.b));
        }
    }
}

std::string Joined(const char* const* lpsz, int n)
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += std::string(i ? " " : "") + lpsz[i];
    return s;
}

std::vector<const char*> Split(const std::string& text, std::vector<std::string>* lpStore)
{
    lpStore->clear();
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find(' ', p);
        if (e == std::string::npos)
            e = text.size();
        lpStore->push_back(text.substr(p, e - p));
        p = e + 1;
    }
    std::vector<const char*> v;
    for (const std::string& s : *lpStore)
        v.push_back(s == "-" ? "" : s.c_str());
    return v;
}

TEST(OrderRanking, MergeKeepsNotRunningProgramsBehindTheirOldPredecessor)
{
    // "-" stands for a button of an unknown program.
    struct Case
    {
        const char* lpszOld;
        const char* lpszOrder;
        int nOutMax;
        const char* lpszExpected;
    } cases[] = {
        {"", "a b a - c b", ORDER_RANK_MAX, "a b c"},
        {"a b c", "c a", ORDER_RANK_MAX, "c a b"},
        // x precedes every running program; y and z follow a, their old predecessor's chain.
        {"x a y z b", "b a", ORDER_RANK_MAX, "x b a y z"},
        // A program new to the ranking takes its place in the order and brings no followers.
        {"a x", "n a", ORDER_RANK_MAX, "n a x"},
        // Repeats and empty entries of the old ranking go; nothing running keeps it as it was.
        {"a - A b", "", ORDER_RANK_MAX, "a b"},
        // The same program in another case is one program, named as the taskbar has it now.
        {"C:\\MAIL.EXE x", "c:\\mail.exe", ORDER_RANK_MAX, "c:\\mail.exe x"},
        // Full: the lowest-ranked programs that are not running go first.
        {"a x y b z", "b a", 4, "b z a x"},
        {"a x y b z", "b a", 2, "b a"},
        {"x", "a b c", 2, "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lpszOld) + " + " + c.lpszOrder);
        std::vector<std::string> oldStore, orderStore;
        std::vector<const char*> old = Split(c.lpszOld, &oldStore);
        std::vector<const char*> order = Split(c.lpszOrder, &orderStore);
        std::vector<const char*> out(ORDER_RANK_MAX + 1, "(unset)");
        const int n = MergeRanking(old.data(), (int)old.size(), order.data(), (int)order.size(), out.data(), c.nOutMax);
        EXPECT_EQ(c.lpszExpected, Joined(out.data(), n));
        EXPECT_STREQ("(unset)", out[n]);
        // Running programs point into the order, the others into the old ranking.
        for (int i = 0; i < n; i++) {
            bool bInOrder = false, bInOld = false;
            for (const char* p : order)
                bInOrder = bInOrder || p == out[i];
            for (const char* p : old)
                bInOld = bInOld || p == out[i];
            EXPECT_TRUE(bInOrder || bInOld) << out[i];
            if (RankOfProgram(order.data(), (int)order.size(), out[i]) >= 0) {
                EXPECT_TRUE(bInOrder) << out[i];
            }
        }
    }
}

TEST(OrderRanking, MergeOfLongInputs)
{
    // An old ranking longer than the merge keeps hashes for: its late entries still match.
    std::vector<std::string> store;
    for (int i = 0; i < 600; i++)
        store.push_back("C:\\p" + std::to_string(i) + ".exe");
    std::vector<const char*> old;
    for (const std::string& s : store)
        old.push_back(s.c_str());
    old.push_back(store[599].c_str());
    const char* order[] = {"C:\\P599.EXE", "c:\\p3.exe"};
    std::vector<const char*> out(ORDER_RANK_MAX);
    ASSERT_EQ(ORDER_RANK_MAX, MergeRanking(old.data(), (int)old.size(), order, 2, out.data(), ORDER_RANK_MAX));
    EXPECT_STREQ("C:\\p2.exe", out[2]);
    EXPECT_EQ(order[0], out[3]);
    EXPECT_EQ(order[1], out[4]);
    EXPECT_STREQ("C:\\p4.exe", out[5]);
    EXPECT_STREQ("C:\\p254.exe", out[ORDER_RANK_MAX - 1]);
}

TEST(OrderRanking, RankOfProgramIsTheFirstEntryOfThatProgram)
{
    const char* rank[] = {"C:\\A.exe", "", "C:\\B.exe", "c:\\b.EXE"};
    EXPECT_EQ(0, RankOfProgram(rank, 4, "c:\\a.EXE"));
    EXPECT_EQ(2, RankOfProgram(rank, 4, "C:\\B.EXE"));
    EXPECT_EQ(-1, RankOfProgram(rank, 4, "C:\\C.exe"));
    EXPECT_EQ(-1, RankOfProgram(rank, 4, ""));
    EXPECT_EQ(-1, RankOfProgram(rank, 4, NULL));
    EXPECT_EQ(-1, RankOfProgram(rank, 0, "C:\\A.exe"));
}

} // namespace
