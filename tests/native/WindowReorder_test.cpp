/*
 * Checks PlanWindowReorder by playing its plan out on a small model of the shell and comparing the
 * resulting window order. Parse turns a line of tokens into the button array and visible-id table
 * that the planner takes. The planner's handle lists and its count of leading windows left alone
 * then go to Shell, which applies them and writes the order back as tokens. Window handles are
 * one-based places in Bar::names, which ties these steps together.
 */
#include "sortmode/WindowReorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sortmode/ButtonNumbering.h"

namespace {

// A taskbar that groups, as tokens: "Gw" a window w of group G shown, "Gw." one folded in
// its collapsed group (a header "G" goes before each group's first window).
struct Bar
{
    std::vector<ReorderButton> buttons;
    // Maps a visible id to an index in buttons. For "A1. A2. B1" the buttons are header A, A1, A2,
    // header B, B1, and vi is {0, 4}: the collapsed header stands for its windows.
    std::vector<int> vi;
    std::vector<std::string> names; // by window handle - 1
};

Bar Parse(const std::string& text)
{
    Bar bar;
    size_t p = 0;
    char last = 0;
    while (p < text.size()) {
        size_t e = text.find(' ', p);
        if (e == std::string::npos)
            e = text.size();
        const std::string w = text.substr(p, e - p);
        p = e + 1;
        const int g = w[0] - 'A';
        // The letter is compared with the previous token's only, so a group's windows have to
        // stand next to each other in the text.
        if (w[0] != last) {
            bool collapsed = w.size() > 2 && w[2] == '.';
            bar.buttons.push_back({0, GROUPTYPE_HEADER, g});
            if (collapsed)
                bar.vi.push_back((int)bar.buttons.size() - 1);
            last = w[0];
        }
        bar.names.push_back(w.substr(0, 2));
        const bool folded = w.size() > 2 && w[2] == '.';
        // The name was added just before, so the first window gets handle 1 and 0 is left to
        // headers.
        bar.buttons.push_back({(uintptr_t)bar.names.size(), folded ? GROUPTYPE_FOLDED : GROUPTYPE_BUTTON, g});
        if (!folded)
            bar.vi.push_back((int)bar.buttons.size() - 1);
    }
    return bar;
}

// The shell's answer to the calls: a window taken off goes; one added goes behind the last
// window of its group, or at the end when the group has none.
std::string Shell(const Bar& bar, const std::vector<uintptr_t>& now, const std::vector<uintptr_t>& add, int keep)
{
    std::vector<uintptr_t> shown(now.begin(), now.begin() + keep);
    auto group = [&](uintptr_t h) { return bar.names[h - 1][0]; };
    // With keep 1 and add {1, 3, 2, 4} for "A1 A2 A3 B1", 3 goes behind 1, 2 behind 3, and 4 at
    // the end: "A1 A3 A2 B1".
    for (size_t k = keep; k < add.size(); k++) {
        size_t at = shown.size();
        for (size_t j = 0; j < shown.size(); j++)
            if (group(shown[j]) == group(add[k]))
                at = j + 1;
        shown.insert(shown.begin() + at, add[k]);
    }
    std::string s;
    for (uintptr_t h : shown)
        s += (s.empty() ? "" : " ") + bar.names[h - 1];
    return s;
}

} // namespace

TEST(WindowReorder, AnOrderKeepingGroupsTogetherIsShownAsPlanned)
{
    struct Case
    {
        const char* lpszName;
        const char* lpszBar;
        std::vector<int> target; // visible ids
        const char* lpszShown;
        int nKeep;
    };
    const Case cases[] = {
        {"a group's windows change places", "A1 A2 B1", {1, 0, 2}, "A2 A1 B1", 0},
        {"a group back out of the reverse", "A3 A2 A1 B1", {2, 1, 0, 3}, "A1 A2 A3 B1", 0},
        {"the leading windows stay, the group split there fills up", "A1 A2 A3 B1", {0, 2, 1, 3}, "A1 A3 A2 B1", 1},
        {"groups change places", "A1 A2 B1 C1", {2, 3, 0, 1}, "B1 C1 A1 A2", 0},
        {"a collapsed group moves with its windows in their order", "A1. A2. B1", {1, 0}, "B1 A1 A2", 0},
        {"the order as it stands: nothing moves", "A1 A2 B1", {0, 1, 2}, "A1 A2 B1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        const Bar bar = Parse(c.lpszBar);
        ASSERT_EQ(c.target.size(), bar.vi.size());
        EXPECT_TRUE(IsGroupingTaskbar(bar.buttons.data(), (int)bar.buttons.size()));
        std::vector<uintptr_t> now(bar.buttons.size()), target(bar.buttons.size());
        int keep = -1;
        const int n = PlanWindowReorder(bar.buttons.data(), (int)bar.buttons.size(), bar.vi.data(), c.target.data(),
                                        (int)c.target.size(), now.data(), target.data(), &keep);
        // Folded windows count too: the collapsed case has two visible ids, but n is 3.
        ASSERT_EQ((int)bar.names.size(), n);
        now.resize(n);
        target.resize(n);
        EXPECT_EQ(c.nKeep, keep);
        EXPECT_EQ(c.lpszShown, Shell(bar, now, target, keep));
    }
    const ReorderButton plain[] = {{1, GROUPTYPE_BUTTON, -1}, {2, GROUPTYPE_BUTTON, -1}};
    EXPECT_FALSE(IsGroupingTaskbar(plain, 2));
}
