/*
 * Takes a snapshot of the running processes and compares each readable executable path with the
 * suspension list, stopping at the first match. Nothing is cached, so each call with a non-empty
 * list walks the processes again.
 */
#include "app/Suspension.h"

#include "app/SuspensionMatch.h"
#include "misc/Guards.h"
#include "misc/Trace.h"
#include "settings/DataMgr.h"

#include <psapi.h>

#define SUSPENSION_MAX_PROCESSES 4096

static_assert((PROCESS_QUERY_INFORMATION | PROCESS_VM_READ) == 0x410, "opened for the module path only");

static int ComparePathNoCase(const char* a, const char* b)
{
    return lstrcmpiA(a, b);
}

BOOL CheckSuspension()
{
    // An empty list answers without the cost of listing processes.
    if (g_DataMgr.Num <= 0 || g_DataMgr.lpSuspension == NULL)
        return FALSE;

    DWORD adwProcesses[SUSPENSION_MAX_PROCESSES];
    DWORD cbReturned = 0;
    if (!EnumProcesses(adwProcesses, sizeof(adwProcesses), &cbReturned))
        return FALSE;
    DWORD nProcesses = cbReturned / sizeof(DWORD);
    if (nProcesses > SUSPENSION_MAX_PROCESSES)
        nProcesses = SUSPENSION_MAX_PROCESSES;
    TraceOut(3, "[CheckSuspension] Found %lu process(es)", nProcesses);

    for (DWORD i = 0; i < nProcesses; i++) {
        // System processes and other users' processes cannot be opened; they are passed over.
        DWORD cch = 0;
        char szPath[MAX_PATH];
        {
            // The inner block ends the guard's life before the list is searched.
            CHandleGuard process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, adwProcesses[i]));
            if (process.Get() == NULL)
                continue;
            // A NULL module asks for the process's own executable.
            cch = GetModuleFileNameExA(process.Get(), NULL, szPath, MAX_PATH);
        }
        if (cch == 0)
            continue;
        szPath[MAX_PATH - 1] = '\0';
        // The full path is compared, ignoring case; -1 means no enabled entry matched.
        if (FindSuspensionMatch(szPath, g_DataMgr.lpSuspension, g_DataMgr.Num, ComparePathNoCase) >= 0)
            return TRUE;
    }
    return FALSE;
}
