// The options dialog: four pages on a tab control, editing the working copy g_DataMgrWork;
// OK and Apply copy it into g_DataMgr, save it and refresh the tray icon.
#ifndef KESTREL_OPTIONDIALOG_H
#define KESTREL_OPTIONDIALOG_H

#include <windows.h>

class CTabSheetMgr;
class CDataMgr;

extern HWND g_hDlgOption;
extern CTabSheetMgr* g_lpTabSheetMgr;
extern HBRUSH g_hbrSpinValue;
extern COLORREF g_crCustomColors[16];
// The ranking was changed on the order page since the dialog opened or was last applied.
extern BOOL g_bOrderEdited;

// What the dialog asks of the program around it (the tray icon, the version probe); the
// program fills it in, so the dialogs need nothing above them.
struct SOptionHost
{
    void (*lpfnTrayIcon)(BOOL bAdd, HWND hWnd);
    HINSTANCE (*lpfnLaunchVersionCheck)(HWND hWndOwner, int proxy, int japanese, int manual);
    // Called by OK and Apply once the settings are saved: the program takes them up (the move
    // keys) and tells the user, over hWndOwner, what it could not; FALSE when it changed the
    // saved settings for that, which the dialog then shows again.
    BOOL (*lpfnOptionsApplied)(HWND hWndOwner);
};
extern SOptionHost g_OptionHost;

// Opens the modal options dialog (its end value), or brings the open one to the front (0).
INT_PTR ShowOptionDialog();

INT_PTR CALLBACK OptionDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SheetPageDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void InitOptionDialog(HWND hDlg);
void LoadOptionPages(const CDataMgr& record);
void StoreOptionPages(CDataMgr& record);
void UpdateOptionControls();
// The order page's list from the record's ranking, the selection kept where it still fits.
void LoadOptionRanking(const CDataMgr& record);
void ApplyOptions();
void DrawColorSwatch(HDC hDC, COLORREF crColor, HWND hWndPage, HWND hWndButton);

// Appends a path to the suspension list of the general page and enables Apply; a path that
// does not fit a settings entry is refused with a message box instead (FALSE).
BOOL AddSuspensionPath(HWND hWndPage, const char* lpszPath);

#endif
