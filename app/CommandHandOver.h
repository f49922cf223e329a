// The command line's Win32 side: the box that lists the commands, the hand-over of a command
// to the running Kestrel of this user (WM_COPYDATA to its main window), and its receipt there.
#ifndef KESTREL_COMMANDHANDOVER_H
#define KESTREL_COMMANDHANDOVER_H

#include <windows.h>

// The command line of this start: TRUE with *lpnCommand (CMDLINE_...); FALSE after the box
// that lists the commands was shown for an argument that is none.
BOOL ReadStartCommand(int* lpnCommand);

// The command handed to the running Kestrel: 0 once it took it, 1 when none took it (no
// window of this user came within the wait, or it did not answer in time). /exit with no
// Kestrel left gives 0.
int HandOverCommand(int nCommand);

// WM_COPYDATA of the main window: TRUE when the record is a command from a process of this
// user and session; the command is then posted to hWnd as the WM_COMMAND of its menu id.
BOOL OnCommandData(HWND hWnd, WPARAM wParam, LPARAM lParam);

// The menu id (WM_COMMAND) that carries out a command of the command line; 0 for none.
UINT CommandMenuId(int nCommand);

// TRUE when the process runs as the user of this one and in its session.
BOOL IsProcessOfThisUser(DWORD dwProcessId);

#endif
