/*
 * Switches between page dialogs as the user changes tabs. Attach has to succeed before AddPage,
 * which fills the next slot of m_lphWndPage and inserts a tab at the same index; that shared index
 * leads from a tab to its page. A tab change arrives in ParentSubclassProc, which finds the object
 * through a property of the tab control and calls ShowPage. Detach undoes the binding and also
 * runs after a failed Attach, before binding to another tab control, when the tab control is
 * destroyed and from the destructor.
 */
#include "dialogs/TabSheetMgr.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

CTabSheetMgr::CTabSheetMgr()
    : m_nMaxPage(0), m_nPage(0), m_lphWndPage(NULL), m_hInstance(NULL), m_hWndDlg(NULL), m_hWndTab(NULL),
      m_pfnOrgDlgProc(NULL), m_pfnOrgTabProc(NULL), m_pfnPageProc(NULL)
{
}

CTabSheetMgr::~CTabSheetMgr()
{
    // The tab control's property holds a bare pointer to this object, so it must be gone before
    // the object is.
    Detach();
}

void CTabSheetMgr::ThisPropName(HWND hWndTab, char* lpszName, size_t nSize)
{
    // Window handles have only 32 significant bits, even in 64-bit programs, so the cast keeps
    // them distinct. Handle 0x1A2B4 gives "TSM_this_1A2B4"; the longest name takes 9 + 8
    // characters and the terminator, 18 of the callers' 32 bytes.
    snprintf(lpszName, nSize, TSM_PROP_THIS_FORMAT, (unsigned)(UINT_PTR)hWndTab);
}

CTabSheetMgr* CTabSheetMgr::FromTab(HWND hWndTab)
{
    char szName[32];
    ThisPropName(hWndTab, szName, sizeof(szName));
    return (CTabSheetMgr*)GetPropA(hWndTab, szName);
}

BOOL CTabSheetMgr::Attach(HWND hWndDlg, HWND hWndTab, int nMaxPage, DLGPROC pfnPageProc)
{
    // Attaching again to the same tab control is refused and leaves its pages as they are.
    if (m_hWndTab != NULL && m_hWndTab == hWndTab && FromTab(hWndTab) != NULL)
        return FALSE;
    // Bound elsewhere: let go of that dialog first, or its procedures would stay replaced.
    if (m_hWndTab != NULL || m_hWndDlg != NULL)
        Detach();

    free(m_lphWndPage);
    m_lphWndPage = NULL;
    if (nMaxPage > 0) {
        m_lphWndPage = (HWND*)calloc((size_t)nMaxPage, sizeof(HWND));
        if (m_lphWndPage == NULL) {
            Detach();
            return FALSE;
        }
    }

    // The members are set before the first procedure is replaced, so that Detach can undo
    // whichever later step fails.
    m_hInstance = (HINSTANCE)GetWindowLongPtrW(hWndDlg, GWLP_HINSTANCE);
    m_hWndDlg = hWndDlg;
    m_hWndTab = hWndTab;
    m_nMaxPage = nMaxPage;
    m_pfnPageProc = pfnPageProc;
    m_nPage = 0;

    m_pfnOrgDlgProc = (WNDPROC)SetWindowLongPtrW(hWndDlg, GWLP_WNDPROC, (LONG_PTR)ParentSubclassProc);
    if (m_pfnOrgDlgProc == NULL) {
        Detach();
        return FALSE;
    }
    m_pfnOrgTabProc = (WNDPROC)SetWindowLongPtrW(hWndTab, GWLP_WNDPROC, (LONG_PTR)TabSubclassProc);
    if (m_pfnOrgTabProc == NULL) {
        Detach();
        return FALSE;
    }
    SetPropA(hWndDlg, TSM_PROP_ORGDLGPROC, (HANDLE)m_pfnOrgDlgProc);
    SetPropA(hWndTab, TSM_PROP_ORGTABPROC, (HANDLE)m_pfnOrgTabProc);

    char szName[32];
    ThisPropName(hWndTab, szName, sizeof(szName));
    if (!SetPropA(hWndTab, szName, (HANDLE)this)) {
        Detach();
        return FALSE;
    }
    return TRUE;
}

void CTabSheetMgr::Detach()
{
    // A slot is NULL when its page could not be created.
    for (int i = 0; m_lphWndPage != NULL && i < m_nPage; i++) {
        if (m_lphWndPage[i] != NULL) {
            RemovePropA(m_lphWndPage[i], TSM_PROP_UNIQID);
            EndDialog(m_lphWndPage[i], 0);
            m_lphWndPage[i] = NULL;
        }
    }
    if (m_hWndTab != NULL) {
        if (m_pfnOrgTabProc != NULL)
            SetWindowLongPtrW(m_hWndTab, GWLP_WNDPROC, (LONG_PTR)m_pfnOrgTabProc);
        char szName[32];
        ThisPropName(m_hWndTab, szName, sizeof(szName));
        RemovePropA(m_hWndTab, TSM_PROP_ORGTABPROC);
        RemovePropA(m_hWndTab, szName);
    }
    if (m_hWndDlg != NULL) {
        if (m_pfnOrgDlgProc != NULL)
            SetWindowLongPtrW(m_hWndDlg, GWLP_WNDPROC, (LONG_PTR)m_pfnOrgDlgProc);
        RemovePropA(m_hWndDlg, TSM_PROP_ORGDLGPROC);
    }
    free(m_lphWndPage);
    m_lphWndPage = NULL;
    m_nMaxPage = 0;
    m_nPage = 0;
    m_hInstance = NULL;
    m_hWndDlg = NULL;
    m_hWndTab = NULL;
    m_pfnOrgDlgProc = NULL;
    m_pfnOrgTabProc = NULL;
    m_pfnPageProc = NULL;
}

