// The options dialog driven through its controls from inside its own modal loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "dialogs/OptionBindings.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/TabSheetMgr.h"
#include "misc/Trace.h"
#include "resources/DialogIds.h"
#include "settings/DataMgr.h"
#include "settings/KeyList.h"
#include "tests/win32/OptionDialogDriver.h"
#include "tests/win32/TestFiles.h"

using dlgtest::CBoxCloser;
using dlgtest::CModalScript;
using dlgtest::WindowTextW;

namespace {

// Joins without a separator because GetTempPathA already ends the directory with a backslash.
std::string TempPath(const char* lpszName)
{
    char szDir[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    return std::string(szDir) + lpszName;
}

// Fixture for the whole suite. SetUp points g_szIniPath at a private file in the temp directory
// and fills g_DataMgr with known live settings. Run opens the dialog on them and calls a script
// from inside the modal loop, and TearDown restores the path and the settings. The static helpers
// reach the controls through g_hDlgOption and g_lpTabSheetMgr, so they give useful answers only
// while a script is running.
class OptionDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlgtest::KestrelResources() != NULL);
        m_ini = TempPath("kestrel_option_test.ini");
        m_wave = TempPath("kestrel_option_test.wav");
        m_log = TempPath("kestrel_option_test_log.txt");
        // Starts without a settings file, so a test can take the file's presence afterwards as
        // proof that the dialog saved, and its absence as proof that it did not.
        DeleteFileA(m_ini.c_str());
        FILE* fp = fopen(m_wave.c_str(), "wb");
        ASSERT_TRUE(fp != NULL);
        fclose(fp);
        // Kept for TearDown. The dialog code works with the global path, so a test that changes it
        // must not leave it changed for the next one.
        lstrcpynA(m_szOldIni, g_szIniPath, sizeof(m_szOldIni));
        lstrcpynA(g_szIniPath, m_ini.c_str(), sizeof(g_szIniPath));

