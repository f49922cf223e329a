/*
 * Answers queries about a tab control that lives in the shell process. Attach stores the window,
 * picks its record layout and enables the queries. Each indexed query reads the current count
 * first, then makes one RemoteExchange whose answer callback copies the decoded fields to the
 * caller.
 */
#include "taskbar/TaskTab.h"

#include "taskbar/RemoteExchange.h"
#include "taskbar/ShellBitness.h"
#include "taskbar/TaskRequest.h"

CTaskTab::CTaskTab() : m_hWnd(NULL), m_lpLayout(&TaskLayout(false)), m_bInitialized(FALSE)
{
}

CTaskTab::~CTaskTab()
{
}

BOOL CTaskTab::Attach(HWND hWnd)
{
    if (hWnd == NULL)
        return FALSE;
    SetHwnd(hWnd);
    m_bInitialized = TRUE;
    return TRUE;
}

// Changes the window without enabling the queries, which is left to Attach. NULL keeps the
// previous layout, so GetLayout has one to return at any time.
void CTaskTab::SetHwnd(HWND hWnd)
{
    m_hWnd = hWnd;
    if (hWnd != NULL)
        m_lpLayout = &TaskLayout(IsWindowProcess64(hWnd) != FALSE);
}

HWND CTaskTab::GetHwnd() const
{
    return m_hWnd;
}

int CTaskTab::GetCount()
{
    if (!m_bInitialized)
        return -1;
    // Still 0 when no answer comes, so the range test then refuses every index.
    LRESULT lCount = 0;
    RemoteSendMessage(m_hWnd, TASK_TCM_GETITEMCOUNT, 0, 0, &lCount);
    return (int)lCount;
}

BOOL CTaskTab::GetItem(int i, int* image, DWORD* state, LPARAM* param, char* text, int textSize)
{
    if (!m_bInitialized)
        return FALSE;
    if (!TaskIndexInRange(i, GetCount()))
        return FALSE;
    const bool withText = text != NULL;
    const TASK_LAYOUT& layout = GetLayout();
    // textSize counts even when text is NULL: 0 then asks for the bare record, and a negative
    // value fails.
    const DWORD dwSize = TaskExchangeSize(layout.tabSize, textSize, withText);
    if (dwSize == 0)
        return FALSE;

    return RemoteExchange(
        m_hWnd, dwSize, TASK_TCM_GETITEMA, (WPARAM)i,
        [&](BYTE* lpRecord, UINT_PTR remote) { TaskFillTabItemRequest(layout, lpRecord, remote, withText, textSize); },
        [&](const BYTE* lpRecord, LRESULT, HANDLE) {
            const TASK_TAB_ANSWER item = TaskReadTabItem(layout, lpRecord);
            if (image != NULL)
                *image = item.iImage;
            if (state != NULL)
                *state = item.dwState;
            // A window handle of a 64-bit process fits in 32 bits: handles are shared by both kinds.
            if (param != NULL)
                *param = (LPARAM)(UINT_PTR)item.lParam;
            // The text is found by its offset in the local copy; the record's own text pointer is
            // a shell address.
            if (withText)
                lstrcpynA(text, (const char*)lpRecord + layout.tabSize, textSize);
        });
}

int CTaskTab::GetItemRect(int i, RECT* rect)
{
    if (!m_bInitialized)
        return -1;
    if (rect == NULL)
        return 0;
    if (!TaskIndexInRange(i, GetCount()))
        return 0;

    // Stays 0 when the exchange fails, and rect is then left untouched.
    int iResult = 0;
    RemoteExchange(
        m_hWnd, sizeof(RECT32), TASK_TCM_GETITEMRECT, (WPARAM)i, [](BYTE*, UINT_PTR) {},
        [&](const BYTE* lpRecord, LRESULT lResult, HANDLE) {
            const RECT32* lpRect = (const RECT32*)lpRecord;
            SetRect(rect, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
            iResult = lResult != 0 ? 1 : 0;
        });
    return iResult;
}
