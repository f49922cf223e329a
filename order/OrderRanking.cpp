#include "order/OrderRanking.h"

#include "order/ProgramKey.h"

#include <stddef.h>

static bool IsEmpty(const char* lpsz)
{
    return lpsz == NULL || lpsz[0] == '\0';
}

static int Find(const char* const* lpsz, int n, const char* lpszProgram)
{
    for (int i = 0; i < n; i++)
        if (!IsEmpty(lpsz[i]) && CompareProgramKeys(lpsz[i], lpszProgram) == 0)
            return i;
    return -1;
}

int RankOfProgram(const char* const* lpszRank, int nRank, const char* lpszProgram)
{
    if (IsEmpty(lpszProgram))
        return -1;
    return Find(lpszRank, nRank, lpszProgram);
}

namespace {

#define MERGE_HASHED 512 // entries of each input whose hash is kept; later ones compare in full

// One input of the merge with the hashes of its entries.
struct Keyed
{
    const char* const* lpsz;
    int n;
    unsigned int hash[MERGE_HASHED];

    void Init(const char* const* lpszIn, int nIn)
    {
        lpsz = lpszIn;
        n = nIn < 0 ? 0 : nIn;
        for (int i = 0; i < n && i < MERGE_HASHED; i++)
            hash[i] = HashProgramKey(lpsz[i]);
    }
    // The first entry of the program among the first nTo, or -1.
    int Find(int nTo, const char* lpszProgram, unsigned int h) const
    {
        for (int i = 0; i < nTo; i++)
            if ((i >= MERGE_HASHED || hash[i] == h) && !IsEmpty(lpsz[i]) &&
                CompareProgramKeys(lpsz[i], lpszProgram) == 0)
                return i;
        return -1;
    }
    unsigned int HashOf(int i) const { return i < MERGE_HASHED ? hash[i] : HashProgramKey(lpsz[i]); }
    // The entry is the first of its program, not empty.
    bool IsFirst(int i) const { return !IsEmpty(lpsz[i]) && Find(i, lpsz[i], HashOf(i)) < 0; }
};

// The merge without allocation: every test is a search of the inputs, which hold a few
// hundred entries at most.
struct Merge
{
    Keyed old;
    Keyed order;

    bool IsRunning(int iOld) const { return order.Find(order.n, old.lpsz[iOld], old.HashOf(iOld)) >= 0; }
    int OldIndexOf(int iOrder) const { return old.Find(old.n, order.lpsz[iOrder], order.HashOf(iOrder)); }
};

} // namespace

int MergeRanking(const char* const* lpszOld, int nOld, const char* const* lpszOrder, int nOrder, const char** lpszOut,
                 int nOutMax)
{
    if (nOutMax <= 0)
        return 0;
    Merge m;
    m.old.Init(lpszOld, nOld);
    m.order.Init(lpszOrder, nOrder);

    int nRunning = 0;
    for (int i = 0; i < m.order.n; i++)
        if (m.order.IsFirst(i))
            nRunning++;
    int nStopped = 0;
    for (int i = 0; i < m.old.n; i++)
        if (m.old.IsFirst(i) && !m.IsRunning(i))
            nStopped++;
    const int nKeepRunning = nRunning < nOutMax ? nRunning : nOutMax;
    int nKeepStopped = nOutMax - nKeepRunning;
    if (nKeepStopped > nStopped)
        nKeepStopped = nStopped;

    int nOut = 0;
    // The programs not running that preceded every running one in the old ranking.
    for (int i = 0; i < m.old.n && nKeepStopped > 0; i++) {
        if (!m.old.IsFirst(i))
            continue;
        if (m.IsRunning(i))
            break;
        lpszOut[nOut++] = lpszOld[i];
        nKeepStopped--;
    }
    int nRunDone = 0;
    for (int i = 0; i < m.order.n && nRunDone < nKeepRunning; i++) {
        if (!m.order.IsFirst(i))
            continue;
        lpszOut[nOut++] = lpszOrder[i];
        nRunDone++;
        // Then those that followed it in the old ranking, up to the next running program.
        const int k = m.OldIndexOf(i);
        if (k < 0)
            continue;
        for (int j = k + 1; j < m.old.n && nKeepStopped > 0; j++) {
            if (!m.old.IsFirst(j))
                continue;
            if (m.IsRunning(j))
                break;
            lpszOut[nOut++] = lpszOld[j];
            nKeepStopped--;
        }
    }
    return nOut;
}
