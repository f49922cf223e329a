// ktest's sort-mode commands:
//   activate TITLE [CLASS]  bring a top-level window to the front
//   close TITLE [CLASS]     close it as its close box does
//   procinfo         "handles N private N gdi N" of the running Kestrel
//   tbcycle N        N sort modes, DRAG then HIDE sent to Kestrel; prints "shown N"
//   holdlock MS      takes Kestrel's sort-mode lock by its name (making it, count 0, if it is
//                    not there) and holds it MS milliseconds; prints "held" once it has it
//   overlaysend MSG WPARAM LPARAM  sends the overlay a message as any program could; prints
//                    the answer, 2: no overlay, 3: no answer within 5 s
//   buttons          the overlay's button windows, a line each: "left top right bottom" on the
//                    screen, in the order of the overlay's children; 2: no overlay up
#include "ktest_sortmode.h"
#include "ktest_memory.h"

#include <stdio.h>

namespace {

BOOL OverlayUp()
{
    HWND h = FindWindowA("KSTRMainWindowClass", NULL);
    return h != NULL && IsWindowVisible(h);
}

} // namespace

// A top-level window by title and, if given, class; an empty text matches any.
static HWND FindTopLevel(const char* title, const char* cls)
{
    return FindWindowA(cls != NULL && cls[0] != 0 ? cls : NULL, title[0] != 0 ? title : NULL);
}

// Brings a top-level window to the front (a user switching to it); under Wine the caller
// need not be the foreground process. 2: no such window.
int CmdActivate(const char* title, const char* cls)
{
    HWND h = FindTopLevel(title, cls);
    if (h == NULL || !IsWindowVisible(h))
        return 2;
    return SetForegroundWindow(h) ? 0 : 1;
}

// Closes a top-level window as its close box would. 2: no such window.
int CmdClose(const char* title, const char* cls)
{
    HWND h = FindTopLevel(title, cls);
    if (h == NULL)
        return 2;
    return PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

// Handles of one process as the system's handle table lists them (Wine leaves the count of
// GetProcessHandleCount at 0).
static DWORD CountHandlesOf(DWORD pid)
{
    typedef LONG(WINAPI * QueryFn)(ULONG, PVOID, ULONG, PULONG);
    QueryFn pfnQuery = (QueryFn)(void*)GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation");
    if (pfnQuery == NULL)
        return 0;
    struct Entry
    {
        ULONG ulPid;
        BYTE bType, bFlags;
        USHORT usValue;
        PVOID lpObject;
        ULONG ulAccess;
    };
    ULONG cb = 1 << 20;
    for (int attempt = 0; attempt < 6; attempt++, cb *= 2) {
        BYTE* lpBuf = (BYTE*)HeapAlloc(GetProcessHeap(), 0, cb);
        if (lpBuf == NULL)
            return 0;
        ULONG cbRet = 0;
        LONG status = pfnQuery(16 /* SystemHandleInformation */, lpBuf, cb, &cbRet);
        if (status == 0) {
            ULONG n = *(ULONG*)lpBuf;
            const Entry* lpEntries = (const Entry*)(lpBuf + sizeof(ULONG_PTR));
            DWORD dwCount = 0;
            for (ULONG i = 0; i < n; i++)
                if (lpEntries[i].ulPid == pid)
                    dwCount++;
            HeapFree(GetProcessHeap(), 0, lpBuf);
            return dwCount;
        }
        HeapFree(GetProcessHeap(), 0, lpBuf);
    }
    return 0;
}

// Prints "handles N private N gdi N" for the running Kestrel, read from outside as a process
// viewer does. GetProcessHandleCount is looked up at run time (older MinGW headers lack it)
// and Wine leaves its count at 0, so the handle table is counted then. Private bytes are the
// commit charge (see ReadMemoryCounters). Wine answers GetGuiResources with 0.
int CmdProcInfo(HWND h)
{
    DWORD pid = 0;
    HANDLE hProcess = OpenWindowProcess(h, &pid);
    if (hProcess == NULL)
        return 1;
    typedef BOOL(WINAPI * HandleCountFn)(HANDLE, PDWORD);
    HandleCountFn pfnCount = (HandleCountFn)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"),
                                                                  "GetProcessHandleCount");
    DWORD dwHandles = 0;
    if (pfnCount == NULL || !pfnCount(hProcess, &dwHandles) || dwHandles == 0)
        dwHandles = CountHandlesOf(pid);
    PROCESS_MEMORY_COUNTERS pmc;
    const BOOL bMem = ReadMemoryCounters(hProcess, &pmc);
    const DWORD dwGdi = GetGuiResources(hProcess, GR_GDIOBJECTS);
    CloseHandle(hProcess);
    if (!bMem || dwHandles == 0 || pmc.PagefileUsage == 0)
        return 1;
    printf("handles %lu private %lu gdi %lu\n", dwHandles, (unsigned long)pmc.PagefileUsage, dwGdi);
    fflush(stdout);
    return 0;
}

// N sort modes in a row, each DRAG and HIDE sent (so each has ended before the next); prints
// how many of them showed the overlay.
int CmdTbCycle(HWND h, int n)
{
    if (h == NULL)
        return 1;
    int nShown = 0;
    for (int i = 0; i < n; i++) {
        DWORD_PTR r = 0;
        if (!SendMessageTimeoutA(h, 0x8100, 2, 0, SMTO_NORMAL, 10000, &r))
            return 1;
        if (OverlayUp())
            nShown++;
        if (!SendMessageTimeoutA(h, 0x8100, 0, 0, SMTO_NORMAL, 10000, &r))
            return 1;
    }
    printf("shown %d\n", nShown);
    fflush(stdout);
    return 0;
}

static BOOL CALLBACK PrintButtonProc(HWND hWnd, LPARAM)
{
    RECT rc;
    if (IsWindowVisible(hWnd) && GetWindowRect(hWnd, &rc))
        printf("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
    return TRUE;
}

int CmdButtons()
{
    HWND h = FindWindowA("KSTRMainWindowClass", NULL);
    if (h == NULL || !IsWindowVisible(h))
        return 2;
    EnumChildWindows(h, PrintButtonProc, 0);
    return 0;
}

// The name Kestrel's manager uses; another process of the session can open it.
// Holds the lock's name for MS milliseconds, or until the file RELEASE (if given) exists: a
// scenario on a slow machine releases it when its steps are done, not when a time is up.
int CmdHoldLock(DWORD dwMs, const char* lpszRelease)
{
    HANDLE h = CreateSemaphoreA(NULL, 0, 1, "Local\\CTASKBARMGR_LOCK_NAME");
    if (h == NULL)
        return 1;
    if (GetLastError() == ERROR_ALREADY_EXISTS && WaitForSingleObject(h, 5000) != WAIT_OBJECT_0) {
        CloseHandle(h);
        return 1;
    }
    printf("held\n");
    fflush(stdout);
    for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwMs; Sleep(50)) {
        if (lpszRelease != NULL && GetFileAttributesA(lpszRelease) != INVALID_FILE_ATTRIBUTES)
            break;
    }
    // Released either way: a name made here then works for a Kestrel that opened it meanwhile.
    ReleaseSemaphore(h, 1, NULL);
    CloseHandle(h);
    return 0;
}

int CmdOverlaySend(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HWND h = FindWindowA("KSTRMainWindowClass", NULL);
    if (h == NULL)
        return 2;
    DWORD_PTR dwResult = 0;
    if (!SendMessageTimeoutA(h, uMsg, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &dwResult))
        return 3;
    printf("%ld\n", (long)dwResult);
    return 0;
}
