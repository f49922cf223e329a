// The font and the two colours of the overlay's buttons, for the taskbar manager's
// GetTaskbarFontInfo: the visual style's table, or the classic caption font.
#ifndef KESTREL_TASKBARFONT_H
#define KESTREL_TASKBARFONT_H

#include <windows.h>

#include "button/LookDetect.h"

struct TaskbarFontInfo
{
    LOGFONTA lfFont;
    COLORREF crText;
    COLORREF crCount; // the group count's colour
};

// FALSE for a NULL record or a classic caption font that cannot be read; the record is then
// left as it was.
BOOL GetTaskbarFontInfoFor(TaskbarFontInfo* lpInfo);
// The same for a look already asked for.
BOOL GetTaskbarFontInfoIn(const LookNow& look, TaskbarFontInfo* lpInfo);

#endif
