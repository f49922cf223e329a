// What a window holds, for a message that says what was found where the taskbar's buttons were
// looked for: its child windows' classes, each with its count. No Windows header.
#ifndef KESTREL_CLASSTALLY_H
#define KESTREL_CLASSTALLY_H

#include <stddef.h>

// "Button (5), TrayNotifyWnd (1)": the classes in the order of their first window, letter case
// ignored as the system ignores it (the first spelling is shown), NULL read as "". A class
// that no longer fits in nOut - 1 characters ends the text with "...". "" for n below 1.
void TallyClasses(const char* const* lpszClasses, int n, char* lpszOut, size_t nOut);

#endif
