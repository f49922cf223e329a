/*
 * Checks how a new order of task buttons becomes delete and add operations, and how a run turns
 * those into calls on the shell. An order lists visible ids by target position. Plan writes the
 * bare operations of PlanReorder as text. Build makes a button list from letters, Sort passes it
 * with an order to RunReorder and records what the sink receives, and Calls reduces that record to
 * the DEL and ADD lines. The comparisons are exact, so a changed sequence fails even when the same
 * windows move.
 */
#include "sortmode/ButtonNumbering.h"
#include "sortmode/ReorderPlan.h"
#include "sortmode/ReorderRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class COpList : public CReorderOpSink
{
public:
    // The separator goes in before every operation but the first, so {1, 0} gives "D0 A0" with no
    // stray space to upset the comparison.
    void OnReorderOp(const ReorderOp& op)
    {
        if (!m_text.empty())
            m_text += " ";
        m_text += (op.bAdd ? "A" : "D") + std::to_string(op.iVisibleId);
    }
    std::string m_text;
};

std::string Plan(const std::vector<int>& order)
{
    COpList ops;
    PlanReorder(order.data(), (int)order.size(), &ops);
    return ops.m_text;
}

// Everything the run hands on, one line per step: "T3 text", "R3 text", "DEL w", "ADD w".
class CScript : public CReorderSink
{
public:
    void Trace(int nLevel, const char* lpszText) { Add("T" + std::to_string(nLevel) + " " + lpszText); }
    void TraceRaw(int nLevel, const char* lpszText) { Add("R" + std::to_string(nLevel) + " " + lpszText); }
    // A window is alive unless its handle was put into m_closed, which has to happen before the
    // run starts.
    bool IsWindowAlive(uintptr_t hWnd) { return m_closed.count(hWnd) == 0; }
    void DeleteTab(uintptr_t hWnd) { Add("DEL " + std::to_string(hWnd)); }
    void AddTab(uintptr_t hWnd) { Add("ADD " + std::to_string(hWnd)); }

    void Add(const std::string& line) { m_lines.push_back(line); }
    std::vector<std::string> m_lines;
    std::set<uintptr_t> m_closed;
};

// A task switcher in the letters of the grouping test (V, f, H, h); the windows are 101, 102, ...
struct Switcher
{
    std::vector<ReorderButton> buttons;
    // Maps a visible id to its index in buttons: "HfffhV" gives {0, 5}, because folded windows and
    // the h header have no visible id.
    std::vector<int> vi;
};

Switcher Build(const std::string& letters, bool bWin2000)
{
    Switcher s;
    // The numbering carries over from one button to the next, so each switcher needs a fresh
    // object and its letters must go in from left to right.
    CButtonNumbering numbering(bWin2000);
    uintptr_t hWnd = 100;
    for (size_t i = 0; i < letters.size(); i++) {
        const bool bWindow = letters[i] == 'V' || letters[i] == 'f';
        const ButtonNumbers n = numbering.Next(bWindow, letters[i] == 'V' || letters[i] == 'H');
        // Only windows draw a handle and a header gets 0, so "HffhV" holds windows 101, 102 and
        // 103.
        s.buttons.push_back(ReorderButton{bWindow ? ++hWnd : 0, n.iGroupType, n.iGroup});
        if (n.iVisibleIndex >= 0)
            s.vi.push_back((int)i);
    }
    return s;
}

std::vector<std::string> Sort(const Switcher& s, const std::vector<int>& order, bool bWin2000,
                              const std::set<uintptr_t>& closed = std::set<uintptr_t>())
{
    CScript script;
    script.m_closed = closed;
    // The input only points into order and s, and no length goes with vi, so each id in order must
    // be below s.vi.size().
    const ReorderInput in = {order.data(),          (int)order.size(), s.buttons.data(),
                             (int)s.buttons.size(), s.vi.data(),       bWin2000};
    RunReorder(in, &script);
    return script.m_lines;
}

// Only the shell calls of a run.
std::vector<std::string> Calls(const std::vector<std::string>& lines)
{
    std::vector<std::string> r;
    for (const std::string& l : lines)
        if (l.compare(0, 4, "DEL ") == 0 || l.compare(0, 4, "ADD ") == 0)
            r.push_back(l);
    return r;
}

} // namespace

TEST(SortPlan, WorkedOrders)
{
    struct Case
    {
        std::vector<int> order;
        const char* plan;
    };
    // The longest rising start of the order stays put. The other ids are deleted in ascending
    // order and added back at the end in target order. For {0, 3, 1, 2} the start 0, 3 stays,
    // while 1 and 2 go and return.
    const Case cases[] = {
        {{1, 2, 3, 0}, "D0 A0"},
        {{0, 3, 1, 2}, "D1 D2 A1 A2"},
        {{1, 0, 2, 3}, "D0 D2 D3 A0 A2 A3"},
        {{2, 0, 1}, "D0 D1 A0 A1"},
        {{1, 0}, "D0 A0"},
        {{3, 2, 1, 0}, "D0 D1 D2 A2 A1 A0"},
        {{0, 2, 1, 3}, "D1 D3 A1 A3"},
        {{0, 1, 2}, ""},
    };
    for (const Case& c : cases) {
        std::string name;
        for (int v : c.order)
            name += std::to_string(v) + " ";
        EXPECT_EQ(c.plan, Plan(c.order)) << name;
    }
}

