// The control channel of the test taskbar (TestTaskbar.exe), shared by the test taskbar, its
// client library, the test DLL and the benchmark. Never shipped.
//
// A command is one line of text sent in WM_COPYDATA (dwData TESTSHELL_COPYDATA) to the hidden
// control window; the reply is the message's result, TESTSHELL_ERROR for a bad command.
//   add GROUP TITLE...        a new application window on its own thread; its handle
//   remove HWND               destroys the window and its button
//   title HWND TITLE...       retitles the window and its button
//   collapse GROUP / expand GROUP
//   grouping 0|1              toolbar form only; regroups the buttons
//   layout EDGE SIZE ROWS     EDGE bottom|top|left|right, SIZE the taskbar's thickness in pixels
//   recreate                  destroys and recreates the taskbar windows; the new control
//   hang HWND MS              the window's thread sleeps MS milliseconds inside a message; for
//                             the control: inside the next message another thread sends it,
//                             before the control answers (the taskbar's thread, this channel
//                             included, freezes while answering)
//   dump FILE                 writes the buttons as the control reports them; their count
//   control / tray            the task-switch control / the "Shell_TrayWnd" window
//   memory                    committed private memory of the test taskbar, in KB
//   protect 1|0               1: the test taskbar's process can no longer be opened by others
//   clear                     removes every window (--shell: its own; other programs keep theirs)
//   quit
//   app HWND LINE...          hands LINE to the sample application owning HWND (below); its answer.
//                             --shell: the buttons are brought up to date before the reply
//   failinit 1|0              1: the task list's HrInit fails (answered TESTSHELL_HRINIT_FAILS)
//   restart                   --shell only: the taskbar ends and starts again as the shell does
//                             after a crash: new taskbar windows, every button dropped, the
//                             registered message "TaskbarCreated" posted to HWND_BROADCAST, then a
//                             button for every window it would give one, in EnumWindows order
// Sent by the test DLL, logged to the file of --log and acted on as the shell would:
//   hrinit, addtab HWND, deletetab HWND
//
// A dump line, tab-separated: index, command id, visible (0/1), window (0x%08X, 0 for a group
// header), group, rect-result, left, top, right, bottom, text.
//
// --shell: as the shell, the test taskbar also gives a button to every top-level window of any
// process that is visible, not a tool window, and unowned or WS_EX_APPWINDOW; the button goes
// when the window is destroyed, hidden or no longer qualifies. It learns of windows from
// out-of-context window events and, since Wine 8 sends only EVENT_OBJECT_CREATE (before the
// window is shown), from a re-enumeration of the top-level windows every TESTSHELL_POLL_MS. Such
// a window's group (the dump's group column) is its program's full path; a group header shows
// the file name without extension. At start it posts "TaskbarCreated", then adds the windows
// already there in EnumWindows order. --events FILE logs every window event it receives:
// "CREATE|DESTROY|SHOW|HIDE 0x%08X PID" (DESTROY only for a window seen before).
//
// The sample application (SampleApp.exe, copied as Mail.exe, Editor.exe, Paint.exe, Notes.exe and
// Calc.exe) shows one top-level window titled by its command line and prints its handle
// (0x%08X). Each of its windows answers WM_COPYDATA (dwData TESTSHELL_SAMPLE_COPYDATA):
//   open normal|tool|owned|appowned|hidden TITLE...   a new window of this program of that kind
//                             (owned: by the receiving window; appowned: owned, WS_EX_APPWINDOW);
//                             its handle
//   show 0|1                  hides or shows the window without activating it
//   hang MS                   the window's thread sleeps MS milliseconds, from just after the answer
//   close                     the window closes as on WM_CLOSE; the program ends with its last window
#ifndef KESTREL_TESTSHELL_PROTOCOL_H
#define KESTREL_TESTSHELL_PROTOCOL_H

#define TESTSHELL_CONTROL_CLASS "KestrelTestShellControl"
#define TESTSHELL_COPYDATA 0x4B545348 // 'KTSH'
#define TESTSHELL_ERROR (-1)
#define TESTSHELL_HRINIT_FAILS 2 // the answer to hrinit after "failinit 1": HrInit gives E_FAIL
#define TESTSHELL_MAX_COMMAND 2048
#define TESTSHELL_SAMPLE_CLASS "KestrelSampleApp"
#define TESTSHELL_SAMPLE_COPYDATA 0x4B534D50 // 'KSMP'
#define TESTSHELL_POLL_MS 100

#endif
