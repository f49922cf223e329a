// The options dialog's outer window: opening, the three buttons, applying.
#include "dialogs/OptionDialog.h"

#include "dialogs/OptionBindings.h"
#include "dialogs/TabSheetMgr.h"
#include "misc/Module.h"
#include "misc/Trace.h"
#include "resources/DialogIds.h"
#include "settings/DataMgr.h"

#include <commctrl.h>
#include <stdio.h>

#include <new>

// Set in WM_INITDIALOG and cleared in WM_DESTROY, so a value other than NULL means that the dialog
// is open.
HWND g_hDlgOption = NULL;
CTabSheetMgr* g_lpTabSheetMgr = NULL;
HBRUSH g_hbrSpinValue = NULL;
COLORREF g_crCustomColors[16];
BOOL g_bOrderEdited = FALSE;

struct OptionPageEntry
{
    int nId;
    const char* lpszTemplateFormat;
    const wchar_t* lpszCaption[2];
};

// Each id has to equal its OPTION_PAGE_ value, because the bindings and the page lookups ask for
// pages by that number. The format takes the language number, the captions the result of
// LanguageIndex.
static const OptionPageEntry s_pages[] = {
    {0, "IDD_DLG_SHEET_GEN_%02d", {L"一般", L"General"}},
    {1, "IDD_DLG_SHEET_GUI_%02d", {L"表示", L"GUI"}},
    {2, "IDD_DLG_SHEET_ETC_%02d", {L"その他", L"etc"}},
    {3, "IDD_DLG_SHEET_ORDER_%02d", {L"並び順", L"Order"}},
};

static const wchar_t* const s_backColors[2][7] = {
    {L"通常", L"明るさ +1", L"明るさ +2", L"明るさ +3", L"明るさ -1", L"明るさ -2", L"明るさ -3"},
    {L"Normal", L"Brightness +1", L"Brightness +2", L"Brightness +3", L"Brightness -1", L"Brightness -2",
     L"Brightness -3"},
};
static const wchar_t* const s_rankColumns[2][3] = {{L"プログラム", L"パス", L"固定"}, {L"Program", L"Path", L"Pin"}};
static const wchar_t* const s_languages[] = {L"Japanese", L"English"};
static const wchar_t* const s_traceLevels[] = {L"0 (None)", L"1 (Error)", L"2 (Warning)",
                                               L"3 (Info)", L"4 (debug)", L"5 (full)"};

// The texts of this dialog follow the language that was live when it opened.
static int LanguageIndex()
{
    // Language 0 gets the Japanese texts and every other value the English ones.
    return g_DataMgr.Language == 0 ? 0 : 1;
}

static HWND PageControl(int nPage, int nId)
{
    HWND hWndPage = g_lpTabSheetMgr != NULL ? g_lpTabSheetMgr->GetPage(nPage) : NULL;
    return hWndPage != NULL ? GetDlgItem(hWndPage, nId) : NULL;
}

// The ranking's three columns: the file name, the full path, which takes most of the rest,
// and the pin.
static void SetUpRankList(HWND hWndList, int nLang)
{
    SendMessageW(hWndList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT rc;
    if (!GetClientRect(hWndList, &rc))
        return;
    const int nNameWidth = (rc.right - rc.left) * 3 / 10;
    const int nPinWidth = (rc.right - rc.left) * 3 / 20;
    for (int i = 0; i < 3; i++) {
        LVCOLUMNW col;
        ZeroMemory(&col, sizeof(col));
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.pszText = (LPWSTR)s_rankColumns[nLang][i];
        col.cx = i == 0 ? nNameWidth : i == 2 ? nPinWidth : rc.right - rc.left - nNameWidth - nPinWidth;
        col.iSubItem = i;
        SendMessageW(hWndList, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)&col);
    }
}

static void FillList(HWND hWndCombo, const wchar_t* const* lpszItems, int nItems)
{
    for (int i = 0; i < nItems; i++)
        SendMessageW(hWndCombo, CB_ADDSTRING, 0, (LPARAM)lpszItems[i]);
}

INT_PTR ShowOptionDialog()
{
    MessageBeep(MB_OK);
    // The working copy, the sheet and the edited flag are globals, so a second dialog would
    // overwrite the state of the first; the open one is shown instead.
    if (g_hDlgOption != NULL) {
        ShowWindow(g_hDlgOption, SW_SHOW);
        SetForegroundWindow(g_hDlgOption);
        return 0;
    }
    // The pages work on this copy. Cancel needs no undo, since g_DataMgr takes nothing from the
    // copy before ApplyOptions.
    g_DataMgrWork = g_DataMgr;
    char szName[32];
    // The language number picks the template: language 1 opens IDD_DLG_OPTION_01.
    snprintf(szName, sizeof(szName), "IDD_DLG_OPTION_%02d", g_DataMgr.Language);
    TraceOut(3, "[ShowOptionDialog] DialogBoxParam(%s) call", szName);
    // A Unicode dialog: its Japanese texts do not depend on the system's code page.
    WCHAR szNameW[32];
    MultiByteToWideChar(CP_ACP, 0, szName, -1, szNameW, 32);
    INT_PTR nResult = DialogBoxParamW(g_hInstance, szNameW, NULL, OptionDlgProc, 0);
    TraceOut(3, "[ShowOptionDialog] DialogBoxParam() return %d", (int)nResult);
    return nResult;
}

