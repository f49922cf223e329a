/*
 * Builds a chain of windows like the shell's taskbar, fills its innermost control with buttons
 * from a CShellModel and writes down what that control reports. Create makes the chain and
 * subclasses the control for the click log; Rebuild replaces the buttons and ends in Layout, which
 * places the windows and divides the room among the buttons. In the toolbar form a button points
 * to a SHELL_RECORD owned by m_records, so records must outlive the buttons that carry them; in
 * the tab form an item holds the window handle itself. Screen, click log and the choice of record
 * memory are shared by all instances, and the last must be set before the first record is made.
 */
#include "TestTray.h"

#include <stdio.h>
#include <string.h>

#include <string>

// The class names of the Windows taskbar itself, so a program that looks the taskbar up by class
// can find this one.
#define TRAY_CLASS "Shell_TrayWnd"
#define TASKSW_CLASS "MSTaskSwWClass"

static LRESULT CALLBACK TrayWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The task-switch control's left and middle presses and releases, one line each, for a test
// that asks which button got a click: "LDOWN|LUP|MDOWN|MUP <window of the button under the
// pointer> <Ctrl 0|1>".
static std::string s_clickLog;
static WNDPROC s_pfnControlProc = NULL;

// Gives NULL between buttons and also for a group's button, whose record has no window.
static HWND ButtonWindowAt(HWND hWndControl, BOOL bTabForm, LPARAM lParam)
{
    // The casts to short keep the sign: with the mouse captured a release can lie left of or above
    // the control, and 0xFFFF must become -1, not 65535.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (bTabForm) {
        TCHITTESTINFO hti = {pt, 0};
        const int i = (int)SendMessageA(hWndControl, TCM_HITTEST, 0, (LPARAM)&hti);
        TCITEMA item;
        ZeroMemory(&item, sizeof(item));
        item.mask = TCIF_PARAM;
        return i >= 0 && SendMessageA(hWndControl, TCM_GETITEMA, i, (LPARAM)&item) ? (HWND)item.lParam : NULL;
    }
    // A negative answer means that no button is under the point.
    const int i = (int)SendMessageA(hWndControl, TB_HITTEST, 0, (LPARAM)&pt);
    TBBUTTON tbb;
    ZeroMemory(&tbb, sizeof(tbb));
    if (i < 0 || !SendMessageA(hWndControl, TB_GETBUTTON, i, (LPARAM)&tbb) || tbb.dwData == 0)
        return NULL;
    return ((const SHELL_RECORD*)tbb.dwData)->hWnd;
}

static LRESULT CALLBACK ControlSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const char* lpszWhat = uMsg == WM_LBUTTONDOWN   ? "LDOWN"
                           : uMsg == WM_LBUTTONUP   ? "LUP"
                           : uMsg == WM_MBUTTONDOWN ? "MDOWN"
                           : uMsg == WM_MBUTTONUP   ? "MUP"
                                                    : NULL;
    // Logged before the control handles the message, so the line names the button as it stood at
    // the click, even if handling it changes the buttons.
    if (lpszWhat != NULL && !s_clickLog.empty()) {
        char szClass[32] = "";
        GetClassNameA(hWnd, szClass, sizeof(szClass));
        // The procedure knows the window but not its CTestTray, so the class name tells which of
        // the two forms to ask.
        const HWND hWndButton = ButtonWindowAt(hWnd, lstrcmpiA(szClass, WC_TABCONTROLA) == 0, lParam);
        FILE* fp = fopen(s_clickLog.c_str(), "a");
        if (fp != NULL) {
            // A left press with Ctrl on the button of window 0x10A2C gives "LDOWN 0x00010A2C 1"; a
            // click beside the buttons gives 0x00000000.
            fprintf(fp, "%s 0x%08lX %d\n", lpszWhat, (unsigned long)(UINT_PTR)hWndButton,
                    (wParam & MK_CONTROL) ? 1 : 0);
            fclose(fp);
        }
    }
    // The saved value may be a handle and not a plain address when ANSI and Unicode procedures
    // meet, so it must go through CallWindowProcA and not be called directly.
    return CallWindowProcA(s_pfnControlProc, hWnd, uMsg, wParam, lParam);
}

void CTestTray::SetClickLog(const char* lpszFile)
{
    // NULL or an empty name turns the log off.
    s_clickLog = lpszFile != NULL ? lpszFile : "";
}

// Empty: the primary screen, read at every layout.
static RECT s_rcScreen = {0, 0, 0, 0};

