// The reorder plan carried out on a small model of the shell, for every order of the visible
// buttons: the shell must end in the order the user left on the overlay.
#include "sortmode/ButtonNumbering.h"
#include "sortmode/ReorderPlan.h"
#include "sortmode/ReorderRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The shell's buttons: a window's button, or a group's header (hWnd 0). On a grouping
// taskbar every group of windows has a header in front of it, shown while the group is
// collapsed instead of its windows.
struct Entry
{
    uintptr_t hWnd;
    int iApp;
    bool operator==(const Entry& o) const { return hWnd == o.hWnd && iApp == o.iApp; }
};

class CModelShell
{
public:
    explicit CModelShell(bool bGrouping) : m_bGrouping(bGrouping) {}

    void Open(uintptr_t hWnd, int iApp)
    {
        m_appOf[hWnd] = iApp;
        AddTab(hWnd);
    }
    void Collapse(int iApp) { m_collapsed.insert(iApp); }

    // Removes the window's button, and the header of a group left without windows.
    void DeleteTab(uintptr_t hWnd)
    {
        const int i = Find(hWnd);
        if (i < 0)
            return;
        const int iApp = m_entries[i].iApp;
        m_entries.erase(m_entries.begin() + i);
        if (m_bGrouping && LastWindowOf(iApp) < 0)
            for (size_t h = 0; h < m_entries.size(); h++)
                if (m_entries[h].hWnd == 0 && m_entries[h].iApp == iApp) {
                    m_entries.erase(m_entries.begin() + h);
                    break;
                }
    }

    // Appends, or on a grouping taskbar puts the button after the last one of its group
    // while the group still has windows. A window that has a button keeps it.
    void AddTab(uintptr_t hWnd)
    {
        if (Find(hWnd) >= 0)
            return;
        const int iApp = m_appOf.at(hWnd);
        const Entry e = {hWnd, iApp};
        if (!m_bGrouping) {
            m_entries.push_back(e);
            return;
        }
        const int last = LastWindowOf(iApp);
        if (last >= 0) {
            m_entries.insert(m_entries.begin() + last + 1, e);
            return;
        }
        m_entries.push_back(Entry{0, iApp});
        m_entries.push_back(e);
    }

    bool IsVisible(const Entry& e) const
    {
        if (!m_bGrouping)
            return true;
        const bool bCollapsed = m_collapsed.count(e.iApp) != 0;
        return e.hWnd == 0 ? bCollapsed : !bCollapsed;
    }

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool IsGrouping() const { return m_bGrouping; }

private:
    int Find(uintptr_t hWnd) const
    {
        for (size_t i = 0; i < m_entries.size(); i++)
            if (m_entries[i].hWnd == hWnd && hWnd != 0)
                return (int)i;
        return -1;
    }
    int LastWindowOf(int iApp) const
    {
        int last = -1;
        for (size_t i = 0; i < m_entries.size(); i++)
            if (m_entries[i].hWnd != 0 && m_entries[i].iApp == iApp)
                last = (int)i;
        return last;
    }

    bool m_bGrouping;
    std::vector<Entry> m_entries;
    std::map<uintptr_t, int> m_appOf;
    std::set<int> m_collapsed;
};

// The sort's calls go to the model; closed windows are not alive.
class CModelSink : public CReorderSink
{
public:
    CModelSink(CModelShell* lpShell, const std::set<uintptr_t>& closed) : m_lpShell(lpShell), m_closed(closed) {}
    void Trace(int, const char*) {}
    void TraceRaw(int, const char*) {}
    bool IsWindowAlive(uintptr_t hWnd) { return m_closed.count(hWnd) == 0; }
    void DeleteTab(uintptr_t hWnd) { Call(false, hWnd); }
    void AddTab(uintptr_t hWnd) { Call(true, hWnd); }

