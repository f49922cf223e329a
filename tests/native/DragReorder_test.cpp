/*
 * Checks the arithmetic of dragging a button along a row: which position the cursor picks, how the
 * order is rotated to put the button there, and which neighbours have to move. An order array is
 * indexed by position and holds visible ids, so a drag turns {0, 1, 2, 3} into {1, 2, 3, 0} when
 * the first button goes last. FindDragDestination and RotateOrder are tested alone, and
 * DecideMoveNotify is tested for the combined answer to a cursor move. DecideDropNotify only looks
 * up the position a button holds when it is dropped.
 */
#include "sortmode/DragDestination.h"
#include "sortmode/DragNotify.h"
#include "sortmode/DragRotation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A horizontal row of n buttons, 40 x 24 each, from x = 0.
std::vector<KRect> Row(int n)
{
    std::vector<KRect> r;
    for (int p = 0; p < n; p++)
        r.push_back(KRect{p * 40, 0, p * 40 + 40, 24});
    return r;
}

// Halves with integer division; the fourth button of a row, x 120 to 160, gives (140, 12).
KPoint CentreOf(const KRect& r)
{
    return KPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct Drag
{
    std::vector<int> order;
    std::vector<ButtonMove> moves;
    MoveAnswer answer;
};

// Takes the order by value because DecideMoveNotify rotates it in place; the caller's row stays as
// the starting state and the rotated copy goes into the result.
Drag Notify(const std::vector<KRect>& positions, std::vector<int> order, int iVisibleId, KPoint pt, bool bSmooth)
{
    Drag d;
    // One element more than there are buttons, so the vector is not empty even for an empty order.
    // A rotation writes at most one move per displaced button, which is fewer than the buttons.
    std::vector<ButtonMove> moves(order.size() + 1);
    d.answer = DecideMoveNotify(positions.data(), order.data(), (int)order.size(), iVisibleId, pt, bSmooth,
                                moves.data());
    d.order = order;
    // Only the first nMoves entries were filled in; the rest are still the vector's initial values
    // and must not be compared.
    d.moves.assign(moves.begin(), moves.begin() + d.answer.nMoves);
    return d;
}

// Flattens the moves into pairs so that a table row can list them as plain numbers: {2, 3, 1, 2}
// means id 2 to position 3, then id 1 to position 2. The order of the moves is compared too.
std::vector<int> MovesOf(const Drag& d) // visible id, position, ...
{
    std::vector<int> r;
    for (const ButtonMove& m : d.moves) {
        r.push_back(m.iVisibleId);
        r.push_back(m.iPosition);
    }
    return r;
}

} // namespace