        // Assigning a newly constructed object puts back every default, so the values set below
        // are the known differences that the tests count on.
        CDataMgr fresh;
        g_DataMgr = fresh;
        g_DataMgr.Language = 1;
        g_DataMgr.SmoothDrag = 1;
        g_DataMgr.PlaySound_0 = 1;
        lstrcpynA(g_DataMgr.SoundFileName_0, m_wave.c_str(), DATAMGR_PATH_SIZE);
        g_DataMgr.BackColor = 2;
        g_DataMgr.IconOffsetY = 4;
        g_DataMgr.TextOffsetX = -2;
        g_DataMgr.TraceLevel = 3;
        g_DataMgr.Proxy = 1;
        // A COLORREF is laid out as 0x00BBGGRR, so this is red 0x99, green 0x66 and blue 0x33.
        // Three different bytes would show up a swapped order.
        g_DataMgr.TextColor = 0x00336699;
    }

    void TearDown() override
    {
        // Comes before the deletions because Windows refuses to delete a file that is still open
        // without delete sharing. In a test that never started the trace this deletes a null
        // pointer, which does nothing.
        StopTrace();
        CDataMgr fresh;
        g_DataMgr = fresh;
        g_DataMgrWork = fresh;
        lstrcpynA(g_szIniPath, m_szOldIni, sizeof(g_szIniPath));
        DeleteFileA(m_ini.c_str());
        DeleteFileA(m_wave.c_str());
        DeleteFileA(m_log.c_str());
    }

    void StartTrace() { g_lpTrace = new CTrace(m_log.c_str(), 3, 1048576, 0); }
    void StopTrace()
    {
        delete g_lpTrace;
        g_lpTrace = NULL;
    }

    // Opens the dialog, runs the script inside it and gives the dialog's end value.
    INT_PTR Run(std::function<void()> script)
    {
        // The script has to be handed over before ShowOptionDialog, because that call does not
        // return until the dialog has ended. For the same reason a script finishes by closing the
        // dialog itself, through OK, Cancel or the close box.
        dlgtest::CInstanceScope instance;
        CModalScript driver(script);
        INT_PTR nResult = ShowOptionDialog();
        EXPECT_TRUE(driver.Ran()) << "the dialog did not open";
        // A closed dialog must leave these globals cleared. Some tests call Run twice, and Page()
        // takes a non-null g_lpTabSheetMgr to mean that the pages exist.
        EXPECT_TRUE(g_hDlgOption == NULL);
        EXPECT_TRUE(g_lpTabSheetMgr == NULL);
        EXPECT_TRUE(g_hbrSpinValue == NULL);
        return nResult;
    }

    // Gives NULL while no dialog is open. GetDlgItem then also gives NULL, so Ctl and the helpers
    // built on it read zeros instead of following a dead pointer.
    static HWND Page(int n) { return g_lpTabSheetMgr != NULL ? g_lpTabSheetMgr->GetPage(n) : NULL; }
    static HWND Ctl(int nPage, int nId) { return GetDlgItem(Page(nPage), nId); }
    static BOOL ApplyEnabled() { return IsWindowEnabled(GetDlgItem(g_hDlgOption, IDC_OPT_APPLY)); }
    // BM_CLICK is handled before SendMessageA returns, so the page has already reacted on the next
    // line. If the button opens a modal chooser, the call blocks until that chooser is closed.
    static void Click(HWND hWnd) { SendMessageA(hWnd, BM_CLICK, 0, 0); }
    // Sends the notification straight to the dialog instead of clicking the button, so the handler
    // runs even when the button is disabled. The test that applies with nothing changed depends on
    // this.
    static void Press(int nId)
    {
        SendMessageA(g_hDlgOption, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(g_hDlgOption, nId));
    }
    static int Checked(int nPage, int nId) { return (int)SendMessageA(Ctl(nPage, nId), BM_GETCHECK, 0, 0); }
    // CB_SETCURSEL does not notify the parent. Without the CBN_SELCHANGE sent by hand, the page
    // would not learn that a user had picked another entry.
    static void SelectInList(int nPage, int nId, int nPos)
    {
        HWND hWnd = Ctl(nPage, nId);
        SendMessageA(hWnd, CB_SETCURSEL, (WPARAM)nPos, 0);
        SendMessageA(Page(nPage), WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)hWnd);
    }
    // A press and release on the lower (down) or upper (up) arrow of a spin control.
    static void SpinPress(int nId, bool bUp)
    {
        HWND hWnd = Ctl(OPTION_PAGE_GUI, nId);
        RECT rc;
        GetClientRect(hWnd, &rc);
        // The arrows share the height of the control, so the points aimed at lie in the middle of
        // each half. At a height of 20 the upper arrow is hit at y = 5 and the lower one at y =
        // 15.
        LPARAM pt = MAKELPARAM(rc.right / 2, bUp ? rc.bottom / 4 : rc.bottom * 3 / 4);
        // The release follows at once, before the control can receive a timer message for
        // auto-repeat, so one call moves the value by one step.
        SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, pt);
        SendMessageA(hWnd, WM_LBUTTONUP, 0, pt);
    }
    static void SpinDown(int nId) { SpinPress(nId, false); }
    static void SpinUp(int nId) { SpinPress(nId, true); }
    std::string Ini(const char* lpszSection, const char* lpszKey)
    {
        char sz[512];
        GetPrivateProfileStringA(lpszSection, lpszKey, "<none>", sz, sizeof(sz), m_ini.c_str());
        return sz;
    }
    static std::vector<std::string> ListLines()
    {
        std::vector<std::string> lines;
        HWND hWnd = Ctl(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_LIST);
        int n = (int)SendMessageA(hWnd, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; i++) {
            char sz[300] = {0};
            // LB_GETTEXT takes no buffer size, so the buffer must be larger than the longest line
            // a test puts in the list, which is 259 bytes.
            SendMessageA(hWnd, LB_GETTEXT, (WPARAM)i, (LPARAM)sz);
            lines.push_back(sz);
        }
        return lines;
    }
    // "file name|path" per line of the ranking.
    static std::vector<std::string> RankLines()
    {
        std::vector<std::string> lines;
        HWND hWnd = Ctl(OPTION_PAGE_ORDER, IDC_ORD_LIST);
        int n = (int)SendMessageA(hWnd, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < n; i++) {
            std::string line;
            // Column 0 holds the file name and column 1 the full path. The pin in column 2 is left
            // out here and read by the pin test itself.
            for (int sub = 0; sub < 2; sub++) {
                char sz[300] = {0};
                LVITEMA item;
                ZeroMemory(&item, sizeof(item));
                item.iSubItem = sub;
                item.pszText = sz;
                item.cchTextMax = sizeof(sz);
                SendMessageA(hWnd, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
                line += (sub == 0 ? "" : "|") + std::string(sz);
            }
            lines.push_back(line);
        }
        return lines;
    }
    static std::vector<std::string> Ranking(const CDataMgr& data)
    {
        std::vector<std::string> names;
        // A null lpOrder counts as an empty ranking, whatever OrderNum says.
        for (int i = 0; data.lpOrder != NULL && i < data.OrderNum; i++)
            names.push_back(data.lpOrder[i].szFileName);
        return names;
    }
    static void SetRanking(CDataMgr& data, const std::vector<std::string>& names)
    {
        // A failed ASSERT leaves this helper only, and the calling test goes on with whatever
        // ranking is there.
        ASSERT_TRUE(data.SetOrderCount((int)names.size()));
        for (size_t i = 0; i < names.size(); i++)
            lstrcpynA(data.lpOrder[i].szFileName, names[i].c_str(), DATAMGR_PATH_SIZE);
    }
    static int RankSelection()
    {
        return (int)SendMessageA(Ctl(OPTION_PAGE_ORDER, IDC_ORD_LIST), LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    }
    // Setting the item state makes the list view send its change notification, so the buttons of
    // the page follow as they would after a mouse click.
    static void SelectRank(int n)
    {
        LVITEMA item;
        ZeroMemory(&item, sizeof(item));
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(Ctl(OPTION_PAGE_ORDER, IDC_ORD_LIST), LVM_SETITEMSTATE, (WPARAM)n, (LPARAM)&item);
    }
    // Which of Up, Down, Remove and Forget all can be pressed, as "UDRF" with '-' for a disabled one.
    static std::string RankButtons()
    {
        // The order of the ids must match the letters in "UDRF", since one index picks both. With
        // the first of several lines selected the result is "-DRF", as it cannot move up.
        const int ids[] = {IDC_ORD_UP, IDC_ORD_DOWN, IDC_ORD_REMOVE, IDC_ORD_FORGET};
        std::string out;
        for (int i = 0; i < 4; i++)
            out += IsWindowEnabled(Ctl(OPTION_PAGE_ORDER, ids[i])) ? "UDRF"[i] : '-';
        return out;
    }
    std::string IniSection(const char* lpszSection)
    {
        char sz[4096] = {0};
        // The section arrives as "key=value" strings that each end in a NUL, and the count leaves
        // out the extra NUL at the very end. Turning NULs into line feeds makes "A=1\0B=2\0" into
        // "A=1\nB=2\n", so the last line ends in a line feed too.
        DWORD n = GetPrivateProfileSectionA(lpszSection, sz, sizeof(sz), m_ini.c_str());
        std::string out;
        for (DWORD i = 0; i < n; i++)
            out += sz[i] == '\0' ? '\n' : sz[i];
        return out;
    }
    static int ListSelection()
    {
        // LB_GETCURSEL gives LB_ERR, which is -1, when no line is selected.
        return (int)SendMessageA(Ctl(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_LIST), LB_GETCURSEL, 0, 0);
    }
    // Passing -1 clears the selection. LB_SETCURSEL sends no notification to the page.
    static void SelectLine(int n)
    {
        SendMessageA(Ctl(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_LIST), LB_SETCURSEL, (WPARAM)n, 0);
    }

    std::string m_ini, m_wave, m_log;
    char m_szOldIni[DATAMGR_PATH_SIZE];
};

// The texts expected in one language. They are wide strings, read back through the wide window
// functions, so that the Japanese ones do not depend on the system's ANSI code page.
struct LanguageTexts
{
    // Serves both as the value stored in g_DataMgr.Language and as the index expected in the
    // language list.
    int nLanguage;
    const wchar_t* lpszCaption;
    const wchar_t* lpszTabs[4];
    // The text of entry 2 of the brightness list, which is the one that SetUp's BackColor of 2
    // selects.
    const wchar_t* lpszBackColor2;
    const wchar_t* lpszAddButton;
    const wchar_t* lpszKeep;
    const wchar_t* lpszForget;
    const wchar_t* lpszPathColumn;
    // The label in front of the first hot-key control on the order page.
    const wchar_t* lpszMoveKeys;
};

class OptionDialogLanguage : public OptionDialog, public ::testing::WithParamInterface<LanguageTexts>
{};

// Opens the dialog once per language and compares what the pages show with the live settings, then
// checks the keyboard commands, a second opening and the tabs. Nothing is edited, so Apply must be
// disabled and no file may appear.
TEST_P(OptionDialogLanguage, ShowsTheWorkingCopyInTheLiveLanguage)
{
    const LanguageTexts& t = GetParam();
    // Has to be set before Run, as the texts are checked right after the dialog opens.
    g_DataMgr.Language = t.nLanguage;
    ASSERT_EQ(1, g_DataMgr.SetSuspensionCount(2));
    lstrcpyA(g_DataMgr.lpSuspension[0].szFileName, "C:\\Games\\one.exe");
    lstrcpyA(g_DataMgr.lpSuspension[1].szFileName, "C:\\Games\\two.exe");
    g_DataMgr.OrderKeep = 1;
    // The low byte is the virtual key 0x27, the right arrow. The high byte 0x0A is 8 + 2, which in
    // the modifier bits of RegisterHotKey means Win and Ctrl.
    g_DataMgr.KeyMoveRight = 0x0A27;
    ASSERT_EQ(1, g_DataMgr.SetOrderCount(2));
    lstrcpyA(g_DataMgr.lpOrder[0].szFileName, "C:\\Apps\\Mail.exe");
    lstrcpyA(g_DataMgr.lpOrder[1].szFileName, "D:\\Tools\\Paint.exe");

    // The captures are by reference, which is enough because Run returns only after the script has
    // finished.
    INT_PTR nResult = Run([&] {
        ASSERT_TRUE(g_hDlgOption != NULL);
        EXPECT_EQ(t.lpszCaption, WindowTextW(g_hDlgOption));
        HWND hTab = GetDlgItem(g_hDlgOption, IDC_OPT_TAB);
        ASSERT_EQ(4, (int)SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < 4; i++) {
            WCHAR sz[64] = {0};
            TCITEMW item;
            ZeroMemory(&item, sizeof(item));
            item.mask = TCIF_TEXT;
            item.pszText = sz;
            item.cchTextMax = 64;
            SendMessageW(hTab, TCM_GETITEMW, (WPARAM)i, (LPARAM)&item);
            EXPECT_STREQ(t.lpszTabs[i], sz);
            ASSERT_TRUE(Page(i) != NULL);
        }
        EXPECT_TRUE(IsWindowVisible(Page(0)));
        EXPECT_FALSE(IsWindowVisible(Page(1)));
        EXPECT_EQ(t.lpszAddButton, WindowTextW(Ctl(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_ADD)));
        // Filling the controls at opening makes them send change notifications of their own, and
        // these must not count as edits by the user.
        EXPECT_FALSE(ApplyEnabled());

        // General page, with the controls that follow their check boxes.
        EXPECT_EQ(BST_CHECKED, Checked(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_0));
        EXPECT_EQ(BST_UNCHECKED, Checked(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_1));
        char sz[300];
        GetWindowTextA(Ctl(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_0), sz, sizeof(sz));
        EXPECT_EQ(m_wave, sz);
        EXPECT_TRUE(IsWindowEnabled(Ctl(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_0)));
        EXPECT_TRUE(IsWindowEnabled(Ctl(OPTION_PAGE_GEN, IDC_GEN_BROWSE_0)));
        EXPECT_FALSE(IsWindowEnabled(Ctl(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_1)));
        EXPECT_FALSE(IsWindowEnabled(Ctl(OPTION_PAGE_GEN, IDC_GEN_BROWSE_1)));
        EXPECT_EQ((std::vector<std::string>{"C:\\Games\\one.exe", "C:\\Games\\two.exe"}), ListLines());

        // Display page.
        EXPECT_EQ(BST_CHECKED, Checked(OPTION_PAGE_GUI, IDC_GUI_SMOOTHDRAG));
        EXPECT_EQ(BST_UNCHECKED, Checked(OPTION_PAGE_GUI, IDC_GUI_CHANGETEXTCOLOR));
        EXPECT_FALSE(IsWindowEnabled(Ctl(OPTION_PAGE_GUI, IDC_GUI_SELECTCOLOR)));
        EXPECT_FALSE(IsWindowEnabled(Ctl(OPTION_PAGE_GUI, IDC_GUI_NOWCOLOR)));
        HWND hBack = Ctl(OPTION_PAGE_GUI, IDC_GUI_BACKCOLOR);
        // Seven entries for the shades 0 to 6. The index equals the stored value, so BackColor 2
        // selects entry 2.
        EXPECT_EQ(7, (int)SendMessageA(hBack, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(2, (int)SendMessageA(hBack, CB_GETCURSEL, 0, 0));
        WCHAR szItem[64] = {0};
        SendMessageW(hBack, CB_GETLBTEXT, 2, (LPARAM)szItem);
        EXPECT_STREQ(t.lpszBackColor2, szItem);
        EXPECT_EQ(0, (int)SendMessageA(Ctl(OPTION_PAGE_GUI, IDC_GUI_ICONX_SPIN), UDM_GETPOS32, 0, 0));
        EXPECT_EQ(4, (int)SendMessageA(Ctl(OPTION_PAGE_GUI, IDC_GUI_ICONY_SPIN), UDM_GETPOS32, 0, 0));
        GetWindowTextA(Ctl(OPTION_PAGE_GUI, IDC_GUI_TEXTX_VALUE), sz, sizeof(sz));
        EXPECT_STREQ("-2", sz);
        int lo = 0, hi = 0;
        // The range reaches from -9 to 9 although the settings can hold larger offsets. A later
        // test stores -25 and 30 to see that they survive.
        SendMessageA(Ctl(OPTION_PAGE_GUI, IDC_GUI_TEXTY_SPIN), UDM_GETRANGE32, (WPARAM)&lo, (LPARAM)&hi);
        EXPECT_EQ(-9, lo);
        EXPECT_EQ(9, hi);

        // Other page.
        EXPECT_EQ(t.nLanguage, (int)SendMessageA(Ctl(OPTION_PAGE_ETC, IDC_ETC_LANGUAGE), CB_GETCURSEL, 0, 0));
        EXPECT_EQ(6, (int)SendMessageA(Ctl(OPTION_PAGE_ETC, IDC_ETC_TRACELEVEL), CB_GETCOUNT, 0, 0));
        EXPECT_EQ(3, (int)SendMessageA(Ctl(OPTION_PAGE_ETC, IDC_ETC_TRACELEVEL), CB_GETCURSEL, 0, 0));
        EXPECT_EQ(BST_CHECKED, Checked(OPTION_PAGE_ETC, IDC_ETC_PROXY));
        EXPECT_EQ(BST_UNCHECKED, Checked(OPTION_PAGE_ETC, IDC_ETC_NOTRAYICON));

        // Order page: the ranking by file name and path.
        EXPECT_EQ(t.lpszKeep, WindowTextW(Ctl(OPTION_PAGE_ORDER, IDC_ORD_KEEP)));
        EXPECT_EQ(t.lpszForget, WindowTextW(Ctl(OPTION_PAGE_ORDER, IDC_ORD_FORGET)));
        EXPECT_EQ(BST_CHECKED, Checked(OPTION_PAGE_ORDER, IDC_ORD_KEEP));
        EXPECT_EQ(BST_UNCHECKED, Checked(OPTION_PAGE_ORDER, IDC_ORD_BESIDE));
        // The keys: a label, a hot-key control and the Win box per command, off by default;
        // Ctrl+Win+Right shown as Ctrl+Right (extended) with the box checked.
        EXPECT_EQ(t.lpszMoveKeys, WindowTextW(GetWindow(Ctl(OPTION_PAGE_ORDER, IDC_ORD_KEY_OF(0)), GW_HWNDPREV)));
        for (int nSlot = 0; nSlot < KEYCMD_COUNT; nSlot++) {
            const int nId = IDC_ORD_KEY_OF(nSlot);
            // The number happens to equal the stored one, but the bits mean other things here. In
            // the control's high byte 8 marks an extended key and 2 is Ctrl, whereas in the
            // setting 8 is the Win key. The control has no flag for Win, so the box beside it
            // carries that part.
            const int nShown = nSlot == KEYCMD_MOVE_RIGHT ? 0x0A27 : 0;
            // The control returns the key in the low byte and the modifiers in the next one, so
            // the mask keeps exactly these two bytes.
            EXPECT_EQ(nShown, (int)SendMessageA(Ctl(OPTION_PAGE_ORDER, nId), HKM_GETHOTKEY, 0, 0) & 0xFFFF) << nId;
            EXPECT_EQ(nShown != 0 ? BST_CHECKED : BST_UNCHECKED, Checked(OPTION_PAGE_ORDER, IDC_ORD_WIN_OF(nId)))
                << nId;
        }
        EXPECT_EQ((std::vector<std::string>{"Mail.exe|C:\\Apps\\Mail.exe", "Paint.exe|D:\\Tools\\Paint.exe"}),
                  RankLines());
        WCHAR szColumn[64] = {0};
        LVCOLUMNW col;
        ZeroMemory(&col, sizeof(col));
        col.mask = LVCF_TEXT;
        col.pszText = szColumn;
        col.cchTextMax = 64;
        SendMessageW(Ctl(OPTION_PAGE_ORDER, IDC_ORD_LIST), LVM_GETCOLUMNW, 1, (LPARAM)&col);
        EXPECT_STREQ(t.lpszPathColumn, szColumn);

        // Enter and Esc do nothing; a second request only brings this dialog forward.
        HWND hDlg = g_hDlgOption;
        // The dialog manager turns Enter and Esc into commands with IDOK and IDCANCEL. The
        // dialog's own buttons use other ids, so these two commands stand for the keys alone.
        SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
        SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(IsWindow(hDlg));
        // Called from inside the running dialog. A second modal dialog would hold the script here,
        // so the call has to return 0 at once.
        EXPECT_EQ(0, (int)ShowOptionDialog());
        EXPECT_EQ(hDlg, g_hDlgOption);
        EXPECT_EQ(hDlg, GetForegroundWindow());
        EXPECT_EQ(hDlg, FindWindowW(L"#32770", t.lpszCaption));
        // Continues the search behind the dialog just found. A hit would be a second dialog window
        // with the same title.
        EXPECT_TRUE(FindWindowExW(NULL, hDlg, L"#32770", t.lpszCaption) == NULL);

        // A click on a tab shows its page only.
        TabCtrl_SetCurSel(hTab, 2);
        NMHDR hdr = {hTab, IDC_OPT_TAB, (UINT)TCN_SELCHANGE};
        SendMessageA(hDlg, WM_NOTIFY, IDC_OPT_TAB, (LPARAM)&hdr);
        EXPECT_TRUE(IsWindowVisible(Page(2)));
        EXPECT_FALSE(IsWindowVisible(Page(0)));
        EXPECT_FALSE(IsWindowVisible(Page(1)));

        Press(IDC_OPT_CANCEL);
    });
    EXPECT_EQ(IDC_OPT_CANCEL, nResult);
    // SetUp removed the file, so it could exist here only if the dialog had written it.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_ini.c_str())) << "Cancel must not save";
}

// The values fill LanguageTexts by position: language number, caption, the four tabs, then the
// single texts in the order of the fields. A field added in the middle of the struct shifts all
// that follow.
INSTANTIATE_TEST_SUITE_P(BothLanguages, OptionDialogLanguage,
                         ::testing::Values(LanguageTexts{0,
                                                         L"オプション",
                                                         {L"一般", L"表示", L"その他", L"並び順"},
                                                         L"明るさ +2",
                                                         L"追加(&A)...",
                                                         L"ウィンドウが戻ったときやシェルの再起動後も並び順を保つ(&K)",
                                                         L"すべて消去(&F)",
                                                         L"パス",
                                                         L"アクティブなボタンを左へ(&L)"},
                                           LanguageTexts{1,
                                                         L"Option",
                                                         {L"General", L"GUI", L"etc", L"Order"},
                                                         L"Brightness +2",
                                                         L"&Add...",
                                                         L"&Keep my order when windows come back or the shell restarts",
                                                         L"&Forget all",
                                                         L"Path",
                                                         L"Move the active window's button &left"}));

// Apply must come on after a change through any kind of control and go off again once applied.
// Each step therefore starts from a disabled button, which the step before it has to leave behind.
TEST_F(OptionDialog, EveryKindOfChangeEnablesApplyAndApplyingDisablesItAgain)
{
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    // The steps run in this order within one dialog, so their effects add up. The tool tip box is
    // clicked once in the first step and twice in the last, which leaves it checked.
    const Step steps[] = {
        {"check box", [] { Click(Ctl(OPTION_PAGE_GUI, IDC_GUI_TOOLTIP)); }},
        {"edit", [] { SetWindowTextA(Ctl(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_1), "C:\\x.wav"); }},
        {"drop-down list", [] { SelectInList(OPTION_PAGE_GUI, IDC_GUI_BACKCOLOR, 4); }},
        {"spin", [] { SpinDown(IDC_GUI_TEXTY_SPIN); }},
        {"nothing changed back",
         [] {
             // Two clicks bring the box back to where it was, yet Apply must be enabled. The
             // dialog remembers that something was touched and does not compare the values.
             Click(Ctl(OPTION_PAGE_GUI, IDC_GUI_TOOLTIP));
             Click(Ctl(OPTION_PAGE_GUI, IDC_GUI_TOOLTIP));
         }},
    };
    int nSaves = 0;
    INT_PTR nResult = Run([&] {
        for (const Step& s : steps) {
            EXPECT_FALSE(ApplyEnabled()) << s.name;
            s.change();
            EXPECT_TRUE(ApplyEnabled()) << s.name;
            // Deleted before each Apply, so that a file found afterwards was written by this one
            // and not by an earlier step.
            DeleteFileA(m_ini.c_str());
            Press(IDC_OPT_APPLY);
            EXPECT_FALSE(ApplyEnabled()) << s.name;
            nSaves += GetFileAttributesA(m_ini.c_str()) != INVALID_FILE_ATTRIBUTES;
        }
        // Applying with nothing changed still saves.
        DeleteFileA(m_ini.c_str());
        Press(IDC_OPT_APPLY);
        nSaves += GetFileAttributesA(m_ini.c_str()) != INVALID_FILE_ATTRIBUTES;
        // Pushing a button that only acts enables nothing.
        SelectLine(-1);
        // With no line selected the delete button changes nothing, so its click alone must not
        // enable Apply.
        Click(Ctl(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_DELETE));
        EXPECT_FALSE(ApplyEnabled());
        Press(IDC_OPT_CANCEL);
    });
    EXPECT_EQ(IDC_OPT_CANCEL, nResult);
    // Five steps, one save each, and one more for the Apply with nothing changed.
    EXPECT_EQ(6, nSaves);
    // What Apply saved stays although the dialog was cancelled afterwards.
    EXPECT_EQ(1, g_DataMgr.ToolTip);
    EXPECT_EQ(4, g_DataMgr.BackColor);
    // The single press on the lower arrow took the offset from 0 to -1.
    EXPECT_EQ(-1, g_DataMgr.TextOffsetY);
}

// Changes one or more settings on each page, presses OK and reads the result both from the file
// and from g_DataMgr. Values that were not touched, such as IconOffsetY, must be in the file as
// well.
TEST_F(OptionDialog, OkSavesWhatThePagesShow)
{
    INT_PTR nResult = Run([&] {
        // Unchecking keeps the file name: the box alone is saved as off.
        Click(Ctl(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_0));
        EXPECT_FALSE(IsWindowEnabled(Ctl(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_0)));
        EXPECT_FALSE(IsWindowEnabled(Ctl(OPTION_PAGE_GEN, IDC_GEN_BROWSE_0)));
        Click(Ctl(OPTION_PAGE_GUI, IDC_GUI_CHANGETEXTCOLOR));
        EXPECT_TRUE(IsWindowEnabled(Ctl(OPTION_PAGE_GUI, IDC_GUI_SELECTCOLOR)));
        EXPECT_TRUE(IsWindowEnabled(Ctl(OPTION_PAGE_GUI, IDC_GUI_NOWCOLOR)));
        // Three presses from 0 give -3, checked first in the value field and after OK in the file.
        for (int i = 0; i < 3; i++)
            SpinDown(IDC_GUI_ICONX_SPIN);
        char sz[16];
        GetWindowTextA(Ctl(OPTION_PAGE_GUI, IDC_GUI_ICONX_VALUE), sz, sizeof(sz));
        EXPECT_STREQ("-3", sz);
        SelectInList(OPTION_PAGE_ETC, IDC_ETC_TRACELEVEL, 5);
        SelectInList(OPTION_PAGE_ETC, IDC_ETC_LANGUAGE, 0);
        Click(Ctl(OPTION_PAGE_ETC, IDC_ETC_VERCHECK));
        // Ctrl+Alt+P in the control, and Win beside it.
        SendMessageA(Ctl(OPTION_PAGE_ORDER, IDC_ORD_KEY_OF(KEYCMD_BY_PROGRAM)), HKM_SETHOTKEY, 0x0650, 0);
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_WIN_OF(IDC_ORD_KEY_OF(KEYCMD_BY_PROGRAM))));
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    // The control was set to 0x0650: the key P is 0x50, and 6 is Ctrl 2 plus Alt 4 in the
    // control's flags. The setting numbers the modifiers differently, with Alt 1, Ctrl 2 and Win
    // 8. Adding the checked Win box gives 1 + 2 + 8 = 11, or 0x0B, and so 0x0B50.
    EXPECT_EQ("0x0b50", Ini("KEYS", "ByProgram"));
    EXPECT_EQ("0x0000", Ini("KEYS", "MoveLeft"));
    EXPECT_EQ("0", Ini("KEYS", "MoveKeys"));
    EXPECT_EQ(0x0B50, g_DataMgr.KeyByProgram);
    EXPECT_EQ("0", Ini("SOUND", "PlaySound_0"));
    EXPECT_EQ(m_wave, Ini("SOUND", "SoundFileName_0"));
    EXPECT_EQ("1", Ini("GUI", "ChangeTextColor"));
    EXPECT_EQ("-3", Ini("GUI", "IconOffsetX"));
    EXPECT_EQ("4", Ini("GUI", "IconOffsetY"));
    EXPECT_EQ("-2", Ini("GUI", "TextOffsetX"));
    EXPECT_EQ("2", Ini("GUI", "BackColor"));
    // Colours are written in decimal, here 3368601, while the hot keys above are written as four
    // hex digits.
    EXPECT_EQ(std::to_string(0x00336699), Ini("GUI", "TextColor"));
    EXPECT_EQ("5", Ini("TRACE", "TraceLevel"));
    EXPECT_EQ("0", Ini("GENERAL", "Language"));
    EXPECT_EQ("1", Ini("ETC", "VerCheck"));
    EXPECT_EQ("1", Ini("ETC", "Proxy"));
    EXPECT_EQ(-3, g_DataMgr.IconOffsetX);
    EXPECT_EQ(0, g_DataMgr.Language);
}

// A stored value may lie outside what its control can show. Opening and saving must then keep the
// stored value, and only a real move of the control may replace it.
TEST_F(OptionDialog, StoredValuesBeyondTheControlsSurviveUntilTheUserMovesThem)
{
    // Valid settings that the list has no entry for and the spins cannot reach.
    g_DataMgr.BackColor = 20;
    g_DataMgr.IconOffsetX = -25;
    g_DataMgr.TextOffsetY = 30;
    char szIconX[16] = "", szTextY[16] = "";
    int nBackSel = 0;
    INT_PTR nResult = Run([&] {
        // Shade 20 has no entry in the list, so nothing is selected. The spins show the nearest
        // end of their range instead: -25 appears as -9 and 30 as 9.
        nBackSel = (int)SendMessageA(Ctl(OPTION_PAGE_GUI, IDC_GUI_BACKCOLOR), CB_GETCURSEL, 0, 0);
        GetWindowTextA(Ctl(OPTION_PAGE_GUI, IDC_GUI_ICONX_VALUE), szIconX, sizeof(szIconX));
        GetWindowTextA(Ctl(OPTION_PAGE_GUI, IDC_GUI_TEXTY_VALUE), szTextY, sizeof(szTextY));
        // The press reaches the control, but the value shown stays at 9. If that counted as a
        // change, the 9 would be saved over the stored 30.
        SpinUp(IDC_GUI_TEXTY_SPIN); // already at its end: shows the same, changes nothing
        // The controls offer exactly what the bindings say they can show.
        for (int i = 0; i < g_nOptionBindings; i++) {
            const OptionBinding& b = g_OptionBindings[i];
            HWND hWnd = Ctl(b.nPage, b.nId);
            if (b.kind == OPTCTL_LIST) {
                // Both ends count: a list from 0 to 6 needs 6 - 0 + 1 = 7 entries.
                EXPECT_EQ(b.nMax - b.nMin + 1, (int)SendMessageA(hWnd, CB_GETCOUNT, 0, 0)) << b.nId;
            } else if (b.kind == OPTCTL_SPIN) {
                int lo = 0, hi = 0;
                SendMessageA(hWnd, UDM_GETRANGE32, (WPARAM)&lo, (LPARAM)&hi);
                EXPECT_EQ(b.nMin, lo) << b.nId;
                EXPECT_EQ(b.nMax, hi) << b.nId;
            }
        }
        // Saves twice in a row, so a stored value that Apply cut down to the visible range would
        // still be wrong after OK.
        Press(IDC_OPT_APPLY);
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ(-1, nBackSel) << "no entry stands for shade 20";
    EXPECT_STREQ("-9", szIconX);
    EXPECT_STREQ("9", szTextY);
    EXPECT_EQ("20", Ini("GUI", "BackColor"));
    EXPECT_EQ("-25", Ini("GUI", "IconOffsetX"));
    EXPECT_EQ("30", Ini("GUI", "TextOffsetY"));
    EXPECT_EQ("4", Ini("GUI", "IconOffsetY"));

    // Moved by the user, they take what the controls show.
    nResult = Run([&] {
        // The step starts from the value shown, not from the stored one: -9 goes up to -8, not -25
        // to -24, and 9 goes down to 8.
        SpinUp(IDC_GUI_ICONX_SPIN);
        SpinDown(IDC_GUI_TEXTY_SPIN);
        SelectInList(OPTION_PAGE_GUI, IDC_GUI_BACKCOLOR, 3);
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ("3", Ini("GUI", "BackColor"));
    EXPECT_EQ("-8", Ini("GUI", "IconOffsetX"));
    EXPECT_EQ("8", Ini("GUI", "TextOffsetY"));
}

// Both ways of closing must leave the file and the live settings alone, whether the edit sits in a
// control or directly in g_DataMgrWork.
TEST_F(OptionDialog, CancelAndTheCloseBoxDiscardTheEdits)
{
    struct Case
    {
        const char* name;
        INT_PTR nExpected;
        std::function<void()> close;
    };
    // The close box ends the dialog with IDC_OPT_OK although it discards the edits. A caller
    // cannot conclude from that value that anything was saved.
    const Case cases[] = {
        {"Cancel", IDC_OPT_CANCEL, [] { Press(IDC_OPT_CANCEL); }},
        {"close box", IDC_OPT_OK, [] { SendMessageA(g_hDlgOption, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        INT_PTR nResult = Run([&] {
            Click(Ctl(OPTION_PAGE_GUI, IDC_GUI_SMOOTHDRAG));
            SpinDown(IDC_GUI_ICONX_SPIN);
            g_DataMgrWork.TextColor = 0x0000FF; // what the colour chooser would have written
            c.close();
        });
        EXPECT_EQ(c.nExpected, nResult) << c.name;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_ini.c_str())) << c.name;
        EXPECT_EQ(1, g_DataMgr.SmoothDrag) << c.name;
        EXPECT_EQ(0, g_DataMgr.IconOffsetX) << c.name;
        EXPECT_EQ(0x00336699, g_DataMgr.TextColor) << c.name;
    }
    // The next opening starts again from the live values.
    Run([&] {
        // Opening copies the live settings into g_DataMgrWork again. The 0x0000FF left there by
        // the cancelled runs must not come back.
        EXPECT_EQ(0x00336699, g_DataMgrWork.TextColor);
        EXPECT_EQ(BST_CHECKED, Checked(OPTION_PAGE_GUI, IDC_GUI_SMOOTHDRAG));
        Press(IDC_OPT_CANCEL);
    });
}

TEST_F(OptionDialog, DeletingLinesMovesTheSelectionAndAnEmptyListSavesNone)
{
    ASSERT_EQ(1, g_DataMgr.SetSuspensionCount(3));
    for (int i = 0; i < 3; i++)
        snprintf(g_DataMgr.lpSuspension[i].szFileName, DATAMGR_PATH_SIZE, "C:\\p%d.exe", i);
    INT_PTR nResult = Run([&] {
        HWND hDelete = Ctl(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_DELETE);
        EXPECT_EQ(-1, ListSelection());
        Click(hDelete); // no selection: nothing
        EXPECT_EQ(3u, ListLines().size());
        EXPECT_FALSE(ApplyEnabled());

        SelectLine(2);
        Click(hDelete); // the last line: the new last line is selected
        EXPECT_EQ((std::vector<std::string>{"C:\\p0.exe", "C:\\p1.exe"}), ListLines());
        EXPECT_EQ(1, ListSelection());
        EXPECT_TRUE(ApplyEnabled());

        SelectLine(0);
        Click(hDelete); // the first line: the one that moved up is selected
        EXPECT_EQ((std::vector<std::string>{"C:\\p1.exe"}), ListLines());
        EXPECT_EQ(0, ListSelection());

        Click(hDelete); // the only line: no selection is left
        EXPECT_TRUE(ListLines().empty());
        EXPECT_EQ(-1, ListSelection());
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ("0", Ini("SUSPENSION", "Num"));
    EXPECT_EQ(0, g_DataMgr.Num);
}

// Covers two rules of the suspension list. Entries pass through the page as bare paths, so a
// disabled one is saved as enabled again, and a path that is too long is refused with a message
// box while the list stays as it is.
TEST_F(OptionDialog, SuspensionEntriesComeBackEnabledAndOverlongPathsAreRefused)
{
    // A settings file with a disabled entry in the middle.
    WritePrivateProfileStringA("SUSPENSION", "Num", "3", m_ini.c_str());
    const char* const names[] = {"C:\\a.exe", "C:\\b.exe", "C:\\c.exe"};
    for (int i = 0; i < 3; i++) {
        char szKey[32];
        snprintf(szKey, sizeof(szKey), "FileName_%03d", i);
        WritePrivateProfileStringA("SUSPENSION", szKey, names[i], m_ini.c_str());
        snprintf(szKey, sizeof(szKey), "Enabled_%03d", i);
        WritePrivateProfileStringA("SUSPENSION", szKey, i == 1 ? "0" : "1", m_ini.c_str());
    }
    ASSERT_TRUE(g_DataMgr.Load(m_ini.c_str()));
    // Makes sure that the entry really was disabled before the dialog opened. Otherwise the final
    // check for "1" would prove nothing.
    ASSERT_EQ(0, g_DataMgr.lpSuspension[1].bEnabled);
    // Set again after Load, since the file written above has no language key.
    g_DataMgr.Language = 1;

    // 3 bytes for the drive, 252 letters and 4 for the extension make 259, which with the
    // terminating NUL fills MAX_PATH exactly.
    std::string fits = "C:\\" + std::string(252, 'f') + ".exe"; // 259 bytes
    // One letter more gives 260 bytes, the shortest length that has to be refused.
    std::string overlong = "C:\\" + std::string(253, 'g') + ".exe";
    bool bFound = false;
    std::wstring boxText;
    INT_PTR nResult = Run([&] {
        HWND hPage = Page(OPTION_PAGE_GEN);
        EXPECT_TRUE(AddSuspensionPath(hPage, fits.c_str()));
        EXPECT_TRUE(ApplyEnabled());
        {
            // Must exist before the call below, because the message box blocks AddSuspensionPath
            // until someone closes it. Its findings are copied out before the block ends, as the
            // checks after Run still need them.
            CBoxCloser closer;
            EXPECT_FALSE(AddSuspensionPath(hPage, overlong.c_str()));
            bFound = closer.Found();
            boxText = closer.Text();
        }
        EXPECT_EQ((std::vector<std::string>{"C:\\a.exe", "C:\\b.exe", "C:\\c.exe", fits}), ListLines());
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_TRUE(bFound) << "no message box for the overlong path";
    // The message has to name the limit of 259. The narrow copy of the text is only there for the
    // failure output.
    EXPECT_NE(std::wstring::npos, boxText.find(L"259")) << std::string(boxText.begin(), boxText.end());
    // The three loaded entries and the one path that fitted.
    EXPECT_EQ("4", Ini("SUSPENSION", "Num"));
    EXPECT_EQ("1", Ini("SUSPENSION", "Enabled_001"));
    EXPECT_EQ("C:\\b.exe", Ini("SUSPENSION", "FileName_001"));
    EXPECT_EQ(fits, Ini("SUSPENSION", "FileName_003"));
    EXPECT_EQ("1", Ini("SUSPENSION", "Enabled_003"));
}

// Follows one ranking through Down, Up, Remove, Apply and Forget all. The buttons work on
// g_DataMgrWork, so the live ranking must stay as it was until Apply, and the saved section must
// hold no lines from a longer, earlier ranking.
TEST_F(OptionDialog, RankingButtonsEditTheWorkingCopyAndApplySavesTheOrderSection)
{
    SetRanking(g_DataMgr, {"C:\\A\\Mail.exe", "C:\\B\\Editor.exe", "C:\\C\\Paint.exe"});
    g_DataMgr.OrderKeep = 1;
    std::vector<std::string> savedAfterMoves, savedAfterForget;
    INT_PTR nResult = Run([&] {
        g_lpTabSheetMgr->SelectPage(OPTION_PAGE_ORDER);
        EXPECT_EQ(-1, RankSelection());
        // Forget all needs a ranking that is not empty but no selection, so it is the one button
        // left enabled.
        EXPECT_EQ("---F", RankButtons()) << "nothing selected";
        SelectRank(0);
        EXPECT_EQ("-DRF", RankButtons()) << "the first selected";
        EXPECT_FALSE(ApplyEnabled()) << "a selection is no change";

        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_DOWN));
        EXPECT_EQ((std::vector<std::string>{"C:\\B\\Editor.exe", "C:\\A\\Mail.exe", "C:\\C\\Paint.exe"}),
                  Ranking(g_DataMgrWork));
        EXPECT_EQ(1, RankSelection()) << "the selection goes with the line";
        EXPECT_TRUE(ApplyEnabled());
        // Pressed from the keyboard, a button that can no longer act hands the focus to the list.
        SetFocus(Ctl(OPTION_PAGE_ORDER, IDC_ORD_DOWN));
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_DOWN));
        EXPECT_EQ(2, RankSelection());
        EXPECT_EQ("U-RF", RankButtons()) << "the last selected";
        EXPECT_EQ(Ctl(OPTION_PAGE_ORDER, IDC_ORD_LIST), GetFocus());
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_DOWN)); // already last: nothing
        SelectRank(0);
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_UP)); // already first: nothing
        EXPECT_EQ((std::vector<std::string>{"Editor.exe|C:\\B\\Editor.exe", "Paint.exe|C:\\C\\Paint.exe",
                                            "Mail.exe|C:\\A\\Mail.exe"}),
                  RankLines());
        SelectRank(1);
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_REMOVE));
        EXPECT_EQ((std::vector<std::string>{"C:\\B\\Editor.exe", "C:\\A\\Mail.exe"}), Ranking(g_DataMgrWork));
        EXPECT_EQ(1, RankSelection()) << "the line that moved up";
        EXPECT_EQ((std::vector<std::string>{"C:\\A\\Mail.exe", "C:\\B\\Editor.exe", "C:\\C\\Paint.exe"}),
                  Ranking(g_DataMgr))
            << "nothing is live before Apply";
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_KEEP));
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_BESIDE));
        Press(IDC_OPT_APPLY);
        savedAfterMoves = Ranking(g_DataMgr);
        // Compares the whole section, so the order of the keys counts and a leftover FileName_002
        // from the three programs would fail the test.
        EXPECT_EQ("KeepOrder=0\nPlaceBeside=1\nNum=2\nFileName_000=C:\\B\\Editor.exe\nFileName_001=C:\\A\\Mail.exe\n",
                  IniSection("ORDER"));

        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_FORGET));
        EXPECT_TRUE(RankLines().empty());
        EXPECT_EQ("----", RankButtons());
        EXPECT_TRUE(ApplyEnabled());
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ((std::vector<std::string>{"C:\\B\\Editor.exe", "C:\\A\\Mail.exe"}), savedAfterMoves);
    EXPECT_EQ(0, g_DataMgr.OrderNum);
    // The FileName keys written by the Apply before must be gone, not just hidden behind Num=0.
    EXPECT_EQ("KeepOrder=0\nPlaceBeside=1\nNum=0\n", IniSection("ORDER")) << "no program is left in the file";
}

