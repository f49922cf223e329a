#include "taskbar/RemoteExchange.h"

static LONG g_lRemoteExchanges = 0;
static LONGLONG g_llRemoteTicks = 0; // only the GUI thread exchanges

LONG RemoteExchangeCount()
{
    return g_lRemoteExchanges;
}

LONGLONG RemoteExchangeTicks()
{
    return g_llRemoteTicks;
}

static LONGLONG Ticks()
{
    LARGE_INTEGER li;
    QueryPerformanceCounter(&li);
    return li.QuadPart;
}

CRemoteBuffers::CRemoteBuffers()
    : m_hProcess(NULL), m_lpLocal(NULL), m_lpRemote(NULL), m_dwSize(0), m_llStart(0)
{
}

CRemoteBuffers::~CRemoteBuffers()
{
    if (m_lpRemote != NULL) {
        VirtualFreeEx(m_hProcess, m_lpRemote, 0, MEM_RELEASE);
        m_lpRemote = NULL;
    }
    if (m_lpLocal != NULL) {
        VirtualFree(m_lpLocal, 0, MEM_RELEASE);
        m_lpLocal = NULL;
    }
    if (m_hProcess != NULL) {
        CloseHandle(m_hProcess);
        m_hProcess = NULL;
    }
    if (m_llStart != 0) g_llRemoteTicks += Ticks() - m_llStart;
}

BOOL CRemoteBuffers::Open(HWND hWnd, DWORD dwSize)
{
    m_llStart = Ticks();
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    InterlockedIncrement(&g_lRemoteExchanges);
    // Not tested here: a missing handle makes the remote allocation fail below.
    m_hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcessId);
    m_lpLocal = (BYTE*)VirtualAlloc(NULL, dwSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (m_hProcess != NULL)
        m_lpRemote = VirtualAllocEx(m_hProcess, NULL, dwSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    m_dwSize = dwSize;
    return m_lpLocal != NULL && m_lpRemote != NULL;
}

LRESULT CRemoteBuffers::Send(HWND hWnd, UINT uMsg, WPARAM wParam)
{
    WriteProcessMemory(m_hProcess, m_lpRemote, m_lpLocal, m_dwSize, NULL);
    LRESULT lResult = SendMessageA(hWnd, uMsg, wParam, (LPARAM)m_lpRemote);
    ReadProcessMemory(m_hProcess, m_lpRemote, m_lpLocal, m_dwSize, NULL);
    return lResult;
}
