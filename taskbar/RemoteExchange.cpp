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

static CRemoteSession* g_lpSession = NULL; // only the GUI thread exchanges

CRemoteSession::CRemoteSession(HWND hWnd)
    : m_bActive(g_lpSession == NULL), m_dwProcessId(0), m_hProcess(NULL), m_lpLocal(NULL), m_lpRemote(NULL), m_dwSize(0)
{
    if (!m_bActive) return;
    GetWindowThreadProcessId(hWnd, &m_dwProcessId);
    g_lpSession = this;
}

CRemoteSession::~CRemoteSession()
{
    if (!m_bActive) return;
    Release();
    if (m_hProcess != NULL) {
        CloseHandle(m_hProcess);
        m_hProcess = NULL;
    }
    g_lpSession = NULL;
}

void CRemoteSession::Release()
{
    if (m_lpRemote != NULL) {
        VirtualFreeEx(m_hProcess, m_lpRemote, 0, MEM_RELEASE);
        m_lpRemote = NULL;
    }
    if (m_lpLocal != NULL) {
        VirtualFree(m_lpLocal, 0, MEM_RELEASE);
        m_lpLocal = NULL;
    }
    m_dwSize = 0;
}

BOOL CRemoteSession::Borrow(HWND hWnd, DWORD dwSize, HANDLE* lphProcess, BYTE** lplpLocal, LPVOID* lplpRemote)
{
    CRemoteSession* s = g_lpSession;
    if (s == NULL || s->m_dwProcessId == 0) return FALSE;
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId != s->m_dwProcessId) return FALSE;
    if (s->m_hProcess == NULL) {
        s->m_hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcessId);
        if (s->m_hProcess == NULL) {
            s->m_dwProcessId = 0; // the exchanges fail alone, as without a session
            return FALSE;
        }
    }
    if (dwSize > s->m_dwSize) {
        s->Release();
        // Whole pages: the text query's 1056 bytes and the small records fit in one.
        const DWORD dwPages = (dwSize + 4095) & ~(DWORD)4095;
        s->m_lpLocal = (BYTE*)VirtualAlloc(NULL, dwPages, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        s->m_lpRemote = VirtualAllocEx(s->m_hProcess, NULL, dwPages, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (s->m_lpLocal == NULL || s->m_lpRemote == NULL) {
            s->Release();
            return FALSE;
        }
        s->m_dwSize = dwPages;
    }
    ZeroMemory(s->m_lpLocal, dwSize); // as a fresh buffer would be
    *lphProcess = s->m_hProcess;
    *lplpLocal = s->m_lpLocal;
    *lplpRemote = s->m_lpRemote;
    return TRUE;
}

CRemoteBuffers::CRemoteBuffers()
    : m_hProcess(NULL), m_lpLocal(NULL), m_lpRemote(NULL), m_dwSize(0), m_bBorrowed(FALSE), m_llStart(0)
{
}

CRemoteBuffers::~CRemoteBuffers()
{
    if (m_bBorrowed) {
        m_hProcess = NULL;
        m_lpLocal = NULL;
        m_lpRemote = NULL;
    }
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
    InterlockedIncrement(&g_lRemoteExchanges);
    m_dwSize = dwSize;
    if (CRemoteSession::Borrow(hWnd, dwSize, &m_hProcess, &m_lpLocal, &m_lpRemote)) {
        m_bBorrowed = TRUE;
        return TRUE;
    }
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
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
