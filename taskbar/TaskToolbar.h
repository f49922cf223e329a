// Reads the shell's task-switch toolbar ("ToolbarWindow32", Windows XP and Server 2003) from
// outside the shell process. Results: -1 never attached, 0 failed, 1 (or a count) success.
#ifndef KESTREL_TASKTOOLBAR_H
#define KESTREL_TASKTOOLBAR_H

#include <windows.h>

#include "taskbar/TaskRecords.h"

class CTaskToolbar
{
public:
    CTaskToolbar();
    virtual ~CTaskToolbar();

    BOOL Attach(HWND hWnd);
    void SetHwnd(HWND hWnd);
    HWND GetHwnd() const;
    // The layout of the records of the control's process, decided by Attach and SetHwnd.
    const TASK_LAYOUT& GetLayout() const { return *m_lpLayout; }

    int GetCount();
    int GetButtonId(int i);
    BOOL GetButtonInfo(int i, int* image, BYTE* state, BYTE* style, WORD* width, char* text, int textSize);
    BOOL GetButtonText(int i, char* text, int textSize);
    int IsButtonVisible(int i);
    int GetItemRect(int i, RECT* rect);

private:
    CTaskToolbar(const CTaskToolbar&);
    CTaskToolbar& operator=(const CTaskToolbar&);

    HWND m_hWnd; // not owned
    const TASK_LAYOUT* m_lpLayout;
    BOOL m_bInitialized; // set by the first successful Attach, never cleared
};

#endif
