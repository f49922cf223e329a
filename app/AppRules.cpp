/*
 * Pure decisions on plain integers, with no system calls: which Windows versions may run, what a
 * hook event's mode asks for, and whether the taskbar is among four window handles.
 */
#include "app/AppRules.h"

bool IsSupportedWindowsVersion(uint32_t major, uint32_t minor)
{
    return (major == 5 && minor <= 2) || (major == 6 && minor == 0);
}

TbEventAction TbEventActionOf(uintptr_t mode)
{
    if (mode == 0)
        return TBACTION_HIDE;
    if (mode == 1)
        return TBACTION_SHOW_IF_CURSOR;
    return TBACTION_SHOW;
}

const char* TbEventModeName(uintptr_t mode)
{
    if (mode == 0)
        return "HIDE";
    if (mode == 1)
        return "SHOW";
    return "DRAG";
}

bool TbEventIsDrag(uintptr_t mode)
{
    return mode == 2;
}

bool IsTaskbarInChain(uintptr_t taskbar, const uintptr_t lpChain[4])
{
    // Zero marks an absent window, so a zero taskbar would otherwise match an empty slot.
    if (taskbar == 0 || lpChain[0] == 0)
        return false;
    for (int i = 0; i < 4; i++) {
        if (lpChain[i] == taskbar)
            return true;
    }
    return false;
}
