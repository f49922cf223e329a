// The four pages of the options dialog: their controls against the settings record, the
// enabling of Apply, and the file and colour choosers.
#include "dialogs/OptionDialog.h"

#include "dialogs/OptionBindings.h"
#include "dialogs/OptionRules.h"
#include "dialogs/TabSheetMgr.h"
#include "misc/Guards.h"
#include "misc/PathSplit.h"
#include "resources/DialogIds.h"
#include "settings/DataMgr.h"
#include "settings/KeyList.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <stddef.h>
#include <string.h>

// Counted in characters for wide buffers. Byte buffers for the same text are twice as large, since
// a double-byte code page needs up to two bytes for a character.
#define OPTION_PATH_BUFFER 1024

// ChooseFile passes this offset as the record's size, so a header that lays the structure out
// differently has to stop a 32-bit build.
static_assert(sizeof(void*) == 8 || offsetof(OPENFILENAMEW, pvReserved) == 76,
              "the file dialog's old record is 76 bytes");

static HWND Page(int nPage)
{
    return g_lpTabSheetMgr != NULL ? g_lpTabSheetMgr->GetPage(nPage) : NULL;
}

// Gives NULL when the sheet, the page or the control does not exist. Messages sent to a NULL
// window return 0, so callers can go on without a check where 0 is an acceptable answer.
static HWND Control(int nPage, int nId)
{
    HWND hWndPage = Page(nPage);
    return hWndPage != NULL ? GetDlgItem(hWndPage, nId) : NULL;
}

static int PageIndexOf(HWND hWnd)
{
    // The NULL test is needed because Page gives NULL for a page that does not exist; without it a
    // NULL window would match the first such page.
    for (int i = 0; i < OPTION_PAGE_COUNT; i++) {
        if (hWnd != NULL && Page(i) == hWnd)
            return i;
    }
    return -1;
}

static void EnableApply()
{
    if (g_hDlgOption != NULL)
        EnableWindow(GetDlgItem(g_hDlgOption, IDC_OPT_APPLY), TRUE);
}