INT_PTR CALLBACK OptionDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        g_hDlgOption = hDlg;
        InitOptionDialog(hDlg);
        return TRUE;
    case WM_DESTROY:
        g_hDlgOption = NULL;
        // With the pointer back at NULL, the page lookups here and in OptionPages.cpp give NULL
        // instead of reaching into a deleted object.
        if (g_lpTabSheetMgr != NULL) {
            delete g_lpTabSheetMgr;
            g_lpTabSheetMgr = NULL;
        }
        return TRUE;
    case WM_CLOSE:
        EndDialog(hDlg, IDC_OPT_OK);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OPT_OK:
            // Applied before the dialog ends, so that the dialog can still own a message from
            // lpfnOptionsApplied.
            ApplyOptions();
            EndDialog(hDlg, IDC_OPT_OK);
            return TRUE;
        case IDC_OPT_CANCEL:
            EndDialog(hDlg, IDC_OPT_CANCEL);
            return TRUE;
        case IDC_OPT_APPLY:
            ApplyOptions();
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void InitOptionDialog(HWND hDlg)
{
    if (g_lpTabSheetMgr != NULL) {
        delete g_lpTabSheetMgr;
        g_lpTabSheetMgr = NULL;
    }
    g_lpTabSheetMgr = new (std::nothrow) CTabSheetMgr;
    if (g_lpTabSheetMgr == NULL) {
        TraceOut(1, "[InitOptionDialog] ***ERROR*** : Failed to create the sheet");
        return;
    }
    g_lpTabSheetMgr->Attach(hDlg, GetDlgItem(hDlg, IDC_OPT_TAB), 4, SheetPageDlgProc);

    int nLang = LanguageIndex();
    for (size_t i = 0; i < sizeof(s_pages) / sizeof(s_pages[0]); i++) {
        char szName[32];
        snprintf(szName, sizeof(szName), s_pages[i].lpszTemplateFormat, g_DataMgr.Language);
        g_lpTabSheetMgr->AddPage(s_pages[i].nId, szName, s_pages[i].lpszCaption[nLang]);
    }
    g_lpTabSheetMgr->SelectPage(0);

    // Lists and spin ranges have to be ready before LoadOptionPages: a list can only select an
    // entry it has, and a spin keeps its position within its range.
    FillList(PageControl(1, IDC_GUI_BACKCOLOR), s_backColors[nLang], 7);
    // The spins' range is the one the bindings show stored values in.
    for (int i = 0; i < g_nOptionBindings; i++) {
        const OptionBinding& b = g_OptionBindings[i];
        if (b.kind == OPTCTL_SPIN)
            SendMessageA(PageControl(b.nPage, b.nId), UDM_SETRANGE32, (WPARAM)b.nMin, b.nMax);
    }
    FillList(PageControl(2, IDC_ETC_LANGUAGE), s_languages, 2);
    FillList(PageControl(2, IDC_ETC_TRACELEVEL), s_traceLevels, 6);
    SetUpRankList(PageControl(OPTION_PAGE_ORDER, IDC_ORD_LIST), nLang);
    // The working copy still holds the ranking the dialog opened with, so nothing counts as edited
    // yet.
    g_bOrderEdited = FALSE;

    LoadOptionPages(g_DataMgrWork);
    UpdateOptionControls();
    // This comes last because filling the edit boxes raises EN_CHANGE, which enables Apply through
    // the page procedure.
    EnableWindow(GetDlgItem(hDlg, IDC_OPT_APPLY), FALSE);
}

void ApplyOptions()
{
    // The controls are read into the working copy first, as the assignment to g_DataMgr below
    // takes over the whole record.
    StoreOptionPages(g_DataMgrWork);
    // The ranking is learnt anew after every sort mode, also while this dialog is open: unless
    // the user edited it here, the live one stays instead of the one the dialog opened with.
    if (!g_bOrderEdited)
        g_DataMgrWork.AssignOrder(g_DataMgr);
    g_DataMgr = g_DataMgrWork;
    TraceOut(3, "[ApplyOptions] CDataMgr::Save() call");
    g_DataMgr.Save(g_szIniPath);
    TraceOut(3, "[ApplyOptions] CDataMgr::Save() return");
    // The user's ranking is now the live one, so a ranking learnt after this point wins again at
    // the next Apply.
    g_bOrderEdited = FALSE;
    // The list may still show the ranking from when the dialog opened, although the live one was
    // kept above.
    if (g_hDlgOption != NULL) {
        EnableWindow(GetDlgItem(g_hDlgOption, IDC_OPT_APPLY), FALSE);
        LoadOptionRanking(g_DataMgr);
    }
    // Adding does nothing while the icon is to be hidden, so this shows or removes it at once.
    g_OptionHost.lpfnTrayIcon(FALSE, NULL);
    g_OptionHost.lpfnTrayIcon(TRUE, g_hWndMain);
    if (!g_OptionHost.lpfnOptionsApplied(g_hDlgOption) && g_hDlgOption != NULL) {
        LoadOptionPages(g_DataMgr);
        UpdateOptionControls();
        // Reloading the edit boxes can have enabled Apply again.
        EnableWindow(GetDlgItem(g_hDlgOption, IDC_OPT_APPLY), FALSE);
    }
}