    struct Made
    {
        bool bAdd;
        uintptr_t hWnd;
    };
    std::vector<Made> m_calls;

private:
    void Call(bool bAdd, uintptr_t hWnd)
    {
        m_calls.push_back(Made{bAdd, hWnd});
        if (bAdd)
            m_lpShell->AddTab(hWnd);
        else
            m_lpShell->DeleteTab(hWnd);
    }
    CModelShell* m_lpShell;
    std::set<uintptr_t> m_closed;
};

// What the enumeration makes of the model.
struct Enumerated
{
    std::vector<Entry> entries; // the task switcher at the start
    std::vector<ReorderButton> buttons;
    std::vector<int> vi;
};

Enumerated Enumerate(const CModelShell& shell, bool bWin2000)
{
    Enumerated r;
    r.entries = shell.Entries();
    CButtonNumbering numbering(bWin2000);
    for (size_t i = 0; i < r.entries.size(); i++) {
        const Entry& e = r.entries[i];
        const ButtonNumbers n = numbering.Next(e.hWnd != 0, shell.IsVisible(e));
        r.buttons.push_back(ReorderButton{e.hWnd, n.iGroupType, n.iGroup});
        if (n.iVisibleIndex >= 0)
            r.vi.push_back((int)i);
    }
    return r;
}

// The shell's buttons in the order the overlay shows: each visible button in turn, with the
// folded windows of a collapsed header and, on a grouping taskbar, the header in front of a
// group's first window.
std::vector<Entry> ExpectedEntries(const Enumerated& en, const std::vector<int>& order, bool bGrouping)
{
    std::vector<Entry> r;
    std::set<int> headed;
    for (int v : order) {
        const int i = en.vi[v];
        const Entry& e = en.entries[i];
        if (e.hWnd == 0) {
            r.push_back(e);
            for (size_t j = i + 1; j < en.entries.size() && en.entries[j].hWnd != 0 && en.entries[j].iApp == e.iApp;
                 j++)
                r.push_back(en.entries[j]);
            continue;
        }
        if (bGrouping && headed.insert(e.iApp).second)
            r.push_back(Entry{0, e.iApp});
        r.push_back(e);
    }
    return r;
}

// A group shown as several buttons can only stay together and in its own order on a grouping
// taskbar; other orders the shell cannot hold.
bool IsOrderTheShellCanHold(const Enumerated& en, const std::vector<int>& order, bool bGrouping)
{
    if (!bGrouping)
        return true;
    std::map<int, std::vector<int>> placesOf; // app -> positions of its windows
    for (size_t p = 0; p < order.size(); p++) {
        const Entry& e = en.entries[en.vi[order[p]]];
        if (e.hWnd != 0)
            placesOf[e.iApp].push_back((int)p);
    }
    for (const auto& g : placesOf)
        for (size_t k = 1; k < g.second.size(); k++)
            if (g.second[k] != g.second[k - 1] + 1 || order[g.second[k]] != order[g.second[k - 1]] + 1)
                return false;
    return true;
}

// One layout of the taskbar: groups of windows, each collapsed or not.
struct GroupShape
{
    int nWindows;
    bool bCollapsed;
};

struct Layout
{
    std::string name;
    bool bGrouping;
    bool bWin2000;
    std::vector<GroupShape> groups;
};

CModelShell Open(const Layout& l)
{
    CModelShell shell(l.bGrouping);
    uintptr_t hWnd = 0x100;
    for (size_t g = 0; g < l.groups.size(); g++) {
        for (int w = 0; w < l.groups[g].nWindows; w++)
            shell.Open(hWnd += 4, (int)g);
        if (l.groups[g].bCollapsed)
            shell.Collapse((int)g);
    }
    return shell;
}

std::string Text(const std::vector<int>& order)
{
    std::string s;
    for (int v : order)
        s += std::to_string(v) + " ";
    return s;
}

