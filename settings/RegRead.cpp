/*
 * Opens a key, queries one value into the caller's buffer and closes the key again, so no handle
 * outlives a call. The other two functions pass through RegReadValue.
 */
#include "settings/RegRead.h"

static_assert(KEY_READ == 0x20019, "keys are opened for reading only");

BOOL RegReadValue(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, BYTE* lpData, DWORD dwDataSize)
{
    HKEY hKey;
    if (RegOpenKeyExA(hRoot, lpszSubKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    // A value larger than the buffer fails the query; the caller then leaves the buffer alone.
    LONG lResult = RegQueryValueExA(hKey, lpszValueName, NULL, NULL, lpData, &dwDataSize);
    // Closed before the result is looked at, so a failed query leaks no handle.
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

BOOL RegReadDword(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, DWORD* lpdwValue)
{
    // The size is fixed at four bytes, so a longer stored value gives FALSE.
    return RegReadValue(hRoot, lpszSubKey, lpszValueName, (BYTE*)lpdwValue, sizeof(DWORD));
}

BOOL RegReadData(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, BYTE* lpData, DWORD dwDataSize)
{
    return RegReadValue(hRoot, lpszSubKey, lpszValueName, lpData, dwDataSize);
}
