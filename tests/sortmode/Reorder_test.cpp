// The new order applied through the test DLL of the shell's task list: the calls it logs, the
// test taskbar's final order and the trace of the sort.
#include "SortModeFixture.h"

#include <shobjidl.h>
#include <string.h>

#include "button/TaskButton.h"

namespace {

// The tests give the manager an order, let it sort and check the result through the logged calls,
// the final window order and the trace. The expected calls follow one pattern: the longest
// ascending run at the start of the order stays where it is, the other ids are deleted in
// ascending order and then added in the order asked for.
class Reorder : public SortModeTest
{
protected:
    // Gives the manager an array from new[], as the manager frees m_lpiWndIndex itself, and clears
    // the log so that it holds this sort's calls alone. The size must equal m_nButtons, so
    // GetTaskbarInfo has to run first. A failed assertion leaves only this helper, not the calling
    // test.
    void Sort(const std::vector<int>& order)
    {
        ASSERT_EQ((int)order.size(), m_lpMgr->m_nButtons);
        delete[] m_lpMgr->m_lpiWndIndex;
        m_lpMgr->m_lpiWndIndex = new int[order.size()];
        memcpy(m_lpMgr->m_lpiWndIndex, order.data(), order.size() * sizeof(int));
        ClearCallLog();
        m_lpMgr->SortTaskbar();
    }

    // "HrInit" and one line per call: 'D' DeleteTab, 'A' AddTab.
    static std::string Calls(const std::vector<std::pair<char, HWND>>& calls)
    {
        std::string s = "HrInit\n";
        for (const auto& c : calls)
            s += (c.first == 'D' ? "DeleteTab " : "AddTab ") + HexWindow(c.second) + "\n";
        return s;
    }