int CTabSheetMgr::AddPage(int nUniqID, LPCSTR lpszTemplate, LPCWSTR lpszCaption)
{
    if (m_nMaxPage < 1 || m_nPage >= m_nMaxPage || m_lphWndPage == NULL)
        return 0;

    // Wide text: a Japanese caption must not depend on the system's code page.
    TCITEMW item;
    ZeroMemory(&item, sizeof(item));
    item.mask = TCIF_TEXT;
    item.pszText = (LPWSTR)lpszCaption;
    // Inserted at m_nPage, the tab gets the index of the page's slot.
    SendMessageW(m_hWndTab, TCM_INSERTITEMW, (WPARAM)m_nPage, (LPARAM)&item);

    // Unicode pages keep their Japanese texts whatever the system's code page is.
    WCHAR szTemplate[64];
    // A name that does not fit in 64 characters with its terminator fails to convert and is
    // replaced by an empty one.
    if (MultiByteToWideChar(CP_ACP, 0, lpszTemplate, -1, szTemplate, 64) == 0)
        szTemplate[0] = L'\0';
    HWND hWndPage = CreateDialogParamW(m_hInstance, szTemplate, m_hWndDlg, m_pfnPageProc, (LPARAM)nUniqID);
    // A failed page still takes its slot, or later tabs and pages would no longer share an index.
    m_lphWndPage[m_nPage] = hWndPage;
    if (hWndPage != NULL) {
        SetPropA(hWndPage, TSM_PROP_UNIQID, (HANDLE)(INT_PTR)nUniqID);
        RECT rc;
        GetClientRect(m_hWndTab, &rc);
        SendMessageA(m_hWndTab, TCM_ADJUSTRECT, FALSE, (LPARAM)&rc);
        // The page is placed in the dialog's coordinates: a display area starting at x = 4 in a
        // tab control whose client area starts at x = 10 of the dialog gives 14.
        MapWindowPoints(m_hWndTab, m_hWndDlg, (POINT*)&rc, 2);
        MoveWindow(hWndPage, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    }
    return m_nPage++;
}

int CTabSheetMgr::FindPage(int nUniqID)
{
    for (int i = 0; m_lphWndPage != NULL && i < m_nPage; i++) {
        // With duplicate identifiers the page added first is found.
        if (m_lphWndPage[i] != NULL && GetPropA(m_lphWndPage[i], TSM_PROP_UNIQID) == (HANDLE)(INT_PTR)nUniqID)
            return i;
    }
    return -1;
}

HWND CTabSheetMgr::GetPage(int nUniqID)
{
    int i = FindPage(nUniqID);
    return i < 0 ? NULL : m_lphWndPage[i];
}

void CTabSheetMgr::SelectPage(int nUniqID)
{
    HWND hWndPage = GetPage(nUniqID);
    if (hWndPage != NULL)
        ShowPage(hWndPage);
}

void CTabSheetMgr::ShowPage(HWND hWndPage)
{
    if (hWndPage == NULL)
        return;
    ShowWindow(hWndPage, SW_SHOW);
    SetForegroundWindow(hWndPage);
    for (int i = 0; m_lphWndPage != NULL && i < m_nPage; i++) {
        // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back here through
        // ParentSubclassProc.
        if (m_lphWndPage[i] == hWndPage)
            SendMessageA(m_hWndTab, TCM_SETCURSEL, (WPARAM)i, 0);
        else if (m_lphWndPage[i] != NULL)
            ShowWindow(m_lphWndPage[i], SW_HIDE);
    }
}

LRESULT CALLBACK CTabSheetMgr::ParentSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY && lParam != 0) {
        const NMHDR* lpHdr = (const NMHDR*)lParam;
        if (lpHdr->code == (UINT)TCN_SELCHANGE) {
            // Notifications from a tab control bound to no manager find no object and are just
            // passed on.
            CTabSheetMgr* lpThis = FromTab(lpHdr->hwndFrom);
            if (lpThis != NULL) {
                int i = (int)SendMessageA(lpHdr->hwndFrom, TCM_GETCURSEL, 0, 0);
                if (i >= 0 && i < lpThis->m_nPage && lpThis->m_lphWndPage != NULL)
                    lpThis->ShowPage(lpThis->m_lphWndPage[i]);
            }
        }
    }
    WNDPROC pfnOrg = (WNDPROC)GetPropA(hWnd, TSM_PROP_ORGDLGPROC);
    if (pfnOrg == NULL)
        return 0;
    return CallWindowProcW(pfnOrg, hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK CTabSheetMgr::TabSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Read before Detach, which removes this property.
    WNDPROC pfnOrg = (WNDPROC)GetPropA(hWnd, TSM_PROP_ORGTABPROC);
    if (uMsg == WM_DESTROY) {
        CTabSheetMgr* lpThis = FromTab(hWnd);
        if (lpThis != NULL) {
            // The control's own procedure handles WM_DESTROY first, and only once: after Detach
            // the message is not passed on again.
            if (pfnOrg != NULL)
                CallWindowProcW(pfnOrg, hWnd, uMsg, wParam, lParam);
            lpThis->Detach();
            return 0;
        }
    }
    if (pfnOrg == NULL)
        return 0;
    return CallWindowProcW(pfnOrg, hWnd, uMsg, wParam, lParam);
}
