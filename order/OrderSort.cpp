#include "order/OrderSort.h"

#include "misc/PathSplit.h"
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

#define SORT_HASHED 512 // buttons and rank entries whose hash is kept; later ones compare in full

// The buttons' programs and the ranking with their hashes, so that most tests of two paths
// are one comparison of numbers: the sort compares every button with the others and with the
// ranking.
struct Programs
{
    const OrderButton* lpButtons;
    int n;
    const char* const* lpszRank;
    int nRank;
    unsigned int hashButton[SORT_HASHED];
    unsigned int hashRank[SORT_HASHED];

    void Init(const OrderButton* lpButtonsIn, int nIn, const char* const* lpszRankIn, int nRankIn)
    {
        lpButtons = lpButtonsIn;
        n = nIn;
        lpszRank = lpszRankIn;
        nRank = nRankIn < 0 ? 0 : nRankIn;
        for (int i = 0; i < n && i < SORT_HASHED; i++)
            hashButton[i] = HashProgramKey(lpButtons[i].lpszProgram);
        for (int r = 0; r < nRank && r < SORT_HASHED; r++)
            hashRank[r] = HashProgramKey(lpszRank[r]);
    }
    const char* Of(int i) const { return lpButtons[i].lpszProgram; }
    bool IsKnown(int i) const { return !IsEmpty(Of(i)); }
    bool Same(int i, int j) const
    {
        if (i < SORT_HASHED && j < SORT_HASHED && hashButton[i] != hashButton[j])
            return false;
        return CompareProgramKeys(Of(i), Of(j)) == 0;
    }
    bool SameAsRank(int i, int r) const
    {
        if (IsEmpty(lpszRank[r]) || (i < SORT_HASHED && r < SORT_HASHED && hashButton[i] != hashRank[r]))
            return false;
        return CompareProgramKeys(Of(i), lpszRank[r]) == 0;
    }
    // The rank entry repeats an earlier one (or is empty): it ranks nothing.
    bool IsRankRepeat(int r) const
    {
        if (IsEmpty(lpszRank[r]))
            return true;
        for (int q = 0; q < r; q++)
            if ((q >= SORT_HASHED || r >= SORT_HASHED || hashRank[q] == hashRank[r]) && !IsEmpty(lpszRank[q]) &&
                CompareProgramKeys(lpszRank[q], lpszRank[r]) == 0)
                return true;
        return false;
    }
    bool IsRanked(int i) const
    {
        for (int r = 0; r < nRank; r++)
            if (SameAsRank(i, r))
                return true;
        return false;
    }
    // The button is the first of its known program in current order.
    bool IsFirst(int i) const
    {
        if (!IsKnown(i))
            return false;
        for (int j = 0; j < i; j++)
            if (Same(i, j))
                return false;
        return true;
    }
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
    Programs pr;
    pr.Init(lpButtons, n, lpszRank, nRank);
    int p = 0;
    for (int r = 0; r < pr.nRank; r++) {
        if (pr.IsRankRepeat(r))
            continue;
        for (int i = 0; i < n; i++)
            if (pr.SameAsRank(i, r))
                lpiTarget[p++] = i;
    }

    int nUnknown = 0;
    int nFirsts = 0;
    for (int i = 0; i < n; i++) {
        if (!pr.IsKnown(i))
            nUnknown++;
        else if (pr.IsFirst(i) && !pr.IsRanked(i))
            lpiTarget[p + nFirsts++] = i;
    }
    StableInsertionSort(lpiTarget + p, nFirsts, ByFileName{lpButtons, lpfnCompareNames});

    int w = n - nUnknown; // end of the unranked programs' buttons
    for (int f = nFirsts - 1; f >= 0; f--) {
        const int iFirst = lpiTarget[p + f];
        for (int j = n - 1; j >= iFirst; j--)
            if (pr.IsKnown(j) && pr.Same(iFirst, j))
                lpiTarget[--w] = j;
    }

    int u = n - nUnknown;
    for (int i = 0; i < n; i++)
        if (!pr.IsKnown(i))
            lpiTarget[u++] = i;
}
void SortByTitle(const char* const* lpszTitles, int n, NameCompareFn lpfnCompareNames, int* lpiTarget)
{
    for (int i = 0; i < n; i++)
        lpiTarget[i] = i;
    if (n > 1)
        StableInsertionSort(lpiTarget, n, ByTitle{lpszTitles, lpfnCompareNames});
}

void KeepGroupsWhole(const int* lpiGroup, int n, int* lpiTarget)
{
    if (lpiGroup == NULL)
        return;
    for (int p = 0; p < n; p++) {
        const int g = lpiGroup[lpiTarget[p]];
        if (g < 0)
            continue;
        // The group's later buttons move up behind p, one at a time, the others shifting back.
        int w = p + 1;
        for (int q = p + 1; q < n; q++) {
            if (lpiGroup[lpiTarget[q]] != g)
                continue;
            const int v = lpiTarget[q];
            for (int m = q; m > w; m--)
                lpiTarget[m] = lpiTarget[m - 1];
            lpiTarget[w++] = v;
        }
        p = w - 1;
    }
}
