/*
 * Checks PlaceOrder against a hand-written table, a second, slower statement of the same rule, and
 * a brute-force search for the fewest moves. A taskbar written as text becomes a Bar and the
 * settings a Context; InputOf joins the two, and Place fills a target in which target[p] is the
 * current index of the button that goes to position p. Moves, CRule and Text read an order in that
 * same form. Generate feeds random taskbars to CheckPlacement. Buttons and rankings hold plain
 * pointers into string vectors, so those vectors must be complete before the pointers are taken
 * and must outlive them.
 */
#include "order/OrderPlacement.h"
#include "order/OrderRanking.h"
#include "sortmode/ReorderPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A taskbar written as tokens: a program letter and a window number, "*" for a button the
// shell added since the last read ("A2*"); "?" is a window of an unknown program. A program
// letter X is the path "C:\Apps\X.exe"; a window's handle is derived from its token.
struct Bar
{
    // Tokens without their star, so an expected text reads the same whether or not a button was
    // new.
    std::vector<std::string> names;
    // Owns the strings that the buttons' lpszProgram points to; a copied Bar would have buttons
    // that still point into the original.
    std::vector<std::string> paths;
    std::vector<OrderButton> buttons;
};

// Folds the characters into a number in base 131 and skips the star, so "A2*" on the bar and "A2"
// in a remembered order are the same window. "A1" gives 65 * 131 + 49 = 8564, "A2" gives 8565.
uintptr_t HandleOf(const std::string& name)
{
    uintptr_t h = 0;
    for (char c : name)
        if (c != '*')
            h = h * 131 + (unsigned char)c;
    return h;
}

std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> v;
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find(' ', p);
        if (e == std::string::npos)
            e = text.size();
        // An empty piece, from two spaces in a row or a leading one, is no token; MakeBar relies
        // on this when it reads t[0].
        if (e > p)
            v.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    return v;
}

// The folder part is 8 characters long, and Describe skips exactly that many. An unknown program
// gives an empty string, which MakeBar turns into a NULL pointer.
std::string PathOf(char cProgram)
{
    return cProgram == '?' ? std::string() : std::string("C:\\Apps\\") + cProgram + ".exe";
}

// A letter such as u still gets a real path; it counts as unranked only because the ranking leaves
// it out. Only "?" gives a button without a program.
Bar MakeBar(const std::string& text)
{
    Bar bar;
    for (const std::string& t : Tokens(text)) {
        bar.names.push_back(t[t.size() - 1] == '*' ? t.substr(0, t.size() - 1) : t);
        bar.paths.push_back(PathOf(t[0]));
    }
    // A second pass, because c_str() may be taken only once paths has stopped growing: a push_back
    // that reallocates can move the characters of short strings and leave earlier pointers
    // dangling.
    const std::vector<std::string> tokens = Tokens(text);
    for (size_t i = 0; i < tokens.size(); i++) {
        const char* lpszProgram = tokens[i][0] == '?' ? NULL : bar.paths[i].c_str();
        bar.buttons.push_back(OrderButton{lpszProgram, HandleOf(bar.names[i]), tokens[i].back() == '*'});
    }
    return bar;
}

// The settings of one placement. rank points into rankPaths, index 0 being the first program;
// remembered holds window handles in their kept order.
struct Context
{
    std::vector<std::string> rankPaths;
    std::vector<const char*> rank;
    std::vector<uintptr_t> remembered;
    bool bBeside;
};

// Each character of the ranking is one program and its index is the rank: "BAC" gives B rank 0, A
// rank 1 and C rank 2. The pointers are collected in a loop of their own, after rankPaths is full.
Context MakeContext(const std::string& ranking, const std::string& remembered, bool bBeside)
{
    Context s;
    for (char c : ranking)
        s.rankPaths.push_back(PathOf(c));
    for (const std::string& p : s.rankPaths)
        s.rank.push_back(p.c_str());
    for (const std::string& t : Tokens(remembered))
        s.remembered.push_back(HandleOf(t));
    s.bBeside = bBeside;
    return s;
}

