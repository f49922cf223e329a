/*
 * Runs the modal About box and draws its two links and its title by subclassing their static
 * controls. AboutDlgProc fills the fields and installs the replacement procedures at
 * WM_INITDIALOG, then puts the original ones back at WM_DESTROY. LinkStaticProc serves both links
 * and TitleStaticProc the title; messages they do not handle go on to the saved procedures. Window
 * handles, saved procedures and hover flags are file statics, so they describe one box at a time.
 * Mouse moves over the links and the dialog set the flags, and the repaint that follows picks the
 * link colour from them.
 */
#include "dialogs/AboutDialog.h"

#include "misc/Guards.h"
#include "misc/Module.h"
#include "misc/SystemInfo.h"
#include "misc/Trace.h"
#include "resources/DialogIds.h"
#include "resources/Version.h"
#include "settings/DataMgr.h"

#include <stdio.h>

#ifndef KESTREL_MAKER_EMAIL
// This text and the two below are fallbacks: a build that defines the macro itself keeps its own.
#define KESTREL_MAKER_EMAIL "kestrel@example.org"
#endif
#ifndef KESTREL_MAKER_URL
#define KESTREL_MAKER_URL "https://kestrel.example.org/"
#endif
#ifndef KESTREL_MAKER_NOTICE
#define KESTREL_MAKER_NOTICE "Copyright (C) The Kestrel developers"
#endif

// While this is set, ShowAboutDialog brings the existing box forward instead of creating another.
HWND g_hDlgAbout = NULL;

// The saved procedures are valid only between WM_INITDIALOG and WM_DESTROY; outside that span they
// are NULL.
static WNDPROC s_pfnOrgMailProc = NULL;
static WNDPROC s_pfnOrgUrlProc = NULL;
static WNDPROC s_pfnOrgTitleProc = NULL;
static HWND s_hWndMail = NULL;
static HWND s_hWndUrl = NULL;
static HWND s_hWndTitle = NULL;
static BOOL s_bHoverMail = FALSE;
static BOOL s_bHoverUrl = FALSE;

const char* AboutMakerEmail()
{
    return KESTREL_MAKER_EMAIL;
}
const char* AboutMakerUrl()
{
    return KESTREL_MAKER_URL;
}
const char* AboutMakerNotice()
{
    return KESTREL_MAKER_NOTICE;
}

INT_PTR ShowAboutDialog()
{
    MessageBeep(MB_OK);
    // The modal box runs its own message loop, so a second request can arrive while the first call
    // is still waiting in DialogBoxParamW.
    if (g_hDlgAbout != NULL) {
        ShowWindow(g_hDlgAbout, SW_SHOW);
        SetForegroundWindow(g_hDlgAbout);
        return 0;
    }
    char szName[32];
    // Each language has its own dialog template, found by name: Language 1 gives
    // "IDD_DLG_ABOUT_01".
    snprintf(szName, sizeof(szName), "IDD_DLG_ABOUT_%02d", g_DataMgr.Language);
    // A Unicode dialog: its Japanese texts do not depend on the system's code page.
    WCHAR szNameW[32];
    // The name is plain ASCII, so the ANSI code page does not affect it; the length of -1 converts
    // the terminator too.
    MultiByteToWideChar(CP_ACP, 0, szName, -1, szNameW, 32);
    // Blocks until EndDialog and returns its value, or -1 if the box could not be created. With no
    // owner window, no other window is disabled meanwhile.
    return DialogBoxParamW(g_hInstance, szNameW, NULL, AboutDlgProc, 0);
}

// The font of the links and the title: the user-interface language's face and character set.
static HFONT CreateAboutFont(int nHeight, int nWeight)
{
    // Language 0 is the Japanese interface; any other value gets Arial.
    BOOL bJapanese = g_DataMgr.Language == 0;
    // A positive height asks for the cell height, internal leading included, not the character
    // height. The caller owns the font and has to delete it.
    return CreateFontW(nHeight, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, bJapanese ? SHIFTJIS_CHARSET : ANSI_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH,
                       bJapanese ? L"ＭＳ Ｐゴシック" : L"Arial");
}

// The field's background as its dialog gives it. Painted before the text: the text is drawn
// transparently and antialiased, so without it the edges of an earlier colour would stay.
static void FillBackground(HWND hWnd, HDC hDC)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    // The same question a static control asks its dialog before painting. The dialog may change
    // the DC's colours while answering, so callers set theirs after this. The brush is not ours to
    // delete.
    HBRUSH hBrush = (HBRUSH)SendMessageW(GetParent(hWnd), WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)hWnd);
    FillRect(hDC, &rc, hBrush != NULL ? hBrush : GetSysColorBrush(COLOR_BTNFACE));
}