TEST(DragReorder, WorkedDragsSnapAndSlide)
{
    const std::vector<KRect> row = Row(4);
    struct Case
    {
        const char* name;
        std::vector<int> order;
        int iVisibleId;
        KPoint pt;
        bool bSmooth;
        bool bHandled, bSnap;
        int iSrc, iDest;
        std::vector<int> after, moves;
    };
    // The centres lie at x = 20, 60, 100 and 140, all at y = 12. The smooth case at (95, 8) is 5*5
    // + 4*4 = 41 from the third centre, under the limit of 200, so it moves without snapping. At
    // (80, 12) both neighbours are 20*20 = 400 away: smooth dragging refuses them, while snapping
    // takes the smaller position.
    const Case cases[] = {
        {"position 0 to 3",
         {0, 1, 2, 3},
         0,
         CentreOf(row[3]),
         false,
         true,
         true,
         0,
         3,
         {1, 2, 3, 0},
         {1, 0, 2, 1, 3, 2}},
        {"position 3 to 1", {0, 1, 2, 3}, 3, KPoint{45, 3}, false, true, true, 3, 1, {0, 3, 1, 2}, {2, 3, 1, 2}},
        {"on its own position it still snaps",
         {1, 2, 3, 0},
         0,
         KPoint{150, 20},
         false,
         true,
         true,
         3,
         3,
         {1, 2, 3, 0},
         {}},
        {"equal distance: the smaller position",
         {0, 1, 2, 3},
         3,
         KPoint{80, 12},
         false,
         true,
         true,
         3,
         1,
         {0, 3, 1, 2},
         {2, 3, 1, 2}},
        {"smooth, near another centre",
         {0, 1, 2, 3},
         0,
         KPoint{95, 8},
         true,
         true,
         false,
         0,
         2,
         {1, 2, 0, 3},
         {1, 0, 2, 1}},
        {"smooth, between two centres: nothing",
         {0, 1, 2, 3},
         0,
         KPoint{80, 12},
         true,
         false,
         false,
         -1,
         -1,
         {0, 1, 2, 3},
         {}},
        {"smooth, over its own position: nothing",
         {1, 0, 2, 3},
         0,
         KPoint{60, 12},
         true,
         false,
         false,
         -1,
         -1,
         {1, 0, 2, 3},
         {}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, as the checks below are the same for all rows.
        SCOPED_TRACE(c.name);
        const Drag d = Notify(row, c.order, c.iVisibleId, c.pt, c.bSmooth);
        EXPECT_EQ(c.bHandled, d.answer.bHandled);
        EXPECT_EQ(c.bSnap, d.answer.bSnap);
        EXPECT_EQ(c.iSrc, d.answer.iSrc);
        EXPECT_EQ(c.iDest, d.answer.iDest);
        EXPECT_EQ(c.after, d.order);
        EXPECT_EQ(c.moves, MovesOf(d));
    }
}

TEST(DragReorder, SmoothThresholdIsAboutAThirdOfTheWidth)
{
    // Width 40: within d*d <= 200 of the centre (20, 12), so 14 pixels qualify and 15 do not.
    const std::vector<KRect> row = Row(2);
    EXPECT_EQ(0, FindDragDestination(row.data(), 2, KPoint{20 + 14, 12}, true));
    EXPECT_EQ(-1, FindDragDestination(row.data(), 2, KPoint{20 + 15, 12}, true));
    // The limit itself still qualifies: 100 + 100 = 200 passes, and one pixel lower 100 + 121 =
    // 221 does not.
    EXPECT_EQ(0, FindDragDestination(row.data(), 2, KPoint{20 + 10, 12 + 10}, true));
    EXPECT_EQ(-1, FindDragDestination(row.data(), 2, KPoint{20 + 10, 12 + 11}, true));
    // Without smooth dragging any distance will do.
    EXPECT_EQ(0, FindDragDestination(row.data(), 2, KPoint{-500, 300}, false));
}

TEST(DragReorder, NearerUnqualifiedPositionStillLowersTheBest)
{
    // A wide position that qualifies and a narrow nearer one that misses its threshold: the
    // wide one wins only when it comes first.
    const KRect wide = {0, 0, 100, 20}, narrow = {100, 0, 110, 20};
    const KPoint pt = {80, 10}; // 900 from the wide centre (limit 1250), 625 from the narrow (12)
    const KRect wideFirst[] = {wide, narrow};
    const KRect narrowFirst[] = {narrow, wide};
    // The wide position is taken at 900, then the narrow one lowers the best distance to 625
    // without becoming the destination. In the other order 625 is set first, so the wide one is no
    // longer nearer and nothing is chosen.
    EXPECT_EQ(0, FindDragDestination(wideFirst, 2, pt, true));
    EXPECT_EQ(-1, FindDragDestination(narrowFirst, 2, pt, true));
    EXPECT_EQ(1, FindDragDestination(wideFirst, 2, pt, false));
}

TEST(DragReorder, CentresTruncateTowardZero)
{
    // Centre of (-3, 0)-(0, 2) is (-1, 1), of (0, 0)-(3, 2) is (1, 1): the cursor at x = 0
    // ties, and the first wins.
    const KRect odd[] = {{0, 0, 3, 2}, {-3, 0, 0, 2}};
    // Rounding down would put the centre of the negative rectangle at -2, farther from the cursor
    // than 1, and the swapped check below would then give 1.
    EXPECT_EQ(0, FindDragDestination(odd, 2, KPoint{0, 1}, false));
    const KRect oddSwapped[] = {{-3, 0, 0, 2}, {0, 0, 3, 2}};
    EXPECT_EQ(0, FindDragDestination(oddSwapped, 2, KPoint{0, 1}, false));
    EXPECT_EQ(1, FindDragDestination(oddSwapped, 2, KPoint{1, 1}, false));
}

TEST(DragReorder, NoPositionsNoDestination)
{
    std::vector<int> order;
    ButtonMove moves[1];
    // With a count of 0 the null positions and the possibly null data() of an empty vector must
    // not be read.
    const MoveAnswer a = DecideMoveNotify(NULL, order.data(), 0, 0, KPoint{0, 0}, false, moves);
    EXPECT_FALSE(a.bHandled);
    EXPECT_EQ(0, a.nMoves);
    EXPECT_EQ(-1, FindDragDestination(NULL, 0, KPoint{0, 0}, true));
}

TEST(DragReorder, RotationTakesOneButtonAcross)
{
    // Every source and destination on six positions: the result is the button taken out and
    // put back at the destination, and each displaced button is moved once onto its new place.
    const int n = 6;
    for (int src = 0; src < n; src++) {
        for (int dest = 0; dest < n; dest++) {
            std::vector<int> order = {4, 0, 5, 2, 1, 3};
            std::vector<int> expected = order;
            const int id = expected[src];
            // The destination counts positions after the removal. Taking 0 from position 1 to 4
            // gives {4, 5, 2, 1, 3} and then {4, 5, 2, 1, 0, 3}, with three buttons displaced.
            expected.erase(expected.begin() + src);
            expected.insert(expected.begin() + dest, id);
            std::vector<ButtonMove> moves(n);
            const int nMoves = RotateOrder(order.data(), n, src, dest, moves.data());
            EXPECT_EQ(expected, order) << src << " -> " << dest;
            // An assertion that stops the test, because the loop below indexes the moves by this
            // count.
            ASSERT_EQ(src > dest ? src - dest : dest - src, nMoves);
            for (int m = 0; m < nMoves; m++) {
                EXPECT_NE(id, moves[m].iVisibleId);
                EXPECT_EQ(moves[m].iVisibleId, order[moves[m].iPosition]);
            }
        }
    }
}

TEST(DragReorder, DropIntoTheHeldPosition)
{
    const int order[] = {2, 0, 3, 1};
    // Id 1 stands at index 3 of the order, so that is its position; an id that is not there gives
    // -1.
    EXPECT_EQ(3, DecideDropNotify(order, 4, 1));
    EXPECT_EQ(0, DecideDropNotify(order, 4, 2));
    EXPECT_EQ(-1, DecideDropNotify(order, 4, 7));
}

TEST(DragReorder, ButtonMissingFromTheOrderMovesNothing)
{
    const std::vector<KRect> row = Row(3);
    const Drag d = Notify(row, {0, 1, 2}, 5, CentreOf(row[1]), false);
    // The move counts as handled although id 5 has no source position; only the rotation is left
    // out.
    EXPECT_TRUE(d.answer.bHandled);
    EXPECT_EQ(-1, d.answer.iSrc);
    EXPECT_EQ(0, d.answer.nMoves);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), d.order);
}
