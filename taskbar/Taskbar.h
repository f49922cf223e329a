// The one way to the shell's taskbar buttons: finds the task-switch control and asks the
// reader that fits the running system (tab control on Windows 2000, toolbar elsewhere).
#ifndef KESTREL_TASKBAR_H
#define KESTREL_TASKBAR_H

#include <windows.h>

#include "taskbar/TaskRecords.h"

class CTaskToolbar;
class CTaskTab;

class CTaskbar
{
public:
    CTaskbar();
    virtual ~CTaskbar();

    BOOL Initialize();
    HWND FindControl();
    BOOL Refresh();
    HWND GetControlWindow();
    // The layout the control's process speaks, as decided when the control was last found.
    const TASK_LAYOUT& GetLayout() const;
    BOOL IsTabForm() const { return m_bWin2000; }

    int GetCount();
    int GetButtonText(int i, char* text, int textSize);
    int IsButtonVisible(int i);
    int GetButtonRect(int i, RECT* rect);
    HWND GetButtonWindow(int i);

private:
    CTaskbar(const CTaskbar&);
    CTaskbar& operator=(const CTaskbar&);

    BOOL m_bWin2000;           // the system reports 5.0; fixed at construction
    CTaskToolbar* m_lpToolbar; // owned; the reader unless m_bWin2000
    CTaskTab* m_lpTab;         // owned; the reader when m_bWin2000
};

// The window in the shell's own record of a toolbar button (the record at TB_GETBUTTONINFOA's
// lParam), or NULL: a group header's record, or a record this build cannot read.
HWND ReadShellRecordWindow(HANDLE hProcess, const TASK_LAYOUT& layout, uint64_t record);

#endif
