// The look the overlay must copy, asked afresh from the system at every call: the taskbar's
// edge and the visual style's state, colour scheme and size scheme.
#ifndef KESTREL_LOOKDETECT_H
#define KESTREL_LOOKDETECT_H

#include <windows.h>

#include "misc/Geometry.h"

// TBEDGE_* of button/TaskbarEdge.h, measured against the taskbar's own monitor; bottom when
// there is no "Shell_TrayWnd" window.
int GetTaskbarPosType();

// The screen rectangle of the monitor nearest hWnd (the one holding most of it); the primary
// screen's when the system cannot tell.
KRect MonitorRectOf(HWND hWnd);

BOOL IsVisualStyleActive();

// iVSNo: 0 the default scheme (or any other name), 1 "HomeStead", 2 "Metallic".
int GetVisualStyleColor();

// 0 normal, 1 large, 2 extra large; the classic scheme's size when no visual style is active.
int GetVisualStyleSize();

// The four answers above at one moment, as one paint needs them: the theme key is opened once
// for its three values instead of once per value (each opening, reading and closing is a
// round trip to the registry).
struct LookNow
{
    int iEdge;    // GetTaskbarPosType
    BOOL bStyled; // IsVisualStyleActive
    int iColor;   // GetVisualStyleColor
    int iSize;    // GetVisualStyleSize
};
void GetLookNow(LookNow* lpLook);

#endif
