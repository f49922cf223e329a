#include "hook/PointerPlace.h"

// Window class names compare without regard to ASCII case.
static bool SameClass(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'A' && ca <= 'Z')
            ca = (char)(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = (char)(cb - 'A' + 'a');
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}

PointerPlace PointerPlaceOf(const char* const* lpszClasses, int nCount)
{
    if (lpszClasses == nullptr || nCount <= 0 || lpszClasses[nCount - 1] == nullptr)
        return PLACE_ELSEWHERE;
    if (!SameClass(lpszClasses[nCount - 1], "Shell_TrayWnd"))
        return PLACE_ELSEWHERE;
    for (int i = 0; i < nCount - 1; i++) {
        if (lpszClasses[i] != nullptr && SameClass(lpszClasses[i], "MSTaskSwWClass"))
            return PLACE_TASKSWITCH;
    }
    return PLACE_TASKBAR;
}
