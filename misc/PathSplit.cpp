/*
 * Splits code page 932 paths by walking them from the first byte, so a backslash byte inside a
 * double-byte character is not taken for a separator. LastBackslash does the walk; the file name
 * and directory functions cut at the index it gives and copy through CopyCut.
 */
#include "misc/PathSplit.h"

#include <string.h>

bool IsLeadByte932(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Walks the characters from the start: the byte before a backslash alone cannot tell
// whether it ends a character (亜 is 0x88 0x9F, and 0x9F is also a lead byte).
static int LastBackslash(const char* lpszPath, size_t nFrom)
{
    int nLast = -1;
    size_t i = 0;
    while (lpszPath[i] != '\0') {
        unsigned char c = (unsigned char)lpszPath[i];
        // A lead byte right before the terminator is stepped over alone, so the walk cannot pass
        // the end.
        if (IsLeadByte932(c) && lpszPath[i + 1] != '\0') {
            i += 2;
            continue;
        }
        if (c == '\\' && i >= nFrom)
            nLast = (int)i;
        ++i;
    }
    return nLast;
}

int FindLastPathSeparator932(const char* lpszPath)
{
    if (strlen(lpszPath) < 4)
        return -1;
    return LastBackslash(lpszPath, 1);
}

bool PathEndsWithSeparator932(const char* lpszPath)
{
    size_t len = strlen(lpszPath);
    // A path ending in the character 0x83 0x5C fails here: the walk skips that pair and returns an
    // earlier index or -1.
    return len > 0 && LastBackslash(lpszPath, 0) == (int)(len - 1);
}

static void CopyCut(char* lpszOut, size_t nOut, const char* lpszText, size_t nText)
{
    if (nOut == 0)
        return;
    if (nText >= nOut)
        nText = nOut - 1;
    // memmove allows the output to overlap the path.
    memmove(lpszOut, lpszText, nText);
    lpszOut[nText] = '\0';
}

void PathFileName932(const char* lpszPath, char* lpszOut, size_t nOut)
{
    if (lpszOut == NULL)
        return;
    int i = FindLastPathSeparator932(lpszPath);
    const char* lpszFrom = i < 0 ? lpszPath : lpszPath + i + 1;
    CopyCut(lpszOut, nOut, lpszFrom, strlen(lpszFrom));
}

void PathDirectoryName932(const char* lpszPath, char* lpszOut, size_t nOut)
{
    if (lpszOut == NULL)
        return;
    int i = FindLastPathSeparator932(lpszPath);
    CopyCut(lpszOut, nOut, lpszPath, i < 0 ? strlen(lpszPath) : (size_t)i + 1);
}
