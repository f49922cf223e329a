#include "order/OrderHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The taskbar as window names; "0" is the handle 0, any other name a handle of its own.
struct Taskbar
{
    std::vector<std::string> names;
    std::vector<std::string> order;

    uintptr_t HandleOf(const std::string& name)
    {
        if (name == "0")
            return 0;
        for (size_t i = 0; i < names.size(); i++)
            if (names[i] == name)
                return 0x1000 + 4 * i;
        names.push_back(name);
        return 0x1000 + 4 * (names.size() - 1);
    }
    std::vector<uintptr_t> Handles()
    {
        std::vector<uintptr_t> v;
        for (const std::string& s : order)
            v.push_back(HandleOf(s));
        return v;
    }
};

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> v;
    std::string w;
    while (in >> w)
        v.push_back(w);
    return v;
}

std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& w : v)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

// Runs a script of steps split by ';' from the order lpszStart:
//   P         Push the current order (before a change Kestrel makes)
//   P0        Push nothing (no windows)
//   = A B C   the order is now A B C (Kestrel's change, or the shell's windows came and went)
//   U A B C   Undo gives a change; applied, the order is A B C
//   U-        Undo has nothing to give: the identity
//   C1 / C0   CanUndo is true / false
//   W1 / W0   WouldUndo of the current order is true / false
void RunScript(const char* lpszStart, const char* lpszScript)
{
    SCOPED_TRACE(std::string(lpszStart) + " : " + lpszScript);
    std::unique_ptr<COrderHistory> history(new COrderHistory);
    Taskbar bar;
    bar.order = Words(lpszStart);
    std::string script = lpszScript;
    size_t p = 0;
    int iStep = 0;
    while (p < script.size()) {
        size_t e = script.find(';', p);
        if (e == std::string::npos)
            e = script.size();
        std::vector<std::string> w = Words(script.substr(p, e - p));
        p = e + 1;
        iStep++;
        SCOPED_TRACE("step " + std::to_string(iStep));
        ASSERT_FALSE(w.empty());
        const std::string op = w[0];
        w.erase(w.begin());
        if (op == "P") {
            const std::vector<uintptr_t> h = bar.Handles();
            history->Push(h.data(), (int)h.size());
        } else if (op == "P0") {
            history->Push(NULL, 0);
        } else if (op == "=") {
            bar.order = w;
        } else if (op == "C1" || op == "C0") {
            EXPECT_EQ(op == "C1", history->CanUndo());
        } else if (op == "W1" || op == "W0") {
            const std::vector<uintptr_t> h = bar.Handles();
            EXPECT_EQ(op == "W1", history->WouldUndo(h.data(), (int)h.size()));
        } else if (op == "U" || op == "U-") {
            const std::vector<uintptr_t> h = bar.Handles();
            std::vector<int> target(h.size(), -7);
            const bool bChange = history->Undo(h.data(), (int)h.size(), target.data());
            EXPECT_EQ(op == "U", bChange);
            std::vector<bool> seen(h.size(), false);
            std::vector<std::string> after;
            for (int i : target) {
                ASSERT_TRUE(i >= 0 && i < (int)h.size() && !seen[i]) << "not a permutation";
                seen[i] = true;
                after.push_back(bar.order[i]);
            }
            EXPECT_EQ(op == "U" ? Join(w) : Join(bar.order), Join(after));
            bar.order = after;
        } else {
            FAIL() << "unknown step " << op;
        }
    }
}

TEST(OrderHistory, UndoAndItsRedoAlternate)
{
    const struct
    {
        const char* lpszStart;
        const char* lpszScript;
    } cases[] = {
        // Nothing to undo.
        {"A B C", "C0; U-; C0"},
        {"A B C", "P; = C B A; C1; U A B C; C1"},
        // Undo, then Undo the Undo, and on.
        {"A B C", "P; = C B A; U A B C; U C B A; U A B C; U C B A"},
        // Only the newest change is undone: the older ones are there to skip to.
        {"A B C", "P; = B A C; P; = B C A; U B A C; U B C A; U B A C"},
        // A change after an Undo drops the redo: B A C never comes back.
        {"A B C", "P; = B A C; U A B C; P; = C A B; U A B C; U C A B; U A B C"},
        {"A B C", "P; = B A C; U A B C; P; U-"},
        {"A B", "P; = B A; U A B; P0; C0; U-"},
        // Windows gone since: the others go back into the kept order.
        {"A B C D", "P; = D C B A; = D B C; U B C D"},
        {"A B C D", "P; = D C B A; U A B C D; = D B C; U D C B"},
        // New windows (and 0, a repeat) stay where they are; the others fill the rest.
        {"A B C", "P; = C B A; = C X B A; U A X B C"},
        {"A 0 B", "P; = 0 B A; U 0 A B"},
        {"A B", "P; = B A B; U A B B"},
        // An order that would change nothing is dropped and the older one taken.
        {"A B C", "P; = B A C; P; U A B C"},
        {"A B", "P; = C D; U-; C0"},
        // A redo that would change nothing (the Undo's order did not hold) is dropped too.
        {"A B C", "P; = C B A; U A B C; = C B A; U-; C0"},
        // Undo is offered only while it would change something: not once the kept windows
        // closed or the taskbar stands in the kept order, as the redo is.
        {"A B", "W0; P; = B A; W1; = C D; C1; W0; U-"},
        {"A B C", "P; = C B A; W1; = A B C; W0; = C B A; W1"},
        {"A B C", "P; = C B A; U A B C; W1; = X; W0; = A X C; W1; U C X A"},
    };
    for (const auto& c : cases)
        RunScript(c.lpszStart, c.lpszScript);
}

// ORDER_HISTORY_DEPTH orders are kept: the oldest of them is still reached past newer ones
// that would change nothing, one more Push forgets it.
TEST(OrderHistory, KeepsTheNewestOrdersUpToTheDepth)
{
    std::string kept = "P; = A B";
    for (int i = 1; i < ORDER_HISTORY_DEPTH; i++)
        kept += "; P";
    RunScript("B A", (kept + "; U B A").c_str());
    RunScript("B A", (kept + "; P; U-").c_str());
}

// Of a long order the first ORDER_HISTORY_WINDOWS windows are kept; the later ones are as new
// and stay where they are.
TEST(OrderHistory, KeepsTheFirstWindowsOfALongOrder)
{
    const int n = ORDER_HISTORY_WINDOWS + 88;
    std::vector<uintptr_t> before(n);
    for (int i = 0; i < n; i++)
        before[i] = 0x100 + i;
    std::unique_ptr<COrderHistory> history(new COrderHistory);
    history->Push(before.data(), n);
    const std::vector<uintptr_t> now(before.rbegin(), before.rend());
    std::vector<int> target(n);
    ASSERT_TRUE(history->Undo(now.data(), n, target.data()));
    for (int p = 0; p < 88; p++)
        EXPECT_EQ(p, target[p]) << "beyond the kept windows: stays";
    for (int p = 88; p < n; p++)
        ASSERT_EQ(before[p - 88], now[target[p]]) << "at " << p;
}

} // namespace
