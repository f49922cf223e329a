#include "order/OrderPins.h"

#include <stddef.h>

#include <new>

#include "order/OrderRanking.h"
#include "settings/DataMgr.h"
#include "sortmode/PinBlocks.h"
#include "sortmode/ReorderPlan.h"

namespace {

// PlaceOrder with work space of its own; false (identity) when memory is short.
bool PlaceWithWork(const OrderPlacementInput& in, int* lpiTarget)
{
    const int n = in.nButtons > 0 ? in.nButtons : 0;
    const int nWork = ORDER_WORK_INTS(n);
    int* lpiWork = new (std::nothrow) int[nWork];
    const bool bMove = lpiWork != NULL ? PlaceOrder(in, lpiWork, nWork, lpiTarget) : PlaceOrder(in, NULL, 0, lpiTarget);
    delete[] lpiWork;
    return bMove;
}

} // namespace

int PinsOfButtons(const OrderButton* lpButtons, int n, const char* const* lpszRank, const int* lpnRankPin, int nRank,
                  int* lpnPin, int* lpiRank)
{
    int nPinned = 0;
    for (int i = 0; i < n; i++) {
        const int k = RankOfProgram(lpszRank, nRank, lpButtons[i].lpszProgram);
        lpnPin[i] = k >= 0 && lpnRankPin != NULL ? OrderPinOf(lpnRankPin[k]) : ORDER_PIN_NONE;
        if (lpiRank != NULL)
            lpiRank[i] = k;
        nPinned += lpnPin[i] != ORDER_PIN_NONE ? 1 : 0;
    }
    return nPinned;
}

bool PlacePinnedOrder(const OrderPlacementInput& in, const int* lpnRankPin, int* lpiTarget)
{
    const int n = in.nButtons > 0 ? in.nButtons : 0;
    for (int p = 0; p < n; p++)
        lpiTarget[p] = p;
    if (n < 2)
        return false;
    int* lpnPin = new (std::nothrow) int[3 * n];
    OrderButton* lpSub = new (std::nothrow) OrderButton[n];
    if (lpnPin == NULL || lpSub == NULL) {
        delete[] lpnPin;
        delete[] lpSub;
        return false;
    }
    int* lpiRank = lpnPin + n;
    int* lpiSub = lpnPin + 2 * n; // current index of each unpinned button, in current order
    bool bMove = false;
    if (PinsOfButtons(in.lpButtons, n, in.lpszRank, lpnRankPin, in.nRank, lpnPin, lpiRank) == 0) {
        bMove = PlaceWithWork(in, lpiTarget);
    } else {
        // The whole placement gives the pinned buttons' order within a program.
        PlaceWithWork(in, lpiTarget);
        int nSub = 0;
        for (int i = 0; i < n; i++) {
            if (lpnPin[i] == ORDER_PIN_NONE) {
                lpSub[nSub] = in.lpButtons[i];
                lpiSub[nSub++] = i;
            }
        }
        // The unpinned ones among themselves, then put in the middle block's place.
        int* lpiSubTarget = new (std::nothrow) int[nSub > 0 ? nSub : 1];
        if (lpiSubTarget != NULL) {
            OrderPlacementInput sub = in;
            sub.lpButtons = lpSub;
            sub.nButtons = nSub;
            PlaceWithWork(sub, lpiSubTarget);
            GatherPinBlocks(lpnPin, lpiRank, n, lpiTarget);
            int iLow = 0, iHigh = 0;
            PinBlockEdges(lpnPin, n, ORDER_PIN_NONE, &iLow, &iHigh);
            for (int k = 0; k < nSub; k++)
                lpiTarget[iLow + k] = lpiSub[lpiSubTarget[k]];
            bMove = IsReorderNeeded(lpiTarget, n);
        }
        delete[] lpiSubTarget;
        if (!bMove)
            for (int p = 0; p < n; p++)
                lpiTarget[p] = p;
    }
    delete[] lpnPin;
    delete[] lpSub;
    return bMove;
}
