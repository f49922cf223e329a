// The sheet framework on the options dialog's own templates, as a modeless dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include "dialogs/TabSheetMgr.h"
#include "resources/DialogIds.h"
#include "tests/win32/OptionDialogDriver.h"

namespace {

std::vector<int> g_initIds; // the identifiers the pages got with WM_INITDIALOG

// Returning FALSE leaves each message to the default dialog handling, so the behaviour seen in the
// tests comes from the sheet object's subclassing.
INT_PTR CALLBACK OuterProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// The identifier given to AddPage arrives as lParam of WM_INITDIALOG; recording it shows the order
// in which the pages were created.
INT_PTR CALLBACK PageProc(HWND, UINT uMsg, WPARAM, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG)
        g_initIds.push_back((int)lParam);
    return FALSE;
}

BOOL CALLBACK CollectTsmProp(HWND, LPSTR lpszName, HANDLE, ULONG_PTR lParam)
{
    // A property may be named by an atom, whose value is a small number and not a pointer. The
    // high word is tested first so that strncmp does not read from such a value.
    if (HIWORD((ULONG_PTR)lpszName) != 0 && strncmp(lpszName, "TSM_", 4) == 0)
        ((std::vector<std::string>*)lParam)->push_back(lpszName);
    return TRUE;
}

std::vector<std::string> TsmProps(HWND hWnd)
{
    std::vector<std::string> names;
    EnumPropsExA(hWnd, CollectTsmProp, (LPARAM)&names);
    return names;
}

// Each test gets a new dialog, and the window procedures are saved before a sheet is attached, so
// that Detach can be checked against them. The CTabSheetMgr is a local of the test and is
// destroyed before TearDown destroys the dialog.
class TabSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlgtest::KestrelResources() != NULL);
        g_initIds.clear();
        m_hDlg = CreateDialogParamW((HINSTANCE)dlgtest::KestrelResources(), L"IDD_DLG_OPTION_01", NULL, OuterProc, 0);
        ASSERT_TRUE(m_hDlg != NULL);
        m_hTab = GetDlgItem(m_hDlg, IDC_OPT_TAB);
        ASSERT_TRUE(m_hTab != NULL);
        m_pfnDlg = GetWindowLongPtrW(m_hDlg, GWLP_WNDPROC);
        m_pfnTab = GetWindowLongPtrW(m_hTab, GWLP_WNDPROC);
        // IsWindowVisible is false for a child of a hidden window, so without this Visible would
        // report each page as hidden.
        ShowWindow(m_hDlg, SW_SHOW);
    }
    void TearDown() override
    {
        if (m_hDlg != NULL)
            DestroyWindow(m_hDlg);
    }
    void AddThree(CTabSheetMgr& sheet)
    {
        EXPECT_EQ(0, sheet.AddPage(10, "IDD_DLG_SHEET_GEN_01", L"General"));
        EXPECT_EQ(1, sheet.AddPage(11, "IDD_DLG_SHEET_GUI_01", L"GUI"));
        EXPECT_EQ(2, sheet.AddPage(12, "IDD_DLG_SHEET_ETC_01", L"etc"));
    }
    void ClickTab(int n)
    {
        // TabCtrl_SetCurSel changes the selection without sending TCN_SELCHANGE. The notification
        // a real click causes is therefore sent to the dialog by hand.
        TabCtrl_SetCurSel(m_hTab, n);
        NMHDR hdr = {m_hTab, IDC_OPT_TAB, (UINT)TCN_SELCHANGE};
        SendMessageW(m_hDlg, WM_NOTIFY, IDC_OPT_TAB, (LPARAM)&hdr);
    }
    // The result is in the order of the identifiers 10, 11, 12, so {false, true, false} means that
    // page 11 is shown.
    std::vector<bool> Visible(CTabSheetMgr& sheet)
    {
        std::vector<bool> v;
        for (int id = 10; id <= 12; id++)
            v.push_back(IsWindowVisible(sheet.GetPage(id)) != FALSE);
        return v;
    }

    HWND m_hDlg = NULL;
    HWND m_hTab = NULL;
    LONG_PTR m_pfnDlg = 0;
    LONG_PTR m_pfnTab = 0;
};

TEST_F(TabSheet, PagesGetTabsTheirIdentifiersAndTheDisplayArea)
{
    CTabSheetMgr sheet;
    ASSERT_TRUE(sheet.Attach(m_hDlg, m_hTab, 4, PageProc));
    AddThree(sheet);
    EXPECT_EQ((std::vector<int>{10, 11, 12}), g_initIds);
    EXPECT_EQ(3, TabCtrl_GetItemCount(m_hTab));
    EXPECT_EQ(3, sheet.AddPage(13, "IDD_DLG_SHEET_GEN_01", L"fourth"));
    // The return value 0 is also the index of the first page. The unchanged tab count and the
    // failed search for 14 are what show that nothing was added.
    EXPECT_EQ(0, sheet.AddPage(14, "IDD_DLG_SHEET_GEN_01", L"fifth")) << "no room left";
    EXPECT_EQ(4, TabCtrl_GetItemCount(m_hTab));
    EXPECT_EQ(-1, sheet.FindPage(14));

    RECT rcArea, rcPage;
    GetClientRect(m_hTab, &rcArea);
    // Reduces the client area to the part below the tabs. The result is then mapped to screen
    // coordinates, as GetWindowRect reports the pages in those.
    TabCtrl_AdjustRect(m_hTab, FALSE, &rcArea);
    MapWindowPoints(m_hTab, NULL, (POINT*)&rcArea, 2);
    for (int id = 10; id <= 13; id++) {
        HWND hPage = sheet.GetPage(id);
        ASSERT_TRUE(hPage != NULL);
        EXPECT_EQ(m_hDlg, GetParent(hPage));
        EXPECT_EQ((HANDLE)(INT_PTR)id, GetPropA(hPage, TSM_PROP_UNIQID));
        GetWindowRect(hPage, &rcPage);
        EXPECT_TRUE(EqualRect(&rcArea, &rcPage)) << "page " << id;
        EXPECT_FALSE(IsWindowVisible(hPage)) << "pages start hidden";
    }
}