std::string Text(const std::vector<Entry>& entries)
{
    std::string s;
    for (const Entry& e : entries)
        s += e.hWnd == 0 ? "H" + std::to_string(e.iApp) + " " : std::to_string(e.hWnd) + " ";
    return s;
}

// Sorts one order on a fresh model and checks the result; false after the first failure.
bool SortAndCheck(const Layout& l, const std::vector<int>& order, uintptr_t hClosed, int* lpnExact)
{
    CModelShell shell = Open(l);
    const Enumerated en = Enumerate(shell, l.bWin2000);
    std::set<uintptr_t> closed;
    if (hClosed != 0) {
        // The window went away during sort mode, and its button with it.
        closed.insert(hClosed);
        shell.DeleteTab(hClosed);
    }
    CModelSink sink(&shell, closed);
    const ReorderInput in = {order.data(),           (int)order.size(), en.buttons.data(),
                             (int)en.buttons.size(), en.vi.data(),      l.bWin2000};
    if (IsReorderNeeded(order.data(), (int)order.size()))
        RunReorder(in, &sink);

    std::vector<Entry> expected = ExpectedEntries(en, order, l.bGrouping);
    if (hClosed != 0) {
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](const Entry& e) { return e.hWnd == hClosed; }),
                       expected.end());
        // A header left without windows goes with its last window.
        std::vector<Entry> kept;
        for (size_t i = 0; i < expected.size(); i++) {
            const bool bEmptyHeader = expected[i].hWnd == 0 && (i + 1 == expected.size() || expected[i + 1].hWnd == 0 ||
                                                                expected[i + 1].iApp != expected[i].iApp);
            if (!bEmptyHeader)
                kept.push_back(expected[i]);
        }
        expected = kept;
    }

    const std::string where = l.name + ", order " + Text(order) +
                              (hClosed != 0 ? ", closed " + std::to_string(hClosed) : "");
    for (const CModelSink::Made& m : sink.m_calls) {
        if (closed.count(m.hWnd) != 0) {
            ADD_FAILURE() << where << ": call for a closed window";
            return false;
        }
    }
    if (l.bWin2000) {
        // Each addition twice in a row, never three times.
        for (size_t c = 0; c < sink.m_calls.size(); c++) {
            if (!sink.m_calls[c].bAdd)
                continue;
            const bool bPaired = c + 1 < sink.m_calls.size() && sink.m_calls[c + 1].bAdd &&
                                 sink.m_calls[c + 1].hWnd == sink.m_calls[c].hWnd;
            if (!bPaired) {
                ADD_FAILURE() << where << ": AddTab not doubled";
                return false;
            }
            c++;
        }
    }

    if (IsOrderTheShellCanHold(en, order, l.bGrouping)) {
        if (!(shell.Entries() == expected)) {
            ADD_FAILURE() << where << "\n  expected " << Text(expected) << "\n  shell    " << Text(shell.Entries());
            return false;
        }
        ++*lpnExact;
        if (!l.bGrouping && hClosed == 0) {
            // The leading in-order run is not touched.
            int iMax = -1;
            for (size_t k = 0; k < order.size() && order[k] > iMax; k++) {
                iMax = order[k];
                const uintptr_t hWnd = en.buttons[en.vi[order[k]]].hWnd;
                for (const CModelSink::Made& m : sink.m_calls)
                    if (m.hWnd == hWnd) {
                        ADD_FAILURE() << where << ": leading window " << hWnd << " touched";
                        return false;
                    }
            }
        }
        return true;
    }
    // An order the shell cannot hold: still every window once, each group together.
    std::vector<uintptr_t> before, after;
    for (const Entry& e : expected)
        if (e.hWnd != 0)
            before.push_back(e.hWnd);
    for (const Entry& e : shell.Entries())
        if (e.hWnd != 0)
            after.push_back(e.hWnd);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after) {
        ADD_FAILURE() << where << ": windows lost or doubled: " << Text(shell.Entries());
        return false;
    }
    return true;
}

