// A tab control with modeless page dialogs laid over its display area. The manager replaces
// the window procedures of the outer dialog and of the tab control and keeps its bookkeeping
// in window properties named "TSM_...", so the outer dialog's own procedure needs no help.
#ifndef KESTREL_TABSHEETMGR_H
#define KESTREL_TABSHEETMGR_H

#include <windows.h>

#define TSM_PROP_ORGDLGPROC "TSM_OrgWndProc"
#define TSM_PROP_ORGTABPROC "TSM_OrgWndProcTab"
#define TSM_PROP_THIS_FORMAT "TSM_this_%X"
#define TSM_PROP_UNIQID "TSM_UniqID"

class CTabSheetMgr
{
public:
    CTabSheetMgr();
    virtual ~CTabSheetMgr();

    BOOL Attach(HWND hWndDlg, HWND hWndTab, int nMaxPage, DLGPROC pfnPageProc);
    void Detach();
    // The new page's index; 0 (and nothing added) when the sheet is full.
    int AddPage(int nUniqID, LPCSTR lpszTemplate, LPCWSTR lpszCaption);
    int FindPage(int nUniqID);
    HWND GetPage(int nUniqID);
    void SelectPage(int nUniqID);
    void ShowPage(HWND hWndPage);

    static LRESULT CALLBACK ParentSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK TabSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

private:
    // The object bound to a tab control, through "TSM_this_%X" of that very control.
    static CTabSheetMgr* FromTab(HWND hWndTab);
    static void ThisPropName(HWND hWndTab, char* lpszName, size_t nSize);

    int m_nMaxPage;
    int m_nPage;
    HWND* m_lphWndPage;
    HINSTANCE m_hInstance;
    HWND m_hWndDlg;
    HWND m_hWndTab;
    WNDPROC m_pfnOrgDlgProc;
    WNDPROC m_pfnOrgTabProc;
    DLGPROC m_pfnPageProc;

    CTabSheetMgr(const CTabSheetMgr&);
    CTabSheetMgr& operator=(const CTabSheetMgr&);
};

#endif
