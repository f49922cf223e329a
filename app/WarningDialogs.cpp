// The grouping and conflicting-tool warnings: modal, ownerless, one of each at a time. Only the
// Close button and the close box end them; IDOK and IDCANCEL (Enter, Esc) are ignored. And the
// messages that the keys moving buttons are taken, that a help file is missing and that
// Kestrel.ini cannot be written.
#include "app/Main.h"
#include "app/StartupChecks.h"

#include <stdio.h>

#include "misc/MenuLabel.h"
#include "order/OrderKeeper.h"
#include "settings/DataMgr.h"
#include "settings/KeyList.h"

HWND g_hDlgGloom = NULL;
HWND g_hDlgCompatible = NULL;

static int ShowWarning(int nNoNeed, HWND hDlgOpen, const char* lpszFormat, DLGPROC lpDlgProc)
{
    if (nNoNeed)
        return 0;
    MessageBeep(MB_OK);
    if (hDlgOpen != NULL) {
        ShowWindow(hDlgOpen, SW_SHOW);
        SetForegroundWindow(hDlgOpen);
        return 0;
    }
    char szName[64];
    snprintf(szName, sizeof(szName), lpszFormat, g_DataMgr.ValidLanguage());
    // A Unicode dialog: the ANSI one would pass the Japanese texts through the system's code
    // page and show question marks on a system whose code page is not 932.
    wchar_t szWideName[64];
    for (size_t i = 0; i < sizeof(szName); i++) {
        szWideName[i] = (wchar_t)(unsigned char)szName[i];
        if (szName[i] == '\0')
            break;
    }
    return (int)DialogBoxParamW(g_hInstance, szWideName, NULL, lpDlgProc, 0);
}

int ShowGloomDialog()
{
    return ShowWarning(g_DataMgr.ValidNoNeedGloom(), g_hDlgGloom, "IDD_DLG_GLOOM_%02d", GloomDlgProc);
}

int ShowCompatibleDialog()
{
    return ShowWarning(g_DataMgr.ValidNoNeedCompatible(), g_hDlgCompatible, "IDD_DLG_COMPATIBLE_%02d",
                       CompatibleDlgProc);
}

// The part both dialogs share; hDlgOpen and nNoNeed are the dialog's global and setting.
static INT_PTR WarningProc(HWND hDlg, UINT uMsg, WPARAM wParam, HWND& hDlgOpen, int& nNoNeed, int nCheckId)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        hDlgOpen = hDlg;
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_WARNING_CLOSE)
            EndDialog(hDlg, IDC_WARNING_CLOSE);
        return FALSE;
    case WM_CLOSE:
        EndDialog(hDlg, IDC_WARNING_CLOSE);
        return TRUE;
    case WM_DESTROY:
        nNoNeed = IsDlgButtonChecked(hDlg, nCheckId) == BST_CHECKED ? 1 : 0;
        hDlgOpen = NULL;
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK GloomDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM)
{
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDC_GLOOM_TRAYPROP) {
        OpenTrayProperties();
        return FALSE;
    }
    return WarningProc(hDlg, uMsg, wParam, g_hDlgGloom, g_DataMgr.NoNeedGloom, IDC_GLOOM_NONEED);
}

INT_PTR CALLBACK CompatibleDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM)
{
    return WarningProc(hDlg, uMsg, wParam, g_hDlgCompatible, g_DataMgr.NoNeedCompatible, IDC_COMPATIBLE_NONEED);
}

// The commands as the Order page names them (resources/CommandTable.h), by key slot; the box
// shows them without the accelerator.
#define KEY_LABEL(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(KEY_LABEL_, key)
#define KEY_LABEL_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) {L"" lpszJapanese, L"" lpszEnglish},
#define KEY_LABEL_CMD_NO_KEY
static const wchar_t* const kKeyCommands[][2] = {KESTREL_COMMANDS(KEY_LABEL)};
#undef KEY_LABEL
#undef KEY_LABEL_CMD_KEY
#undef KEY_LABEL_CMD_NO_KEY
static_assert(sizeof(kKeyCommands) / sizeof(kKeyCommands[0]) == KEYCMD_COUNT, "a label per key");

static void AppendText(wchar_t* lpszText, size_t nSize, const wchar_t* lpszMore)
{
    size_t n = 0;
    while (n < nSize && lpszText[n] != L'\0')
        n++;
    for (; n + 1 < nSize && *lpszMore != L'\0'; n++)
        lpszText[n] = *lpszMore++;
    if (n < nSize)
        lpszText[n] = L'\0';
}

