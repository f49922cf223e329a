// Fetching the version data file over HTTP(S) with WinINet, within a deadline of its own.
#ifndef KESTREL_VERSIONFETCH_H
#define KESTREL_VERSIONFETCH_H

#include <windows.h>

#include "misc/ProbeRules.h"

// Reads at most nCapacity bytes of the file at lpszAddress into lpBuffer; *lpnSize receives
// the count (nCapacity when there was more). Follows at most PROBE_REDIRECT_MAX redirects, to
// web addresses only, and gives up when the whole fetch takes longer than its deadline.
// bProxy: the system's configured proxy, else a direct connection.
// *lpbAbandoned: the fetch could not be stopped and still runs in a thread of its own; the
// process must then end with TerminateProcess, since a normal exit could wait for it.
ProbeFetch FetchVersionData(const char* lpszAddress, bool bProxy, char* lpBuffer, DWORD nCapacity, DWORD* lpnSize,
                            BOOL* lpbAbandoned);

#endif
