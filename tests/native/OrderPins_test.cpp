#include "order/OrderPins.h"
#include "settings/DataMgr.h"
#include "sortmode/DragNotify.h"
#include "sortmode/KeyMove.h"
#include "sortmode/PinBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> v;
    for (std::string w; in >> w;)
        v.push_back(w);
    return v;
}

// A ranking written as program letters, "<" pinned first and ">" pinned last ("M< E P>"); a
// taskbar as windows, a program letter and a number ("P1 M2"). Letter X is "C:\Apps\X.exe".
struct Pinned
{
    std::vector<std::string> rankPaths, barPaths, names;
    std::vector<const char*> rank;
    std::vector<int> pins;
    std::vector<OrderButton> buttons;
    std::vector<uintptr_t> remembered;

    Pinned(const std::string& ranking, const std::string& bar, const std::string& memory = "")
    {
        for (const std::string& w : Words(ranking)) {
            rankPaths.push_back(std::string("C:\\Apps\\") + w[0] + ".exe");
            pins.push_back(w.size() < 2 ? ORDER_PIN_NONE : w[1] == '<' ? ORDER_PIN_FIRST : ORDER_PIN_LAST);
        }
        for (const std::string& p : rankPaths)
            rank.push_back(p.c_str());
        names = Words(bar);
        for (const std::string& w : names)
            barPaths.push_back(std::string("C:\\Apps\\") + w[0] + ".exe");
        for (size_t i = 0; i < names.size(); i++)
            buttons.push_back(OrderButton{barPaths[i].c_str(), Handle(names[i]), false});
        for (const std::string& w : Words(memory))
            remembered.push_back(Handle(w));
    }
    static uintptr_t Handle(const std::string& w) { return (uintptr_t)(w[0] * 100 + std::stoi(w.substr(1))); }

    // The placement as the windows' names, and whether it moves anything.
    std::string Place(bool* lpbMove)
    {
        OrderPlacementInput in = {buttons.data(),
                                  (int)buttons.size(),
                                  rank.data(),
                                  (int)rank.size(),
                                  remembered.empty() ? NULL : remembered.data(),
                                  (int)remembered.size(),
                                  false};
        std::vector<int> target(buttons.size(), -1);
        *lpbMove = PlacePinnedOrder(in, pins.data(), target.data());
        std::string out;
        for (int i : target)
            out += (out.empty() ? "" : " ") + names[(size_t)i];
        return out;
    }
};

} // namespace

TEST(OrderPins, PinnedProgramsStandFirstAndLastWhateverTheShellShows)
{
    // Mail first, Paint last, Editor unranked: every start order ends as Mail, Editor, Paint.
    std::vector<std::string> bar = {"E1", "M1", "P1"};
    do {
        std::string text = bar[0] + " " + bar[1] + " " + bar[2];
        Pinned s("M< P>", text);
        bool bMove = true;
        EXPECT_EQ("M1 E1 P1", s.Place(&bMove)) << text;
        EXPECT_EQ(text != "M1 E1 P1", bMove) << text;
    } while (std::next_permutation(bar.begin(), bar.end()));
}

TEST(OrderPins, BlocksKeepTheRankingAndTheMiddleKeepsTodaysRule)
{
    const struct
    {
        const char* name;
        const char* ranking;
        const char* bar;
        const char* memory;
        const char* out;
        bool bMove;
    } cases[] = {
        {"pinned ones in rank order", "A< B< X Y> Z>", "Z1 B1 C1 Y1 A1", "", "A1 B1 C1 Y1 Z1", true},
        {"a pinned program's windows together, in the remembered order", "M< E", "E1 M1 C1 M2", "M2 M1 E1",
         "M2 M1 E1 C1", true},
        {"the middle by rank, with the fewest moves", "M< X Y", "M1 C1 Y1 X1", "", "M1 C1 X1 Y1", true},
        {"the middle's kept order outranks the ranking there", "M< X Y", "M1 Y1 X1", "Y1 X1", "M1 Y1 X1", false},
        {"in place: nothing moves", "M< P>", "M1 M2 E1 C1 P1", "", "M1 M2 E1 C1 P1", false},
        {"a pinned program not running costs nothing", "Z< M< Q>", "M1 E1", "", "M1 E1", false},
        {"last only", "P>", "P1 E1 C1", "", "E1 C1 P1", true},
    };
    for (const auto& c : cases) {
        Pinned s(c.ranking, c.bar, c.memory);
        bool bMove = !c.bMove;
        EXPECT_EQ(c.out, s.Place(&bMove)) << c.name;
        EXPECT_EQ(c.bMove, bMove) << c.name;
    }
}

