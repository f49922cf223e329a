// One read of every button of the shell's task switch, for the enumeration of a sort mode: one
// process handle and one remote buffer for the whole pass, and as few messages per button as
// the control allows (toolbar: one TB_GETBUTTONINFOA gives text, state, command and the
// record whose first field is the window, then TB_GETRECT; tab control: TCM_GETITEMA and
// TCM_GETITEMRECT). The answers are those of CTaskbar's single queries for the same index.
#ifndef KESTREL_TASKBARPASS_H
#define KESTREL_TASKBARPASS_H

#include <windows.h>

#include "taskbar/RemoteExchange.h"
#include "taskbar/TaskRecords.h"

class CTaskbar;

class CTaskbarPass
{
public:
    // nCount: the count the enumeration read; indexes outside it fail as a stale index does.
    // textSize: the size of the caller's text buffer (at least 1).
    CTaskbarPass(CTaskbar* lpTaskbar, int nCount, int textSize);
    // Releases the held buffers and the process handle (a buffer left to the shell excepted).
    virtual ~CTaskbarPass();

    // Button i: text as CTaskbar::GetButtonText (left untouched when that fails), window as
    // CTaskbar::GetButtonWindow, visibility as CTaskbar::IsButtonVisible.
    void ReadButton(int i, char* text, HWND* lphWnd, int* lpiVisible);
    // CTaskbar::GetButtonRect of the button last given by ReadButton.
    int ReadRect(int i, RECT* rect);
    // CTaskbar::GetButtonWindow (i), read ahead: the next ReadButton (i) answers from it.
    HWND GetButtonWindow(int i);

private:
    CTaskbarPass(const CTaskbarPass&);
    CTaskbarPass& operator=(const CTaskbarPass&);

    struct BUTTON
    {
        int iIndex; // -1: nothing read
        BOOL bRead; // the shell answered for this index
        BOOL bText; // the text was read (toolbar) or the window has one (tab control)
        HWND hWnd;
        int iVisible;
        int idCommand; // toolbar; negative when unusable
    };

    BOOL Ready();
    void Fetch(int i);

    CTaskbar* m_lpTaskbar;
    HWND m_hWndControl;
    BOOL m_bTab;
    const TASK_LAYOUT* m_lpLayout;
    int m_nCount;
    int m_textSize;
    CRemoteBuffers m_buffers;
    BOOL m_bOpened;
    char* m_lpszText; // m_textSize bytes: the text of m_button
    BUTTON m_button;
};

#endif