// Copies nothing: the input points into both arguments, so they must live until PlaceOrder
// returns. An empty remembered order is passed as NULL with count 0.
OrderPlacementInput InputOf(const std::vector<OrderButton>& buttons, const Context& s)
{
    return OrderPlacementInput{buttons.data(),
                               (int)buttons.size(),
                               s.rank.data(),
                               (int)s.rank.size(),
                               s.remembered.empty() ? NULL : s.remembered.data(),
                               (int)s.remembered.size(),
                               s.bBeside};
}

bool Place(const std::vector<OrderButton>& buttons, const Context& s, std::vector<int>* lpTarget)
{
    std::vector<int> work(ORDER_WORK_INTS(buttons.size()));
    // -1 is no valid index, so a position that PlaceOrder leaves unwritten shows up in the checks.
    lpTarget->assign(buttons.size(), -1);
    return PlaceOrder(InputOf(buttons, s), work.data(), (int)work.size(), lpTarget->data());
}

class CAddCount : public CReorderOpSink
{
public:
    CAddCount() : m_nAdds(0) {}
    void OnReorderOp(const ReorderOp& op)
    {
        if (op.bAdd)
            m_nAdds++;
    }
    int m_nAdds;
};

// The buttons the task list takes off and adds back for this order.
int Moves(const std::vector<int>& target)
{
    CAddCount count;
    PlanReorder(target.data(), (int)target.size(), &count);
    return count.m_nAdds;
}

// The rule as the header states it, checked on a whole order: position p holds current index
// order[p]. The kinds and the chain depend on the current order only, so they are built once.
class CRule
{
public:
    // Sorts the buttons into kinds, finds the anchor of each BESIDE button and builds the chain:
    // the KNOWN and PLACED buttons in the order they must have from left to right.
    CRule(const std::vector<OrderButton>& b, const Context& s) : m_n((int)b.size())
    {
        const int n = m_n;
        // Place of each button in the remembered order, -1 for none. The first matching entry
        // counts, and a handle of 0 matches nothing.
        std::vector<int> mem(n, -1);
        m_rank.resize(n);
        m_kind.resize(n);
        m_anchor.assign(n, -1);
        for (int i = 0; i < n; i++) {
            m_rank[i] = RankOfProgram(s.rank.data(), (int)s.rank.size(), b[i].lpszProgram);
            for (size_t r = 0; r < s.remembered.size() && mem[i] < 0; r++)
                if (b[i].hWnd != 0 && s.remembered[r] == b[i].hWnd)
                    mem[i] = (int)r;
            // A remembered place wins over a rank. This is what leaves the user's mixed order A1
            // B1 A2 alone although the ranking would put A2 next to A1.
            m_kind[i] = mem[i] >= 0 ? KNOWN : (m_rank[i] >= 0 ? PLACED : FREE);
        }
        // Two buttons of unknown programs are not the same program, so a NULL path matches
        // nothing.
        auto same = [&](int i, int j) {
            return b[i].lpszProgram && b[j].lpszProgram && std::string(b[i].lpszProgram) == b[j].lpszProgram;
        };
        for (int i = 0; i < n && s.bBeside; i++) {
            if (m_kind[i] != FREE || !b[i].bNew || !b[i].lpszProgram)
                continue;
            // Later matches overwrite earlier ones, so this leaves the last old button of the
            // program that is not remembered. New buttons do not count here: with "A1 u1* B1 u2*"
            // neither u finds an anchor and both stay FREE.
            for (int j = 0; j < n; j++)
                if (j != i && same(i, j) && !b[j].bNew && mem[j] < 0)
                    m_anchor[i] = j;
            // Runs second so that a remembered window of the program replaces the anchor found
            // above; of several, the one latest in the remembered order stays.
            for (size_t r = 0; r < s.remembered.size(); r++)
                for (int j = 0; j < n; j++)
                    if (mem[j] == (int)r && j != i && same(i, j))
                        m_anchor[i] = j;
            if (m_anchor[i] >= 0)
                m_kind[i] = BESIDE;
        }
        // The chain starts as the remembered windows that are still on the taskbar, in remembered
        // order.
        for (size_t r = 0; r < s.remembered.size(); r++)
            for (int i = 0; i < n; i++)
                if (mem[i] == (int)r)
                    m_chain.push_back(i);
        for (int i = 0; i < n; i++) {
            if (m_kind[i] != PLACED)
                continue;
            // Searches from the end for the last chain button whose rank is not higher than this
            // one's and inserts behind it, or at the front if there is none. Unranked buttons in
            // the chain are passed over. With ranking BAC and chain B1 A1 C1, A2 has rank 1: C1
            // (rank 2) is passed, A1 (rank 1) stops the search, and the chain becomes B1 A1 A2 C1.
            size_t p = m_chain.size();
            while (p > 0 && !(m_rank[m_chain[p - 1]] >= 0 && m_rank[m_chain[p - 1]] <= m_rank[i]))
                p--;
            m_chain.insert(m_chain.begin() + p, i);
        }
    }

