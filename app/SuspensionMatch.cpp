#include "app/SuspensionMatch.h"

#include <string.h>

int FindSuspensionMatch(const char* lpszPath, const SUSPENSION_ITEM* lpItems, int nItems, SuspensionPathCompare compare)
{
    if (lpszPath == NULL || lpszPath[0] == '\0' || lpItems == NULL)
        return -1;
    for (int i = 0; i < nItems; i++) {
        const SUSPENSION_ITEM& item = lpItems[i];
        if (item.bEnabled == 0 || item.szFileName[0] == '\0')
            continue;
        // A hand-edited settings file may leave an entry unterminated; it must not be read past.
        if (memchr(item.szFileName, '\0', sizeof(item.szFileName)) == NULL)
            continue;
        if (compare(lpszPath, item.szFileName) == 0)
            return i;
    }
    return -1;
}
