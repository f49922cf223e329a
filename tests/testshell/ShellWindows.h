// What the test taskbar's --shell mode knows of other programs' windows: which ones the shell
// gives a button, in which order, of which program, and the window events that announce them.
#ifndef KESTREL_TESTSHELL_SHELLWINDOWS_H
#define KESTREL_TESTSHELL_SHELLWINDOWS_H

#include <windows.h>

#include <string>
#include <vector>

// Visible, not a tool window, and unowned or WS_EX_APPWINDOW: the shell's rule for a button.
BOOL ShellWantsButton(HWND hWnd);
// The top-level windows that ShellWantsButton accepts, in EnumWindows order.
void ShellEnumButtonWindows(std::vector<HWND>* lpWindows);
// The full path of the executable of hWnd's process; "?" when it cannot be read.
std::string ShellProgramPath(HWND hWnd);
// A program's name as a group header shows it: the file name without its extension.
std::string ShellProgramName(const std::string& path);

// Window events of top-level windows of other processes (out of context, nothing injected):
// each one is logged to lpszLog (NULL: none) and posts uMsg to hWndNotify, once until
// ShellEventsHandled is called.
BOOL ShellEventsStart(HWND hWndNotify, UINT uMsg, const char* lpszLog);
void ShellEventsHandled();
void ShellEventsStop();

#endif
