/*
 * Compares two strings in step, folding only A to Z, and stops at the first difference or their
 * common end.
 */
#include "misc/AsciiText.h"

static char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

bool AsciiEqualsNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char ca = AsciiLower(*a), cb = AsciiLower(*b);
        if (ca != cb)
            return false;
        if (ca == '\0')
            return true;
    }
}
