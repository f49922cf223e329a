/*
 * Fills a window class structure from the caller's values and registers it.
 */
#include "misc/WindowClass.h"

#include <string.h>

BOOL RegisterPointerClass(HINSTANCE hInstance, LPCSTR lpszClassName, WNDPROC lpfnWndProc, UINT uStyle,
                          LPCSTR lpszCursor)
{
    WNDCLASSA wc;
    memset(&wc, 0, sizeof(wc));
    wc.style = uStyle;
    wc.lpfnWndProc = lpfnWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, lpszCursor);
    // Windows expects a system colour as its index plus one, so that index 0 differs from no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = lpszClassName;
    return RegisterClassA(&wc) ? TRUE : FALSE;
}
