#include "sortmode/WindowAnswers.h"

#include <new>

// The one set of questions out (there is one GUI thread): an answer that comes after its set
// was given up finds another round and is dropped, so it never writes into freed memory.
static BYTE* s_lpAnswered = NULL;
static int s_nAnswered = 0;
static int s_nPending = 0;
static unsigned s_uRound = 0;

// dwData carries the round in its high 16 bits and the window's index in the low 16.
#define ANSWER_INDEX_LIMIT 0x10000
#define ANSWER_SLICE 10 // ms: the wait looks again this often, whatever wakes it

CWindowAnswers::CWindowAnswers() : m_lpAnswered(NULL), m_n(0)
{
}

CWindowAnswers::~CWindowAnswers()
{
    Release();
}

void CWindowAnswers::Release()
{
    if (m_lpAnswered != NULL && s_lpAnswered == m_lpAnswered) {
        s_lpAnswered = NULL;
        s_nAnswered = 0;
        s_nPending = 0;
        s_uRound++;
    }
    delete[] m_lpAnswered;
    m_lpAnswered = NULL;
    m_n = 0;
}

VOID CALLBACK CWindowAnswers::OnAnswer(HWND, UINT, ULONG_PTR dwData, LRESULT)
{
    const unsigned uRound = static_cast<unsigned>((dwData >> 16) & 0xFFFF);
    const int i = static_cast<int>(dwData & 0xFFFF);
    if (s_lpAnswered == NULL || uRound != (s_uRound & 0xFFFF) || i >= s_nAnswered || s_lpAnswered[i])
        return;
    s_lpAnswered[i] = 1;
    s_nPending--;
}

BOOL CWindowAnswers::Ask(const HWND* lphWnd, int n, DWORD dwTimeout)
{
    Release();
    if (n <= 0)
        return TRUE;
    if (n > ANSWER_INDEX_LIMIT)
        return FALSE;
    m_lpAnswered = new (std::nothrow) BYTE[n]();
    if (m_lpAnswered == NULL)
        return FALSE;
    m_n = n;
    s_uRound++;
    s_lpAnswered = m_lpAnswered;
    s_nAnswered = n;
    s_nPending = 0;
    const ULONG_PTR dwRound = static_cast<ULONG_PTR>(s_uRound & 0xFFFF) << 16;
    for (int i = 0; i < n; i++) {
        // One the system counts as hung is not waited for, as SMTO_ABORTIFHUNG would not.
        if (lphWnd[i] == NULL || IsHungAppWindow(lphWnd[i]))
            continue;
        s_nPending++;
        // A window of this thread answers inside the call.
        if (!SendMessageCallbackA(lphWnd[i], WM_NULL, 0, 0, OnAnswer, dwRound | static_cast<ULONG_PTR>(i)))
            s_nPending--;
    }
    // The answers come in while this thread looks at its queue; posted messages stay in it.
    const DWORD dwStart = GetTickCount();
    for (;;) {
        MSG msg;
        PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
        const DWORD dwSpent = GetTickCount() - dwStart;
        if (s_nPending <= 0 || dwSpent >= dwTimeout)
            break;
        const DWORD dwLeft = dwTimeout - dwSpent;
        MsgWaitForMultipleObjects(0, NULL, FALSE, dwLeft < ANSWER_SLICE ? dwLeft : ANSWER_SLICE, QS_SENDMESSAGE);
    }
    // Later answers are dropped.
    s_lpAnswered = NULL;
    s_nAnswered = 0;
    s_nPending = 0;
    s_uRound++;
    return TRUE;
}

BOOL CWindowAnswers::Answered(int i) const
{
    return m_lpAnswered != NULL && i >= 0 && i < m_n && m_lpAnswered[i] != 0;
}
