// ArgRecorder.exe: stands in for a program that Kestrel or the probe starts. It appends its
// full command line (UTF-8, one line) to a file named like itself with ".args" added.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    wchar_t szLog[MAX_PATH + 8];
    DWORD n = GetModuleFileNameW(NULL, szLog, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return 1;
    lstrcatW(szLog, L".args");

    char szLine[8192];
    int nBytes = WideCharToMultiByte(CP_UTF8, 0, GetCommandLineW(), -1, szLine, sizeof(szLine) - 2, NULL, NULL);
    if (nBytes <= 0)
        return 1;
    szLine[nBytes - 1] = '\n';

    HANDLE h = CreateFileW(szLog, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    DWORD nWritten = 0;
    BOOL ok = WriteFile(h, szLine, (DWORD)nBytes, &nWritten, NULL);
    CloseHandle(h);
    return ok && nWritten == (DWORD)nBytes ? 0 : 1;
}
