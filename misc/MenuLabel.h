// A control's or menu item's label as plain text: without the accelerator mark.
// No Windows header.
#ifndef KESTREL_MENULABEL_H
#define KESTREL_MENULABEL_H

#include <stddef.h>

// "Sort by &program" gives "Sort by program", "元に戻す(&N)" gives "元に戻す" (the accelerator that
// follows a Japanese label in brackets goes with its brackets), "A && B" gives "A & B". The
// result is cut to nOut - 1 characters and always terminated.
void LabelWithoutAccelerator(const wchar_t* lpszLabel, wchar_t* lpszOut, size_t nOut);

#endif
