// A stand-in hook library whose InstallHook fails; UninstallHook counts its calls in
// uninstall.log beside the program, so a scenario can see the failure path.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL WINAPI InstallHook(HWND)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

extern "C" __declspec(dllexport) void WINAPI UninstallHook(void)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\')
        n--;
    lstrcpyA(path + n, "uninstall.log");
    HANDLE h = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, 0, NULL);
    if (h != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(h, "UninstallHook\r\n", 15, &written, NULL);
        CloseHandle(h);
    }
}