// Both links are repainted together, since moving from one to the other changes both colours. No
// erase is requested because FillBackground covers the whole field.
static void InvalidateLinks()
{
    InvalidateRect(s_hWndMail, NULL, FALSE);
    InvalidateRect(s_hWndUrl, NULL, FALSE);
}

static WNDPROC Subclass(HWND hWnd, WNDPROC pfnNew)
{
    return hWnd != NULL ? (WNDPROC)SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnNew) : NULL;
}

// Clearing the pointer through the reference makes a second call harmless and sends later messages
// to DefWindowProcW.
static void Unsubclass(HWND hWnd, WNDPROC& pfnOrg)
{
    if (hWnd != NULL && pfnOrg != NULL)
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnOrg);
    pfnOrg = NULL;
}

INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM)
{
    switch (uMsg) {
    case WM_INITDIALOG: {
        g_hDlgAbout = hDlg;
        char szText[64];
        SetDlgItemTextA(hDlg, IDC_ABOUT_TITLE, KESTREL_TITLE);
        snprintf(szText, sizeof(szText), "Version %s", KESTREL_VERSION_TEXT);
        SetDlgItemTextA(hDlg, IDC_ABOUT_VERSION, szText);
        SetDlgItemTextA(hDlg, IDC_ABOUT_NOTICE, AboutMakerNotice());
        SetDlgItemTextA(hDlg, IDC_ABOUT_MAIL, AboutMakerEmail());
        SetDlgItemTextA(hDlg, IDC_ABOUT_URL, AboutMakerUrl());
        // The system as the trace header names it: the edition by its product type, and 64-bit.
        char szSystem[512];
        if (GetOSDescription(szSystem))
            SetDlgItemTextA(hDlg, IDC_ABOUT_SYSTEM, szSystem);
        else
            SetDlgItemTextA(hDlg, IDC_ABOUT_SYSTEM, "");
        // The flags outlive a box, so a link hovered when the last one closed would otherwise
        // start in the hover colour.
        s_bHoverMail = FALSE;
        s_bHoverUrl = FALSE;
        // The handles are stored before subclassing because LinkStaticProc tells the links apart
        // by comparing with s_hWndMail.
        s_hWndMail = GetDlgItem(hDlg, IDC_ABOUT_MAIL);
        s_hWndUrl = GetDlgItem(hDlg, IDC_ABOUT_URL);
        s_hWndTitle = GetDlgItem(hDlg, IDC_ABOUT_TITLE);
        s_pfnOrgMailProc = Subclass(s_hWndMail, LinkStaticProc);
        s_pfnOrgUrlProc = Subclass(s_hWndUrl, LinkStaticProc);
        s_pfnOrgTitleProc = Subclass(s_hWndTitle, TitleStaticProc);
        return TRUE;
    }
    // The dialog gets this message before its children are destroyed, so the three handles are
    // still valid for restoring their procedures.
    case WM_DESTROY:
        Unsubclass(s_hWndMail, s_pfnOrgMailProc);
        Unsubclass(s_hWndUrl, s_pfnOrgUrlProc);
        Unsubclass(s_hWndTitle, s_pfnOrgTitleProc);
        s_hWndMail = s_hWndUrl = s_hWndTitle = NULL;
        g_hDlgAbout = NULL;
        return TRUE;
    case WM_CLOSE:
        EndDialog(hDlg, IDC_ABOUT_OK);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
        case IDC_ABOUT_OK:
            // Every way of closing ends with the same value, which ShowAboutDialog returns.
            EndDialog(hDlg, IDC_ABOUT_OK);
            return TRUE;
        }
        return FALSE;
    // A move that reaches the dialog itself means the pointer is not on a link: this is how the
    // hover colour is taken away.
    case WM_MOUSEMOVE:
        s_bHoverMail = FALSE;
        s_bHoverUrl = FALSE;
        InvalidateLinks();
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK LinkStaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    BOOL bMail = hWnd == s_hWndMail;
    switch (uMsg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The pair with EndPaint clears the update region, without which WM_PAINT would keep
        // coming. The drawing itself uses the guard's DC, released by the inner block before
        // EndPaint.
        BeginPaint(hWnd, &ps);
        {
            CWindowDCGuard dc(hWnd);
            HDC hDC = dc.Get();
            if (hDC != NULL) {
                FillBackground(hWnd, hDC);
                // Declared before the selection, so the font is deselected by the time it is
                // deleted.
                CGdiObjectGuard<HFONT> font(CreateAboutFont(15, FW_NORMAL));
                CSelectGuard select(hDC, font.Get());
                SetBkMode(hDC, TRANSPARENT);
                BOOL bHover = bMail ? s_bHoverMail : s_bHoverUrl;
                SetTextColor(hDC, bHover ? RGB(0xFF, 0x00, 0xFF) : RGB(0x00, 0x00, 0xFF));
                // Holds 64 characters and the terminator; a longer text is cut.
                char szText[65];
                int n = GetWindowTextA(hWnd, szText, sizeof(szText));
                TextOutA(hDC, 0, 0, szText, n);
            }
        }
        EndPaint(hWnd, &ps);
        return TRUE;
    }
    case WM_MOUSEMOVE:
        // Set on each move, because the system's own cursor handling runs before each one and may
        // bring back the arrow.
        SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_HAND));
        s_bHoverMail = bMail;
        s_bHoverUrl = !bMail;
        InvalidateLinks();
        return TRUE;
    case WM_LBUTTONDOWN: {
        char szTarget[300];
        if (bMail)
            snprintf(szTarget, sizeof(szTarget), "mailto:%s", AboutMakerEmail());
        else
            snprintf(szTarget, sizeof(szTarget), "%s", AboutMakerUrl());
        TraceOut(3, "[LinkStaticProc] open %s", szTarget);
        ShellExecuteA(NULL, "open", szTarget, NULL, NULL, SW_SHOWNORMAL);
        g_hDlgAbout = NULL;
        // Posted rather than sent, so closing begins only after this procedure has returned.
        PostMessageA(GetParent(hWnd), WM_CLOSE, 0, 0);
        return TRUE;
    }
    }
    WNDPROC pfnOrg = bMail ? s_pfnOrgMailProc : s_pfnOrgUrlProc;
    return pfnOrg != NULL ? CallWindowProcW(pfnOrg, hWnd, uMsg, wParam, lParam)
                          : DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// Drawn nine times: highlight on the upper left, shadows on the lower right, the face on top.
