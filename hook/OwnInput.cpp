#include "hook/OwnInput.h"

#include <string.h>

GestureMark MarkOf(const MSLLHOOKSTRUCT* lpInfo)
{
    // Only injected input can be ours; the user's hardware carries no mark.
    if (lpInfo == NULL || (lpInfo->flags & LLMHF_INJECTED) == 0)
        return GMARK_NONE;
    switch (lpInfo->dwExtraInfo) {
    case KESTREL_MARK_CLICK_BACK:
        return GMARK_CLICK_BACK;
    case KESTREL_MARK_OVERLAY_PRESS:
        return GMARK_OVERLAY_PRESS;
    default:
        return GMARK_NONE;
    }
}

static void LeftButton(INPUT* lpInput, DWORD dwFlags, ULONG_PTR uMark)
{
    memset(lpInput, 0, sizeof(*lpInput));
    lpInput->type = INPUT_MOUSE;
    lpInput->mi.dwFlags = dwFlags;
    lpInput->mi.dwExtraInfo = uMark;
}

// The pointer is placed with SetCursorPos rather than by absolute coordinates in the input:
// those are scaled to the primary screen, while the taskbar may be on any monitor. It is not
// put back afterwards: the input is taken where the pointer is when the system gets to it,
// which may be after this returns.
BOOL SendClickAt(POINT pt)
{
    if (!SetCursorPos(pt.x, pt.y))
        return FALSE;
    INPUT in[2];
    LeftButton(&in[0], MOUSEEVENTF_LEFTDOWN, KESTREL_MARK_CLICK_BACK);
    LeftButton(&in[1], MOUSEEVENTF_LEFTUP, KESTREL_MARK_CLICK_BACK);
    return SendInput(2, in, sizeof(INPUT)) == 2;
}

BOOL SendPressAt(POINT pt)
{
    if (!SetCursorPos(pt.x, pt.y))
        return FALSE;
    INPUT in;
    LeftButton(&in, MOUSEEVENTF_LEFTDOWN, KESTREL_MARK_OVERLAY_PRESS);
    return SendInput(1, &in, sizeof(INPUT)) == 1;
}
