// Splitting paths that are code page 932 text: there the byte of the backslash can also be
// the second byte of a double-byte character. No Windows header.
#ifndef KESTREL_PATHSPLIT_H
#define KESTREL_PATHSPLIT_H

#include <stddef.h>

// Lead byte of a double-byte character in code page 932.
bool IsLeadByte932(unsigned char c);

// Index of the last backslash that is a separator, or -1. Paths of fewer than four
// characters are not searched, and index 0 never counts.
int FindLastPathSeparator932(const char* lpszPath);

// True when the last character of the path is a backslash (not the second byte of a
// double-byte character).
bool PathEndsWithSeparator932(const char* lpszPath);

// The text after the last separator, or the whole path without one; cut to nOut - 1.
void PathFileName932(const char* lpszPath, char* lpszOut, size_t nOut);
// The text up to and including the last separator, or the whole path without one.
void PathDirectoryName932(const char* lpszPath, char* lpszOut, size_t nOut);

#endif