void CTestTray::SetScreen(const RECT& rcScreen)
{
    // Takes effect at the next Layout; a taskbar already on screen does not move by itself.
    s_rcScreen = rcScreen;
}

static BOOL RegisterTrayClasses()
{
    // Window classes belong to the process and a name can be registered once, while a recreated
    // taskbar comes through here again.
    static BOOL bRegistered = FALSE;
    if (bRegistered)
        return TRUE;
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = TrayWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_3DFACE + 1);
    wc.lpszClassName = TRAY_CLASS;
    if (!RegisterClassA(&wc))
        return FALSE;
    wc.lpszClassName = TASKSW_CLASS;
    if (!RegisterClassA(&wc))
        return FALSE;
    bRegistered = TRUE;
    return TRUE;
}

CTestTray::CTestTray()
    : m_bTabForm(FALSE), m_nEdge(EDGE_BOTTOM), m_nSize(30), m_nRows(1), m_hWndTray(NULL), m_hWndRebar(NULL),
      m_hWndTaskSw(NULL), m_hWndControl(NULL), m_hImages(NULL)
{
}

CTestTray::~CTestTray()
{
    Destroy();
}

BOOL CTestTray::Create(BOOL bTabForm, int nEdge, int nSize, int nRows, HIMAGELIST hImages)
{
    if (!RegisterTrayClasses())
        return FALSE;
    // Lets Create be called on a taskbar that already has windows.
    Destroy();
    m_bTabForm = bTabForm;
    m_nEdge = nEdge;
    m_nSize = nSize;
    m_nRows = nRows < 1 ? 1 : nRows;
    // Borrowed: Destroy leaves the image list alone, since a recreated taskbar goes on using it.
    // The caller frees it after the last taskbar.
    m_hImages = hImages;

    HINSTANCE hInst = GetModuleHandleA(NULL);
    // Created hidden and with a makeshift size; it is shown at the end, once Layout has put
    // everything in place.
    m_hWndTray = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TRAY_CLASS, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                 100, 30, NULL, NULL, hInst, NULL);
    m_hWndRebar = CreateWindowExA(0, REBARCLASSNAMEA, "",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                      CCS_NODIVIDER,
                                  0, 0, 10, 10, m_hWndTray, NULL, hInst, NULL);
    m_hWndTaskSw = CreateWindowExA(0, TASKSW_CLASS, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10,
                                   m_hWndRebar, NULL, hInst, NULL);
    if (m_bTabForm) {
        m_hWndControl = CreateWindowExA(0, WC_TABCONTROLA, "",
                                        WS_CHILD | WS_VISIBLE | TCS_BUTTONS | TCS_MULTILINE | TCS_FIXEDWIDTH |
                                            TCS_FOCUSNEVER,
                                        0, 0, 10, 10, m_hWndTaskSw, NULL, hInst, NULL);
        if (m_hWndControl != NULL)
            SendMessageA(m_hWndControl, TCM_SETIMAGELIST, 0, (LPARAM)m_hImages);
    } else {
        m_hWndControl = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_WRAPABLE |
                                            CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                                        0, 0, 10, 10, m_hWndTaskSw, NULL, hInst, NULL);
        if (m_hWndControl != NULL) {
            // Must come before the first button is added: it tells the toolbar which version of
            // TBBUTTON the program uses.
            SendMessageA(m_hWndControl, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
            SendMessageA(m_hWndControl, TB_SETIMAGELIST, 0, (LPARAM)m_hImages);
        }
    }
    // One check for the whole chain is enough: a child window cannot be created without its
    // parent, so an early failure leaves the later handles NULL too.
    if (m_hWndTray == NULL || m_hWndRebar == NULL || m_hWndTaskSw == NULL || m_hWndControl == NULL) {
        Destroy();
        return FALSE;
    }
    // One control at a time (a recreated taskbar makes a new one): its original procedure.
    s_pfnControlProc = (WNDPROC)SetWindowLongPtrA(m_hWndControl, GWLP_WNDPROC, (LONG_PTR)ControlSubclassProc);
    Layout();
    SetWindowPos(m_hWndTray, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

void CTestTray::Destroy()
{
    // Takes the rebar, the task-switch window and the control with it. The records are freed
    // afterwards, when no button points to them any more.
    if (m_hWndTray != NULL)
        DestroyWindow(m_hWndTray);
    // With NULL handles, Layout and Rebuild return at once and a second Destroy finds nothing to
    // do.
    m_hWndTray = m_hWndRebar = m_hWndTaskSw = m_hWndControl = NULL;
    FreeRecords(m_records);
}

static BOOL g_bHighRecords = FALSE;

BOOL CTestTray::SetHighRecords()
{
    // Possible with 64-bit pointers alone. FreeRecords picks the way to free by this same flag, so
    // it must not change while records exist.
    g_bHighRecords = sizeof(void*) == 8;
    return g_bHighRecords;
}

// Each record on a page of its own, from the top of the address space down.
static SHELL_RECORD* NewRecord()
{
    if (!g_bHighRecords)
        return new SHELL_RECORD;
    void* p = VirtualAlloc(NULL, sizeof(SHELL_RECORD), MEM_COMMIT | MEM_RESERVE | MEM_TOP_DOWN, PAGE_READWRITE);
    // The two shifts leave the upper 32 bits: 0x7FF612340000 gives 0x7FF6, while 0xFFFF0000 gives
    // 0. A record below 4 GB would defeat the purpose of the option, so the process ends with code
    // 3.
    if (p != NULL && (ULONG64)(UINT_PTR)p >> 16 >> 16 == 0) {
        fprintf(stderr, "TestTaskbar: a high record came below 4 GB\n");
        ExitProcess(3);
    }
    return (SHELL_RECORD*)p;
}

void CTestTray::FreeRecords(std::vector<SHELL_RECORD*>& records)
{
    for (SHELL_RECORD* r : records) {
        if (g_bHighRecords)
            VirtualFree(r, 0, MEM_RELEASE);
        else
            delete r;
    }
    records.clear();
}

// Moves and resizes the existing windows and buttons; records and button order stay. The "layout"
// command causes no Rebuild, so the call to Layout here is what applies the values.
void CTestTray::SetLayout(int nEdge, int nSize, int nRows)
{
    m_nEdge = nEdge;
    m_nSize = nSize;
    // At least one row, because Layout divides by it.
    m_nRows = nRows < 1 ? 1 : nRows;
    Layout();
}

// Room for a start button and a clock at the two ends, as on the shell's taskbar.
void CTestTray::Layout()
{
    if (m_hWndTray == NULL)
        return;
    const BOOL bScreenGiven = !IsRectEmpty(&s_rcScreen);
    const int cxScreen = bScreenGiven ? s_rcScreen.right - s_rcScreen.left : GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = bScreenGiven ? s_rcScreen.bottom - s_rcScreen.top : GetSystemMetrics(SM_CYSCREEN);
    const BOOL bVertical = m_nEdge == EDGE_LEFT || m_nEdge == EDGE_RIGHT;
    RECT rcTray;
    switch (m_nEdge) {
    case EDGE_TOP:
        SetRect(&rcTray, 0, 0, cxScreen, m_nSize);
        break;
    case EDGE_LEFT:
        SetRect(&rcTray, 0, 0, m_nSize, cyScreen);
        break;
    case EDGE_RIGHT:
        SetRect(&rcTray, cxScreen - m_nSize, 0, cxScreen, cyScreen);
        break;
    default:
        SetRect(&rcTray, 0, cyScreen - m_nSize, cxScreen, cyScreen);
        break;
    }
    // The edges above were computed for a screen starting at 0,0. With the screen 1920,0,3200,1024
    // and a size of 30, the bottom edge gives 0,994,1280,1024, moved here to 1920,994,3200,1024.
    if (bScreenGiven)
        OffsetRect(&rcTray, s_rcScreen.left, s_rcScreen.top);
    const int cxTray = rcTray.right - rcTray.left;
    const int cyTray = rcTray.bottom - rcTray.top;
    MoveWindow(m_hWndTray, rcTray.left, rcTray.top, cxTray, cyTray, TRUE);
    RECT rcBand;
    if (bVertical)
        SetRect(&rcBand, 0, 40, cxTray, cyTray - 80);
    else
        SetRect(&rcBand, 60, 0, cxTray - 90, cyTray);
    const int cxBand = rcBand.right - rcBand.left;
    const int cyBand = rcBand.bottom - rcBand.top;
    MoveWindow(m_hWndRebar, rcBand.left, rcBand.top, cxBand, cyBand, TRUE);
    // Both inner windows fill their parent, hence the origin 0,0 in its client area.
    MoveWindow(m_hWndTaskSw, 0, 0, cxBand, cyBand, TRUE);
    MoveWindow(m_hWndControl, 0, 0, cxBand, cyBand, TRUE);

    int nVisible = 0, nCount;
    if (m_bTabForm) {
        nCount = nVisible = (int)SendMessageA(m_hWndControl, TCM_GETITEMCOUNT, 0, 0);
    } else {
        // Hidden buttons stay in the toolbar but take no room, so they must not narrow the others.
        nCount = (int)SendMessageA(m_hWndControl, TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < nCount; i++) {
            TBBUTTON tbb;
            if (SendMessageA(m_hWndControl, TB_GETBUTTON, i, (LPARAM)&tbb) && !(tbb.fsState & TBSTATE_HIDDEN))
                nVisible++;
        }
    }
    int cxButton, cyButton;
    if (bVertical) {
        cxButton = cxBand;
        cyButton = 24;
    } else {
        // Rounded up: 7 visible buttons on 2 rows make (7 + 1) / 2 = 4 per row. An empty taskbar
        // counts as one button, which avoids a division by zero.
        const int nPerRow = nVisible < 1 ? 1 : (nVisible + m_nRows - 1) / m_nRows;
        cyButton = cyBand / m_nRows;
        cxButton = cxBand / nPerRow;
        // One row: at most the shell's widest button. More rows: spread over all of them.
        if (m_nRows == 1 && cxButton > 160)
            cxButton = 160;
        // Lower limit for a crowded bar: 60 buttons on one row of 1130 pixels would get 18 each
        // and are given 24.
        if (cxButton < 24)
            cxButton = 24;
    }
    if (m_bTabForm) {
        SendMessageA(m_hWndControl, TCM_SETITEMSIZE, 0, MAKELPARAM(cxButton, cyButton));
    } else {
        SendMessageA(m_hWndControl, TB_SETBUTTONSIZE, 0, MAKELPARAM(cxButton, cyButton));
        for (int i = 0; i < nCount; i++) {
            TBBUTTONINFOA tbi;
            ZeroMemory(&tbi, sizeof(tbi));
            tbi.cbSize = sizeof(tbi);
            // TBIF_BYINDEX makes the message take the position; without it the number would be
            // read as a command id.
            tbi.dwMask = TBIF_BYINDEX | TBIF_SIZE;
            tbi.cx = (WORD)cxButton;
            SendMessageA(m_hWndControl, TB_SETBUTTONINFOA, i, (LPARAM)&tbi);
        }
        SendMessageA(m_hWndControl, TB_AUTOSIZE, 0, 0);
    }
    InvalidateRect(m_hWndTray, NULL, TRUE);
}

// Replaces the whole content and does not look for differences. The control's order is that of
// model.Buttons(), and Layout follows because the widths depend on the number of buttons.
void CTestTray::Rebuild(const CShellModel& model)
{
    if (m_hWndControl == NULL)
        return;
    const std::vector<SHELL_BUTTON>& buttons = model.Buttons();
    // The new records gather here while m_records still holds those of the buttons on display.
    std::vector<SHELL_RECORD*> records;
    SendMessageA(m_hWndControl, WM_SETREDRAW, FALSE, 0);
    if (m_bTabForm) {
        SendMessageA(m_hWndControl, TCM_DELETEALLITEMS, 0, 0);
        // Counts the tabs inserted, not the model's entries: a group followed by two windows gives
        // the tabs 0 and 1.
        int n = 0;
        for (const SHELL_BUTTON& b : buttons) {
            if (b.hWnd == NULL)
                continue; // no groups on this form
            TCITEMA item;
            ZeroMemory(&item, sizeof(item));
            item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
            item.pszText = (LPSTR)b.text.c_str();
            item.iImage = b.image;
            item.lParam = (LPARAM)b.hWnd;
            SendMessageA(m_hWndControl, TCM_INSERTITEMA, n++, (LPARAM)&item);
        }
    } else {
        // Removes the first button until none is left, as toolbars have no message that deletes
        // all.
        while (SendMessageA(m_hWndControl, TB_BUTTONCOUNT, 0, 0) > 0)
            SendMessageA(m_hWndControl, TB_DELETEBUTTON, 0, 0);
        std::vector<TBBUTTON> tbbs;
        for (const SHELL_BUTTON& b : buttons) {
            SHELL_RECORD* r = NewRecord();
            ZeroMemory(r, sizeof(*r));
            r->hWnd = b.hWnd;
            r->nImage = b.image;
            // Cuts a long group name to the field's size and still terminates it.
            lstrcpynA(r->szGroup, b.group.c_str(), sizeof(r->szGroup));
            records.push_back(r);
            TBBUTTON tbb;
            ZeroMemory(&tbb, sizeof(tbb));
            tbb.iBitmap = b.image;
            tbb.idCommand = b.id;
            // A hidden button is added all the same, so it keeps its place and its record and can
            // be read from outside.
            tbb.fsState = TBSTATE_ENABLED | (model.IsVisible(b) ? 0 : TBSTATE_HIDDEN);
            // BTNS_NOPREFIX shows an ampersand in a title as it is, not as an underline.
            tbb.fsStyle = BTNS_BUTTON | BTNS_NOPREFIX;
            tbb.dwData = (DWORD_PTR)r;
            tbb.iString = (INT_PTR)b.text.c_str();
            tbbs.push_back(tbb);
        }
        // An empty vector has no first element to point to.
        if (!tbbs.empty())
            SendMessageA(m_hWndControl, TB_ADDBUTTONSA, tbbs.size(), (LPARAM)&tbbs[0]);
    }
    // Freed only now: until the loop above removed the old buttons, they pointed into these
    // records.
    FreeRecords(m_records);
    m_records.swap(records);
    SendMessageA(m_hWndControl, WM_SETREDRAW, TRUE, 0);
    Layout();
}

// Overwrites the file with one line per button, tab-separated: index, command id, visible, window,
// group, whether a rectangle was given, its four sides, text. The values are asked from the
// control, so the file shows what it really holds and not what the model expects.
BOOL CTestTray::Dump(const char* lpszFile, const CShellModel& model)
{
    FILE* fp = fopen(lpszFile, "w");
    if (fp == NULL)
        return FALSE;
    char szText[1024];
    RECT rc;
    if (m_bTabForm) {
        const int n = (int)SendMessageA(m_hWndControl, TCM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < n; i++) {
            TCITEMA item;
            ZeroMemory(&item, sizeof(item));
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = szText;
            item.cchTextMax = sizeof(szText);
            // Emptied for each button, so that a failed query does not repeat the text of the one
            // before.
            szText[0] = '\0';
            SendMessageA(m_hWndControl, TCM_GETITEMA, i, (LPARAM)&item);
            SetRectEmpty(&rc);
            const int nRect = SendMessageA(m_hWndControl, TCM_GETITEMRECT, i, (LPARAM)&rc) ? 1 : 0;
            // A tab carries just its window, so the group is looked up in the model; it stays
            // empty if the model does not know the window.
            const SHELL_BUTTON* b = model.Find((HWND)item.lParam);
            // Tabs have no command id and cannot be hidden: the fixed -1 and 1 keep the columns
            // the same as in the toolbar form.
            fprintf(fp, "%d\t%d\t%d\t0x%08lX\t%s\t%d\t%ld\t%ld\t%ld\t%ld\t%s\n", i, -1, 1, (unsigned long)item.lParam,
                    b != NULL ? b->group.c_str() : "", nRect, rc.left, rc.top, rc.right, rc.bottom, szText);
        }
    } else {
        const int n = (int)SendMessageA(m_hWndControl, TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < n; i++) {
            TBBUTTON tbb;
            ZeroMemory(&tbb, sizeof(tbb));
            SendMessageA(m_hWndControl, TB_GETBUTTON, i, (LPARAM)&tbb);
            TBBUTTONINFOA tbi;
            ZeroMemory(&tbi, sizeof(tbi));
            tbi.cbSize = sizeof(tbi);
            tbi.dwMask = TBIF_BYINDEX | TBIF_TEXT;
            tbi.pszText = szText;
            tbi.cchText = sizeof(szText);
            szText[0] = '\0';
            SendMessageA(m_hWndControl, TB_GETBUTTONINFOA, i, (LPARAM)&tbi);
            // This message and TB_GETRECT take the command id, unlike TB_GETBUTTON above, which
            // takes the index.
            const int nHidden = (int)SendMessageA(m_hWndControl, TB_ISBUTTONHIDDEN, tbb.idCommand, 0);
            SetRectEmpty(&rc);
            // The toolbar gives no rectangle for a hidden button; the line then has 0 here and
            // four zeros.
            const int nRect = SendMessageA(m_hWndControl, TB_GETRECT, tbb.idCommand, (LPARAM)&rc) ? 1 : 0;
            const SHELL_RECORD* r = (const SHELL_RECORD*)tbb.dwData;
            fprintf(fp, "%d\t%d\t%d\t0x%08lX\t%s\t%d\t%ld\t%ld\t%ld\t%ld\t%s\n", i, tbb.idCommand, nHidden ? 0 : 1,
                    (unsigned long)(UINT_PTR)(r != NULL ? r->hWnd : NULL), r != NULL ? r->szGroup : "", nRect, rc.left,
                    rc.top, rc.right, rc.bottom, szText);
        }
    }
    fclose(fp);
    return TRUE;
}
