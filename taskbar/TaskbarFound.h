// What stands where the taskbar's buttons were looked for, for the message of a start that
// found none to read.
#ifndef KESTREL_TASKBARFOUND_H
#define KESTREL_TASKBARFOUND_H

#include <windows.h>

enum TaskbarFound
{
    TASKBAR_FOUND_NONE,     // no window "Shell_TrayWnd"
    TASKBAR_FOUND_EMPTY,    // one without child windows
    TASKBAR_FOUND_CHILDREN, // one with child windows: their classes in the text
};

// The taskbar window as CTaskbar finds it, and its child windows' classes counted
// ("Button (5), TrayNotifyWnd (1)") into lpszOut (nOut bytes; "" unless CHILDREN).
TaskbarFound DescribeTaskbarChildren(char* lpszOut, size_t nOut);

#endif