// A program can be pinned first, last or not at all. The two boxes show and set the pin of the
// selected line, and the pin belongs to the program, so it travels along when the line moves.
TEST_F(OptionDialog, PinBoxesSetTheSelectedProgramsPinAndApplyWritesOnlyPinnedOnes)
{
    SetRanking(g_DataMgr, {"C:\\A\\Mail.exe", "C:\\B\\Editor.exe", "C:\\C\\Paint.exe"});
    g_DataMgr.lpOrder[2].nPin = ORDER_PIN_LAST;
    g_DataMgr.OrderKeep = 1;
    // Joins the pin texts of the three lines with bars. "||Last" means that the first two are
    // empty and the third is pinned last.
    auto PinColumn = [] {
        std::string out;
        for (int i = 0; i < 3; i++) {
            char sz[32] = {0};
            LVITEMA item;
            ZeroMemory(&item, sizeof(item));
            item.iSubItem = 2;
            item.pszText = sz;
            item.cchTextMax = sizeof(sz);
            SendMessageA(Ctl(OPTION_PAGE_ORDER, IDC_ORD_LIST), LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
            out += std::string(i == 0 ? "" : "|") + sz;
        }
        return out;
    };
    // Gives one character per box: '-' when disabled, the letter when checked and '.' when enabled
    // but clear. ".L" is a program pinned last.
    auto Boxes = [this] {
        std::string out;
        const int ids[] = {IDC_ORD_PIN_FIRST, IDC_ORD_PIN_LAST};
        for (int i = 0; i < 2; i++)
            out += !IsWindowEnabled(Ctl(OPTION_PAGE_ORDER, ids[i]))    ? '-'
                   : Checked(OPTION_PAGE_ORDER, ids[i]) == BST_CHECKED ? "FL"[i]
                                                                       : '.';
        return out;
    };
    INT_PTR nResult = Run([&] {
        g_lpTabSheetMgr->SelectPage(OPTION_PAGE_ORDER);
        EXPECT_EQ("||Last", PinColumn());
        EXPECT_EQ("--", Boxes()) << "nothing selected";
        SelectRank(2);
        EXPECT_EQ(".L", Boxes());
        EXPECT_FALSE(ApplyEnabled());
        SelectRank(0);
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_PIN_FIRST));
        EXPECT_EQ("F.", Boxes());
        EXPECT_TRUE(ApplyEnabled());
        // The pin goes with its program.
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_DOWN));
        EXPECT_EQ("|First|Last", PinColumn());
        SelectRank(2);
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_PIN_FIRST));
        EXPECT_EQ("F.", Boxes()) << "one pin a program: first replaces last";
        // Clicking the box that is already checked takes the pin away, which leaves Paint with
        // none.
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_PIN_FIRST));
        EXPECT_EQ("..", Boxes());
        Press(IDC_OPT_APPLY);
        EXPECT_EQ("KeepOrder=1\nPlaceBeside=0\nNum=3\nFileName_000=C:\\B\\Editor.exe\nFileName_001=C:\\A\\Mail."
                  "exe\nFileName_002=C:\\C\\Paint.exe\nPin_001=1\n",
                  IniSection("ORDER"));
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ(ORDER_PIN_FIRST, g_DataMgr.lpOrder[1].nPin);
    EXPECT_EQ(ORDER_PIN_NONE, g_DataMgr.lpOrder[2].nPin);
}

