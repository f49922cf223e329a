// Input the hook library sends itself, marked in dwExtraInfo so that its own hook knows it.
#ifndef KESTREL_OWNINPUT_H
#define KESTREL_OWNINPUT_H

#include <windows.h>

#include "hook/GestureMachine.h"

// 'KS' and a kind; anything else in dwExtraInfo is someone else's.
#define KESTREL_MARK_CLICK_BACK 0x4B530001u
#define KESTREL_MARK_OVERLAY_PRESS 0x4B530002u

// The mark of one low-level mouse event.
GestureMark MarkOf(const MSLLHOOKSTRUCT* lpInfo);

// A left press and release at pt; the pointer stays there (a click moves it by at most half
// the drag rectangle).
BOOL SendClickAt(POINT pt);

// A left press at pt, the pointer left there; the button stays down until the user lets go.
BOOL SendPressAt(POINT pt);

#endif
