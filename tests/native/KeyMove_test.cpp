#include "sortmode/DragRotation.h"
#include "sortmode/KeyMove.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(KeyMove, KeysFollowTheTaskbarsDirection)
{
    struct Case
    {
        int nKey;
        bool bVertical;
        int nMove;
    };
    const Case cases[] = {
        {0x25, false, KEYMOVE_PREV},
        {0x27, false, KEYMOVE_NEXT},
        {0x26, false, -1},
        {0x28, false, -1},
        {0x26, true, KEYMOVE_PREV},
        {0x28, true, KEYMOVE_NEXT},
        {0x25, true, -1},
        {0x27, true, -1},
        {0x24, false, KEYMOVE_FIRST},
        {0x23, false, KEYMOVE_LAST},
        {0x24, true, KEYMOVE_FIRST},
        {0x23, true, KEYMOVE_LAST},
        {0x0D, false, -1},
        {0x21, false, -1},
        {0x29, true, -1},
        {'P', false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nMove, KeyMoveOf(c.nKey, c.bVertical)) << "key " << c.nKey << " vertical " << c.bVertical;
}

std::string Text(const std::vector<int>& v)
{
    std::string s;
    for (int i : v)
        s += std::to_string(i);
    return s;
}

std::vector<int> Order(const char* lpsz)
{
    std::vector<int> v;
    for (; *lpsz; lpsz++)
        v.push_back(*lpsz - '0');
    return v;
}

TEST(KeyMove, MovesShiftTheButtonsBetweenAndStopAtTheEnds)
{
    struct Case
    {
        const char* lpszOrder;
        int iPos;
        int nKind;
        bool bMoved;
        const char* lpszAfter;
        int iNewPos;
    };
    const Case cases[] = {
        {"40213", 2, KEYMOVE_PREV, true, "42013", 1},
        {"40213", 2, KEYMOVE_NEXT, true, "40123", 3},
        {"40213", 3, KEYMOVE_FIRST, true, "14023", 0},
        {"40213", 1, KEYMOVE_LAST, true, "42130", 4},
        {"40213", 1, KEYMOVE_FIRST, true, "04213", 0},
        {"40213", 3, KEYMOVE_LAST, true, "40231", 4},
        {"40213", 0, KEYMOVE_PREV, false, "40213", 0},
        {"40213", 0, KEYMOVE_FIRST, false, "40213", 0},
        {"40213", 4, KEYMOVE_NEXT, false, "40213", 4},
        {"40213", 4, KEYMOVE_LAST, false, "40213", 4},
        {"40213", 5, KEYMOVE_PREV, false, "40213", 5},
        {"40213", -1, KEYMOVE_NEXT, false, "40213", -1},
        {"40213", 2, 4, false, "40213", 2},
        {"40213", 2, -1, false, "40213", 2},
        {"0", 0, KEYMOVE_NEXT, false, "0", 0},
        {"10", 0, KEYMOVE_NEXT, true, "01", 1},
        {"10", 1, KEYMOVE_PREV, true, "01", 0},
    };
    for (const Case& c : cases) {
        std::vector<int> order = Order(c.lpszOrder);
        int iNewPos = 99;
        EXPECT_EQ(c.bMoved, ApplyKeyMove(order.data(), (int)order.size(), c.iPos, c.nKind, &iNewPos))
            << c.lpszOrder << " at " << c.iPos << " kind " << c.nKind;
        EXPECT_EQ(c.lpszAfter, Text(order)) << c.lpszOrder << " at " << c.iPos << " kind " << c.nKind;
        EXPECT_EQ(c.iNewPos, iNewPos) << c.lpszOrder << " at " << c.iPos << " kind " << c.nKind;
    }
    std::vector<int> order = Order("012");
    EXPECT_TRUE(ApplyKeyMove(order.data(), 3, 0, KEYMOVE_LAST, NULL));
    EXPECT_EQ("120", Text(order));
}

// A sort mode's keys on a vertical taskbar, the marked button following its moves: Down twice,
// Home, Up at the top (no move, none recorded), End; then every move taken back, newest
// first, each putting the marked button back where it was.
TEST(KeyMove, TakeBackUndoesTheMovesNewestFirst)
{
    std::vector<int> order = Order("01234");
    CKeyMoveLog log;
    EXPECT_FALSE(log.TakeBack(order.data(), 5, NULL));
    const struct
    {
        int nKey;
        const char* lpszAfter;
        int iPos;
    } keys[] = {{0x28, "02134", 2}, {0x28, "02314", 3}, {0x24, "10234", 0}, {0x26, "10234", 0}, {0x23, "02341", 4}};
    int iPos = 1;
    for (const auto& k : keys) {
        int iNewPos;
        if (ApplyKeyMove(order.data(), 5, iPos, KeyMoveOf(k.nKey, true), &iNewPos))
            log.Record(iPos, iNewPos);
        iPos = iNewPos;
        ASSERT_EQ(k.lpszAfter, Text(order));
        ASSERT_EQ(k.iPos, iPos);
    }
    const struct
    {
        const char* lpszAfter;
        int iPos;
    } back[] = {{"10234", 0}, {"02314", 3}, {"02134", 2}, {"01234", 1}};
    for (const auto& b : back) {
        int iBack = -1;
        ASSERT_TRUE(log.TakeBack(order.data(), 5, &iBack));
        EXPECT_EQ(b.lpszAfter, Text(order));
        EXPECT_EQ(b.iPos, iBack);
    }
    EXPECT_FALSE(log.CanTakeBack());
    EXPECT_FALSE(log.TakeBack(order.data(), 5, NULL));
    EXPECT_EQ("01234", Text(order));
}

// Random moves taken back in full give the start again; past the bound only the newest
// KEYMOVE_LOG_MAX come back, which leaves the order of the moves before them.
TEST(KeyMove, TakeBackKeepsTheNewestMovesUpToTheBound)
{
    std::mt19937 rng(3);
    const int n = 9;
    for (int nMoves : {1, 10, KEYMOVE_LOG_MAX, KEYMOVE_LOG_MAX + 1, 3 * KEYMOVE_LOG_MAX + 5}) {
        std::vector<int> order(n);
        for (int i = 0; i < n; i++)
            order[i] = i;
        CKeyMoveLog log;
        std::vector<int> beforeKept = order;
        int nDone = 0;
        while (nDone < nMoves) {
            if (nMoves - nDone == KEYMOVE_LOG_MAX)
                beforeKept = order;
            const int iPos = (int)(rng() % n);
            int iNewPos;
            if (!ApplyKeyMove(order.data(), n, iPos, (int)(rng() % 4), &iNewPos))
                continue;
            log.Record(iPos, iNewPos);
            nDone++;
        }
        int nBack = 0;
        while (log.TakeBack(order.data(), n, NULL))
            nBack++;
        EXPECT_EQ(nMoves < KEYMOVE_LOG_MAX ? nMoves : KEYMOVE_LOG_MAX, nBack) << nMoves << " moves";
        EXPECT_EQ(Text(beforeKept), Text(order)) << nMoves << " moves";
    }
}

// Keys and drags of one sort mode, then Ctrl+Z. A script is words: "Kft" a key moves the entry
// at f to t, "Dnft" a step of drag n takes its entry from f to t (as the move loop's
// notifications rotate the order), "Z" Ctrl+Z.
TEST(KeyMove, TakeBackTakesAWholeDragBackLikeAKeyMove)
{
    struct Case
    {
        const char* lpszStart;
        const char* lpszScript;
        const char* lpszAfter;
        bool bMore; // a move is left to take back
    };
    const Case cases[] = {
        // Mail Editor Paint; Right on Mail; Paint dragged to the front; Ctrl+Z puts Paint back.
        {"012", "K01 D121 D110 Z", "102", true},
        {"012", "K01 D121 D110 Z Z", "012", false},
        // Two drags of the same button, one after the other, are two moves.
        {"0123", "D130 D201 Z", "3012", true},
        {"0123", "D130 D201 Z Z", "0123", false},
        // A drag that brings its button back to its place keeps nothing; Ctrl+Z takes the key.
        {"0123", "K01 D132 D123 Z", "0123", false},
        // Back and forth and on: one move from where the drag began.
        {"0123", "D101 D110 D102 D123 Z", "0123", false},
        // A step onto the button's own position (a snap) moves nothing.
        {"012", "K10 D111 Z", "012", false},
        // A key after a drag, taken back first.
        {"0123", "D103 K21 Z", "1230", true},
        {"0123", "D103 K21 Z Z", "0123", false},
    };
    for (const Case& c : cases) {
        std::vector<int> order = Order(c.lpszStart);
        const int n = (int)order.size();
        std::vector<ButtonMove> moves(n);
        CKeyMoveLog log;
        for (const char* p = c.lpszScript; *p != 0; p++) {
            if (*p == 'K') {
                const int iFrom = p[1] - '0', iTo = p[2] - '0';
                const int nKind = iTo == 0       ? KEYMOVE_FIRST
                                  : iTo == n - 1 ? KEYMOVE_LAST
                                  : iTo < iFrom  ? KEYMOVE_PREV
                                                 : KEYMOVE_NEXT;
                int iNewPos = -1;
                ASSERT_TRUE(ApplyKeyMove(order.data(), n, iFrom, nKind, &iNewPos)) << c.lpszScript;
                ASSERT_EQ(iTo, iNewPos) << c.lpszScript;
                log.Record(iFrom, iNewPos);
                p += 2;
            } else if (*p == 'D') {
                const int iFrom = p[2] - '0', iTo = p[3] - '0';
                RotateOrder(order.data(), n, iFrom, iTo, moves.data());
                log.RecordDrag((unsigned)(p[1] - '0'), iFrom, iTo);
                p += 3;
            } else if (*p == 'Z') {
                log.TakeBack(order.data(), n, NULL);
            }
        }
        EXPECT_EQ(c.lpszAfter, Text(order)) << c.lpszStart << ": " << c.lpszScript;
        EXPECT_EQ(c.bMore, log.CanTakeBack()) << c.lpszStart << ": " << c.lpszScript;
    }
}

// Random keys and drags of several steps: Ctrl+Z walks back through every order a key or a
// whole drag left, newest first, and ends at the start.
TEST(KeyMove, TakeBackWalksBackThroughKeysAndDragsInAnyMix)
{
    std::mt19937 rng(11);
    const int n = 7;
    std::vector<ButtonMove> moves(n);
    for (int nRun = 0; nRun < 50; nRun++) {
        std::vector<int> order(n);
        for (int i = 0; i < n; i++)
            order[i] = i;
        CKeyMoveLog log;
        std::vector<std::vector<int>> before; // the order before each move kept
        unsigned nDrag = 0;
        for (int nMove = 0; nMove < 20; nMove++) {
            const std::vector<int> start = order;
            int iPos = (int)(rng() % n);
            if (rng() % 2 == 0) {
                int iNewPos;
                if (ApplyKeyMove(order.data(), n, iPos, (int)(rng() % 4), &iNewPos))
                    log.Record(iPos, iNewPos);
            } else {
                nDrag++;
                for (int nStep = 1 + (int)(rng() % 4); nStep > 0; nStep--) {
                    const int iDest = (int)(rng() % n);
                    RotateOrder(order.data(), n, iPos, iDest, moves.data());
                    log.RecordDrag(nDrag, iPos, iDest);
                    iPos = iDest;
                }
            }
            if (order != start)
                before.push_back(start);
        }
        while (!before.empty()) {
            ASSERT_TRUE(log.TakeBack(order.data(), n, NULL)) << "run " << nRun;
            ASSERT_EQ(Text(before.back()), Text(order)) << "run " << nRun;
            before.pop_back();
        }
        EXPECT_FALSE(log.CanTakeBack()) << "run " << nRun;
    }
}

TEST(KeyMove, LogIgnoresNonMovesAndForgetsMovesThatNoLongerFit)
{
    std::vector<int> order = Order("0123");
    CKeyMoveLog log;
    log.Record(2, 2);
    log.Record(-1, 2);
    log.Record(2, -1);
    EXPECT_FALSE(log.CanTakeBack());

    log.Record(0, 1);
    log.Record(3, 6); // recorded on a longer order
    EXPECT_FALSE(log.TakeBack(order.data(), 4, NULL));
    EXPECT_FALSE(log.CanTakeBack()); // the older move went with it: its positions are unsure
    EXPECT_EQ("0123", Text(order));

    log.Record(0, 3);
    log.Clear();
    EXPECT_FALSE(log.TakeBack(order.data(), 4, NULL));
}

} // namespace