TEST_F(TabSheet, SelectingAndClickingShowOnePage)
{
    CTabSheetMgr sheet;
    ASSERT_TRUE(sheet.Attach(m_hDlg, m_hTab, 4, PageProc));
    AddThree(sheet);
    sheet.SelectPage(10);
    EXPECT_EQ((std::vector<bool>{true, false, false}), Visible(sheet));
    sheet.SelectPage(12);
    EXPECT_EQ((std::vector<bool>{false, false, true}), Visible(sheet));
    EXPECT_EQ(2, TabCtrl_GetCurSel(m_hTab));
    ClickTab(1);
    EXPECT_EQ((std::vector<bool>{false, true, false}), Visible(sheet));

    // An identifier no page has: nothing found, nothing changes.
    EXPECT_EQ(-1, sheet.FindPage(99));
    EXPECT_TRUE(sheet.GetPage(99) == NULL);
    sheet.SelectPage(99);
    EXPECT_EQ((std::vector<bool>{false, true, false}), Visible(sheet));
    EXPECT_EQ(1, TabCtrl_GetCurSel(m_hTab));
}

TEST_F(TabSheet, SecondAttachToTheSameTabFailsAndTheFirstKeepsWorking)
{
    CTabSheetMgr sheet;
    ASSERT_TRUE(sheet.Attach(m_hDlg, m_hTab, 4, PageProc));
    AddThree(sheet);
    // The refused call must leave the pages and the subclassing of the first one as they were,
    // which the checks below confirm through a search, a click and the window procedure.
    EXPECT_FALSE(sheet.Attach(m_hDlg, m_hTab, 4, PageProc));
    EXPECT_EQ(3, TabCtrl_GetItemCount(m_hTab));
    EXPECT_EQ(1, sheet.FindPage(11));
    ClickTab(2);
    EXPECT_EQ((std::vector<bool>{false, false, true}), Visible(sheet));
    EXPECT_EQ((LONG_PTR)CTabSheetMgr::ParentSubclassProc, GetWindowLongPtrW(m_hDlg, GWLP_WNDPROC));
}

TEST_F(TabSheet, DetachPutsTheProceduresBackAndLeavesNoProperty)
{
    CTabSheetMgr sheet;
    ASSERT_TRUE(sheet.Attach(m_hDlg, m_hTab, 4, PageProc));
    AddThree(sheet);
    sheet.SelectPage(10);
    // Collected before Detach, because GetPage no longer finds the pages afterwards. For a window
    // that no longer exists TsmProps returns an empty list, so the later check holds in that case
    // too.
    std::vector<HWND> pages = {sheet.GetPage(10), sheet.GetPage(11), sheet.GetPage(12)};
    // The counts show that TsmProps does find properties while attached; without them the empty
    // lists after Detach would prove nothing.
    EXPECT_EQ(1u, TsmProps(m_hDlg).size());
    EXPECT_EQ(2u, TsmProps(m_hTab).size());

    sheet.Detach();
    EXPECT_EQ(m_pfnDlg, GetWindowLongPtrW(m_hDlg, GWLP_WNDPROC));
    EXPECT_EQ(m_pfnTab, GetWindowLongPtrW(m_hTab, GWLP_WNDPROC));
    EXPECT_TRUE(TsmProps(m_hDlg).empty());
    EXPECT_TRUE(TsmProps(m_hTab).empty());
    for (HWND hPage : pages)
        EXPECT_TRUE(TsmProps(hPage).empty());
    EXPECT_EQ(-1, sheet.FindPage(10));
    sheet.Detach(); // detached already: nothing
    // Attaching again works after a detach.
    EXPECT_TRUE(sheet.Attach(m_hDlg, m_hTab, 2, PageProc));
}

TEST_F(TabSheet, DestroyingTheTabControlDetachesTheObject)
{
    CTabSheetMgr sheet;
    ASSERT_TRUE(sheet.Attach(m_hDlg, m_hTab, 4, PageProc));
    AddThree(sheet);
    // Destroying the dialog destroys the tab control with it while the sheet object lives on, so
    // the object must forget its pages by itself.
    DestroyWindow(m_hDlg);
    // Keeps TearDown from destroying the same window again.
    m_hDlg = NULL;
    EXPECT_EQ(-1, sheet.FindPage(10));
    EXPECT_TRUE(sheet.GetPage(11) == NULL);
}

} // namespace
