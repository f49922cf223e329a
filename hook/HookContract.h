// The contract between Kestrel.exe and its hook library Kestrel.dll:
// the two exports and the event message the library posts to the main window.
#ifndef KESTREL_HOOK_CONTRACT_H
#define KESTREL_HOOK_CONTRACT_H

#include <windows.h>

#define WM_APP_TBEVENT (WM_APP + 0x100) // 0x8100, wParam = TBEVENT_*, lParam unused

#define TBEVENT_HIDE 0
#define TBEVENT_SHOW 1
#define TBEVENT_DRAG 2

// Class of the sort-mode overlay; while a visible window of it exists in the hooking
// process, a middle click or Esc ends sort mode instead of starting it.
#define KSTR_OVERLAY_CLASS "KSTRMainWindowClass"
// Class of the overlay's buttons: a drag's press is made again on the one the user pressed.
#define KSTR_BUTTON_CLASS "KSTRButtonWindowClass"

#ifdef KESTREL_HOOK_BUILD
#define KESTREL_HOOK_API extern "C" __declspec(dllexport)
#else
#define KESTREL_HOOK_API extern "C" __declspec(dllimport)
#endif

// Exported undecorated (see Kestrel.def).
KESTREL_HOOK_API BOOL WINAPI InstallHook(HWND hWndNotify);
KESTREL_HOOK_API void WINAPI UninstallHook(void);

#endif