// The live ranking can change while the dialog is open. Saving must not overwrite it with the copy
// taken at opening, unless the user edited the ranking on the page since then or since the last
// Apply.
TEST_F(OptionDialog, ARankingLearntWhileTheDialogIsOpenStaysUnlessTheUserEditedIt)
{
    SetRanking(g_DataMgr, {"C:\\Mail.exe", "C:\\Editor.exe"});
    std::vector<std::string> shownAfterApply;
    INT_PTR nResult = Run([&] {
        // What the order engine does after a sort mode while the dialog is open.
        SetRanking(g_DataMgr, {"C:\\Paint.exe", "C:\\Mail.exe", "C:\\Editor.exe"});
        // An edit elsewhere, so Apply has something to save while the ranking page is untouched.
        // The three learnt programs must survive it and also appear on the page.
        Click(Ctl(OPTION_PAGE_GUI, IDC_GUI_TOOLTIP));
        Press(IDC_OPT_APPLY);
        shownAfterApply = RankLines();
        // Edited here, the user's ranking wins.
        SelectRank(0);
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_REMOVE));
        // The live ranking changes once more, this time after an edit on the page. OK must write
        // Mail and Editor, which remained after Paint was removed, and drop this one.
        SetRanking(g_DataMgr, {"C:\\Other.exe"});
        Press(IDC_OPT_OK);
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ((std::vector<std::string>{"Paint.exe|C:\\Paint.exe", "Mail.exe|C:\\Mail.exe",
                                        "Editor.exe|C:\\Editor.exe"}),
              shownAfterApply);
    EXPECT_EQ((std::vector<std::string>{"C:\\Mail.exe", "C:\\Editor.exe"}), Ranking(g_DataMgr));
    EXPECT_EQ("C:\\Mail.exe", Ini("ORDER", "FileName_000"));
    EXPECT_EQ("2", Ini("ORDER", "Num"));
    EXPECT_EQ("1", Ini("GUI", "ToolTip"));

    // Cancel drops an edit of the ranking like any other.
    Run([&] {
        // Two edits in a row, a removal and then Forget all, so that Cancel has both a shortened
        // and an emptied ranking to throw away.
        SelectRank(0);
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_REMOVE));
        Click(Ctl(OPTION_PAGE_ORDER, IDC_ORD_FORGET));
        Press(IDC_OPT_CANCEL);
    });
    EXPECT_EQ((std::vector<std::string>{"C:\\Mail.exe", "C:\\Editor.exe"}), Ranking(g_DataMgr));
    EXPECT_EQ("2", Ini("ORDER", "Num"));
}

