#include "taskbar/RemoteExchange.h"

#include "misc/Trace.h"

static LONG g_lRemoteExchanges = 0;
static LONG g_lRemoteTimeouts = 0;
static LONG g_lRemoteMessages = 0;
static LONGLONG g_llRemoteTicks = 0; // only the GUI thread exchanges

LONG RemoteExchangeCount()
{
    return g_lRemoteExchanges;
}

LONG RemoteMessageCount()
{
    return g_lRemoteMessages;
}

LONGLONG RemoteExchangeTicks()
{
    return g_llRemoteTicks;
}

LONG RemoteTimeoutCount()
{
    return g_lRemoteTimeouts;
}

BOOL RemoteSendMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* lplResult)
{
    DWORD_PTR dwResult = 0;
    InterlockedIncrement(&g_lRemoteMessages);
    const BOOL bAnswered = SendMessageTimeoutA(hWnd, uMsg, wParam, lParam, SMTO_ABORTIFHUNG, TASK_SEND_TIMEOUT,
                                               &dwResult) != 0;
    // A control that is gone failed as it did without the bound; only a living one timed out.
    if (!bAnswered && IsWindow(hWnd))
        InterlockedIncrement(&g_lRemoteTimeouts);
    *lplResult = bAnswered ? (LRESULT)dwResult : 0;
    return bAnswered;
}

static LONGLONG Ticks()
{
    LARGE_INTEGER li;
    QueryPerformanceCounter(&li);
    return li.QuadPart;
}

static const UINT_PTR kLowLimit = 0x80000000u;