    // A blank follows every number, the last one too, and the line ends in CR LF because the trace
    // file is read in binary. {1, 2, 3, 0} gives "m_lpiWndIndex = 1 2 3 0 " and the line end.
    static std::string OrderLine(const std::vector<int>& order)
    {
        std::string s = "[CTaskbarMgr::SortTaskbar] m_lpiWndIndex = ";
        for (int v : order)
            s += std::to_string(v) + " ";
        return s + "\r\n";
    }
};

// Ungrouped buttons: each visible id is one window. The plan's examples, carried out.
TEST_F(Reorder, UngroupedOrders)
{
    struct Case
    {
        // order[i] is the present id of the button wanted at place i.
        std::vector<int> order;
        // The number is a button id. In {3, 2, 1, 0} only 3 stays, so 0, 1, 2 are deleted and then
        // 2, 1, 0 added, which builds the order up behind 3.
        std::vector<std::pair<char, int>> ops;
    } cases[] = {
        {{1, 2, 3, 0}, {{'D', 0}, {'A', 0}}},
        {{0, 3, 1, 2}, {{'D', 1}, {'D', 2}, {'A', 1}, {'A', 2}}},
        {{1, 0, 2, 3}, {{'D', 0}, {'D', 2}, {'D', 3}, {'A', 0}, {'A', 2}, {'A', 3}}},
        {{3, 2, 1, 0}, {{'D', 0}, {'D', 1}, {'D', 2}, {'A', 2}, {'A', 1}, {'A', 0}}},
        {{2, 0, 1, 3}, {{'D', 0}, {'D', 1}, {'D', 3}, {'A', 0}, {'A', 1}, {'A', 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(OrderLine(c.order));
        // Starting from an empty taskbar makes the ids 0 to 3 match the indexes of windows again.
        ASSERT_EQ(1, s_lpShell->Send("clear"));
        std::vector<HWND> windows;
        for (int i = 0; i < 4; i++)
            windows.push_back(Add(("App" + std::to_string(i)).c_str(), ("W" + std::to_string(i)).c_str()));
        ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
        Sort(c.order);
        std::vector<std::pair<char, HWND>> calls;
        for (const auto& op : c.ops) {
            calls.push_back({op.first, windows[op.second]});
            // On the tab form each add is logged twice.
            if (op.first == 'A' && g_bTabForm)
                calls.push_back({op.first, windows[op.second]});
        }
        EXPECT_EQ(Calls(calls), CallLog());
        std::vector<HWND> expected;
        for (int v : c.order)
            expected.push_back(windows[v]);
        EXPECT_EQ(expected, WindowOrder());
        std::vector<std::string> lines = {"[CTaskbarMgr::SortTaskbar] bNeedSort = 1",
                                          "[CTaskbarMgr::SortTaskbar] CoCreateInstance() call",
                                          "[CTaskbarMgr::SortTaskbar] CoCreateInstance() return",
                                          "[CTaskbarMgr::SortTaskbar] SortInitialize() call",
                                          "[CTaskbarMgr::SortTaskbar] SortInitialize() return",
                                          "[CTaskbarMgr::SortTaskbar] === Sort start ===",
                                          OrderLine(c.order)};
        for (const auto& op : c.ops) {
            lines.push_back(std::string("[CTaskbarMgr::SortTaskbar] ") + (op.first == 'D' ? "[DEL] " : "[ADD] ") +
                            std::to_string(op.second));
            lines.push_back(std::string("[CTaskbarMgr::AddDelTab] iIndex=") + std::to_string(op.second) +
                            ", m_nAll=4, MODE=" + (op.first == 'D' ? "DELETE" : "ADD"));
        }
        lines.push_back("[CTaskbarMgr::SortTaskbar] === Sort done ===");
        // The trace grows over all the cases; the order line, different in each, carries the
        // search past the earlier cases before the operations are looked for.
        ExpectTraceInOrder(lines);
        m_lpMgr->HideTaskbar(); // frees the arrays; no overlay, so nothing is applied twice
    }
}

TEST_F(Reorder, UnchangedOrderCreatesNoShellObject)
{
    Add("App0", "A");
    Add("App1", "B");
    Add("App2", "C");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    const std::vector<HWND> before = WindowOrder();
    // The whole order ascends, so nothing is left to move and not even HrInit is logged.
    Sort({0, 1, 2});
    EXPECT_EQ("", CallLog());
    EXPECT_EQ(before, WindowOrder());
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("[CTaskbarMgr::SortTaskbar] bNeedSort = 0"));
    EXPECT_EQ(std::string::npos, trace.find("CoCreateInstance"));
}

TEST_F(Reorder, OneButtonOrNoOrderDoesNothing)
{
    Add("App0", "A");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    m_lpMgr->m_lpiWndIndex = new int[1];
    m_lpMgr->m_lpiWndIndex[0] = 0;
    m_lpMgr->SortTaskbar();
    // The id is valid here, but without a task list object no call may follow.
    m_lpMgr->AddDelTab(NULL, 0, TRUE);
    EXPECT_EQ("", CallLog());
    // With a single button the sort has to return before it traces whether sorting is needed.
    EXPECT_EQ(std::string::npos, TraceText().find("bNeedSort"));
}

// A window closed during sort mode is neither deleted nor added; the rest still move.
TEST_F(Reorder, ClosedWindowIsSkipped)
{
    HWND a = Add("App0", "A");
    HWND b = Add("App1", "B");
    HWND c = Add("App2", "C");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    // Removed only after GetTaskbarInfo, so the manager still counts three buttons and id 0 still
    // stands for the closed window.
    ASSERT_EQ(1, s_lpShell->Send("remove %s", HexWindow(a).c_str()));
    ASSERT_FALSE(IsWindow(a));
    Sort({1, 2, 0}); // [DEL] 0, [ADD] 0: the closed one
    // Ids 1 and 2 stay and only 0 would move, so the object is initialised but no tab call
    // follows.
    EXPECT_EQ("HrInit\n", CallLog());
    Sort({2, 0, 1}); // [DEL] 0, [DEL] 1, [ADD] 0, [ADD] 1
    // Window c, id 2, stays in front; of the two ids behind it only b still has a window.
    std::vector<std::pair<char, HWND>> calls = {{'D', b}, {'A', b}};
    if (g_bTabForm)
        calls.push_back({'A', b});
    EXPECT_EQ(Calls(calls), CallLog());
    EXPECT_EQ(std::vector<HWND>({c, b}), WindowOrder());
}

// A collapsed group moves as a whole, its windows in task switcher order.
TEST_F(Reorder, CollapsedGroupMovesAsAWhole)
{
    if (g_bTabForm)
        GTEST_SKIP() << "no groups on the tab-control form";
    ASSERT_EQ(1, s_lpShell->Send("grouping 1"));
    HWND b0 = Add("App1", "B0");
    HWND b1 = Add("App1", "B1");
    HWND b2 = Add("App1", "B2");
    HWND a0 = Add("App0", "A0");
    HWND c0 = Add("App2", "C0");
    ASSERT_EQ(1, s_lpShell->Send("collapse App1"));
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    ASSERT_EQ(3, m_lpMgr->m_nButtons); // App1's header, A0, C0
    // Id 0 is the group's header, so moving this one button takes three deletes and three adds.
    Sort({1, 2, 0});
    EXPECT_EQ(Calls({{'D', b0}, {'D', b1}, {'D', b2}, {'A', b0}, {'A', b1}, {'A', b2}}), CallLog());
    EXPECT_EQ(std::vector<HWND>({a0, c0, b0, b1, b2}), WindowOrder());
    ExpectTraceInOrder({"[CTaskbarMgr::SortTaskbar] [DEL] 0", "[CTaskbarMgr::AddDelTab] iTargetGroup = 0",
                        "[CTaskbarMgr::SortTaskbar] [ADD] 0", "[CTaskbarMgr::AddDelTab] iTargetGroup = 0"});
}

// Two visible buttons of one expanded group in the re-added tail: the group's windows are
// added once for each of them.
TEST_F(Reorder, ExpandedGroupMovesEveryWindowOfIt)
{
    if (g_bTabForm)
        GTEST_SKIP() << "no groups on the tab-control form";
    ASSERT_EQ(1, s_lpShell->Send("grouping 1"));
    HWND a0 = Add("App0", "A0");
    HWND a1 = Add("App0", "A1");
    HWND b0 = Add("App1", "B0");
    ASSERT_EQ(1, s_lpShell->Send("expand App0"));
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    ASSERT_EQ(3, m_lpMgr->m_nButtons);
    Sort({2, 0, 1});
    // Ids 0 and 1 both stand behind 2 and each brings in the whole group, so a0 and a1 are deleted
    // twice and then added twice.
    EXPECT_EQ(Calls({{'D', a0}, {'D', a1}, {'D', a0}, {'D', a1}, {'A', a0}, {'A', a1}, {'A', a0}, {'A', a1}}),
              CallLog());
    EXPECT_EQ(std::vector<HWND>({b0, a0, a1}), WindowOrder());
}

// AddDelTab on its own: one visible button's windows, nothing for an id out of range.
TEST_F(Reorder, AddDelTabOfOneButton)
{
    HWND a = Add("App0", "A");
    HWND b = Add("App1", "B");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    ITaskbarList* lpList = NULL;
    // The test creates the object itself and does not call HrInit, so the expected log has no such
    // line.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_TaskbarList, NULL, CLSCTX_INPROC_SERVER, IID_ITaskbarList, (void**)&lpList));
    ClearCallLog();
    // The ids are 0 and 1, so -1 and 2 lie just outside on either side. The trace text checked at
    // the end shows that a call is traced even when its id is refused.
    m_lpMgr->AddDelTab(lpList, -1, FALSE);
    m_lpMgr->AddDelTab(lpList, 2, FALSE);
    EXPECT_EQ("", CallLog());
    m_lpMgr->AddDelTab(lpList, 0, FALSE);
    m_lpMgr->AddDelTab(lpList, 0, TRUE);
    std::string expected = "DeleteTab " + HexWindow(a) + "\nAddTab " + HexWindow(a) + "\n";
    if (g_bTabForm)
        expected += "AddTab " + HexWindow(a) + "\n";
    EXPECT_EQ(expected, CallLog());
    EXPECT_EQ(std::vector<HWND>({b, a}), WindowOrder());
    lpList->Release();
    ExpectTraceInOrder({"[CTaskbarMgr::AddDelTab] iIndex=-1, m_nAll=2, MODE=DELETE",
                        "[CTaskbarMgr::AddDelTab] iIndex=0, m_nAll=2, MODE=ADD"});
}

} // namespace