// Answers, from another thread, the chooser that the options dialog opens over itself: puts
// the path (if any) into the file name box and presses OK. Found by its owner, not by its
// title, which follows the system's language.
class CChooserAnswer
{
public:
    // Must be created while the dialog is open, as it takes the owner from g_hDlgOption, and
    // before the click that opens the chooser, as that click blocks. The thread starts in the
    // body, when the members it reads are already set.
    explicit CChooserAnswer(const std::string& path) : m_hOwner(g_hDlgOption), m_path(path), m_bAnswered(false)
    {
        m_hThread = CreateThread(NULL, 0, Run, this, 0, NULL);
    }
    // The thread works on this object through a plain pointer, so the destructor waits for it
    // before the members go away.
    ~CChooserAnswer() { Join(); }
    // Waits first, so the flag is read after the thread has finished writing it. True means that
    // OK was posted to the chooser, not that the chooser accepted the path.
    bool Answered()
    {
        Join();
        return m_bAnswered;
    }

private:
    void Join()
    {
        if (m_hThread != NULL) {
            // The thread looks for up to 400 times 25 ms, about 10 seconds, and may then spend 5
            // more on setting the text, which adds up to this limit.
            WaitForSingleObject(m_hThread, 15000);
            CloseHandle(m_hThread);
            // Clearing the handle lets Join be called again, as happens when the destructor runs
            // after Answered().
            m_hThread = NULL;
        }
    }
    HWND Find() const
    {
        HWND hWnd = NULL;
        // Passing the last hit back in continues the search behind it, so the loop walks through
        // all top-level windows of the dialog class, including those of other programs.
        while ((hWnd = FindWindowExA(NULL, hWnd, "#32770", NULL)) != NULL) {
            // The visibility test keeps the thread from answering a chooser that has been created
            // but is not yet shown.
            if (hWnd != m_hOwner && GetWindow(hWnd, GW_OWNER) == m_hOwner && IsWindowVisible(hWnd))
                return hWnd;
        }
        return NULL;
    }
    static DWORD WINAPI Run(LPVOID lpParam)
    {
        CChooserAnswer* lpThis = (CChooserAnswer*)lpParam;
        for (int i = 0; i < 400; i++) {
            HWND hWnd = lpThis->Find();
            if (hWnd != NULL) {
                // An empty path means a chooser without a file name, such as the one for colours,
                // where OK alone is the answer.
                if (!lpThis->m_path.empty()) {
                    // The file name box: a combo box (cmb13) in newer dialogs, an edit (edt1) in older ones.
                    HWND hName = GetDlgItem(hWnd, 0x47C);
                    if (hName == NULL)
                        hName = GetDlgItem(hWnd, 0x480);
                    if (hName == NULL)
                        return 0;
                    // Sent, not posted, so the text is in place before OK arrives. The time limit
                    // keeps this thread from hanging on a chooser that does not respond.
                    SendMessageTimeoutA(hName, WM_SETTEXT, 0, (LPARAM)lpThis->m_path.c_str(), SMTO_NORMAL, 5000, NULL);
                }
                // Posted, so this thread does not wait while the chooser handles OK and closes.
                PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
                lpThis->m_bAnswered = true;
                return 0;
            }
            Sleep(25);
        }
        return 0;
    }
    HWND m_hOwner;
    std::string m_path;
    bool m_bAnswered;
    HANDLE m_hThread;
};

