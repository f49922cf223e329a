/*
 * Launches a helper process, finds the control window it owns and drives it with text lines sent
 * by WM_COPYDATA. Start sets the process and window handles that the other CTestShell methods work
 * on, and Stop clears them, so Send and Dump fail until Start has succeeded. Dump goes through
 * Send too, but gets its data from a temporary file that the other process writes. The free
 * functions at the end need no CTestShell: they measure the calling process or check the Windows
 * version it sees.
 */
#include "TestShellClient.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

CTestShell::CTestShell() : m_hWndControl(NULL)
{
    // A NULL hProcess means "nothing started" to Stop and IsRunning.
    ZeroMemory(&m_pi, sizeof(m_pi));
}

CTestShell::~CTestShell()
{
    Stop();
}

static HWND FindControlOf(DWORD dwProcessId)
{
    HWND hWnd = NULL;
    // Each hit is passed back as the window to continue after, so the search gets past control
    // windows of the same class that belong to other processes.
    while ((hWnd = FindWindowExA(NULL, hWnd, TESTSHELL_CONTROL_CLASS, NULL)) != NULL) {
        DWORD dwPid = 0;
        GetWindowThreadProcessId(hWnd, &dwPid);
        if (dwPid == dwProcessId)
            return hWnd;
    }
    return NULL;
}

BOOL CTestShell::Start(const char* lpszArgs)
{
    // Ends a process from an earlier Start, whose handles would otherwise be overwritten and
    // leaked.
    Stop();
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, szPath, MAX_PATH);
    // Cuts the path just after its last backslash: "C:\t\a.exe" goes from n = 10 to n = 5, leaving
    // "C:\t\".
    while (n > 0 && szPath[n - 1] != '\\')
        n--;
    szPath[n] = '\0';
    // KESTREL_TESTSHELL names another test taskbar (the 32-bit one for a 64-bit test: a 32-bit
    // shell on a 64-bit system), KESTREL_TESTSHELL_ARGS adds options (--high-records).
    const char* lpszExe = getenv("KESTREL_TESTSHELL");
    const char* lpszMore = getenv("KESTREL_TESTSHELL_ARGS");
    std::string exe = lpszExe != NULL && lpszExe[0] != '\0' ? std::string(lpszExe)
                                                            : std::string(szPath) + "TestTaskbar.exe";
    std::string cmd = "\"" + exe + "\" " + lpszArgs;
    if (lpszMore != NULL && lpszMore[0] != '\0')
        cmd = cmd + " " + lpszMore;
    // CreateProcess takes a non-const command line, hence the writable, terminated copy.
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof(si));
    si.cb = sizeof(si);
    if (!CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &m_pi)) {
        ZeroMemory(&m_pi, sizeof(m_pi));
        return FALSE;
    }
    // 200 windows on their own threads take a few seconds under Wine.
    for (int i = 0; i < 600; i++) {
        m_hWndControl = FindControlOf(m_pi.dwProcessId);
        if (m_hWndControl != NULL)
            return TRUE;
        // Serves as the delay between searches, 600 times 50 ms or about 30 s in all, and ends the
        // loop early if the process has exited.
        if (WaitForSingleObject(m_pi.hProcess, 50) == WAIT_OBJECT_0)
            break;
    }
    Stop();
    return FALSE;
}

void CTestShell::Stop()
{
    if (m_pi.hProcess == NULL)
        return;
    if (m_hWndControl != NULL) {
        static const char kQuit[] = "quit";
        COPYDATASTRUCT cds = {TESTSHELL_COPYDATA, sizeof(kQuit), (PVOID)kQuit};
        DWORD_PTR dwResult = 0;
        SendMessageTimeoutA(m_hWndControl, WM_COPYDATA, 0, (LPARAM)&cds, SMTO_ABORTIFHUNG, 5000, &dwResult);
    }
    // The process gets 15 s to exit whether or not "quit" was answered. TerminateProcess only
    // starts the termination, so a second wait follows it.
    if (WaitForSingleObject(m_pi.hProcess, 15000) != WAIT_OBJECT_0) {
        TerminateProcess(m_pi.hProcess, 9);
        WaitForSingleObject(m_pi.hProcess, 5000);
    }
    CloseHandle(m_pi.hProcess);
    CloseHandle(m_pi.hThread);
    // Makes a repeated Stop, such as the destructor's, return at once instead of closing the
    // handles twice.
    ZeroMemory(&m_pi, sizeof(m_pi));
    m_hWndControl = NULL;
}

