// Globals of the application module, touched only by the GUI thread.
#include "app/Main.h"
#include "app/StartupChecks.h"
#include "dialogs/OptionDialog.h"
#include "settings/DataMgr.h"

char g_szIniPath[DATAMGR_PATH_SIZE];
HBITMAP g_hBmp[BITMAP_COUNT];
CTaskbarMgr* g_lpTaskbarMgr = NULL;
NOTIFYICONDATAA g_nidTray;
int g_nStartExitCode = 1;
int g_nStartCommand = 0; // CMDLINE_NONE
SOptionHost g_OptionHost = {TrayIcon, LaunchVersionCheck, OnOptionsApplied};

// The shell is told the record size that Windows 2000 introduced (everything before guidItem):
// 488 bytes in a 32-bit process, 504 in a 64-bit one.
static_assert(TRAY_RECORD_SIZE == (sizeof(void*) == 8 ? 504 : 488), "tray icon record must be the Windows 2000 size");
