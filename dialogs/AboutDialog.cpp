// Stand-in until the About box exists: a beep and a trace line.
#include "dialogs/AboutDialog.h"

#include <windows.h>

#include "misc/Trace.h"

void ShowAboutDialog()
{
    MessageBeep(MB_OK);
    TraceOut(3, "[ShowAboutDialog] About dialog requested");
}
