/*
 * Classifies a chain of window class names by testing its last entry first, then the ones below
 * it.
 */
#include "hook/PointerPlace.h"

#include "misc/AsciiText.h"

// Window class names compare without regard to ASCII case.
PointerPlace PointerPlaceOf(const char* const* lpszClasses, int nCount)
{
    if (lpszClasses == nullptr || nCount <= 0 || lpszClasses[nCount - 1] == nullptr)
        return PLACE_ELSEWHERE;
    if (!AsciiEqualsNoCase(lpszClasses[nCount - 1], "Shell_TrayWnd"))
        return PLACE_ELSEWHERE;
    // A NULL name below the top is skipped rather than ending the search.
    for (int i = 0; i < nCount - 1; i++) {
        if (lpszClasses[i] != nullptr && AsciiEqualsNoCase(lpszClasses[i], "MSTaskSwWClass"))
            return PLACE_TASKSWITCH;
    }
    return PLACE_TASKBAR;
}
