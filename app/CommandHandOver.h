// The command line's Win32 side: the box that lists the commands, the hand-over of a command
// to the running Kestrel of this user (WM_COPYDATA to its main window), and its receipt there.
#ifndef KESTREL_COMMANDHANDOVER_H
#define KESTREL_COMMANDHANDOVER_H

#include <windows.h>

// The command line of this start: TRUE with *lpnCommand (CMDLINE_...); FALSE after the box
// that lists the commands was shown for an argument that is none.
BOOL ReadStartCommand(int* lpnCommand);

// The command handed to the running Kestrel: 0 once it took it, 1 when none took it (no
// window of this user came within the wait, it did not answer in time, it was still starting
// at the end of the wait, or it refused: a full queue). /exit with no Kestrel left gives 0.
int HandOverCommand(int nCommand);

// WM_COPYDATA of the main window: COMMAND_ANSWER_TAKEN when the record is a command from a
// process of this user and session and is taken (Exit posted to hWnd as its WM_COMMAND, an
// order command queued by the keeper); COMMAND_ANSWER_STARTING while the main window is
// still being created; FALSE for a refusal.
LRESULT OnCommandData(HWND hWnd, WPARAM wParam, LPARAM lParam);

// WM_APP_GIVENUP of the main window: the trace says which command a sender stopped waiting for.
void OnCommandGivenUp(WPARAM wParam, LPARAM lParam);

// The menu id (WM_COMMAND) that carries out a command of the command line; 0 for none.
UINT CommandMenuId(int nCommand);

// TRUE when the process runs as the user of this one and in its session.
BOOL IsProcessOfThisUser(DWORD dwProcessId);

#endif
