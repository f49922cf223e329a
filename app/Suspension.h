// Sort mode is refused while a program of the user's suspension list runs.
#ifndef KESTREL_SUSPENSION_H
#define KESTREL_SUSPENSION_H

#include <windows.h>

// TRUE when a running process's executable is named by an enabled entry of g_DataMgr's list;
// FALSE also when the processes cannot be listed. Asks the system afresh at every call.
BOOL CheckSuspension();

#endif