// Picks a program for the suspension list and a wave file for the second sound through the real
// file choosers, and checks that each choice reaches its control, enables Apply and is saved.
TEST_F(OptionDialog, AddAndBrowseTakeTheChosenFile)
{
    std::string exe = TempPath("kestrel_option_test.exe");
    FILE* fp = fopen(exe.c_str(), "wb");
    ASSERT_TRUE(fp != NULL);
    fclose(fp);
    bool bAdd = false, bBrowse = false;
    INT_PTR nResult = Run([&] {
        {
            CChooserAnswer answer(exe);
            Click(Ctl(OPTION_PAGE_GEN, IDC_GEN_SUSPENSION_ADD));
            bAdd = answer.Answered();
        }
        EXPECT_EQ((std::vector<std::string>{exe}), ListLines());
        EXPECT_TRUE(ApplyEnabled());
        Press(IDC_OPT_APPLY);
        // The second Browse button is disabled until its sound is switched on. The Apply that
        // follows clears this change, so Apply being enabled later on is due to the browsing
        // alone.
        Click(Ctl(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_1));
        Press(IDC_OPT_APPLY);
        {
            CChooserAnswer answer(m_wave);
            Click(Ctl(OPTION_PAGE_GEN, IDC_GEN_BROWSE_1));
            bBrowse = answer.Answered();
        }
        char sz[300];
        GetWindowTextA(Ctl(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_1), sz, sizeof(sz));
        EXPECT_EQ(m_wave, sz);
        EXPECT_TRUE(ApplyEnabled());
        Press(IDC_OPT_OK);
    });
    DeleteFileA(exe.c_str());
    EXPECT_TRUE(bAdd);
    EXPECT_TRUE(bBrowse);
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ(exe, Ini("SUSPENSION", "FileName_000"));
    EXPECT_EQ(m_wave, Ini("SOUND", "SoundFileName_1"));
    EXPECT_EQ("1", Ini("SOUND", "PlaySound_1"));
}