static BOOL IsChecked(int nPage, int nId)
{
    // A control that does not exist answers 0, which is BST_UNCHECKED, and so counts as not
    // checked.
    return SendMessageA(Control(nPage, nId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// ---------------------------------------------------------------- controls and settings

static int GetBindingValue(void*, const OptionBinding& b)
{
    HWND hWnd = Control(b.nPage, b.nId);
    switch (b.kind) {
    case OPTCTL_CHECK:
        return (int)SendMessageA(hWnd, BM_GETCHECK, 0, 0);
    case OPTCTL_LIST:
        // Without a selection this is -1, which OptionStoredValue takes as a read that changes
        // nothing.
        return (int)SendMessageA(hWnd, CB_GETCURSEL, 0, 0);
    case OPTCTL_SPIN:
        return (int)SendMessageA(hWnd, UDM_GETPOS32, 0, 0);
    case OPTCTL_HOTKEY:
        // The hot-key control has no Win modifier of its own, so that part comes from the check
        // box whose id is derived from the control's id. KeyFromControl joins the two into one
        // stored key.
        return KeyFromControl((unsigned)SendMessageA(hWnd, HKM_GETHOTKEY, 0, 0) & 0xFFFF,
                              IsChecked(b.nPage, IDC_ORD_WIN_OF(b.nId)) ? true : false);
    case OPTCTL_TEXT:
        break;
    }
    return 0;
}

static void SetBindingValue(void*, const OptionBinding& b, int nValue)
{
    HWND hWnd = Control(b.nPage, b.nId);
    switch (b.kind) {
    case OPTCTL_CHECK:
        SendMessageA(hWnd, BM_SETCHECK, nValue != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case OPTCTL_LIST:
        // The value -1 clears the selection, which is how a stored value without an entry is
        // shown.
        SendMessageA(hWnd, CB_SETCURSEL, (WPARAM)nValue, 0);
        break;
    case OPTCTL_SPIN:
        SendMessageA(hWnd, UDM_SETPOS32, 0, nValue);
        break;
    case OPTCTL_HOTKEY:
        // One stored key is split over two controls, the reverse of GetBindingValue. Both are set
        // each time, so a Win box left over from an earlier key is cleared.
        SendMessageA(hWnd, HKM_SETHOTKEY, ControlWordOfKey(nValue), 0);
        SendMessageA(Control(b.nPage, IDC_ORD_WIN_OF(b.nId)), BM_SETCHECK,
                     KeyHasWin(nValue) ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case OPTCTL_TEXT:
        break;
    }
}

static void GetBindingText(void*, const OptionBinding& b, char* lpszText, int nSize)
{
    // Terminated before the lookup, because OptionControls promises an empty text for a control
    // that does not exist.
    lpszText[0] = '\0';
    HWND hWnd = Control(b.nPage, b.nId);
    if (hWnd != NULL)
        GetWindowTextA(hWnd, lpszText, nSize);
}

static void SetBindingText(void*, const OptionBinding& b, const char* lpszText)
{
    SetWindowTextA(Control(b.nPage, b.nId), lpszText);
}

// No context is needed, as the four functions find their controls through g_lpTabSheetMgr.
static const OptionControls s_controls = {NULL, GetBindingValue, SetBindingValue, GetBindingText, SetBindingText};

void LoadOptionPages(const CDataMgr& record)
{
    LoadOptionBindings(record, s_controls);
    HWND hWndList = Control(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_LIST);
    // The pages are loaded again when applying changed the saved settings, so the old lines have
    // to go first or they would appear twice.
    SendMessageA(hWndList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; record.lpSuspension != NULL && i < record.Num; i++)
        SendMessageA(hWndList, LB_ADDSTRING, 0, (LPARAM)record.lpSuspension[i].szFileName);
    LoadOptionRanking(record);
}

// The ranking is not read back here: its buttons edit the working copy itself.
void StoreOptionPages(CDataMgr& record)
{
    // Has to be given the record the controls were loaded from, since values the user did not move
    // are kept from it.
    StoreOptionBindings(record, s_controls);
    HWND hWndList = Control(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_LIST);
    int nLines = hWndList != NULL ? (int)SendMessageA(hWndList, LB_GETCOUNT, 0, 0) : 0;
    // LB_GETCOUNT is negative on failure. No line is copied then, nor when the record cannot take
    // the new count, as the loop below writes straight into lpSuspension.
    if (nLines < 0 || !record.SetSuspensionCount(nLines))
        return;
    for (int i = 0; i < record.Num; i++) {
        char szLine[OPTION_PATH_BUFFER * 2];
        // The length leaves out the terminator and LB_GETTEXT knows no buffer size, so the length
        // must be below 2048: a line of 2047 bytes still fits. A line that does not fit is stored
        // as an empty text.
        int nLen = (int)SendMessageA(hWndList, LB_GETTEXTLEN, (WPARAM)i, 0);
        szLine[0] = '\0';
        if (nLen >= 0 && nLen < (int)sizeof(szLine))
            SendMessageA(hWndList, LB_GETTEXT, (WPARAM)i, (LPARAM)szLine);
        // Copies at most DATAMGR_PATH_SIZE - 1 bytes and always terminates.
        lstrcpynA(record.lpSuspension[i].szFileName, szLine, DATAMGR_PATH_SIZE);
    }
}

void UpdateOptionControls()
{
    // The check boxes are read as they stand on the page, not from a record, so the dependent
    // controls follow a click before anything is applied.
    BOOL bSound0 = IsChecked(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_0);
    EnableWindow(Control(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_0), bSound0);
    EnableWindow(Control(OPTION_PAGE_GEN, IDC_GEN_BROWSE_0), bSound0);
    BOOL bSound1 = IsChecked(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_1);
    EnableWindow(Control(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_1), bSound1);
    EnableWindow(Control(OPTION_PAGE_GEN, IDC_GEN_BROWSE_1), bSound1);
    BOOL bColor = IsChecked(OPTION_PAGE_GUI, IDC_GUI_CHANGETEXTCOLOR);
    EnableWindow(Control(OPTION_PAGE_GUI, IDC_GUI_SELECTCOLOR), bColor);
    EnableWindow(Control(OPTION_PAGE_GUI, IDC_GUI_NOWCOLOR), bColor);
}

// ---------------------------------------------------------------- the ranking

static HWND RankList()
{
    return Control(OPTION_PAGE_ORDER, IDC_ORD_LIST);
}

static int RankSelection()
{
    return (int)SendMessageA(RankList(), LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

static int RankCount()
{
    return (int)SendMessageA(RankList(), LVM_GETITEMCOUNT, 0, 0);
}

// The pin boxes show the selected program's pin and act on it only.
static void UpdatePinBoxes(int nSel)
{
    const int nPin = nSel >= 0 && nSel < g_DataMgrWork.OrderNum && g_DataMgrWork.lpOrder != NULL
                         ? OrderPinOf(g_DataMgrWork.lpOrder[nSel].nPin)
                         : -1;
    const int anIds[] = {IDC_ORD_PIN_FIRST, IDC_ORD_PIN_LAST};
    const int anPins[] = {ORDER_PIN_FIRST, ORDER_PIN_LAST};
    for (int i = 0; i < 2; i++) {
        HWND hWndBox = Control(OPTION_PAGE_ORDER, anIds[i]);
        SendMessageA(hWndBox, BM_SETCHECK, nPin == anPins[i] ? BST_CHECKED : BST_UNCHECKED, 0);
        EnableWindow(hWndBox, nPin >= 0);
    }
}

static int UpdateRankButtons()
{
    static const struct
    {
        int nId;
        int nBit;
    } kButtons[] = {{IDC_ORD_UP, RANKBTN_UP},
                    {IDC_ORD_DOWN, RANKBTN_DOWN},
                    {IDC_ORD_REMOVE, RANKBTN_REMOVE},
                    {IDC_ORD_FORGET, RANKBTN_FORGET}};
    int nBits = RankButtonsEnabled(RankSelection(), RankCount());
    for (size_t i = 0; i < sizeof(kButtons) / sizeof(kButtons[0]); i++)
        EnableWindow(Control(OPTION_PAGE_ORDER, kButtons[i].nId), (nBits & kButtons[i].nBit) != 0);
    UpdatePinBoxes(RankSelection());
    return nBits;
}

static void SelectRankLine(HWND hWndList, int nLine)
{
    LVITEMA item;
    ZeroMemory(&item, sizeof(item));
    // The mask names the bits to change, the state their new values. Focus moves along with the
    // selection, so the arrow keys go on from this line.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(hWndList, LVM_SETITEMSTATE, (WPARAM)nLine, (LPARAM)&item);
    SendMessageA(hWndList, LVM_ENSUREVISIBLE, (WPARAM)nLine, FALSE);
}

// The pin column's texts, by language: first, last.
static const wchar_t* const s_pinTexts[2][2] = {{L"先頭", L"末尾"}, {L"First", L"Last"}};

static void FillRankList(const CDataMgr& record, int nSel)
{
    HWND hWndList = RankList();
    if (hWndList == NULL)
        return;
    SendMessageA(hWndList, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; record.lpOrder != NULL && i < record.OrderNum; i++) {
        char szName[DATAMGR_PATH_SIZE];
        PathFileName932(record.lpOrder[i].szFileName, szName, sizeof(szName));
        LVITEMA item;
        ZeroMemory(&item, sizeof(item));
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = szName;
        int nLine = (int)SendMessageA(hWndList, LVM_INSERTITEMA, 0, (LPARAM)&item);
        if (nLine < 0)
            continue;
        item.iSubItem = 1;
        item.pszText = (LPSTR)record.lpOrder[i].szFileName;
        SendMessageA(hWndList, LVM_SETITEMTEXTA, (WPARAM)nLine, (LPARAM)&item);
        const int nPin = OrderPinOf(record.lpOrder[i].nPin);
        if (nPin != ORDER_PIN_NONE) {
            LVITEMW pin;
            ZeroMemory(&pin, sizeof(pin));
            pin.iSubItem = 2;
            pin.pszText = (LPWSTR)s_pinTexts[g_DataMgr.Language == 0 ? 0 : 1][nPin == ORDER_PIN_FIRST ? 0 : 1];
            SendMessageW(hWndList, LVM_SETITEMTEXTW, (WPARAM)nLine, (LPARAM)&pin);
        }
    }
    if (nSel >= 0 && nSel < RankCount())
        SelectRankLine(hWndList, nSel);
    UpdateRankButtons();
}

void LoadOptionRanking(const CDataMgr& record)
{
    // The selection is read as an argument, before FillRankList empties the list. It keeps the
    // line number, not the program, so another path may be selected after a reload.
    FillRankList(record, RankSelection());
}

// The ranking of the working copy changed: shown again with nSel selected, and Apply enabled.
// A button that can no longer act hands the keyboard focus to the list.
static void RankEdited(HWND hWndPage, int nSel, int nButtonBit)
{
    // Tells ApplyOptions to keep the ranking of the working copy instead of taking the live one.
    g_bOrderEdited = TRUE;
    FillRankList(g_DataMgrWork, nSel);
    if ((UpdateRankButtons() & nButtonBit) == 0)
        SendMessageA(g_hDlgOption != NULL ? g_hDlgOption : hWndPage, WM_NEXTDLGCTL, (WPARAM)RankList(), TRUE);
    EnableApply();
}

static void OnRankButton(HWND hWndPage, int nId)
{
    int nSel = RankSelection();
    switch (nId) {
    case IDC_ORD_UP:
    case IDC_ORD_DOWN: {
        int nTo = RankMoveTarget(nSel, RankCount(), nId == IDC_ORD_UP ? -1 : 1);
        if (nTo >= 0 && g_DataMgrWork.MoveOrder(nSel, nTo))
            RankEdited(hWndPage, nTo, nId == IDC_ORD_UP ? RANKBTN_UP : RANKBTN_DOWN);
        break;
    }
    case IDC_ORD_REMOVE:
        if (g_DataMgrWork.RemoveOrder(nSel))
            RankEdited(hWndPage, SelectionAfterDelete(nSel, g_DataMgrWork.OrderNum), RANKBTN_REMOVE);
        break;
    case IDC_ORD_FORGET:
        // Cancel still brings it back: nothing is saved before OK or Apply.
        if (g_DataMgrWork.OrderNum > 0 && g_DataMgrWork.SetOrderCount(0))
            RankEdited(hWndPage, -1, RANKBTN_FORGET);
        break;
    case IDC_ORD_PIN_FIRST:
    case IDC_ORD_PIN_LAST:
        if (nSel >= 0 && nSel < g_DataMgrWork.OrderNum && g_DataMgrWork.lpOrder != NULL) {
            // Checked, the box pins the program to its side and the other box goes off.
            const BOOL bChecked = IsDlgButtonChecked(hWndPage, nId) == BST_CHECKED;
            const int nPin = nId == IDC_ORD_PIN_FIRST ? ORDER_PIN_FIRST : ORDER_PIN_LAST;
            g_DataMgrWork.lpOrder[nSel].nPin = bChecked ? nPin : ORDER_PIN_NONE;
            RankEdited(hWndPage, nSel, RANKBTN_REMOVE);
        }
        break;
    }
}

// ---------------------------------------------------------------- choosers

static void RefusePath()
{
    if (g_DataMgr.Language == 0)
        MessageBoxW(NULL, L"パスが長すぎるため使用できません (259 文字まで)。", L"Kestrel", MB_OK | MB_ICONEXCLAMATION);
    else
        MessageBoxW(NULL, L"The path is too long to be used (259 characters at most).", L"Kestrel",
                    MB_OK | MB_ICONEXCLAMATION);
}

// The chosen file in the program's code page, or FALSE when the user cancelled or the
// path cannot be kept in the settings (then the user has been told).
static BOOL ChooseFile(HWND hWndOwner, BOOL bExecutable, char* lpszPath, int nSize)
{
    // A filter list ends with two zero characters: the one written at the end of each text and the
    // terminator the compiler adds.
    static const wchar_t kWave[2][40] = {L"Waveファイル\0*.wav\0", L"Wave file(s)\0*.wav;\0"};
    static const wchar_t kExe[2][48] = {L"実行可能ファイル\0*.exe;*.com;*.lnk\0",
                                        L"Executable file\0*.exe;*.com;*.lnk\0"};
    int nLang = g_DataMgr.Language == 0 ? 0 : 1;

    WCHAR szFile[OPTION_PATH_BUFFER];
    // The file dialog takes the buffer's text as the initial file name, so it has to start out
    // empty.
    ZeroMemory(szFile, sizeof(szFile));
    OPENFILENAMEW ofn;
    ZeroMemory(&ofn, sizeof(ofn));
    // Without the members that Windows 2000 added: 76 bytes in a 32-bit process, 136 in a 64-bit one.
    ofn.lStructSize = (DWORD)offsetof(OPENFILENAMEW, pvReserved);
    ofn.hwndOwner = hWndOwner;
    ofn.lpstrFilter = bExecutable ? kExe[nLang] : kWave[nLang];
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = OPTION_PATH_BUFFER;
    ofn.lpstrTitle = nLang == 0 ? L"ファイル選択" : L"Select file";
    ofn.lpstrDefExt = bExecutable ? L"exe" : L"wav";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&ofn))
        return FALSE;

    char szPath[OPTION_PATH_BUFFER * 2];
    // The length -1 converts the terminator too, so n counts it.
    int n = WideCharToMultiByte(CP_ACP, 0, szFile, -1, szPath, sizeof(szPath), NULL, NULL);
    // The limit is in bytes, not characters: a path of 259 bytes gives n = 260 and is kept, while
    // 130 double-byte characters make 260 bytes and are refused. A failed conversion gives 0 and
    // is refused as well.
    if (n <= 0 || !SettingsPathFits((size_t)(n - 1)) || n > nSize) {
        RefusePath();
        return FALSE;
    }
    memcpy(lpszPath, szPath, (size_t)n);
    return TRUE;
}

BOOL AddSuspensionPath(HWND hWndPage, const char* lpszPath)
{
    // Checked here too, as this function can be called with a path that did not come from
    // ChooseFile.
    if (!SettingsPathFits(strlen(lpszPath))) {
        RefusePath();
        return FALSE;
    }
    SendDlgItemMessageA(hWndPage, IDC_GEN_SUSPENSION_LIST, LB_ADDSTRING, 0, (LPARAM)lpszPath);
    EnableApply();
    return TRUE;
}

static void DeleteSuspensionLine(HWND hWndPage)
{
    HWND hWndList = GetDlgItem(hWndPage, IDC_GEN_SUSPENSION_LIST);
    int nSel = (int)SendMessageA(hWndList, LB_GETCURSEL, 0, 0);
    if (nSel < 0)
        return;
    // The message returns the number of lines left, which SelectionAfterDelete needs to stay
    // within the list. When the last line goes, its -1 clears the selection.
    int nLeft = (int)SendMessageA(hWndList, LB_DELETESTRING, (WPARAM)nSel, 0);
    SendMessageA(hWndList, LB_SETCURSEL, (WPARAM)SelectionAfterDelete(nSel, nLeft), 0);
    EnableApply();
}

static void ChooseTextColor(HWND hWndPage)
{
    CHOOSECOLORA cc;
    ZeroMemory(&cc, sizeof(cc));
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = hWndPage;
    // CC_RGBINIT makes the chooser start with this colour, the one chosen last in this dialog even
    // if it is not applied yet.
    cc.rgbResult = (COLORREF)g_DataMgrWork.TextColor;
    cc.lpCustColors = g_crCustomColors;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&cc)) {
        // The colour goes straight into the working copy, where WM_PAINT reads it for the swatch;
        // Cancel still drops it.
        g_DataMgrWork.TextColor = (int)cc.rgbResult;
        EnableApply();
    }
    InvalidateRect(hWndPage, NULL, TRUE);
}

static void OpenInstalledFolder()
{
    char szPath[OPTION_PATH_BUFFER];
    DWORD n = GetModuleFileNameA(NULL, szPath, sizeof(szPath));
    // A result equal to the buffer size means that the path was cut off, so no folder is opened
    // from it.
    if (n == 0 || n >= sizeof(szPath))
        return;
    // Cutting at the last separator leaves the folder: C:\Tools\a.exe has it at index 8 and
    // becomes C:\Tools.
    int nSep = FindLastPathSeparator932(szPath);
    if (nSep > 0)
        szPath[nSep] = '\0';
    ShellExecuteA(NULL, "explore", szPath, NULL, NULL, SW_SHOWDEFAULT);
}

// ---------------------------------------------------------------- the pages' procedure

static void OnPageCommand(HWND hWnd, int nPage, UINT nCode, int nId, HWND hWndCtl)
{
    // Without a control window the style counts as 0, so a click code alone enables nothing.
    int effect = OptionCommandEffect(nCode, hWndCtl != NULL ? (unsigned long)GetWindowLongA(hWndCtl, GWL_STYLE) : 0);
    if (effect & OPTCMD_ENABLE_APPLY)
        EnableApply();
    if (effect & OPTCMD_UPDATE_CONTROLS)
        UpdateOptionControls();
    // The effects come before this test because changes in edits and lists arrive with other
    // codes; the buttons below act on clicks only.
    if (nCode != BN_CLICKED)
        return;

    char szPath[DATAMGR_PATH_SIZE];
    if (nPage == OPTION_PAGE_GEN) {
        switch (nId) {
        case IDC_GEN_BROWSE_0:
        case IDC_GEN_BROWSE_1:
            if (ChooseFile(hWnd, FALSE, szPath, sizeof(szPath))) {
                SetDlgItemTextA(hWnd, nId == IDC_GEN_BROWSE_0 ? IDC_GEN_SOUNDFILE_0 : IDC_GEN_SOUNDFILE_1, szPath);
                EnableApply();
            }
            break;
        case IDC_GEN_SUSPENSION_ADD:
            if (ChooseFile(hWnd, TRUE, szPath, sizeof(szPath)))
                AddSuspensionPath(hWnd, szPath);
            break;
        case IDC_GEN_SUSPENSION_DELETE:
            DeleteSuspensionLine(hWnd);
            break;
        }
    } else if (nPage == OPTION_PAGE_GUI) {
        if (nId == IDC_GUI_SELECTCOLOR)
            ChooseTextColor(hWnd);
    } else if (nPage == OPTION_PAGE_ETC) {
        if (nId == IDC_ETC_OPENFOLDER) {
            OpenInstalledFolder();
        } else if (nId == IDC_ETC_CHECKNOW) {
            // The proxy box as it stands on the page, applied or not.
            g_OptionHost.lpfnLaunchVersionCheck(g_hDlgOption, IsChecked(OPTION_PAGE_ETC, IDC_ETC_PROXY) ? 1 : 0,
                                                g_DataMgrWork.Language == 0 ? 1 : 0, 1);
        }
    } else if (nPage == OPTION_PAGE_ORDER) {
        OnRankButton(hWnd, nId);
    }
}

void DrawColorSwatch(HDC hDC, COLORREF crColor, HWND hWndPage, HWND hWndButton)
{
    RECT rcButton, rcPage;
    if (!GetWindowRect(hWndButton, &rcButton) || !GetWindowRect(hWndPage, &rcPage))
        return;
    // Both rectangles are in screen coordinates; ColorSwatchRect turns them into a position
    // relative to the page.
    SwatchRect button = {rcButton.left, rcButton.top, rcButton.right, rcButton.bottom};
    SwatchRect page = {rcPage.left, rcPage.top, rcPage.right, rcPage.bottom};
    SwatchRect r = ColorSwatchRect(button, page);

    CGdiObjectGuard<HBRUSH> brush(CreateSolidBrush(crColor));
    CGdiObjectGuard<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0x00, 0x00, 0x7F)));
    // Declared after the brush and the pen, so the selections end first: GDI objects must not be
    // deleted while they are selected into a device context.
    CSelectGuard selectBrush(hDC, brush.Get());
    CSelectGuard selectPen(hDC, pen.Get());
    Rectangle(hDC, r.left, r.top, r.right, r.bottom);
}

