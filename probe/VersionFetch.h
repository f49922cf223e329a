// Fetching the version data file over HTTP(S) with WinINet.
#ifndef KESTREL_VERSIONFETCH_H
#define KESTREL_VERSIONFETCH_H

#include <windows.h>

// Reads at most nCapacity bytes of the file at lpszAddress into lpBuffer; *lpnSize receives
// the count (nCapacity when there was more). TRUE only for an answer with status 200.
// bProxy: the system's configured proxy, else a direct connection.
BOOL FetchVersionData(const char* lpszAddress, bool bProxy, char* lpBuffer, DWORD nCapacity, DWORD* lpnSize);

#endif
