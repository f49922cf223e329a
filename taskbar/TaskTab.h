// Reads the shell's task-switch tab control ("SysTabControl32", Windows 2000) from outside the
// shell process. Each item's data is the window it stands for.
#ifndef KESTREL_TASKTAB_H
#define KESTREL_TASKTAB_H

#include <windows.h>

#include "taskbar/TaskRecords.h"

class CTaskTab
{
public:
    CTaskTab();
    virtual ~CTaskTab();

    BOOL Attach(HWND hWnd);
    void SetHwnd(HWND hWnd);
    HWND GetHwnd() const;
    // The layout of the records of the control's process, decided by Attach and SetHwnd.
    const TASK_LAYOUT& GetLayout() const { return *m_lpLayout; }

    int GetCount();
    BOOL GetItem(int i, int* image, DWORD* state, LPARAM* param, char* text, int textSize);
    int GetItemRect(int i, RECT* rect);

private:
    CTaskTab(const CTaskTab&);
    CTaskTab& operator=(const CTaskTab&);

    HWND m_hWnd; // not owned
    const TASK_LAYOUT* m_lpLayout;
    BOOL m_bInitialized; // set by the first successful Attach, never cleared
};

#endif
