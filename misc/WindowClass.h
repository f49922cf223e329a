// Registration of the program's own window classes: every field not given here stays zero.
#ifndef KESTREL_WINDOWCLASS_H
#define KESTREL_WINDOWCLASS_H

#include <windows.h>

// A class whose windows keep one pointer in their extra bytes, with a stock cursor and the
// button-face background; FALSE when the system refuses it.
BOOL RegisterPointerClass(HINSTANCE hInstance, LPCSTR lpszClassName, WNDPROC lpfnWndProc, UINT uStyle,
                          LPCSTR lpszCursor);

#endif