    // Needs a permutation of all the buttons, since pos, its inverse, is filled from it: pos[i] is
    // the new position of current index i.
    bool Follows(const std::vector<int>& order) const
    {
        std::vector<int> pos(m_n);
        for (int p = 0; p < m_n; p++)
            pos[order[p]] = p;
        // Comparing neighbours is enough to check the order of the whole chain. Other buttons may
        // stand between two chain buttons, except between chain neighbours of one ranked program,
        // which must touch.
        for (size_t c = 1; c < m_chain.size(); c++) {
            const int x = m_chain[c - 1], y = m_chain[c];
            if (pos[x] > pos[y])
                return false;
            if (m_rank[y] >= 0 && m_rank[y] == m_rank[x] && pos[y] != pos[x] + 1)
                return false;
        }
        // FREE buttons may shift as others move around them, but their current indices must still
        // rise from left to right.
        int iLastFree = -1;
        for (int p = 0; p < m_n; p++)
            if (m_kind[order[p]] == FREE) {
                if (order[p] < iLastFree)
                    return false;
                iLastFree = order[p];
            }
        // The BESIDE buttons of an anchor stand directly behind it in their current order. p
        // advances only for a button of this anchor, so the first must be at pos[a] + 1, the
        // second at pos[a] + 2.
        for (int a = 0; a < m_n; a++) {
            int p = pos[a];
            for (int i = 0; i < m_n; i++)
                if (m_kind[i] == BESIDE && m_anchor[i] == a && pos[i] != ++p)
                    return false;
        }
        return true;
    }

private:
    // KNOWN has a remembered place, PLACED only a rank, BESIDE is a new unranked button that goes
    // behind another of its program, and FREE is the rest.
    enum
    {
        KNOWN,
        PLACED,
        BESIDE,
        FREE
    };
    int m_n;
    std::vector<int> m_rank, m_kind, m_anchor, m_chain;
};

bool FollowsRule(const std::vector<OrderButton>& b, const Context& s, const std::vector<int>& order)
{
    return CRule(b, s).Follows(order);
}

// The taskbar as it looks once the order is applied. The copied buttons still point to the same
// program strings.
std::vector<OrderButton> Reordered(const std::vector<OrderButton>& b, const std::vector<int>& order)
{
    std::vector<OrderButton> out;
    for (int i : order)
        out.push_back(b[i]);
    return out;
}

std::string Text(const Bar& bar, const std::vector<int>& order)
{
    std::string s;
    for (size_t p = 0; p < order.size(); p++)
        s += (p ? " " : "") + bar.names[order[p]];
    return s;
}