INT_PTR CALLBACK SheetPageDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        // All pages share this brush, so only the first one to start creates it.
        if (g_hbrSpinValue == NULL)
            g_hbrSpinValue = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        return TRUE;
    case WM_DESTROY:
        // The first page to be destroyed deletes the shared brush. The NULL keeps the others from
        // deleting it again and makes WM_CTLCOLORSTATIC fall back to the default colours.
        if (g_hbrSpinValue != NULL) {
            DeleteObject(g_hbrSpinValue);
            g_hbrSpinValue = NULL;
        }
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint have to pair on every page, also on those without a swatch;
        // otherwise the area stays invalid and WM_PAINT keeps coming.
        HDC hDC = BeginPaint(hWnd, &ps);
        if (hDC != NULL && PageIndexOf(hWnd) == OPTION_PAGE_GUI)
            DrawColorSwatch(hDC, (COLORREF)g_DataMgrWork.TextColor, hWnd, GetDlgItem(hWnd, IDC_GUI_SELECTCOLOR));
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_NOTIFY: {
        const NMHDR* lpHdr = (const NMHDR*)lParam;
        if (lpHdr == NULL)
            return 0;
        if (OptionNotifyEnablesApply((int)lpHdr->code))
            EnableApply();
        // A new selection in the ranking changes no setting, only what its buttons can do.
        if (lpHdr->idFrom == IDC_ORD_LIST && lpHdr->code == LVN_ITEMCHANGED && PageIndexOf(hWnd) == OPTION_PAGE_ORDER)
            UpdateRankButtons();
        return 0;
    }
    // An up-down control also reports a new position to its parent through this message.
    case WM_VSCROLL:
        EnableApply();
        return 0;
    case WM_CTLCOLORSTATIC: {
        int nId = GetDlgCtrlID((HWND)lParam);
        // The test covers every id between the two, so the value fields need consecutive ids and
        // no other static control of this page may get one in that range.
        if (PageIndexOf(hWnd) == OPTION_PAGE_GUI && nId >= IDC_GUI_ICONX_VALUE && nId <= IDC_GUI_TEXTY_VALUE &&
            g_hbrSpinValue != NULL) {
            // The text's own background has to match the brush, which fills only the rest of the
            // field. A dialog procedure returns this brush directly, and it stays owned by the
            // program.
            SetBkColor((HDC)wParam, GetSysColor(COLOR_WINDOW));
            return (INT_PTR)g_hbrSpinValue;
        }
        return 0;
    }
    case WM_COMMAND:
        OnPageCommand(hWnd, PageIndexOf(hWnd), HIWORD(wParam), LOWORD(wParam), (HWND)lParam);
        return 0;
    }
    return 0;
}