// The page paints the text colour as a square beside the button. The test reads a pixel of it
// before and after the chooser, and changes the working colour in between to see which one is
// shown.
TEST_F(OptionDialog, TheColourSquareShowsTheWorkingColourAndTheChooserEnablesApply)
{
    // Enables the colour button, which is disabled while this setting is off.
    g_DataMgr.ChangeTextColor = 1;
    bool bAnswered = false;
    COLORREF crBefore = CLR_INVALID, crAfter = CLR_INVALID;
    auto swatchColour = [] {
        HWND hPage = Page(OPTION_PAGE_GUI);
        // Paints what is still pending. While the script runs no paint message would be fetched,
        // and the pixel could show the old colour.
        UpdateWindow(hPage);
        RECT rcButton, rcPage;
        GetWindowRect(GetDlgItem(hPage, IDC_GUI_SELECTCOLOR), &rcButton);
        GetWindowRect(hPage, &rcPage);
        int side = rcButton.bottom - rcButton.top - 2;
        HDC hDC = GetDC(hPage);
        // Aims at the middle of the square, which starts 8 pixels right of the button and 1 below
        // its top and is 2 smaller than the button's height. For a button 23 high the side is 21,
        // so the point lies 18 right of the button's edge and 11 below its top.
        COLORREF c = GetPixel(hDC, rcButton.right - rcPage.left + 8 + side / 2,
                              rcButton.top - rcPage.top + 1 + side / 2);
        ReleaseDC(hPage, hDC);
        return c;
    };
    INT_PTR nResult = Run([&] {
        // The page must be visible, because GetPixel gives CLR_INVALID for a point outside the
        // visible area.
        g_lpTabSheetMgr->SelectPage(OPTION_PAGE_GUI);
        crBefore = swatchColour();
        g_DataMgrWork.TextColor = RGB(0x10, 0xA0, 0x30); // the chooser starts from this one
        {
            CChooserAnswer answer("");
            // The chooser is confirmed without picking anything, so the colour stays the one it
            // started with. Accepting it must still enable Apply.
            Click(Ctl(OPTION_PAGE_GUI, IDC_GUI_SELECTCOLOR));
            bAnswered = answer.Answered();
        }
        EXPECT_TRUE(ApplyEnabled());
        crAfter = swatchColour();
        Press(IDC_OPT_OK);
    });
    EXPECT_TRUE(bAnswered);
    EXPECT_EQ(IDC_OPT_OK, nResult);
    EXPECT_EQ((COLORREF)0x00336699, crBefore);
    EXPECT_EQ(RGB(0x10, 0xA0, 0x30), crAfter);
    // The working colour is 0x0030A010 as a number and is saved in decimal as 3186704.
    EXPECT_EQ(std::to_string(RGB(0x10, 0xA0, 0x30)), Ini("GUI", "TextColor"));
}

