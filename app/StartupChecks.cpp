// The two start-up checks: the shell's grouping of similar taskbar buttons, and the other shell
// tool's X-Window style moving with the ALT key, both of which upset the reordering.
#include "app/StartupChecks.h"

#include "misc/Trace.h"
#include "settings/RegRead.h"

static const char kExplorerAdvanced[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
static const char kShellEnhancer[] = "Software\\NuonSoft\\ShellEnhancer\\Settings";

void CheckGlomming()
{
    TraceOut(3, "[OnInitApp] Glomming check start");
    DWORD dwGlom = 0;
    if (!RegReadDword(HKEY_CURRENT_USER, kExplorerAdvanced, "TaskbarGlomming", &dwGlom))
        return;
    TraceOut(3, "[OnInitApp] dwGlom = %d", (int)dwGlom);
    if (dwGlom == 1)
        ShowGloomDialog();
}

void CheckCompatibility()
{
    TraceOut(3, "[OnInitApp] Software compatibility check start");
    DWORD dwValue = 0;
    if (!RegReadDword(HKEY_CURRENT_USER, kShellEnhancer, "XWindowMovingResizing", &dwValue) || dwValue != 1)
        return;
    TraceOut(3, "[OnInitApp] Using ShellEnhancer X-Window style option");
    DWORD dwHotkey = 0;
    if (RegReadDword(HKEY_CURRENT_USER, kShellEnhancer, "XWindowHotkey", &dwHotkey) && dwHotkey == 0) {
        TraceOut(3, "[OnInitApp] Hotkey = ALT");
        ShowCompatibleDialog();
    }
}
