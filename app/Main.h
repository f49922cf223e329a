// The application module: start-up, the hidden main window, the tray icon and hook events.
#ifndef KESTREL_MAIN_H
#define KESTREL_MAIN_H

#include <windows.h>
#include <shellapi.h>

#include "misc/Module.h"

class CTaskbarMgr;

#define KESTREL_MAIN_CLASS "KestrelClass"
#define KESTREL_MUTEX_NAME "KestrelMutex"

#define WM_APP_TRAYNOTIFY (WM_APP + 0x200)     // 0x8200, the tray icon's callback message
#define WM_APP_SETTINGSFAILED (WM_APP + 0x201) // wParam 1: Kestrel.ini was not read at start
// Posted by a second start that handed a command over and stopped waiting for the answer:
// wParam its command (CMDLINE_...), lParam its process id. Only traced.
#define WM_APP_GIVENUP (WM_APP + 0x202)
#define TRAY_ICON_ID 7111
#define TRAY_RECORD_SIZE NOTIFYICONDATAA_V2_SIZE

#define BITMAP_COUNT 12 // "BMP%d%d%d": scheme 0..2, strip/face, horizontal/vertical

extern HBITMAP g_hBmp[BITMAP_COUNT];
extern CTaskbarMgr* g_lpTaskbarMgr;
extern NOTIFYICONDATAA g_nidTray;

// Start-up (Main.cpp).
BOOL OnInitApp(HINSTANCE hInstance);
// The exit code of a start that OnInitApp ended (1, or 0 for a command the running Kestrel
// took), and the command of the command line this instance carries out once it runs.
extern int g_nStartExitCode;
extern int g_nStartCommand;
void OnFinishApp();

// The start-up error box: message in the user-interface language plus the last error code,
// the module's file name and the fixed line constant of the failure site.
void ShowStartupError(int nLine, const wchar_t* lpszJapanese, const wchar_t* lpszEnglish);
// The same with the error code given: the failed call's, taken before later calls change it.
void ShowStartupErrorCode(DWORD dwError, int nLine, const wchar_t* lpszJapanese, const wchar_t* lpszEnglish);
// The start-up error of a taskbar without task buttons to read (TaskbarNotFound.cpp): the
// failing call, then the taskbar window's children by class.
void ShowTaskbarNotFound(int nLine);

// Main window (MainWindow.cpp).
BOOL CreateMainWindow();
LRESULT CALLBACK MainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL OnCreateWindow(HWND hWnd);
void OnDestroyWindow(HWND hWnd);
void TrayIcon(BOOL bAdd, HWND hWnd);
void ShowTaskbar(WPARAM mode, LPARAM lParam);
// The options' OK and Apply (g_OptionHost): the move keys as the settings now ask; FALSE when a
// held key turned them off, after the box told the user so over hWndOwner.
BOOL OnOptionsApplied(HWND hWndOwner);

#endif