TEST(OrderPlacement, CasesThatMatter)
{
    // Ranking as program letters, rank 0 first; the remembered order as windows.
    struct Case
    {
        const char* lpszWhat;
        const char* lpszBar;
        const char* lpszRanking;
        const char* lpszRemembered;
        bool bBeside;
        const char* lpszExpected;
        // Buttons taken off and added back; 0 also means that PlaceOrder must return false.
        int nMoves;
    } cases[] = {
        {"in order already", "A1 A2 B1 u1", "AB", "", false, "A1 A2 B1 u1", 0},
        {"a new window goes behind its program", "A1 B1 C1 A2*", "ABC", "", false, "A1 A2 B1 C1", 2},
        {"second window of the last program", "A1 B1 B2*", "AB", "", false, "A1 B1 B2", 0},
        {"a ranked program that is not running", "B1 C1 A1*", "AXBYC", "", false, "A1 B1 C1", 2},
        // On a taskbar that groups, each button is a whole group, one program. (The tab control
        // of Windows 2000 gives the same input as a toolbar that does not group.)
        {"grouping taskbar", "C1 A1 B1", "ABC", "", false, "A1 B1 C1", 1},
        {"an unranked program stays", "A1 u1 B1 A2*", "AB", "", false, "A1 A2 u1 B1", 2},
        {"unranked buttons keep their order", "u2 B1 u1 A1", "AB", "", false, "u2 u1 A1 B1", 1},
        {"unknown program", "B1 ?1 A1", "AB", "", false, "?1 A1 B1", 1},
        {"Kestrel starts: the ranking applies", "C1 u1 A1 B1", "ABC", "", false, "u1 A1 B1 C1", 1},
        // Moving the one unranked button costs less than moving a program's two windows.
        {"fewest moves", "A1 u1 u2 u3 A2*", "A", "", false, "u1 u2 u3 A1 A2", 2},
        // The help's example: Paint (A) and Editor (B) ranked, Mail (u) started after the last sort,
        // Paint started again. Moving Editor alone beats moving Mail and Editor.
        {"a returning program: the unranked button comes first", "B1 u1 A2*", "AB", "B1", false, "u1 A2 B1", 1},
        {"shell restart: the remembered order comes back", "A1* C1* B1*", "BAC", "B1 A1 C1", false, "B1 A1 C1", 2},
        {"shell restart with windows Kestrel does not know", "A1* C1* B1* D1* A2*", "BAC", "B1 A1 C1", false,
         "B1 D1 A1 A2 C1", 3},
        {"the user's mixed order is left alone", "A1 B1 A2 C1*", "ABC", "A1 B1 A2", false, "A1 B1 A2 C1", 0},
        {"a hung window re-added at the end", "B1 C1 A1*", "ABC", "A1 B1 C1", false, "A1 B1 C1", 2},
        {"beside off", "A1 u1 B1 u2*", "AB", "", false, "A1 u1 B1 u2", 0},
        {"beside on", "A1 u1 B1 u2*", "AB", "", true, "A1 u1 u2 B1", 1},
        {"beside on, the program's only buttons are new", "A1 u1* B1 u2*", "AB", "", true, "A1 u1 B1 u2", 0},
        {"beside on, behind a known window", "u1 A1 B1 u2*", "AB", "u1 A1 B1", true, "u1 u2 A1 B1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        const Bar bar = MakeBar(c.lpszBar);
        const Context s = MakeContext(c.lpszRanking, c.lpszRemembered, c.bBeside);
        std::vector<int> target;
        const bool bMove = Place(bar.buttons, s, &target);
        EXPECT_EQ(c.lpszExpected, Text(bar, target));
        EXPECT_EQ(c.nMoves, Moves(target));
        EXPECT_EQ(c.nMoves > 0, bMove);
        // Checks the table and CRule against each other, so that the generated cases below can
        // rely on CRule.
        EXPECT_TRUE(FollowsRule(bar.buttons, s, target));
    }
}

TEST(OrderPlacement, TooLittleWorkSpaceMovesNothing)
{
    const Bar bar = MakeBar("B1 A1");
    const Context s = MakeContext("AB", "", false);
    // One int short of what two buttons need. The result must then be the identity, written out in
    // full: target starts as -1, so untouched entries would fail.
    std::vector<int> work(ORDER_WORK_INTS(2) - 1);
    int target[2] = {-1, -1};
    EXPECT_FALSE(PlaceOrder(InputOf(bar.buttons, s), work.data(), (int)work.size(), target));
    EXPECT_EQ(0, target[0]);
    EXPECT_EQ(1, target[1]);
}

// A small xorshift generator: the same cases on every run.
class CRandom
{
public:
    // The seed must not be 0, because shifts and xors of 0 stay 0.
    explicit CRandom(uint32_t seed) : m_x(seed) {}
    uint32_t Next()
    {
        m_x ^= m_x << 13;
        m_x ^= m_x >> 17;
        m_x ^= m_x << 5;
        return m_x;
    }
    // Gives 0 to n - 1; n must be at least 1, as the remainder by 0 is undefined.
    int Below(int n) { return (int)(Next() % (uint32_t)n); }

private:
    uint32_t m_x;
};

// One random case. The buttons point into paths and the ranking into setup, so the pointers hold
// until the next Generate call refills the object.
struct Generated
{
    std::vector<std::string> paths;
    std::vector<OrderButton> buttons;
    Context setup;
    bool bConsistent; // no remembered order, or one that follows the ranking
};

// Programs a..e; the ranking holds some of them and programs that are not running (x, y).
void Generate(CRandom* r, int nMaxButtons, Generated* g)
{
    // Zero buttons is a valid case too.
    const int n = r->Below(nMaxButtons + 1);
    g->paths.clear();
    for (int i = 0; i < n; i++)
        g->paths.push_back(r->Below(8) == 0 ? std::string() : PathOf((char)('a' + r->Below(5))));
    g->buttons.clear();
    // Handles are 1000 + 4 * i, so the index can be worked out again from a handle further down.
    // About one button in three is new.
    for (int i = 0; i < n; i++)
        g->buttons.push_back(
            OrderButton{g->paths[i].empty() ? NULL : g->paths[i].c_str(), (uintptr_t)(1000 + 4 * i), r->Below(3) == 0});
    std::string ranking;
    for (char c : std::string("abcdexy"))
        if (r->Below(3) != 0)
            ranking += c;
    // A Fisher-Yates shuffle: each step swaps the last open place with a random one up to and
    // including itself.
    for (size_t i = ranking.size(); i > 1; i--)
        std::swap(ranking[i - 1], ranking[r->Below((int)i)]);
    g->setup = MakeContext(ranking, "", r->Below(2) == 0);

    // The remembered order: none, any windows (some gone) in any order, or ranked windows
    // only, sorted by rank as the user's last sort leaves them.
    const int nMode = r->Below(3);
    g->bConsistent = nMode != 1;
    if (nMode == 0)
        return;
    std::vector<uintptr_t>& mem = g->setup.remembered;
    for (int i = 0; i < n; i++)
        if (r->Below(3) != 0)
            mem.push_back(g->buttons[i].hWnd);
    for (size_t i = mem.size(); i > 1; i--)
        std::swap(mem[i - 1], mem[r->Below((int)i)]);
    if (nMode == 1) {
        // 999 lies below every generated handle, so it stands for a window that has closed.
        mem.insert(mem.begin() + r->Below((int)mem.size() + 1), (uintptr_t)999);
        return;
    }
    std::vector<std::pair<int, uintptr_t>> ranked;
    for (uintptr_t h : mem) {
        // Reverses the handle formula: 1008 gives index 2. This holds because 999 is added only in
        // the mode that has already returned.
        const int i = (int)(h - 1000) / 4;
        const int k = RankOfProgram(g->setup.rank.data(), (int)g->setup.rank.size(), g->buttons[i].lpszProgram);
        if (k >= 0)
            ranked.push_back(std::make_pair(k, h));
    }
    // Stable, so windows of one program keep their shuffled order among themselves and need not
    // match the taskbar.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const std::pair<int, uintptr_t>& a, const std::pair<int, uintptr_t>& b) {
                         return a.first < b.first;
                     });
    mem.clear();
    for (const auto& p : ranked)
        mem.push_back(p.second);
}

