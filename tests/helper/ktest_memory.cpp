// "ktest memory": prints the private bytes (commit charge) and working set of the process
// that owns hWnd, in KB, read from outside as a process viewer would.
#include "ktest_memory.h"

#include <psapi.h>
#include <stdio.h>

int CmdMemory(HWND hWnd)
{
    DWORD dwPid = 0;
    if (hWnd == NULL || GetWindowThreadProcessId(hWnd, &dwPid) == 0) {
        fputs("no Kestrel window\n", stderr);
        return 1;
    }
    HANDLE hProcess = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, dwPid);
    if (hProcess == NULL) {
        fputs("ktest: the process could not be opened\n", stderr);
        return 1;
    }
    PROCESS_MEMORY_COUNTERS pmc;
    ZeroMemory(&pmc, sizeof(pmc));
    pmc.cb = sizeof(pmc);
    const BOOL bRead = GetProcessMemoryInfo(hProcess, &pmc, sizeof(pmc));
    CloseHandle(hProcess);
    if (!bRead) {
        fputs("ktest: no memory counters\n", stderr);
        return 1;
    }
    printf("private %lu KB, working set %lu KB\n", (unsigned long)(pmc.PagefileUsage / 1024),
        (unsigned long)(pmc.WorkingSetSize / 1024));
    return 0;
}