TEST(OrderPins, OrdersAreGatheredIntoTheirBlocks)
{
    const int F = ORDER_PIN_FIRST, L = ORDER_PIN_LAST, N = ORDER_PIN_NONE;
    const struct
    {
        const char* name;
        std::vector<int> pins; // by entry
        std::vector<int> ranks;
        std::vector<int> order;
        std::vector<int> out;
        bool bByRank;
    } cases[] = {
        {"stable without ranks", {N, F, L, F, N}, {}, {4, 2, 3, 0, 1}, {3, 1, 4, 0, 2}, false},
        {"by rank among the pinned, the middle as it was",
         {N, F, L, F, N},
         {9, 5, 7, 2, 1},
         {4, 2, 1, 0, 3},
         {3, 1, 4, 0, 2},
         true},
        {"an unknown pin value is none", {7, F}, {}, {0, 1}, {1, 0}, false},
    };
    for (const auto& c : cases) {
        std::vector<int> order = c.order;
        const bool bChanges = order != c.out;
        EXPECT_EQ(bChanges,
                  GatherPinBlocks(c.pins.data(), c.bByRank ? c.ranks.data() : NULL, (int)order.size(), order.data()))
            << c.name;
        EXPECT_EQ(c.out, order) << c.name;
    }
    std::vector<int> order = {1, 0};
    EXPECT_FALSE(GatherPinBlocks(NULL, NULL, 2, order.data()));
}

TEST(OrderPins, MovesStopAtTheBlocksEdges)
{
    const int F = ORDER_PIN_FIRST, L = ORDER_PIN_LAST, N = ORDER_PIN_NONE;
    // Entries 0 and 1 first, 2..4 between, 5 last.
    const std::vector<int> pins = {F, F, N, N, N, L};
    const struct
    {
        int id, dest, out;
    } cases[] = {{0, 4, 1}, {1, 0, 0}, {2, 0, 2}, {3, 5, 4}, {4, 3, 3}, {5, 1, 5}, {-1, 3, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.out, ClampToPinBlock(pins.data(), 6, c.id, c.dest)) << c.id << " to " << c.dest;
    EXPECT_EQ(0, ClampToPinBlock(NULL, 6, 0, 0)) << "nothing pinned: anywhere";
    EXPECT_EQ(5, ClampToPinBlock(NULL, 6, 0, 5));

    // Keys: Home and End and a step stop at the edge; one already there moves nothing.
    const struct
    {
        int pos, kind, newPos;
        bool bMoved;
    } keys[] = {{0, KEYMOVE_LAST, 1, true},  {1, KEYMOVE_NEXT, 1, false}, {3, KEYMOVE_FIRST, 2, true},
                {2, KEYMOVE_PREV, 2, false}, {4, KEYMOVE_LAST, 4, false}, {5, KEYMOVE_FIRST, 5, false}};
    for (const auto& k : keys) {
        std::vector<int> ids = {0, 1, 2, 3, 4, 5};
        int iNew = -1;
        EXPECT_EQ(k.bMoved, ApplyPinnedKeyMove(pins.data(), ids.data(), 6, k.pos, k.kind, &iNew)) << k.pos;
        EXPECT_EQ(k.newPos, iNew) << k.pos;
        EXPECT_EQ(k.pos, ids[(size_t)k.newPos]) << k.pos;
        if (!k.bMoved) {
            EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), ids) << k.pos;
        }
    }

    // A drag of the first pinned button towards the end snaps to the edge of its block.
    std::vector<KRect> positions;
    for (int p = 0; p < 6; p++)
        positions.push_back(KRect{p * 10, 0, p * 10 + 10, 10});
    std::vector<int> order = {0, 1, 2, 3, 4, 5};
    std::vector<ButtonMove> moves(6);
    MoveAnswer a = DecideMoveNotify(positions.data(), order.data(), 6, 0, KPoint{45, 5}, false, moves.data(),
                                    pins.data());
    EXPECT_TRUE(a.bHandled);
    EXPECT_EQ(1, a.iDest);
    EXPECT_EQ((std::vector<int>{1, 0, 2, 3, 4, 5}), order);
    // Smooth, over its own block's edge while already there: nothing slides.
    order = {1, 0, 2, 3, 4, 5};
    a = DecideMoveNotify(positions.data(), order.data(), 6, 0, KPoint{45, 5}, true, moves.data(), pins.data());
    EXPECT_FALSE(a.bHandled);
    EXPECT_EQ((std::vector<int>{1, 0, 2, 3, 4, 5}), order);
}
