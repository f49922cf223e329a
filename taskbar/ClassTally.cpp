#include "taskbar/ClassTally.h"

#include <stdio.h>
#include <string.h>

static const char* TextOf(const char* lpsz)
{
    return lpsz != NULL ? lpsz : "";
}

static bool SameClass(const char* a, const char* b)
{
    for (;; a++, b++) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = (char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = (char)(y - 'A' + 'a');
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

void TallyClasses(const char* const* lpszClasses, int n, char* lpszOut, size_t nOut)
{
    if (lpszOut == NULL || nOut == 0)
        return;
    lpszOut[0] = '\0';
    size_t nUsed = 0;
    for (int i = 0; i < n; i++) {
        const char* lpszClass = TextOf(lpszClasses[i]);
        bool bSeen = false;
        for (int j = 0; j < i && !bSeen; j++)
            bSeen = SameClass(TextOf(lpszClasses[j]), lpszClass);
        if (bSeen)
            continue;
        int nCount = 1;
        for (int j = i + 1; j < n; j++)
            nCount += SameClass(TextOf(lpszClasses[j]), lpszClass) ? 1 : 0;
        char szEntry[300];
        snprintf(szEntry, sizeof(szEntry), "%s%.256s (%d)", nUsed > 0 ? ", " : "", lpszClass, nCount);
        const size_t nEntry = strlen(szEntry);
        if (nUsed + nEntry + 1 > nOut) {
            // "..." in place of what does not fit, as far as there is room for it.
            const char* lpszMore = nUsed > 0 ? ", ..." : "...";
            if (nUsed + strlen(lpszMore) + 1 <= nOut)
                memcpy(lpszOut + nUsed, lpszMore, strlen(lpszMore) + 1);
            return;
        }
        memcpy(lpszOut + nUsed, szEntry, nEntry + 1);
        nUsed += nEntry;
    }
}
