// PaintTest.exe h|v READY DONE: a stand-in taskbar ("Shell_TrayWnd", at the bottom for h, at
// the left for v) carrying a row of task buttons as sort mode shows them, in whatever look the
// registry describes. Writes the file READY once everything is painted and exits when the
// file DONE appears (or after 30 s).
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include "button/LookBitmaps.h"
#include "button/LookDetect.h"
#include "button/TaskButton.h"
#include "button/TaskbarEdge.h"
#include "button/TaskbarFont.h"
#include "sortmode/StripLayout.h"

namespace {

const char kTrayClass[] = "Shell_TrayWnd";
// Filled by WinMain before any window exists. PaintStrip and Fill pick from it through
// LookBitmapIndex, so the loading order there has to agree with that function.
HBITMAP g_hBmp[LOOK_BITMAP_COUNT];
BOOL g_bVertical = FALSE;

struct Sample
{
    const char* lpszText;
    LPCSTR lpszIcon;
    int nGroupCount;
    int cx; // 0: the row's button width
};

const Sample kSamples[] = {
    {"Notepad - readme.txt", IDI_APPLICATION, 0, 0},
    {"Inbox - Mail", IDI_INFORMATION, 3, 0},
    {"A very long window title that cannot fit on its button", IDI_WINLOGO, 0, 0},
    {"Command Prompt", NULL, 0, 0},
    {"Tom & Jerry", IDI_QUESTION, 2, 0},
    {"Calculator", IDI_ASTERISK, 0, 40},
};
const int kButtons = sizeof(kSamples) / sizeof(kSamples[0]);

// The strip behind the buttons: the overlay's background for the look.
void PaintStrip(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    if (!hDC)
        return;
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (!IsVisualStyleActive()) {
        FillRect(hDC, &rc, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(hWnd, &ps);
        return;
    }
    // One bitmap per colour scheme and orientation. StripCopiesOf cuts the client area into at
    // most STRIP_MAX_COPIES pieces, each with its own source and target rectangle, and the loop
    // below stretches them into place.
    HBITMAP hStrip = g_hBmp[LookBitmapIndex(GetVisualStyleColor(), LOOKBMP_STRIP, g_bVertical ? 1 : 0)];
    StripCopy aCopies[STRIP_MAX_COPIES];
    KRect rcFlags = {0, 0, 0, 0};
    KRect rcPaint = {rc.left, rc.top, rc.right, rc.bottom};
    int n = StripCopiesOf(g_bVertical ? true : false, rcFlags, rc.right, rc.bottom, rcPaint, 0, aCopies);
    HDC hMem = CreateCompatibleDC(hDC);
    if (hMem) {
        HGDIOBJ hOld = SelectObject(hMem, hStrip);
        for (int i = 0; i < n; i++)
            StretchBlt(hDC, aCopies[i].xDest, aCopies[i].yDest, aCopies[i].cxDest, aCopies[i].cyDest, hMem,
                       aCopies[i].xSrc, aCopies[i].ySrc, aCopies[i].cxSrc, aCopies[i].cySrc, SRCCOPY);
        // The strip bitmap is used again at the next paint, and GDI lets a bitmap be selected into
        // only one DC at a time, so it is taken out before the DC goes.
        SelectObject(hMem, hOld);
        DeleteDC(hMem);
    }
    EndPaint(hWnd, &ps);
}

LRESULT CALLBACK TrayProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_PAINT) {
        PaintStrip(hWnd);
        return 0;
    }
    // Nonzero tells Windows that the erasing is done; the background is left to WM_PAINT, which
    // avoids a flash of another colour.
    if (uMsg == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Sets what a button shows before WinMain calls CreateButton on it. A sample without an icon
// leaves m_hIcon as the constructor set it, and the classic look does the same with m_hBmpFace.
void Fill(CTaskButton& button, const Sample& s, const TaskbarFontInfo& info, const RECT& rc)
{
    button.m_rcButton = rc;
    button.m_lpszText = new char[TBTN_TEXT_SIZE];
    lstrcpynA(button.m_lpszText, s.lpszText, TBTN_TEXT_SIZE);
    if (s.lpszIcon) {
        // A shared icon belongs to the system and must not be destroyed with the button.
        button.m_hIcon = static_cast<HICON>(LoadImageA(NULL, s.lpszIcon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    button.m_nGroupCount = s.nGroupCount;
    button.m_iGroupType = s.nGroupCount ? 1 : 0;
    if (IsVisualStyleActive())
        button.m_hBmpFace = g_hBmp[LookBitmapIndex(GetVisualStyleColor(), LOOKBMP_FACE, g_bVertical ? 1 : 0)];
    button.m_lfFont = info.lfFont;
    button.m_crText = info.crText;
    button.m_crCount = info.crCount;
}

} // namespace

// Each early return has its own exit code and comes before READY is written, so a caller can tell
// which step failed instead of waiting for the file.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    if (__argc < 4)
        return 2;
    g_bVertical = strcmp(__argv[1], "v") == 0;
    const char* lpszReady = __argv[2];
    const char* lpszDone = __argv[3];
    InitCommonControls();

    for (int a = 0; a < 3; a++)
        for (int b = 0; b < 2; b++)
            for (int c = 0; c < 2; c++) {
                char szName[16];
                snprintf(szName, sizeof(szName), "BMP%d%d%d", a, b, c);
                // The digits of the resource name give the index: BMP000 goes to 0, BMP101 to 5
                // and BMP211 to 11.
                g_hBmp[a * 4 + b * 2 + c] = LoadBitmapA(hInstance, szName);
                if (!g_hBmp[a * 4 + b * 2 + c])
                    return 3;
            }

    WNDCLASSA wc;
    memset(&wc, 0, sizeof(wc));
    wc.lpfnWndProc = TrayProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kTrayClass;
    if (!RegisterClassA(&wc) || !CTaskButton::RegisterWindowClass(hInstance))
        return 4;

    const int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
    RECT rcTray;
    if (g_bVertical)
        SetRect(&rcTray, 0, 0, 170, cyScreen);
    else
        SetRect(&rcTray, 0, cyScreen - 30, cxScreen, cyScreen);
    // WS_CLIPCHILDREN keeps the strip from being painted over the task buttons, which are children
    // of this window.
    HWND hWndTray = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTrayClass, "", WS_POPUP | WS_CLIPCHILDREN,
                                    rcTray.left, rcTray.top, rcTray.right - rcTray.left, rcTray.bottom - rcTray.top,
                                    NULL, NULL, hInstance, NULL);
    if (!hWndTray)
        return 5;
    ShowWindow(hWndTray, SW_SHOW);
    UpdateWindow(hWndTray);
    if (FindWindowA(kTrayClass, NULL) != hWndTray)
        return 6; // the look would be judged from another taskbar

    TaskbarFontInfo info;
    memset(&info, 0, sizeof(info));
    if (!GetTaskbarFontInfoFor(&info)) {
        // No classic caption font in the prefix: the system's message font.
        NONCLIENTMETRICSA ncm;
        memset(&ncm, 0, sizeof(ncm));
        ncm.cbSize = sizeof(ncm);
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        info.lfFont = ncm.lfCaptionFont;
        info.lfFont.lfWeight = FW_NORMAL;
        info.crText = info.crCount = GetSysColor(COLOR_BTNTEXT);
    }

    CTaskButton* lpButtons = new CTaskButton[kButtons];
    // Across, the default buttons start at 3, 166, 329 and so on, 160 wide with a gap of 3; the 40
    // pixel one ends the row at 818 to 858. Down, they are 24 high and start every 26 pixels.
    int iPos = 3;
    for (int i = 0; i < kButtons; i++) {
        RECT rc;
        if (g_bVertical) {
            SetRect(&rc, 3, iPos, 3 + (kSamples[i].cx ? kSamples[i].cx : 160), iPos + 24);
            iPos += 26;
        } else {
            SetRect(&rc, iPos, 3, iPos + (kSamples[i].cx ? kSamples[i].cx : 160), 27);
            iPos = rc.right + 3;
        }
        Fill(lpButtons[i], kSamples[i], info, rc);
        lpButtons[i].CreateButton(hWndTray);
    }
    UpdateWindow(hWndTray);

    // The file stays empty, as its existence is the whole signal. CREATE_ALWAYS also accepts one
    // left from an earlier run.
    HANDLE hReady = CreateFileA(lpszReady, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (hReady != INVALID_HANDLE_VALUE)
        CloseHandle(hReady);

    const DWORD dwStart = GetTickCount();
    // The unsigned difference stays right even when the tick count wraps to 0 during the wait.
    while (GetFileAttributesA(lpszDone) == INVALID_FILE_ATTRIBUTES && GetTickCount() - dwStart < 30000) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Sleeps until new input arrives or 50 ms pass, so DONE is looked for regularly even when
        // no messages come. The queue is emptied first because this call does not wake for
        // messages already seen.
        MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
    }
    // The order matters: destroying the tray takes its child button windows along while their
    // CTaskButton objects still exist, a window class can be unregistered only once its windows
    // are gone, and the bitmaps go last because the buttons hold their handles.
    DestroyWindow(hWndTray);
    delete[] lpButtons;
    CTaskButton::UnregisterWindowClass(hInstance);
    for (int i = 0; i < LOOK_BITMAP_COUNT; i++)
        DeleteObject(g_hBmp[i]);
    return 0;
}