void ShowHotKeyConflict(HWND hWndOwner, unsigned uTaken)
{
    if (uTaken == 0 && g_lpOrderKeeper != NULL)
        uTaken = g_lpOrderKeeper->TakenHotKeys();
    const BOOL bJapanese = g_DataMgr.ValidLanguage() == 0;
    wchar_t szText[1024];
    szText[0] = L'\0';
    AppendText(szText, 1024,
               bJapanese ? L"次のコマンドに選んだキーは他のプログラムが使っています。\n\n"
                         : L"Another program already uses the key chosen for\n\n");
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        if ((uTaken & (1u << n)) == 0)
            continue;
        wchar_t szLabel[128];
        LabelWithoutAccelerator(kKeyCommands[n][bJapanese ? 0 : 1], szLabel, 128);
        AppendText(szText, 1024, L"    ");
        AppendText(szText, 1024, szLabel);
        AppendText(szText, 1024, L"\n");
    }
    AppendText(szText, 1024,
               bJapanese ? L"\nこのキーはオフのままにします。オプションの「並び順」ページで別のキーを選べます。"
                         : L"\nThat key stays off. You can choose another on the Order page of the options.");
    // Wide, like the dialogs above: the Japanese text must not pass through the system's code page.
    MessageBoxW(hWndOwner, szText, L"" KESTREL_TITLE, MB_OK | MB_ICONWARNING);
}

static const wchar_t kHelpMissingJapanese[] =
    L"ヘルプ ファイルがありません。Kestrel.exe と同じフォルダに置いてください：";
static const wchar_t kHelpMissingEnglish[] = L"The help file is missing. It belongs in the folder of Kestrel.exe:";

void ShowHelpMissing(const char* lpszPath)
{
    const wchar_t* lpszText = g_DataMgr.ValidLanguage() == 0 ? kHelpMissingJapanese : kHelpMissingEnglish;
    // The text, a blank line, the path: the constants are well below 128 characters.
    wchar_t szText[128 + 2 + MAX_PATH];
    int n = 0;
    for (const wchar_t* p = lpszText; *p != L'\0' && n < 128; p++)
        szText[n++] = *p;
    szText[n++] = L'\n';
    szText[n++] = L'\n';
    if (MultiByteToWideChar(CP_ACP, 0, lpszPath, -1, szText + n, MAX_PATH) == 0)
        szText[n] = L'\0';
    MessageBoxW(NULL, szText, L"" KESTREL_TITLE, MB_OK | MB_ICONWARNING);
}

static const wchar_t kIniUnwritableJapanese[] =
    L"Kestrel.ini に書き込めません。ファイルが読み取り専用か、他のプログラムが開いています。並び順と設定は Kestrel が覚えておき、次に保存するときと終了するときにもう一度書き込みます。";
static const wchar_t kIniUnwritableEnglish[] =
    L"Kestrel.ini cannot be written: the file is read-only or another program holds it. Kestrel keeps the order and the settings and writes them again at the next save and when it exits.";
static const wchar_t kIniUnreadableJapanese[] =
    L"起動時に Kestrel.ini を読めませんでした (他のプログラムが開いていました)。今回は既定の設定で動き、Kestrel.ini には何も書き込みません。";
static const wchar_t kIniUnreadableEnglish[] =
    L"Kestrel.ini could not be read at start (another program held it). Kestrel runs with the default settings this time and writes nothing into the file.";

void ShowSettingsSaveFailure(BOOL bUnread)
{
    const BOOL bJapanese = g_DataMgr.ValidLanguage() == 0;
    const wchar_t* lpszText = bUnread ? (bJapanese ? kIniUnreadableJapanese : kIniUnreadableEnglish)
                                      : (bJapanese ? kIniUnwritableJapanese : kIniUnwritableEnglish);
    MessageBoxW(NULL, lpszText, L"" KESTREL_TITLE, MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

// Told from the main window's queue once it runs: a save can fail in the middle of the keeper's
// work or of the end of sort mode, where a modal box would run their messages inside them.
static void OnSettingsSaveFailed(int bUnread)
{
    if (g_hWndMain != NULL && IsWindow(g_hWndMain) &&
        PostMessageA(g_hWndMain, WM_APP_SETTINGSFAILED, (WPARAM)(bUnread ? 1 : 0), 0))
        return;
    ShowSettingsSaveFailure(bUnread);
}

void InstallSettingsSaveFailure()
{
    CDataMgr::SetSaveFailureHandler(OnSettingsSaveFailed);
}
