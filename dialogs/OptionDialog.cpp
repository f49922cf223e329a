// Stand-in until the options dialog exists: a beep and a trace line.
#include "dialogs/OptionDialog.h"

#include <windows.h>

#include "misc/Trace.h"

void ShowOptionDialog()
{
    MessageBeep(MB_OK);
    TraceOut(3, "[ShowOptionDialog] Option dialog requested");
}
