// Start-up and hook-event decisions of the application module; no Windows header.
#ifndef KESTREL_APPRULES_H
#define KESTREL_APPRULES_H

#include <stdint.h>

// Windows 2000, XP, Server 2003 and 6.0; the platform identifier does not matter.
bool IsSupportedWindowsVersion(uint32_t major, uint32_t minor);

// What a WM_APP_TBEVENT asks for.
enum TbEventAction
{
    TBACTION_HIDE,           // mode 0
    TBACTION_SHOW_IF_CURSOR, // mode 1: only with the cursor over the taskbar
    TBACTION_SHOW            // mode 2 (drag) and any other value
};

TbEventAction TbEventActionOf(uintptr_t mode);
const char* TbEventModeName(uintptr_t mode); // "HIDE", "SHOW" or "DRAG"
bool TbEventIsDrag(uintptr_t mode);          // the drag flag handed to the manager

// The cursor test: lpChain[0] is the window under the cursor, then its parent, grandparent
// and great-grandparent (0 where there is none). True when the taskbar is one of them.
bool IsTaskbarInChain(uintptr_t taskbar, const uintptr_t lpChain[4]);

#endif
