// Small system and path functions. Paths are treated as code page 932 text.
#ifndef KESTREL_SYSTEMINFO_H
#define KESTREL_SYSTEMINFO_H

#include <windows.h>

BOOL FileExists(const char* lpszPath);
void GetFileName(const char* lpszPath, char* lpszOut);      // lpszOut: MAX_PATH chars
void GetDirectoryName(const char* lpszPath, char* lpszOut); // keeps the trailing backslash
void GetModuleVersion(const char* lpszPath, char* lpszOut); // "a.b.c.d" or "not found"
BOOL GetOSDescription(char* lpszOut);                       // lpszOut: at least 512 chars
// A 64-bit edition of Windows (a 64-bit build always runs on one).
BOOL IsSystem64Edition();
// Windows 2000 (5.0): its task switch is a tab control and takes every AddTab twice.
BOOL IsWindows2000();

#endif
