// Where the pointer is, judged from the window classes under it; no Windows header.
#ifndef KESTREL_POINTERPLACE_H
#define KESTREL_POINTERPLACE_H

enum PointerPlace
{
    PLACE_ELSEWHERE, // not over the shell's taskbar
    PLACE_TASKBAR,   // over the taskbar, outside its task-switch area
    PLACE_TASKSWITCH // over the task-switch area ("MSTaskSwWClass" or a descendant)
};

// lpszClasses[0] is the class of the window under the pointer, then its parent's and so on up
// to and including the top-level window. Only a top-level "Shell_TrayWnd" is the taskbar, so a
// window of that class elsewhere (or a chain that was cut short) counts as elsewhere.
PointerPlace PointerPlaceOf(const char* const* lpszClasses, int nCount);

#endif
