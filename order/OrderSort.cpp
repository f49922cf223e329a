#include "order/OrderSort.h"

#include "misc/PathSplit.h"
#include "order/OrderRanking.h"
#include "order/ProgramKey.h"

#include <stddef.h>

static bool IsEmpty(const char* lpsz)
{
    return lpsz == NULL || lpsz[0] == '\0';
}

static const char* TextOf(const char* lpsz)
{
    return lpsz != NULL ? lpsz : "";
}

// The path's last part, inside the path: no copy, so a long name is compared whole.
static const char* FileNameOf(const char* lpszPath)
{
    const int i = FindLastPathSeparator932(lpszPath);
    return i >= 0 ? lpszPath + i + 1 : lpszPath;
}

static bool SameProgram(const OrderButton* lpButtons, int i, int j)
{
    return CompareProgramKeys(lpButtons[i].lpszProgram, lpButtons[j].lpszProgram) == 0;
}

// The button is the first of its known program in current order.
static bool IsFirstOfProgram(const OrderButton* lpButtons, int i)
{
    if (IsEmpty(lpButtons[i].lpszProgram))
        return false;
    for (int j = 0; j < i; j++)
        if (SameProgram(lpButtons, i, j))
            return false;
    return true;
}

// Inserts lpi[1..n-1] one at a time behind every entry that does not sort after it, so
// equal ones keep their order. Binary search: the comparator (a locale's) is the cost.
template <class Less>
static void StableInsertionSort(int* lpi, int n, Less less)
{
    for (int k = 1; k < n; k++) {
        const int v = lpi[k];
        int lo = 0;
        int hi = k;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (less(v, lpi[mid]))
                hi = mid;
            else
                lo = mid + 1;
        }
        for (int m = k; m > lo; m--)
            lpi[m] = lpi[m - 1];
        lpi[lo] = v;
    }
}

namespace {

struct ByFileName
{
    const OrderButton* lpButtons;
    NameCompareFn lpfnCompare;
    bool operator()(int a, int b) const
    {
        return lpfnCompare(FileNameOf(lpButtons[a].lpszProgram), FileNameOf(lpButtons[b].lpszProgram)) < 0;
    }
};

struct ByTitle
{
    const char* const* lpszTitles;
    NameCompareFn lpfnCompare;
    bool operator()(int a, int b) const { return lpfnCompare(TextOf(lpszTitles[a]), TextOf(lpszTitles[b])) < 0; }
};

} // namespace

// Without work space: the ranked programs are found by a pass per rank entry, the others'
// first buttons are sorted in lpiTarget itself and then widened in place to all their
// buttons, from the back so nothing is overwritten before it is read.
void SortByProgram(const OrderButton* lpButtons, int n, const char* const* lpszRank, int nRank,
                   NameCompareFn lpfnCompareNames, int* lpiTarget)
{
    if (n < 1)
        return;
    int p = 0;
    for (int r = 0; r < nRank; r++) {
        if (IsEmpty(lpszRank[r]) || RankOfProgram(lpszRank, r, lpszRank[r]) >= 0)
            continue; // a repeat of an earlier entry
        for (int i = 0; i < n; i++)
            if (!IsEmpty(lpButtons[i].lpszProgram) && CompareProgramKeys(lpButtons[i].lpszProgram, lpszRank[r]) == 0)
                lpiTarget[p++] = i;
    }

    int nUnknown = 0;
    int nFirsts = 0;
    for (int i = 0; i < n; i++) {
        if (IsEmpty(lpButtons[i].lpszProgram))
            nUnknown++;
        else if (IsFirstOfProgram(lpButtons, i) && RankOfProgram(lpszRank, nRank, lpButtons[i].lpszProgram) < 0)
            lpiTarget[p + nFirsts++] = i;
    }
    StableInsertionSort(lpiTarget + p, nFirsts, ByFileName{lpButtons, lpfnCompareNames});

    int w = n - nUnknown; // end of the unranked programs' buttons
    for (int f = nFirsts - 1; f >= 0; f--) {
        const int iFirst = lpiTarget[p + f];
        for (int j = n - 1; j >= iFirst; j--)
            if (!IsEmpty(lpButtons[j].lpszProgram) && SameProgram(lpButtons, iFirst, j))
                lpiTarget[--w] = j;
    }

    int u = n - nUnknown;
    for (int i = 0; i < n; i++)
        if (IsEmpty(lpButtons[i].lpszProgram))
            lpiTarget[u++] = i;
}

void SortByTitle(const char* const* lpszTitles, int n, NameCompareFn lpfnCompareNames, int* lpiTarget)
{
    for (int i = 0; i < n; i++)
        lpiTarget[i] = i;
    if (n > 1)
        StableInsertionSort(lpiTarget, n, ByTitle{lpszTitles, lpfnCompareNames});
}
