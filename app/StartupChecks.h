// Start-up warnings about settings outside the program, and the launch of the version probe.
#ifndef KESTREL_STARTUPCHECKS_H
#define KESTREL_STARTUPCHECKS_H

#include <windows.h>

// Control identifiers of the warning dialogs "IDD_DLG_GLOOM_%02d" and "IDD_DLG_COMPATIBLE_%02d".
#define IDC_GLOOM_NONEED 1008
#define IDC_GLOOM_TRAYPROP 1009
#define IDC_COMPATIBLE_NONEED 1043
#define IDC_WARNING_CLOSE 1000

extern HWND g_hDlgGloom;
extern HWND g_hDlgCompatible;

// Steps of OnInitApp: each reads the registry and may show its warning.
void CheckGlomming();
void CheckCompatibility();

// 0 when nothing was shown, else the dialog's end value (1000), or -1 without a dialog resource.
int ShowGloomDialog();
int ShowCompatibleDialog();
INT_PTR CALLBACK GloomDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CompatibleDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The box (title "Kestrel", warning icon, the user's language) naming the commands whose keys
// another program holds, which stay off; NULL for no owner. uTaken: bit n for command n of
// settings/KeyList.h; 0 for those the order keeper found taken last.
void ShowHotKeyConflict(HWND hWndOwner, unsigned uTaken = 0);

// The box (title "Kestrel", warning icon, the user's language) saying that the help file
// lpszPath (the system's code page) is not there.
void ShowHelpMissing(const char* lpszPath);
// The box (title "Kestrel", warning icon, the user's language) saying that Kestrel.ini cannot be
// written and what Kestrel keeps, or (bUnread) that it could not be read at start and nothing is
// written into it. InstallSettingsSaveFailure makes the first failed save of the run show it,
// through WM_APP_SETTINGSFAILED once the main window is there.
void ShowSettingsSaveFailure(BOOL bUnread);
void InstallSettingsSaveFailure();

// The shell's taskbar and Start menu properties; failures are silent.
void OpenTrayProperties();

// Starts UpdateProbe.exe from the program's folder; nobody waits for it.
HINSTANCE LaunchVersionCheck(HWND hWndOwner, int proxy, int japanese, int manual);

#endif
