// The one way to the shell's taskbar buttons: finds the task-switch control and asks the
// reader that fits the running system (tab control on Windows 2000, toolbar elsewhere).
#ifndef KESTREL_TASKBAR_H
#define KESTREL_TASKBAR_H

#include <windows.h>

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

#endif
