// A stand-in hook library whose InstallHook holds Kestrel in its main window's creation, as a
// start on a loaded machine can: the window is there, the message loop is not running yet.
// slowhook.txt beside the program says for how long ("8000", milliseconds) and whether
// messages other processes send meanwhile are answered ("8000 answer"), as they are while
// Kestrel waits for the shell's answers. Then it succeeds without a hook.
#include <windows.h>

#include <stdio.h>
#include <string.h>

extern "C" __declspec(dllexport) BOOL WINAPI InstallHook(HWND)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\')
        n--;
    lstrcpyA(path + n, "slowhook.txt");
    unsigned long ulMs = 0;
    char szMode[16] = "";
    FILE* fp = fopen(path, "r");
    if (fp != NULL) {
        if (fscanf(fp, "%lu %15s", &ulMs, szMode) < 1)
            ulMs = 0;
        fclose(fp);
    }
    if (strcmp(szMode, "answer") != 0) {
        Sleep(ulMs);
        return TRUE;
    }
    const DWORD dwStart = GetTickCount();
    for (DWORD dwWaited = 0; dwWaited < ulMs; dwWaited = GetTickCount() - dwStart) {
        // Sent messages only: what is posted waits for the message loop.
        MsgWaitForMultipleObjects(0, NULL, FALSE, ulMs - dwWaited, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) void WINAPI UninstallHook(void)
{}