TEST(SortPlan, NeedOnlyWhenTheOrderChanged)
{
    const int identity[] = {0, 1, 2, 3};
    const int swapped[] = {0, 1, 3, 2};
    EXPECT_FALSE(IsReorderNeeded(identity, 4));
    EXPECT_TRUE(IsReorderNeeded(swapped, 4));
    // Only the first two entries count here, and 0, 1 are in place.
    EXPECT_FALSE(IsReorderNeeded(swapped, 2));
    EXPECT_FALSE(IsReorderNeeded(NULL, 0));
}

TEST(SortPlan, CollapsedGroupMovesWithItsFoldedWindowsInOrder)
{
    // A collapsed group of three (visible id 0) dragged behind an expanded single window.
    const Switcher s = Build("HfffhV", false);
    const std::vector<std::string> expected = {
        "T3 [CTaskbarMgr::SortTaskbar] === Sort start ===",
        "T3 [CTaskbarMgr::SortTaskbar] m_lpiWndIndex = ",
        "R3 1 ",
        "R3 0 ",
        "T3 [CTaskbarMgr::SortTaskbar] [DEL] 0",
        "T5 [CTaskbarMgr::AddDelTab] iIndex=0, m_nAll=6, MODE=DELETE",
        "T5 [CTaskbarMgr::AddDelTab] iTargetGroup = 0",
        "DEL 101",
        "DEL 102",
        "DEL 103",
        "T3 [CTaskbarMgr::SortTaskbar] [ADD] 0",
        "T5 [CTaskbarMgr::AddDelTab] iIndex=0, m_nAll=6, MODE=ADD",
        "T5 [CTaskbarMgr::AddDelTab] iTargetGroup = 0",
        "ADD 101",
        "ADD 102",
        "ADD 103",
        "T3 [CTaskbarMgr::SortTaskbar] === Sort done ===",
    };
    EXPECT_EQ(expected, Sort(s, {1, 0}, false));
}

TEST(SortPlan, ExpandedGroupIsAddedOnceForEachOfItsButtons)
{
    // Group 1 expanded with windows 102 and 103 (visible ids 1 and 2), both in the tail.
    const Switcher s = Build("hVhVVhV", false);
    // The start 3 stays, so the plan is D0 D1 D2 A1 A2 A0. The operations on 1 and on 2 each cover
    // the whole group, which is why 102 and 103 appear twice in both halves.
    const std::vector<std::string> expected = {
        "DEL 101", "DEL 102", "DEL 103", "DEL 102", "DEL 103", "ADD 102", "ADD 103", "ADD 102", "ADD 103", "ADD 101",
    };
    EXPECT_EQ(expected, Calls(Sort(s, {3, 1, 2, 0}, false)));
}

TEST(SortPlan, Windows2000AddsEveryWindowTwice)
{
    const Switcher s = Build("VVV", true);
    const std::vector<std::string> lines = Sort(s, {2, 0, 1}, true);
    const std::vector<std::string> expected = {
        "DEL 101", "DEL 102", "ADD 101", "ADD 101", "ADD 102", "ADD 102",
    };
    EXPECT_EQ(expected, Calls(lines));
    // The second window reports group 1 although "VVV" has no header; without the Windows 2000
    // flag these buttons would share group -1.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "T5 [CTaskbarMgr::AddDelTab] iTargetGroup = 1"), lines.end());
}

TEST(SortPlan, WithoutHeadersEachButtonIsItsOwnWindow)
{
    // No header at all (a taskbar that does not group): all buttons share group -1, and each
    // moves alone.
    const Switcher s = Build("VVVV", false);
    const std::vector<std::string> expected = {"DEL 101", "ADD 101"};
    EXPECT_EQ(expected, Calls(Sort(s, {1, 2, 3, 0}, false)));
    // Before the first header likewise, while the collapsed group after them moves as one.
    const Switcher mixed = Build("VVHff", false);
    // The plan is D0 D2 A0 A2: id 0 is window 101 alone, id 2 the header whose group holds 103 and
    // 104.
    const std::vector<std::string> expectedMixed = {"DEL 101", "DEL 103", "DEL 104", "ADD 101", "ADD 103", "ADD 104"};
    EXPECT_EQ(expectedMixed, Calls(Sort(mixed, {1, 0, 2}, false)));
}

TEST(SortPlan, ClosedWindowsAreLeftOut)
{
    const Switcher s = Build("HffhV", false);
    const std::vector<std::string> expected = {"DEL 102", "ADD 102"};
    EXPECT_EQ(expected, Calls(Sort(s, {1, 0}, false, {101})));
}
