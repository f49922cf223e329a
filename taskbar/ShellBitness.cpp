/*
 * Collects the facts about this process and the window's process that need Windows calls, then
 * leaves the verdict to TaskShellIs64. A query that fails only leaves its flag FALSE.
 */
#include "taskbar/ShellBitness.h"

#include "misc/Guards.h"
#include "taskbar/TaskRequest.h"

typedef BOOL(WINAPI* PFNISWOW64PROCESS)(HANDLE, PBOOL);

// Windows 2000 and the first XP lack IsWow64Process: such a system is 32-bit.
static PFNISWOW64PROCESS Wow64Query()
{
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    if (hKernel == NULL)
        return NULL;
    // Looked up at run time, since a static import would keep the program from loading where the
    // function is missing.
    return (PFNISWOW64PROCESS)(void*)GetProcAddress(hKernel, "IsWow64Process");
}

static const bool kSelf64 = sizeof(void*) == 8;

BOOL IsWindowProcess64(HWND hWnd)
{
    PFNISWOW64PROCESS pfn = Wow64Query();
    BOOL bSelfWow64 = FALSE;
    if (pfn != NULL && !kSelf64 && !pfn(GetCurrentProcess(), &bSelfWow64))
        bSelfWow64 = FALSE;
    bool bShellKnown = false;
    BOOL bShellWow64 = FALSE;
    // A 32-bit program outside WOW64 needs no look at the window's process: the verdict is already
    // settled.
    if (pfn != NULL && (kSelf64 || bSelfWow64)) {
        DWORD dwProcessId = 0;
        GetWindowThreadProcessId(hWnd, &dwProcessId);
        CHandleGuard process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, dwProcessId));
        if (process.Get() != NULL && pfn(process.Get(), &bShellWow64))
            bShellKnown = true;
    }
    return TaskShellIs64(kSelf64, pfn != NULL, bSelfWow64 != FALSE, bShellKnown, bShellWow64 != FALSE) ? TRUE : FALSE;
}
