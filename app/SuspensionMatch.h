// Whether a running executable is one the user listed to hold sort mode back. No Windows header.
#ifndef KESTREL_SUSPENSIONMATCH_H
#define KESTREL_SUSPENSIONMATCH_H

#include "settings/DataMgr.h"

// Compares two paths without regard to letter case, 0 when equal; the Win32 code passes the
// system's comparison so that letter case is folded as the user's code page folds it.
typedef int (*SuspensionPathCompare)(const char* a, const char* b);

// Index of the first enabled entry naming exactly lpszPath, or -1. The whole path must match:
// a bare file name names nothing, and neither does an empty entry or one without its end.
int FindSuspensionMatch(const char* lpszPath, const SUSPENSION_ITEM* lpItems, int nItems,
                        SuspensionPathCompare compare);

#endif
