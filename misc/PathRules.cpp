/*
 * Swaps the tail of a path for a suffix, checking both lengths before a byte is written.
 */
#include "misc/PathRules.h"

#include <string.h>

bool ReplacePathTail(const char* lpszPath, size_t nCut, const char* lpszSuffix, char* lpszOut, size_t nOut)
{
    size_t len = strlen(lpszPath);
    if (len < nCut)
        return false;
    size_t keep = len - nCut;
    size_t suffix = strlen(lpszSuffix);
    if (keep + suffix + 1 > nOut)
        return false;
    // memmove lets lpszOut be lpszPath itself.
    memmove(lpszOut, lpszPath, keep);
    memcpy(lpszOut + keep, lpszSuffix, suffix + 1);
    return true;
}
