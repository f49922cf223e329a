/*
 * Turns an order of visible buttons into an order of windows: it gathers the current windows, lays
 * out the wanted ones without repeats, appends those left over and measures the leading run both
 * lists share.
 */
#include "sortmode/WindowReorder.h"

#include "sortmode/ButtonNumbering.h"

bool IsGroupingTaskbar(const ReorderButton* lpButtons, int nAll)
{
    for (int i = 0; i < nAll; i++)
        if (lpButtons[i].iGroupType == GROUPTYPE_HEADER)
            return true;
    return false;
}

static bool Contains(const uintptr_t* lph, int n, uintptr_t h)
{
    for (int i = 0; i < n; i++)
        if (lph[i] == h)
            return true;
    return false;
}

int PlanWindowReorder(const ReorderButton* lpButtons, int nAll, const int* lpiVI, const int* lpiTarget, int nButtons,
                      uintptr_t* lphNow, uintptr_t* lphTarget, int* lpnKeep)
{
    int n = 0;
    for (int i = 0; i < nAll; i++)
        if (lpButtons[i].hWnd != 0)
            lphNow[n++] = lpButtons[i].hWnd;
    int t = 0;
    for (int p = 0; p < nButtons; p++) {
        const int v = lpiTarget[p];
        // A bad id is skipped; the window it leaves unnamed is still appended by the leftover pass
        // below.
        if (v < 0 || v >= nButtons)
            continue;
        const int i = lpiVI[v];
        if (lpButtons[i].iGroupType != GROUPTYPE_HEADER) {
            if (lpButtons[i].hWnd != 0 && !Contains(lphTarget, t, lpButtons[i].hWnd))
                lphTarget[t++] = lpButtons[i].hWnd;
            continue;
        }
        // Only the unbroken run of folded entries right behind the header is walked.
        for (int c = i + 1; c < nAll && lpButtons[c].iGroupType == GROUPTYPE_FOLDED; c++)
            if (lpButtons[c].iGroup == lpButtons[i].iGroup && !Contains(lphTarget, t, lpButtons[c].hWnd))
                lphTarget[t++] = lpButtons[c].hWnd;
    }
    for (int k = 0; k < n; k++)
        if (!Contains(lphTarget, t, lphNow[k]))
            lphTarget[t++] = lphNow[k];
    // Now A B C D and target A C B D keep 1: D matches too, but comes after the first difference.
    int nKeep = 0;
    while (nKeep < n && lphNow[nKeep] == lphTarget[nKeep])
        nKeep++;
    *lpnKeep = nKeep;
    return n;
}