BOOL CTestShell::IsRunning() const
{
    return m_pi.hProcess != NULL && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

LRESULT CTestShell::Send(const char* lpszFormat, ...)
{
    if (m_hWndControl == NULL)
        return TESTSHELL_ERROR;
    char szLine[TESTSHELL_MAX_COMMAND];
    va_list args;
    va_start(args, lpszFormat);
    // Cuts a command at 2047 characters plus the terminator.
    vsnprintf(szLine, sizeof(szLine), lpszFormat, args);
    va_end(args);
    COPYDATASTRUCT cds = {TESTSHELL_COPYDATA, (DWORD)strlen(szLine) + 1, szLine};
    DWORD_PTR dwResult = 0;
    if (!SendMessageTimeoutA(m_hWndControl, WM_COPYDATA, 0, (LPARAM)&cds, SMTO_ABORTIFHUNG, 30000, &dwResult))
        return TESTSHELL_ERROR;
    return (LRESULT)dwResult;
}

BOOL CTestShell::Dump(std::vector<TESTSHELL_BUTTON>* lpButtons)
{
    lpButtons->clear();
    char szPath[MAX_PATH], szFile[MAX_PATH];
    GetTempPathA(MAX_PATH, szPath);
    // The process id keeps test programs running at the same time from sharing a dump file.
    snprintf(szFile, sizeof(szFile), "%sktshell_%lu.txt", szPath, (unsigned long)GetCurrentProcessId());
    if (Send("dump %s", szFile) == TESTSHELL_ERROR)
        return FALSE;
    FILE* fp = fopen(szFile, "r");
    if (fp == NULL)
        return FALSE;
    char szLine[2048];
    while (fgets(szLine, sizeof(szLine), fp) != NULL) {
        szLine[strcspn(szLine, "\r\n")] = '\0';
        std::vector<std::string> fields;
        const char* p = szLine;
        for (;;) {
            const char* tab = strchr(p, '\t');
            // After ten fields the rest of the line is taken whole, so tabs inside the button text
            // stay in the eleventh.
            if (tab == NULL || fields.size() == 10) {
                fields.push_back(p);
                break;
            }
            fields.push_back(std::string(p, tab - p));
            p = tab + 1;
        }
        if (fields.size() != 11)
            continue;
        TESTSHELL_BUTTON b;
        b.index = atoi(fields[0].c_str());
        b.id = atoi(fields[1].c_str());
        b.visible = atoi(fields[2].c_str());
        // Base 0 accepts the "0x" prefix; a group header's zero becomes NULL.
        b.hWnd = (HWND)(UINT_PTR)strtoul(fields[3].c_str(), NULL, 0);
        b.group = fields[4];
        b.rectResult = atoi(fields[5].c_str());
        SetRect(&b.rc, atoi(fields[6].c_str()), atoi(fields[7].c_str()), atoi(fields[8].c_str()),
                atoi(fields[9].c_str()));
        b.text = fields[10];
        lpButtons->push_back(b);
    }
    fclose(fp);
    DeleteFileA(szFile);
    return TRUE;
}

// Wine keeps GetProcessHandleCount at 0; the system's handle table counts for real.
int CountOwnHandles()
{
    struct HANDLE_ENTRY
    {
        ULONG ProcessId;
        BYTE ObjectType;
        BYTE Flags;
        USHORT Handle;
        PVOID Object;
        ACCESS_MASK Access;
    };
    struct HANDLE_TABLE
    {
        ULONG Count;
        HANDLE_ENTRY Entries[1];
    };
    typedef LONG(WINAPI * LPFNQUERY)(ULONG, PVOID, ULONG, PULONG);
    const ULONG kSystemHandleInformation = 16;
    const LONG kInfoLengthMismatch = (LONG)0xC0000004;
    LPFNQUERY lpfnQuery = (LPFNQUERY)(void*)GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation");
    if (lpfnQuery == NULL)
        return -1;
    ULONG cbSize = 1 << 16;
    std::vector<BYTE> buffer;
    LONG status;
    do {
        // The first try uses 128 KB, and the buffer doubles up to 64 MB for as long as the system
        // reports it too small.
        cbSize *= 2;
        buffer.resize(cbSize);
        ULONG cbNeeded = 0;
        status = lpfnQuery(kSystemHandleInformation, &buffer[0], cbSize, &cbNeeded);
    } while (status == kInfoLengthMismatch && cbSize < (1u << 26));
    if (status != 0)
        return -1;
    const HANDLE_TABLE* lpTable = (const HANDLE_TABLE*)&buffer[0];
    int n = 0;
    for (ULONG i = 0; i < lpTable->Count; i++)
        if (lpTable->Entries[i].ProcessId == GetCurrentProcessId())
            n++;
    return n;
}

SIZE_T CommittedPrivateKB()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION mbi;
    const BYTE* p = NULL;
    while (VirtualQuery(p, &mbi, sizeof(mbi)) == sizeof(mbi)) {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            total += mbi.RegionSize;
        const BYTE* next = (const BYTE*)mbi.BaseAddress + mbi.RegionSize;
        // Stops the walk if the next address wraps around at the top of the address space.
        if (next <= p)
            break;
        p = next;
    }
    return total / 1024;
}

BOOL CheckEmulatedForm(int argc, char** argv, BOOL* lpbTabForm)
{
    OSVERSIONINFOA osvi;
    ZeroMemory(&osvi, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    // Only version 5.0 selects the tab form; 5.1, for example, gives the toolbar form.
    GetVersionExA(&osvi);
    *lpbTabForm = osvi.dwMajorVersion == 5 && osvi.dwMinorVersion == 0;
    for (int i = 1; i < argc; i++) {
        const BOOL bTab = strcmp(argv[i], "--form=tab") == 0;
        if (!bTab && strcmp(argv[i], "--form=toolbar") != 0)
            continue;
        // Both sides are 0 or 1, so they compare directly. Without a form argument the check
        // passes, and the caller just gets the detected form.
        if (bTab != *lpbTabForm) {
            fprintf(stderr, "emulated Windows %lu.%lu does not give the %s form\n", osvi.dwMajorVersion,
                    osvi.dwMinorVersion, bTab ? "tab" : "toolbar");
            return FALSE;
        }
    }
    return TRUE;
}
