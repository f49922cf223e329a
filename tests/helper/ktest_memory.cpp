// "ktest memory": prints the private bytes (commit charge) and working set of the process
// that owns hWnd, in KB, read from outside as a process viewer would.
#include "ktest_memory.h"

#include <stdio.h>

HANDLE OpenWindowProcess(HWND hWnd, DWORD* lpdwPid)
{
    DWORD dwPid = 0;
    if (hWnd == NULL || GetWindowThreadProcessId(hWnd, &dwPid) == 0)
        return NULL;
    if (lpdwPid != NULL)
        *lpdwPid = dwPid;
    return OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, dwPid);
}

BOOL ReadMemoryCounters(HANDLE hProcess, PROCESS_MEMORY_COUNTERS* lpPmc)
{
    ZeroMemory(lpPmc, sizeof(*lpPmc));
    lpPmc->cb = sizeof(*lpPmc);
    return GetProcessMemoryInfo(hProcess, lpPmc, sizeof(*lpPmc));
}

int CmdMemory(HWND hWnd)
{
    HANDLE hProcess = OpenWindowProcess(hWnd, NULL);
    if (hProcess == NULL) {
        fputs("ktest: no Kestrel process to read\n", stderr);
        return 1;
    }
    PROCESS_MEMORY_COUNTERS pmc;
    const BOOL bRead = ReadMemoryCounters(hProcess, &pmc);
    CloseHandle(hProcess);
    if (!bRead) {
        fputs("ktest: no memory counters\n", stderr);
        return 1;
    }
    printf("private %lu KB, working set %lu KB\n", (unsigned long)(pmc.PagefileUsage / 1024),
           (unsigned long)(pmc.WorkingSetSize / 1024));
    return 0;
}
