#include "taskbar/Taskbar.h"

#include "misc/SystemInfo.h"
#include "taskbar/RemoteExchange.h"
#include "taskbar/TaskRequest.h"
#include "taskbar/TaskTab.h"
#include "taskbar/TaskToolbar.h"

#include <new>

HWND ReadShellRecordWindow(HANDLE hProcess, const TASK_LAYOUT& layout, uint64_t record)
{
    // lParam is the address of the shell's own record for the button; its first field is the
    // window, as wide as a pointer of the shell. A group header's record holds NULL there.
    if (record == 0 || !TaskAddressFits(record, sizeof(void*)))
        return NULL;
    BYTE value[8] = {0};
    if (!ReadProcessMemory(hProcess, (LPCVOID)(UINT_PTR)record, value, layout.addressSize, NULL))
        return NULL;
    // A window handle of a 64-bit process fits in 32 bits: handles are shared by both kinds.
    return (HWND)(UINT_PTR)TaskReadAddress(layout, value);
}

CTaskbar::CTaskbar() : m_bWin2000(IsWindows2000()), m_lpToolbar(NULL), m_lpTab(NULL)
{
}

CTaskbar::~CTaskbar()
{
    delete m_lpToolbar;
    m_lpToolbar = NULL;
    delete m_lpTab;
    m_lpTab = NULL;
}

BOOL CTaskbar::Initialize()
{
    delete m_lpToolbar;
    m_lpToolbar = NULL;
    delete m_lpTab;
    m_lpTab = NULL;

    if (m_bWin2000) {
        m_lpTab = new (std::nothrow) CTaskTab();
        if (m_lpTab == NULL)
            return FALSE;
        return m_lpTab->Attach(FindControl());
    }
    m_lpToolbar = new (std::nothrow) CTaskToolbar();
    if (m_lpToolbar == NULL)
        return FALSE;
    return m_lpToolbar->Attach(FindControl());
}

HWND CTaskbar::FindControl()
{
    HWND hWnd = FindWindowA("Shell_TrayWnd", NULL);
    if (hWnd != NULL)
        hWnd = FindWindowExA(hWnd, NULL, "ReBarWindow32", NULL);
    if (hWnd != NULL)
        hWnd = FindWindowExA(hWnd, NULL, "MSTaskSwWClass", NULL);
    if (hWnd != NULL)
        hWnd = FindWindowExA(hWnd, NULL, m_bWin2000 ? "SysTabControl32" : "ToolbarWindow32", NULL);
    return hWnd;
}

// Before the first Initialize there is no reader: every query then answers as a reader that
// was never attached would.

BOOL CTaskbar::Refresh()
{
    HWND hWnd = FindControl();
    if (m_bWin2000) {
        if (m_lpTab == NULL)
            return FALSE;
        m_lpTab->SetHwnd(hWnd);
    } else {
        if (m_lpToolbar == NULL)
            return FALSE;
        m_lpToolbar->SetHwnd(hWnd);
    }
    return hWnd != NULL;
}

HWND CTaskbar::GetControlWindow()
{
    if (m_bWin2000)
        return m_lpTab != NULL ? m_lpTab->GetHwnd() : NULL;
    return m_lpToolbar != NULL ? m_lpToolbar->GetHwnd() : NULL;
}

const TASK_LAYOUT& CTaskbar::GetLayout() const
{
    if (m_bWin2000)
        return m_lpTab != NULL ? m_lpTab->GetLayout() : TaskLayout(false);
    return m_lpToolbar != NULL ? m_lpToolbar->GetLayout() : TaskLayout(false);
}

int CTaskbar::GetCount()
{
    if (m_bWin2000)
        return m_lpTab != NULL ? m_lpTab->GetCount() : -1;
    return m_lpToolbar != NULL ? m_lpToolbar->GetCount() : -1;
}

int CTaskbar::GetButtonText(int i, char* text, int textSize)
{
    if (m_bWin2000) {
        // The tab items' own texts are not read: the button shows its window's title.
        if (text == NULL || textSize < 1)
            return 0;
        HWND hWnd = GetButtonWindow(i);
        if (hWnd == NULL)
            return 0;
        return GetWindowTextA(hWnd, text, textSize);
    }
    return m_lpToolbar != NULL ? m_lpToolbar->GetButtonText(i, text, textSize) : 0;
}

int CTaskbar::IsButtonVisible(int i)
{
    if (m_bWin2000)
        return 1;
    return m_lpToolbar != NULL ? m_lpToolbar->IsButtonVisible(i) : -1;
}

int CTaskbar::GetButtonRect(int i, RECT* rect)
{
    if (m_bWin2000)
        return m_lpTab != NULL ? m_lpTab->GetItemRect(i, rect) : -1;
    return m_lpToolbar != NULL ? m_lpToolbar->GetItemRect(i, rect) : -1;
}

HWND CTaskbar::GetButtonWindow(int i)
{
    if (m_bWin2000) {
        LPARAM data = 0;
        if (m_lpTab == NULL || !m_lpTab->GetItem(i, NULL, NULL, &data, NULL, 0))
            return NULL;
        return (HWND)data;
    }

    if (m_lpToolbar == NULL)
        return NULL;
    if (!TaskIndexInRange(i, m_lpToolbar->GetCount()))
        return NULL;

    const TASK_LAYOUT& layout = m_lpToolbar->GetLayout();
    HWND hWndTask = NULL;
    RemoteExchange(
        m_lpToolbar->GetHwnd(), layout.infoSize, TASK_TB_GETBUTTONINFOA, (WPARAM)i,
        [&](BYTE* lpRecord, UINT_PTR) { TaskFillButtonDataRequest(layout, lpRecord); },
        [&](const BYTE* lpRecord, LRESULT, HANDLE hProcess) {
            hWndTask = ReadShellRecordWindow(hProcess, layout, TaskReadButtonInfo(layout, lpRecord).lParam);
        });
    return hWndTask;
}
