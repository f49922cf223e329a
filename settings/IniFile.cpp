#include "settings/IniFile.h"

#include <stdlib.h>
#include <string.h>

// The temporary file beside the settings file; a leftover one is never read, only replaced.
static BOOL TempPathOf(const char* lpszPath, char* lpszTemp, size_t nTemp)
{
    size_t n = strlen(lpszPath);
    // The 5 is ".tmp" with its NUL, so a 260-byte buffer takes a path of up to 255 characters.
    if (n == 0 || n + 5 > nTemp)
        return FALSE;
    memcpy(lpszTemp, lpszPath, n);
    memcpy(lpszTemp + n, ".tmp", 5);
    return TRUE;
}

static IniRead ReadOnce(const char* lpszPath, CIniText& text, DWORD* lpdwError)
{
    // Shared for every access: a program that only reads or writes the file does not stop us.
    HANDLE hFile = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        *lpdwError = GetLastError();
        return *lpdwError == ERROR_FILE_NOT_FOUND || *lpdwError == ERROR_PATH_NOT_FOUND ? INI_READ_MISSING
                                                                                        : INI_READ_FAILED;
    }
    IniRead result = INI_READ_FAILED;
    DWORD dwHigh = 0;
    DWORD dwSize = GetFileSize(hFile, &dwHigh);
    char* lpText = NULL;
    if (dwSize == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
        *lpdwError = GetLastError();
    } else if (dwHigh != 0 || dwSize > 0x40000000) {
        *lpdwError = ERROR_FILE_TOO_LARGE;
    } else if ((lpText = (char*)malloc(dwSize > 0 ? dwSize : 1)) == NULL) {
        *lpdwError = ERROR_NOT_ENOUGH_MEMORY;
    } else {
        DWORD dwRead = 0;
        if (!ReadFile(hFile, lpText, dwSize, &dwRead, NULL))
            *lpdwError = GetLastError();
        else if (dwRead != dwSize)
            *lpdwError = ERROR_READ_FAULT;
        else if (!text.AssignBytes(lpText, dwSize))
            *lpdwError = ERROR_NOT_ENOUGH_MEMORY;
        else if (text.Form() == INI_FORM_OTHER)
            *lpdwError = ERROR_INVALID_DATA;
        else
            result = INI_READ_OK;
    }
    free(lpText);
    CloseHandle(hFile);
    return result;
}

IniRead ReadIniFile(const char* lpszPath, CIniText& text, DWORD dwWaitMs, DWORD* lpdwError)
{
    *lpdwError = NO_ERROR;
    text.Clear();
    const DWORD dwStart = GetTickCount();
    for (;;) {
        IniRead result = ReadOnce(lpszPath, text, lpdwError);
        // Only a file another program holds is worth waiting for.
        if (result != INI_READ_FAILED || *lpdwError == ERROR_NOT_ENOUGH_MEMORY || *lpdwError == ERROR_INVALID_DATA ||
            GetTickCount() - dwStart >= dwWaitMs)
            return result;
        Sleep(100);
    }
}

BOOL WriteIniFile(const char* lpszPath, const CIniText& text, DWORD* lpdwError)
{
    char szTemp[MAX_PATH];
    if (!TempPathOf(lpszPath, szTemp, sizeof(szTemp))) {
        *lpdwError = ERROR_FILENAME_EXCED_RANGE;
        return FALSE;
    }
    // A read-only file stays as it is: the move would replace it where the system lets it (Wine).
    const DWORD dwAttributes = GetFileAttributesA(lpszPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        *lpdwError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    size_t nBytes = 0;
    char* lpBytes = text.MakeBytes(&nBytes);
    if (lpBytes == NULL) {
        *lpdwError = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    HANDLE hFile = CreateFileA(szTemp, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        *lpdwError = GetLastError();
        free(lpBytes);
        return FALSE;
    }
    DWORD dwWritten = 0;
    const BOOL bWrote = WriteFile(hFile, lpBytes, (DWORD)nBytes, &dwWritten, NULL);
    const DWORD dwWriteError = GetLastError();
    free(lpBytes);
    BOOL bDone = bWrote && dwWritten == nBytes;
    if (!bDone)
        *lpdwError = bWrote ? ERROR_HANDLE_DISK_FULL : dwWriteError;
    // On the disk before it replaces the old file: a crash must not leave an empty new one.
    if (bDone && !FlushFileBuffers(hFile)) {
        *lpdwError = GetLastError();
        bDone = FALSE;
    }
    CloseHandle(hFile);
    if (bDone && !MoveFileExA(szTemp, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *lpdwError = GetLastError();
        bDone = FALSE;
    }
    if (!bDone)
        DeleteFileA(szTemp);
    return bDone;
}
