// Reading single registry values into a caller's buffer.
#ifndef KESTREL_REGREAD_H
#define KESTREL_REGREAD_H

#include <windows.h>

// dwDataSize is the size of lpData in bytes. FALSE covers a key that cannot be opened as well as a
// failed query.
BOOL RegReadValue(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, BYTE* lpData, DWORD dwDataSize);
BOOL RegReadDword(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, DWORD* lpdwValue);
BOOL RegReadData(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, BYTE* lpData, DWORD dwDataSize);

#endif