LPVOID RemoteAllocLow(HANDLE hProcess, DWORD dwSize)
{
    // The system's own choice is the lowest free range, as a rule far below the limit.
    LPVOID lpRemote = VirtualAllocEx(hProcess, NULL, dwSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (lpRemote == NULL || (UINT_PTR)lpRemote + dwSize <= kLowLimit)
        return lpRemote;
    VirtualFreeEx(hProcess, lpRemote, 0, MEM_RELEASE);
    // Otherwise the first free range below the limit that holds the buffer, on the allocation
    // granularity.
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const UINT_PTR uGrain = si.dwAllocationGranularity;
    UINT_PTR uAddress = uGrain;
    while (uAddress + dwSize <= kLowLimit) {
        MEMORY_BASIC_INFORMATION mbi;
        if (VirtualQueryEx(hProcess, (LPCVOID)uAddress, &mbi, sizeof(mbi)) != sizeof(mbi))
            return NULL;
        const UINT_PTR uEnd = (UINT_PTR)mbi.BaseAddress + mbi.RegionSize;
        if (mbi.State == MEM_FREE) {
            const UINT_PTR uStart = (uAddress + uGrain - 1) / uGrain * uGrain;
            if (uStart + dwSize <= uEnd && uStart + dwSize <= kLowLimit) {
                lpRemote = VirtualAllocEx(hProcess, (LPVOID)uStart, dwSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
                if (lpRemote != NULL)
                    return lpRemote;
            }
        }
        if (uEnd <= uAddress)
            return NULL;
        uAddress = uEnd;
    }
    return NULL;
}

// The shell's memory written and read, a failure traced and counted with the time-outs: the
// query fails, and an enumeration gives up as for a shell that did not answer rather than take
// a button it could not read for one without a window.
static BOOL WriteRemote(HANDLE hProcess, LPVOID lpRemote, LPCVOID lpLocal, DWORD dwSize)
{
    if (WriteProcessMemory(hProcess, lpRemote, lpLocal, dwSize, NULL))
        return TRUE;
    TraceOut(2, "[CRemoteBuffers] ***WARNING*** : WriteProcessMemory failed, GetLastError = %lu", GetLastError());
    InterlockedIncrement(&g_lRemoteTimeouts);
    return FALSE;
}

static BOOL ReadRemote(HANDLE hProcess, LPCVOID lpRemote, LPVOID lpLocal, DWORD dwSize)
{
    if (ReadProcessMemory(hProcess, lpRemote, lpLocal, dwSize, NULL))
        return TRUE;
    TraceOut(2, "[CRemoteBuffers] ***WARNING*** : ReadProcessMemory failed, GetLastError = %lu", GetLastError());
    InterlockedIncrement(&g_lRemoteTimeouts);
    return FALSE;
}

CRemoteBuffers::CRemoteBuffers() : m_lpLocal(NULL), m_lpRemote(NULL), m_dwSize(0), m_llStart(0), m_bHeld(FALSE)
{
}

CRemoteBuffers::~CRemoteBuffers()
{
    if (m_bHeld)
        m_llStart = Ticks();
    if (m_lpRemote != NULL) {
        VirtualFreeEx(m_process.Get(), m_lpRemote, 0, MEM_RELEASE);
        m_lpRemote = NULL;
    }
    if (m_lpLocal != NULL) {
        VirtualFree(m_lpLocal, 0, MEM_RELEASE);
        m_lpLocal = NULL;
    }
    m_process.Close();
    if (m_llStart != 0)
        g_llRemoteTicks += Ticks() - m_llStart;
}

BOOL CRemoteBuffers::Open(HWND hWnd, DWORD dwSize)
{
    m_llStart = Ticks();
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    InterlockedIncrement(&g_lRemoteExchanges);
    // Not tested here: a missing handle makes the remote allocation fail below.
    m_process.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcessId));
    m_lpLocal = (BYTE*)VirtualAlloc(NULL, dwSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (m_process.Get() != NULL)
        m_lpRemote = RemoteAllocLow(m_process.Get(), dwSize);
    m_dwSize = dwSize;
    return m_lpLocal != NULL && m_lpRemote != NULL;
}

BOOL CRemoteBuffers::Send(HWND hWnd, UINT uMsg, WPARAM wParam, LRESULT* lplResult)
{
    *lplResult = 0;
    // A request the shell cannot see, or an answer that cannot be read back, is a failed read:
    // the local buffer would hold the request, not the answer.
    if (!WriteRemote(m_process.Get(), m_lpRemote, m_lpLocal, m_dwSize))
        return FALSE;
    if (!RemoteSendMessage(hWnd, uMsg, wParam, (LPARAM)m_lpRemote, lplResult)) {
        // The message may still wait in the shell's queue and write into the buffer once the
        // shell runs again: freed, that write would crash the shell. It is left to the shell
        // process, one buffer per unanswered message.
        m_lpRemote = NULL;
        return FALSE;
    }
    return ReadRemote(m_process.Get(), m_lpRemote, m_lpLocal, m_dwSize);
}

// The time of one call on held buffers, for RemoteExchangeTicks.
class CHeldTicks
{
public:
    explicit CHeldTicks(BOOL bHeld) : m_llStart(bHeld ? Ticks() : 0) {}
    ~CHeldTicks()
    {
        if (m_llStart != 0)
            g_llRemoteTicks += Ticks() - m_llStart;
    }

private:
    LONGLONG m_llStart;
};

void CRemoteBuffers::Hold()
{
    if (m_llStart != 0)
        g_llRemoteTicks += Ticks() - m_llStart;
    m_llStart = 0;
    m_bHeld = TRUE;
}

BOOL CRemoteBuffers::Write(DWORD dwOffset, DWORD dwSize)
{
    if (!IsUsable() || dwOffset > m_dwSize || dwSize > m_dwSize - dwOffset)
        return FALSE;
    CHeldTicks ticks(m_bHeld);
    return WriteRemote(m_process.Get(), (BYTE*)m_lpRemote + dwOffset, m_lpLocal + dwOffset, dwSize);
}

BOOL CRemoteBuffers::Read(DWORD dwOffset, DWORD dwSize)
{
    if (!IsUsable() || dwOffset > m_dwSize || dwSize > m_dwSize - dwOffset)
        return FALSE;
    CHeldTicks ticks(m_bHeld);
    return ReadRemote(m_process.Get(), (BYTE*)m_lpRemote + dwOffset, m_lpLocal + dwOffset, dwSize);
}

BOOL CRemoteBuffers::SendAt(HWND hWnd, UINT uMsg, WPARAM wParam, DWORD dwOffset, LRESULT* lplResult)
{
    *lplResult = 0;
    if (!IsUsable() || dwOffset >= m_dwSize)
        return FALSE;
    CHeldTicks ticks(m_bHeld);
    if (!RemoteSendMessage(hWnd, uMsg, wParam, (LPARAM)((BYTE*)m_lpRemote + dwOffset), lplResult)) {
        // As in Send: the shell may still write into the buffer, which is left to it.
        m_lpRemote = NULL;
        return FALSE;
    }
    return TRUE;
}
