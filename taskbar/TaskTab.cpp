#include "taskbar/TaskTab.h"

#include "taskbar/RemoteExchange.h"
#include "taskbar/TaskRequest.h"

CTaskTab::CTaskTab() : m_hWnd(NULL), m_bInitialized(FALSE)
{
}

CTaskTab::~CTaskTab()
{
}

BOOL CTaskTab::Attach(HWND hWnd)
{
    if (hWnd == NULL)
        return FALSE;
    m_hWnd = hWnd;
    m_bInitialized = TRUE;
    return TRUE;
}

void CTaskTab::SetHwnd(HWND hWnd)
{
    m_hWnd = hWnd;
}

HWND CTaskTab::GetHwnd() const
{
    return m_hWnd;
}

int CTaskTab::GetCount()
{
    if (!m_bInitialized)
        return -1;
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
    const DWORD dwSize = TaskExchangeSize(sizeof(TCITEM32), textSize, withText);
    if (dwSize == 0)
        return FALSE;

    return RemoteExchange(
        m_hWnd, dwSize, TASK_TCM_GETITEMA, (WPARAM)i,
        [&](BYTE* lpRecord, DWORD dwRemote) {
            TaskFillTabItemRequest((TCITEM32*)lpRecord, dwRemote, withText, textSize);
        },
        [&](const BYTE* lpRecord, LRESULT, HANDLE) {
            const TCITEM32* lpItem = (const TCITEM32*)lpRecord;
            if (image != NULL)
                *image = lpItem->iImage;
            if (state != NULL)
                *state = lpItem->dwState;
            if (param != NULL)
                *param = (LPARAM)lpItem->lParam;
            if (withText)
                lstrcpynA(text, (const char*)lpRecord + sizeof(TCITEM32), textSize);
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

    int iResult = 0;
    RemoteExchange(
        m_hWnd, sizeof(RECT32), TASK_TCM_GETITEMRECT, (WPARAM)i, [](BYTE*, DWORD) {},
        [&](const BYTE* lpRecord, LRESULT lResult, HANDLE) {
            const RECT32* lpRect = (const RECT32*)lpRecord;
            SetRect(rect, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
            iResult = lResult != 0 ? 1 : 0;
        });
    return iResult;
}
