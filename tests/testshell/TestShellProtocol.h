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
//   clear                     removes every window
//   quit
// Sent by the test DLL, logged to the file of --log and acted on as the shell would:
//   hrinit, addtab HWND, deletetab HWND
//
// A dump line, tab-separated: index, command id, visible (0/1), window (0x%08X, 0 for a group
// header), group, rect-result, left, top, right, bottom, text.
#ifndef KESTREL_TESTSHELL_PROTOCOL_H
#define KESTREL_TESTSHELL_PROTOCOL_H

#define TESTSHELL_CONTROL_CLASS "KestrelTestShellControl"
#define TESTSHELL_COPYDATA 0x4B545348 // 'KTSH'
#define TESTSHELL_ERROR (-1)
#define TESTSHELL_MAX_COMMAND 2048

#endif
