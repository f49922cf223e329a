// Path rules shared by the Win32 code and the unit tests; no Windows header.
#ifndef KESTREL_PATHRULES_H
#define KESTREL_PATHRULES_H

#include <stddef.h>

// Replaces the last nCut characters of lpszPath with lpszSuffix into lpszOut (size nOut).
// Returns false when the result does not fit or the path is shorter than nCut.
bool ReplacePathTail(const char* lpszPath, size_t nCut, const char* lpszSuffix, char* lpszOut, size_t nOut);

#endif