// Every order of the layout's visible buttons; returns how many were checked exactly.
int SortEveryOrder(const Layout& l, bool bCloseEach)
{
    const Enumerated en = Enumerate(Open(l), l.bWin2000);
    std::vector<int> order;
    for (size_t v = 0; v < en.vi.size(); v++)
        order.push_back((int)v);
    std::vector<uintptr_t> closers = {0};
    if (bCloseEach)
        for (const Entry& e : en.entries)
            if (e.hWnd != 0)
                closers.push_back(e.hWnd);
    int nExact = 0;
    do {
        for (uintptr_t hClosed : closers)
            if (!SortAndCheck(l, order, hClosed, &nExact))
                return nExact;
    } while (std::next_permutation(order.begin(), order.end()));
    return nExact;
}

std::vector<GroupShape> Singles(int n)
{
    return std::vector<GroupShape>(n, GroupShape{1, false});
}

} // namespace

TEST(SortModel, UngroupedEveryOrderOfTwoToSevenButtons)
{
    for (int n = 2; n <= 7; n++) {
        const Layout layouts[] = {
            {"no grouping, " + std::to_string(n) + " windows", false, false, Singles(n)},
            {"Windows 2000, " + std::to_string(n) + " windows", false, true, Singles(n)},
            {"grouping, " + std::to_string(n) + " single windows", true, false, Singles(n)},
        };
        int nFactorial = 1;
        for (int k = 2; k <= n; k++)
            nFactorial *= k;
        for (const Layout& l : layouts)
            EXPECT_EQ(nFactorial, SortEveryOrder(l, false)) << l.name;
    }
}

TEST(SortModel, CollapsedGroupsEveryOrder)
{
    const Layout layouts[] = {
        {"collapsed 3, single, collapsed 2", true, false, {{3, true}, {1, false}, {2, true}}},
        {"single, collapsed 2, single, collapsed 3, single, collapsed 2, single",
         true,
         false,
         {{1, false}, {2, true}, {1, false}, {3, true}, {1, false}, {2, true}, {1, false}}},
        {"collapsed groups only", true, false, {{2, true}, {4, true}, {3, true}, {2, true}, {2, true}}},
    };
    for (const Layout& l : layouts) {
        int nFactorial = 1;
        for (int k = 2; k <= (int)l.groups.size(); k++)
            nFactorial *= k;
        EXPECT_EQ(nFactorial, SortEveryOrder(l, false)) << l.name;
    }
}

TEST(SortModel, ExpandedGroupsEveryOrder)
{
    // With a group shown as several buttons only the orders that keep it together and in its
    // own order can be held: one for each order of the groups (3!, 5!, 4!).
    const struct
    {
        Layout layout;
        int nExact;
    } cases[] = {
        {{"expanded 2, single, expanded 3", true, false, {{2, false}, {1, false}, {3, false}}}, 6},
        {{"expanded 2, collapsed 3, single, single, expanded 2",
          true,
          false,
          {{2, false}, {3, true}, {1, false}, {1, false}, {2, false}}},
         5 * 4 * 3 * 2},
        {{"collapsed 2, expanded 3, single, expanded 2", true, false, {{2, true}, {3, false}, {1, false}, {2, false}}},
         4 * 3 * 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nExact, SortEveryOrder(c.layout, false)) << c.layout.name;
}

TEST(SortModel, WindowClosedDuringSortModeIsSkipped)
{
    const Layout layouts[] = {
        {"no grouping, 5 windows", false, false, Singles(5)},
        {"Windows 2000, 4 windows", false, true, Singles(4)},
        {"collapsed 2, single, expanded 2, single", true, false, {{2, true}, {1, false}, {2, false}, {1, false}}},
    };
    for (const Layout& l : layouts)
        EXPECT_LT(0, SortEveryOrder(l, true)) << l.name;
}
