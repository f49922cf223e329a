#include "taskbar/TaskbarPass.h"

#include <string.h>

#include <new>

#include "taskbar/TaskRequest.h"
#include "taskbar/Taskbar.h"

CTaskbarPass::CTaskbarPass(CTaskbar* lpTaskbar, int nCount, int textSize)
    : m_lpTaskbar(lpTaskbar), m_hWndControl(NULL), m_bTab(FALSE), m_lpLayout(&TaskLayout(false)), m_nCount(nCount),
      m_textSize(textSize), m_bOpened(FALSE), m_lpszText(NULL)
{
    if (m_lpTaskbar != NULL) {
        m_hWndControl = m_lpTaskbar->GetControlWindow();
        m_bTab = m_lpTaskbar->IsTabForm();
        m_lpLayout = &m_lpTaskbar->GetLayout();
    }
    if (m_textSize >= 1)
        m_lpszText = new (std::nothrow) char[m_textSize];
    m_button.iIndex = -1;
}

CTaskbarPass::~CTaskbarPass()
{
    delete[] m_lpszText;
    m_lpszText = NULL;
}

// The buffers are made at the first button asked for, so an index outside the count opens nothing.
BOOL CTaskbarPass::Ready()
{
    if (!m_bOpened) {
        m_bOpened = TRUE;
        const DWORD dwSize = TaskPassSize(*m_lpLayout, m_bTab ? true : false, m_textSize);
        if (dwSize == 0 || m_lpszText == NULL || !m_buffers.Open(m_hWndControl, dwSize))
            return FALSE;
        m_buffers.Hold();
    }
    return m_buffers.IsUsable();
}

void CTaskbarPass::Fetch(int i)
{
    BUTTON& b = m_button;
    b.iIndex = i;
    b.bRead = FALSE;
    b.bText = FALSE;
    b.hWnd = NULL;
    b.iVisible = m_bTab ? 1 : 0;
    b.idCommand = -1;
    if (!TaskIndexInRange(i, m_nCount) || !Ready())
        return;

    BYTE* lpLocal = m_buffers.GetLocal();
    const TASK_LAYOUT& layout = *m_lpLayout;
    const DWORD dwRect = TaskPassRectOffset(layout, m_bTab ? true : false, m_textSize);
    const DWORD dwSize = dwRect + sizeof(RECT32);
    // The request as the single queries make it, a zero text and a zero rectangle behind it.
    memset(lpLocal, 0, dwSize);
    LRESULT lResult = 0;
    if (m_bTab) {
        TaskFillTabItemRequest(layout, lpLocal, m_buffers.GetRemote(), false, 0);
        if (!m_buffers.Write(0, dwSize))
            return;
        if (!m_buffers.SendAt(m_hWndControl, TASK_TCM_GETITEMA, (WPARAM)i, 0, &lResult))
            return;
        if (!m_buffers.Read(0, layout.tabSize))
            return;
        b.bRead = TRUE;
        b.hWnd = (HWND)(UINT_PTR)TaskReadTabItem(layout, lpLocal).lParam;
        // The tab items' own texts are not read: the button shows its window's title.
        if (b.hWnd != NULL && GetWindowTextA(b.hWnd, m_lpszText, m_textSize) > 0)
            b.bText = TRUE;
        return;
    }

    TaskFillButtonInfoRequest(layout, lpLocal, m_buffers.GetRemote(), true, m_textSize);
    if (!m_buffers.Write(0, dwSize))
        return;
    if (!m_buffers.SendAt(m_hWndControl, TASK_TB_GETBUTTONINFOA, (WPARAM)i, 0, &lResult))
        return;
    if (!m_buffers.Read(0, dwRect))
        return;
    const TASK_BUTTON_ANSWER info = TaskReadButtonInfo(layout, lpLocal);
    b.bRead = TRUE;
    if ((int32_t)lResult == -1)
        return; // the control no longer has the index: a stale index
    // The buffer holds m_textSize bytes behind the record; lstrcpynA stays inside them.
    lstrcpynA(m_lpszText, (const char*)lpLocal + layout.infoSize, m_textSize);
    b.bText = TRUE;
    b.hWnd = ReadShellRecordWindow(m_buffers.GetProcess(), layout, info.lParam);
    b.iVisible = TaskPassVisible((int32_t)lResult, info.idCommand, info.fsState);
    if (TaskPassCommandUsable((int32_t)lResult, info.idCommand))
        b.idCommand = info.idCommand;
}

void CTaskbarPass::ReadButton(int i, char* text, HWND* lphWnd, int* lpiVisible)
{
    if (m_button.iIndex != i)
        Fetch(i);
    if (text != NULL && m_button.bText)
        lstrcpynA(text, m_lpszText, m_textSize);
    if (lphWnd != NULL)
        *lphWnd = m_button.hWnd;
    if (lpiVisible != NULL)
        *lpiVisible = m_button.iVisible;
}

int CTaskbarPass::ReadRect(int i, RECT* rect)
{
    if (rect == NULL || m_button.iIndex != i)
        return 0;
    if (!TaskIndexInRange(i, m_nCount) || !m_buffers.IsUsable())
        return 0;
    UINT uMsg = TASK_TCM_GETITEMRECT;
    WPARAM wParam = (WPARAM)i;
    if (!m_bTab) {
        if (m_button.idCommand < 0)
            return 0;
        uMsg = TASK_TB_GETRECT;
        wParam = (WPARAM)m_button.idCommand;
    }
    const DWORD dwRect = TaskPassRectOffset(*m_lpLayout, m_bTab ? true : false, m_textSize);
    LRESULT lResult = 0;
    // The zero rectangle went out with the button's request.
    if (!m_buffers.SendAt(m_hWndControl, uMsg, wParam, dwRect, &lResult))
        return 0;
    if (!m_buffers.Read(dwRect, sizeof(RECT32)))
        return 0;
    const RECT32* lpRect = (const RECT32*)(m_buffers.GetLocal() + dwRect);
    // Copied also when the control said no: the caller decides by the result.
    SetRect(rect, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    return lResult != 0 ? 1 : 0;
}

HWND CTaskbarPass::GetButtonWindow(int i)
{
    if (m_button.iIndex != i)
        Fetch(i);
    return m_button.hWnd;
}