// Check now starts a separate program and must hand it the proxy box as shown on the page, not as
// saved. The dialog is cancelled afterwards, so the setting itself never changes.
TEST_F(OptionDialog, CheckNowPassesTheProxyBoxAsItStandsOnThePage)
{
    // The probe is looked for beside the settings file: a recorder of its argument stands in.
    char szSelf[MAX_PATH];
    GetModuleFileNameA(NULL, szSelf, MAX_PATH);
    std::string recorder(szSelf);
    // Keeps the directory of the test program with its last backslash, so the recorder is expected
    // beside it.
    recorder = recorder.substr(0, recorder.rfind('\\') + 1) + "ArgRecorder.exe";
    std::string dir = TempPath("kestrel_option_probe");
    CreateDirectoryA(dir.c_str(), NULL);
    // The recorder is copied under the probe's name. The test then finds the arguments it was
    // given in a file of the same name with ".args" added.
    std::string probe = dir + "\\UpdateProbe.exe", args = probe + ".args";
    ASSERT_TRUE(CopyFileA(recorder.c_str(), probe.c_str(), FALSE)) << recorder;
    DeleteFileA(args.c_str());
    // Overrides the path that SetUp put in place. TearDown puts back the original one, so nothing
    // has to be restored here.
    lstrcpynA(g_szIniPath, (dir + "\\kestrel.ini").c_str(), sizeof(g_szIniPath));

    INT_PTR nResult = Run([&] {
        Click(Ctl(OPTION_PAGE_ETC, IDC_ETC_PROXY)); // saved as on, now off on the page
        Click(Ctl(OPTION_PAGE_ETC, IDC_ETC_CHECKNOW));
        Press(IDC_OPT_CANCEL);
    });
    EXPECT_EQ(IDC_OPT_CANCEL, nResult);
    std::string line;
    // The probe is a process of its own and may write its file after the dialog has closed. The
    // loop waits up to 200 times 50 ms, about 10 seconds, and ends as soon as there is text.
    for (int i = 0; i < 200 && line.empty(); i++) {
        line = ReadWholeFile(args);
        if (line.empty())
            Sleep(50);
    }
    DeleteFileA(args.c_str());
    DeleteFileA(probe.c_str());
    DeleteFileA(g_szIniPath);
    // Works only on an empty directory, so the files inside are deleted first.
    RemoveDirectoryA(dir.c_str());
    // proxy 0 (the page), manual 1, Japanese 0 (the working language is English).
    EXPECT_NE(std::string::npos, line.find("|1.2|0|1|0|")) << line;
}

// Watches the tray icon through the trace log. Hiding must take effect with Apply and showing with
// OK, without a restart of the program.
TEST_F(OptionDialog, HidingTheTrayIconRemovesItAtOnceAndShowingAddsIt)
{
    StartTrace();
    std::vector<std::string> afterHide, afterShow;
    auto trayLines = [&]() {
        std::vector<std::string> lines;
        std::string text = ReadWholeFile(m_log);
        size_t pos = 0;
        // Cuts each entry from its tag to the end of the line. If the last line has no line break,
        // end is npos, so substr takes the rest and the next search finds nothing and ends the
        // loop.
        while ((pos = text.find("[TrayIcon] ", pos)) != std::string::npos) {
            size_t end = text.find_first_of("\r\n", pos);
            lines.push_back(text.substr(pos, end - pos));
            pos = end;
        }
        return lines;
    };
    INT_PTR nResult = Run([&] {
        Click(Ctl(OPTION_PAGE_ETC, IDC_ETC_NOTRAYICON));
        Press(IDC_OPT_APPLY);
        afterHide = trayLines();
        Click(Ctl(OPTION_PAGE_ETC, IDC_ETC_NOTRAYICON));
        Press(IDC_OPT_OK);
        afterShow = trayLines();
    });
    EXPECT_EQ(IDC_OPT_OK, nResult);
    // Hiding writes one line. Showing the icon again first deletes and then adds, so the log,
    // which is read from its start each time, holds three lines at the end.
    EXPECT_EQ((std::vector<std::string>{"[TrayIcon] Delete tray icon"}), afterHide);
    EXPECT_EQ((std::vector<std::string>{"[TrayIcon] Delete tray icon", "[TrayIcon] Delete tray icon",
                                        "[TrayIcon] Add tray icon"}),
              afterShow);
    EXPECT_EQ("0", Ini("GENERAL", "NoTrayIcon"));
}

} // namespace