struct EmbossStep
{
    int nColor;
    int x, y;
};
// The nine offsets fill a 3 by 3 square once each, and later entries cover earlier ones. A glyph
// pixel at (10, 5) ends as face colour at (11, 6), with highlight at (10, 5) and the darkest
// shadow at (12, 7).
static const EmbossStep s_emboss[] = {
    {COLOR_BTNSHADOW, 2, 0},    {COLOR_BTNSHADOW, 0, 2},    {COLOR_3DDKSHADOW, 1, 2},
    {COLOR_3DDKSHADOW, 2, 1},   {COLOR_3DDKSHADOW, 2, 2},   {COLOR_BTNHIGHLIGHT, 0, 0},
    {COLOR_BTNHIGHLIGHT, 1, 0}, {COLOR_BTNHIGHLIGHT, 0, 1}, {COLOR_BTNFACE, 1, 1},
};

LRESULT CALLBACK TitleStaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_PAINT)
        return s_pfnOrgTitleProc != NULL ? CallWindowProcW(s_pfnOrgTitleProc, hWnd, uMsg, wParam, lParam)
                                         : DefWindowProcW(hWnd, uMsg, wParam, lParam);
    PAINTSTRUCT ps;
    BeginPaint(hWnd, &ps);
    {
        CWindowDCGuard dc(hWnd);
        HDC hDC = dc.Get();
        if (hDC != NULL) {
            FillBackground(hWnd, hDC);
            CGdiObjectGuard<HFONT> font(CreateAboutFont(24, FW_BOLD));
            CSelectGuard select(hDC, font.Get());
            // Each pass must leave the previous ones visible around its glyphs.
            SetBkMode(hDC, TRANSPARENT);
            char szText[65];
            int n = GetWindowTextA(hWnd, szText, sizeof(szText));
            for (size_t i = 0; i < sizeof(s_emboss) / sizeof(s_emboss[0]); i++) {
                SetTextColor(hDC, GetSysColor(s_emboss[i].nColor));
                TextOutA(hDC, s_emboss[i].x, s_emboss[i].y, szText, n);
            }
        }
    }
    EndPaint(hWnd, &ps);
    return TRUE;
}
