/*
 * Keeps an order in three consecutive blocks: pinned first, unpinned, pinned last. The block edges
 * come from counting pins, not from the order itself, so clamping a position is only meaningful
 * while the order is already gathered into its blocks; GatherPinBlocks establishes that and
 * ApplyPinnedKeyMove preserves it.
 */
#include "sortmode/PinBlocks.h"

#include <stddef.h>

#include "settings/DataMgr.h"
#include "sortmode/KeyMove.h"

namespace {

// Without a pin array, or for an id outside 0..n-1, the button counts as unpinned.
int PinAt(const int* lpnPin, int n, int iId)
{
    return lpnPin != NULL && iId >= 0 && iId < n ? OrderPinOf(lpnPin[iId]) : ORDER_PIN_NONE;
}

int BlockOf(int nPin)
{
    return nPin == ORDER_PIN_FIRST ? 0 : nPin == ORDER_PIN_LAST ? 2 : 1;
}

} // namespace

// With n 6, two pinned first and one last, the blocks are 0..1, 2..4 and 5..5. An empty block
// gives a high edge one below the low edge.
void PinBlockEdges(const int* lpnPin, int n, int nPin, int* lpiLow, int* lpiHigh)
{
    int nFirst = 0, nLast = 0;
    for (int i = 0; i < n; i++) {
        const int nOf = PinAt(lpnPin, n, i);
        nFirst += nOf == ORDER_PIN_FIRST ? 1 : 0;
        nLast += nOf == ORDER_PIN_LAST ? 1 : 0;
    }
    const int nBlock = BlockOf(OrderPinOf(nPin));
    *lpiLow = nBlock == 0 ? 0 : nBlock == 1 ? nFirst : n - nLast;
    *lpiHigh = nBlock == 0 ? nFirst - 1 : nBlock == 1 ? n - nLast - 1 : n - 1;
}

int ClampToPinBlock(const int* lpnPin, int n, int iId, int iDest)
{
    int iLow = 0, iHigh = 0;
    PinBlockEdges(lpnPin, n, PinAt(lpnPin, n, iId), &iLow, &iHigh);
    if (iLow > iHigh)
        return iDest;
    return iDest < iLow ? iLow : iDest > iHigh ? iHigh : iDest;
}

bool GatherPinBlocks(const int* lpnPin, const int* lpiRank, int n, int* lpiOrder)
{
    if (lpnPin == NULL || lpiOrder == NULL || n < 2)
        return false;
    // An insertion sort by block, then rank among the pinned: stable, and n is a taskbar's.
    bool bChanged = false;
    for (int p = 1; p < n; p++) {
        const int v = lpiOrder[p];
        const int nBlock = BlockOf(PinAt(lpnPin, n, v));
        // Unpinned entries all get rank 0, so they tie and keep their relative order.
        const int nRank = lpiRank != NULL && nBlock != 1 && v >= 0 && v < n ? lpiRank[v] : 0;
        int q = p;
        while (q > 0) {
            const int w = lpiOrder[q - 1];
            const int nBlockW = BlockOf(PinAt(lpnPin, n, w));
            const int nRankW = lpiRank != NULL && nBlockW != 1 && w >= 0 && w < n ? lpiRank[w] : 0;
            // Stopping at an equal rank is what makes the sort stable.
            if (nBlockW < nBlock || (nBlockW == nBlock && nRankW <= nRank))
                break;
            lpiOrder[q] = w;
            q--;
        }
        if (q != p) {
            lpiOrder[q] = v;
            bChanged = true;
        }
    }
    return bChanged;
}

bool ApplyPinnedKeyMove(const int* lpnPin, int* lpiOrder, int n, int iPos, int nKind, int* lpiNewPos)
{
    int iNew = iPos;
    if (lpiNewPos != NULL)
        *lpiNewPos = iPos;
    if (!ApplyKeyMove(lpiOrder, n, iPos, nKind, &iNew))
        return false;
    // The full move comes first, then a shift back to the block's edge: with two pinned first,
    // Home takes an unpinned entry from 4 to 0 and then to 2, which puts the pinned ones back in
    // place.
    const int iStop = ClampToPinBlock(lpnPin, n, lpiOrder[iNew], iNew);
    if (iStop != iNew)
        MoveEntry(lpiOrder, iNew, iStop);
    if (lpiNewPos != NULL)
        *lpiNewPos = iStop;
    // False also when the clamp led back to iPos; the second shift has then undone the first.
    return iStop != iPos;
}
