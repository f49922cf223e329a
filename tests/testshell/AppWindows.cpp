/*
 * Creates real windows, each on a thread of its own, and keeps them in g_windows until they are
 * destroyed. The creating call hands the new thread a structure on its own stack and waits for an
 * event, after which the thread no longer touches it. That wait and the one for a closing thread
 * keep answering sent messages, so that the two threads do not block each other. The map has no
 * lock and the window threads do not use it, so the functions that do must be called from one
 * thread.
 */
#include "AppWindows.h"

#include <map>

#define APP_WINDOW_CLASS "KestrelTestApp"
#define WM_APP_HANG (WM_APP + 1)

struct APP_WINDOW
{
    HANDLE hThread;
    HICON hIconSmall;
    HICON hIconBig;
};

// Lives on the stack of AppWindowCreate. The thread fills in hWnd and must be done with the
// structure when it sets hReady.
struct APP_START
{
    const char* lpszTitle;
    HICON hIconSmall;
    HICON hIconBig;
    int nSerial;
    HANDLE hReady;
    HWND hWnd;
};

static std::map<HWND, APP_WINDOW> g_windows;
static int g_nSerial = 0;

static LRESULT CALLBACK AppWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_APP_HANG:
        // Sleeping inside the window procedure keeps this thread from taking messages, so this
        // window hangs and the others do not.
        Sleep((DWORD)wParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        // The thread has just this one window, so its end also ends the message loop and the
        // thread.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

static BOOL RegisterAppClass()
{
    static BOOL bRegistered = FALSE;
    if (bRegistered)
        return TRUE;
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = AppWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hIcon = LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = APP_WINDOW_CLASS;
    bRegistered = RegisterClassA(&wc) != 0;
    return bRegistered;
}

HICON AppIconCreate(int nSize, int nSerial)
{
    // Serial 0 gives (40, 90, 140) with a core of (20, 45, 70); serial 1 gives (107, 221, 83), as
    // 339 % 256 is 83.
    const COLORREF crOuter = RGB((nSerial * 67 + 40) % 256, (nSerial * 131 + 90) % 256, (nSerial * 199 + 140) % 256);
    const COLORREF crInner = RGB(GetRValue(crOuter) / 2, GetGValue(crOuter) / 2, GetBValue(crOuter) / 2);
    HDC hdcScreen = GetDC(NULL);
    HDC hdc = CreateCompatibleDC(hdcScreen);
    HBITMAP hbmColor = CreateCompatibleBitmap(hdcScreen, nSize, nSize);
    HBITMAP hbmMask = CreateBitmap(nSize, nSize, 1, 1, NULL);
    ReleaseDC(NULL, hdcScreen);

    HGDIOBJ hOld = SelectObject(hdc, hbmMask);
    PatBlt(hdc, 0, 0, nSize, nSize, BLACKNESS); // all opaque
    SelectObject(hdc, hbmColor);
    HBRUSH hbrOuter = CreateSolidBrush(crOuter);
    HBRUSH hbrInner = CreateSolidBrush(crInner);
    RECT rc = {0, 0, nSize, nSize};
    FillRect(hdc, &rc, hbrOuter);
    // A quarter comes off each side: size 16 leaves a core of 8 by 8.
    InflateRect(&rc, -nSize / 4, -nSize / 4);
    FillRect(hdc, &rc, hbrInner);
    // The colour bitmap must be out of the DC before the icon is made from it.
    SelectObject(hdc, hOld);
    DeleteObject(hbrOuter);
    DeleteObject(hbrInner);
    DeleteDC(hdc);

    ICONINFO ii;
    ZeroMemory(&ii, sizeof(ii));
    ii.fIcon = TRUE;
    ii.hbmMask = hbmMask;
    ii.hbmColor = hbmColor;
    HICON hIcon = CreateIconIndirect(&ii);
    // CreateIconIndirect makes its own copies of both bitmaps, so these are still ours to delete.
    DeleteObject(hbmMask);
    DeleteObject(hbmColor);
    return hIcon;
}

static DWORD WINAPI AppThread(LPVOID lpParam)
{
    APP_START* lpStart = (APP_START*)lpParam;
    // Windows step by 24 pixels and start again after twelve: serial 13 gets an offset of 24, so x
    // is 144.
    const int nOffset = 24 * (lpStart->nSerial % 12);
    HWND hWnd = CreateWindowExA(0, APP_WINDOW_CLASS, lpStart->lpszTitle, WS_OVERLAPPEDWINDOW, 120 + nOffset,
                                80 + nOffset, 320, 200, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (hWnd != NULL) {
        SendMessageA(hWnd, WM_SETICON, ICON_SMALL, (LPARAM)lpStart->hIconSmall);
        SendMessageA(hWnd, WM_SETICON, ICON_BIG, (LPARAM)lpStart->hIconBig);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    }
    lpStart->hWnd = hWnd;
    SetEvent(lpStart->hReady);
    // lpStart belongs to the creator from here on.
    if (hWnd == NULL)
        return 1;
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

// Waits for hObject while still answering messages sent to this thread's windows: a new
// window's thread may send to them while it starts.
static BOOL WaitAnswering(HANDLE hObject, DWORD dwTimeout)
{
    const DWORD dwStart = GetTickCount();
    for (;;) {
        // The unsigned subtraction stays right when the tick count wraps round to 0.
        const DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeout)
            return FALSE;
        DWORD r = MsgWaitForMultipleObjects(1, &hObject, FALSE, dwTimeout - dwElapsed, QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0)
            return TRUE;
        if (r != WAIT_OBJECT_0 + 1)
            return FALSE;
        MSG msg;
        // PeekMessageA delivers the waiting sent messages itself; posted ones stay in the queue.
        PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

HWND AppWindowCreate(const char* lpszTitle, HICON* phIconSmall)
{
    if (!RegisterAppClass())
        return NULL;
    APP_START start;
    start.lpszTitle = lpszTitle;
    start.nSerial = g_nSerial++;
    start.hIconSmall = AppIconCreate(16, start.nSerial);
    start.hIconBig = AppIconCreate(32, start.nSerial);
    start.hReady = CreateEventA(NULL, TRUE, FALSE, NULL);
    start.hWnd = NULL;
    HANDLE hThread = CreateThread(NULL, 0, AppThread, &start, 0, NULL);
    BOOL bReady = hThread != NULL && WaitAnswering(start.hReady, 10000);
    CloseHandle(start.hReady);
    if (!bReady) {
        // The thread may still touch start: this process is broken beyond repair.
        ExitProcess(3);
    }
    // No map entry exists yet, so the icons and the thread handle have to be released here.
    if (start.hWnd == NULL) {
        WaitForSingleObject(hThread, 1000);
        CloseHandle(hThread);
        DestroyIcon(start.hIconSmall);
        DestroyIcon(start.hIconBig);
        return NULL;
    }
    APP_WINDOW w = {hThread, start.hIconSmall, start.hIconBig};
    g_windows[start.hWnd] = w;
    if (phIconSmall != NULL)
        *phIconSmall = start.hIconSmall;
    return start.hWnd;
}

BOOL AppWindowSetTitle(HWND hWnd, const char* lpszTitle)
{
    if (g_windows.find(hWnd) == g_windows.end())
        return FALSE;
    DWORD_PTR dwResult = 0;
    // The time limit keeps a hung window from blocking the caller; the result is then FALSE.
    return SendMessageTimeoutA(hWnd, WM_SETTEXT, 0, (LPARAM)lpszTitle, SMTO_ABORTIFHUNG, 2000, &dwResult) != 0;
}

BOOL AppWindowHang(HWND hWnd, DWORD dwMilliseconds)
{
    if (g_windows.find(hWnd) == g_windows.end())
        return FALSE;
    return PostMessageA(hWnd, WM_APP_HANG, dwMilliseconds, 0);
}

BOOL AppWindowDestroy(HWND hWnd)
{
    std::map<HWND, APP_WINDOW>::iterator it = g_windows.find(hWnd);
    if (it == g_windows.end())
        return FALSE;
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
    // A hung window's thread is left behind rather than waited for.
    if (WaitAnswering(it->second.hThread, 5000)) {
        // Only once the thread has ended, as a window left behind still uses its icons.
        DestroyIcon(it->second.hIconSmall);
        DestroyIcon(it->second.hIconBig);
    }
    CloseHandle(it->second.hThread);
    g_windows.erase(it);
    return TRUE;
}

void AppWindowDestroyAll()
{
    // Each call erases its entry whether or not the thread ended in time, so the loop comes to an
    // end.
    while (!g_windows.empty())
        AppWindowDestroy(g_windows.begin()->first);
}
