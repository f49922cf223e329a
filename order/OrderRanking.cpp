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

// The merge without scratch memory: every test is a search of the inputs, which hold a few
// hundred entries at most.
struct Merge
{
    const char* const* lpszOld;
    int nOld;
    const char* const* lpszOrder;
    int nOrder;

    // First entry of its program, not empty.
    bool IsFirstOld(int i) const
    {
        return !IsEmpty(lpszOld[i]) && Find(lpszOld, i, lpszOld[i]) < 0;
    }
    bool IsFirstOrder(int i) const
    {
        return !IsEmpty(lpszOrder[i]) && Find(lpszOrder, i, lpszOrder[i]) < 0;
    }
    bool IsRunning(const char* lpszProgram) const
    {
        return Find(lpszOrder, nOrder, lpszProgram) >= 0;
    }
};

} // namespace

int MergeRanking(const char* const* lpszOld, int nOld, const char* const* lpszOrder, int nOrder,
                 const char** lpszOut, int nOutMax)
{
    const Merge m = {lpszOld, nOld < 0 ? 0 : nOld, lpszOrder, nOrder < 0 ? 0 : nOrder};
    if (nOutMax <= 0)
        return 0;

    int nRunning = 0;
    for (int i = 0; i < m.nOrder; i++)
        if (m.IsFirstOrder(i))
            nRunning++;
    int nStopped = 0;
    for (int i = 0; i < m.nOld; i++)
        if (m.IsFirstOld(i) && !m.IsRunning(lpszOld[i]))
            nStopped++;
    const int nKeepRunning = nRunning < nOutMax ? nRunning : nOutMax;
    int nKeepStopped = nOutMax - nKeepRunning;
    if (nKeepStopped > nStopped)
        nKeepStopped = nStopped;

    int nOut = 0;
    // The programs not running that preceded every running one in the old ranking.
    for (int i = 0; i < m.nOld && nKeepStopped > 0; i++) {
        if (!m.IsFirstOld(i))
            continue;
        if (m.IsRunning(lpszOld[i]))
            break;
        lpszOut[nOut++] = lpszOld[i];
        nKeepStopped--;
    }
    int nRunDone = 0;
    for (int i = 0; i < m.nOrder && nRunDone < nKeepRunning; i++) {
        if (!m.IsFirstOrder(i))
            continue;
        lpszOut[nOut++] = lpszOrder[i];
        nRunDone++;
        // Then those that followed it in the old ranking, up to the next running program.
        const int k = Find(lpszOld, m.nOld, lpszOrder[i]);
        if (k < 0)
            continue;
        for (int j = k + 1; j < m.nOld && nKeepStopped > 0; j++) {
            if (!m.IsFirstOld(j))
                continue;
            if (m.IsRunning(lpszOld[j]))
                break;
            lpszOut[nOut++] = lpszOld[j];
            nKeepStopped--;
        }
    }
    return nOut;
}