// Tries every order and returns the fewest moves among those that follow the rule. The identity is
// the first permutation in sorted order, so next_permutation reaches all n! of them: 720 for six
// buttons.
int BruteForceFewestMoves(const Generated& g)
{
    std::vector<int> order(g.buttons.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = (int)i;
    const CRule rule(g.buttons, g.setup);
    // Stays this large if no order follows the rule, which makes the caller's comparison fail.
    int nBest = 1 << 30;
    do {
        if (rule.Follows(order))
            nBest = std::min(nBest, Moves(order));
    } while (std::next_permutation(order.begin(), order.end()));
    return nBest;
}

// The case as text for a failure message, with the 8 characters of the folder cut from each path.
std::string Describe(const Generated& g, const std::vector<int>& target)
{
    std::string s = "buttons:";
    for (const OrderButton& x : g.buttons)
        s += std::string(" ") + (x.lpszProgram ? x.lpszProgram + 8 : "?") + "/" + std::to_string(x.hWnd) +
             (x.bNew ? "*" : "");
    s += "\nranking:";
    for (const char* p : g.setup.rank)
        s += std::string(" ") + (p + 8);
    s += "\nremembered:";
    for (uintptr_t h : g.setup.remembered)
        s += " " + std::to_string(h);
    s += std::string("\nbeside: ") + (g.setup.bBeside ? "on" : "off") + "\nresult:";
    for (int i : target)
        s += " " + std::to_string(i);
    return s;
}

void CheckPlacement(const Generated& g, bool bBruteForce)
{
    const std::vector<OrderButton>& b = g.buttons;
    const int n = (int)b.size();
    std::vector<int> target;
    const bool bMove = Place(b, g.setup, &target);

    // Must come first and must stop on failure: the checks below use the target's entries as
    // indices.
    std::vector<int> sorted = target;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; i++)
        ASSERT_EQ(i, sorted[i]) << "not a permutation";
    ASSERT_TRUE(FollowsRule(b, g.setup, target));
    EXPECT_EQ(IsReorderNeeded(target.data(), n), bMove);

    // Buttons without a rank or a remembered place keep their relative order.
    std::vector<int> rank(n);
    for (int i = 0; i < n; i++)
        rank[i] = RankOfProgram(g.setup.rank.data(), (int)g.setup.rank.size(), b[i].lpszProgram);
    auto known = [&](int i) {
        return std::find(g.setup.remembered.begin(), g.setup.remembered.end(), b[i].hWnd) != g.setup.remembered.end();
    };
    int iLast = -1;
    for (int p = 0; p < n; p++) {
        const int i = target[p];
        // With beside on, a new button may have gone behind its anchor and so past others; it is
        // left out here and covered by CRule.
        if (rank[i] < 0 && !known(i) && !(g.setup.bBeside && b[i].bNew)) {
            EXPECT_GT(i, iLast) << "an unranked button moved past another";
            iLast = i;
        }
    }
    // Ranked programs in rank order, each program's windows side by side.
    if (g.bConsistent) {
        // Only for consistent cases, since an arbitrary remembered order may contradict the
        // ranking. Ranks may not fall from left to right, and an equal rank must be in the very
        // next position.
        int iPrev = -1, kPrev = -1;
        for (int p = 0; p < n; p++) {
            const int k = rank[target[p]];
            if (k < 0)
                continue;
            EXPECT_GE(k, kPrev) << "rank order";
            if (k == kPrev)
                EXPECT_EQ(iPrev + 1, p) << "windows of one program apart";
            kPrev = k;
            iPrev = p;
        }
    }
    if (bBruteForce)
        EXPECT_EQ(BruteForceFewestMoves(g), Moves(target));

    // A second run on the result moves nothing, whether its buttons still count as new or not.
    std::vector<OrderButton> after = Reordered(b, target);
    std::vector<int> again;
    EXPECT_FALSE(Place(after, g.setup, &again)) << Describe(g, target);
    // The same taskbar at a later read, when nothing is new any more. Buttons that were put beside
    // their program must now stay there as ordinary ones.
    for (OrderButton& x : after)
        x.bNew = false;
    EXPECT_FALSE(Place(after, g.setup, &again));
}

TEST(OrderPlacement, PropertiesOverGeneratedTaskbars)
{
    CRandom r(20261222);
    Generated g;
    for (int c = 0; c < 3000; c++) {
        // Six buttons at most, as the brute force grows with the factorial of the count.
        Generate(&r, 6, &g);
        SCOPED_TRACE("case " + std::to_string(c));
        CheckPlacement(g, true);
        // A failed ASSERT only leaves CheckPlacement, so the loop has to stop itself to report
        // just the first bad case.
        if (HasFailure())
            return;
    }
    // Larger taskbars without the brute force.
    for (int c = 0; c < 1000; c++) {
        Generate(&r, 40, &g);
        SCOPED_TRACE("large case " + std::to_string(c));
        CheckPlacement(g, false);
        if (HasFailure())
            return;
    }
}

} // namespace
