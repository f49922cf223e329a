// HookProbe.exe: a stand-in for Kestrel.exe and the shell's taskbar, to test Kestrel.dll.
// It builds a fake taskbar ("Shell_TrayWnd" > "ReBarWindow32" > "MSTaskSwWClass" > a button
// window) at a fixed place, an ordinary window, and an overlay window of the class the
// library looks for, loads Kestrel.dll by name and installs its hooks with a receiver window.
// Appended to hook.log in the current folder: every hook event ("event N"), every button and
// Esc message its windows get ("mouse TAG LDOWN", "key TAG ESC"), and every button and Esc
// event that Kestrel.dll's hooks let through ("pass LDOWN", "pass ESC"). The last come from
// witness hooks of the probe's own, installed before the library's: low-level hooks are
// called newest first, so the witness sees exactly what the library did not swallow, whatever
// the window system then does with the event.
//
//   HookProbe.exe [--seconds N] [--foreign-overlay]
//
// Default: the overlay follows the events (up on SHOW and DRAG, down on HIDE), as the program
// would; hook.ready is written once everything is up. Commands are lines in hook.cmd, read
// and deleted every 50 ms: "uninstall", "quit". It ends by itself after N seconds (default
// 120). --foreign-overlay: only a visible overlay window and no hooks, as another process
// would have it; it writes hook.foreign.ready and reads hook.foreign.cmd.
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "hook/HookContract.h"

typedef BOOL(WINAPI* InstallHookProc)(HWND);
typedef void(WINAPI* UninstallHookProc)(void);

// Screen layout on the 1024 x 768 test display. The task switch is (150,730)-(850,766), its
// button (160,734)-(840,762); the rest of the rebar is x 850..1024; x 0..100 is the bare taskbar.
static const RECT kTaskbar = {0, 728, 1024, 768};
static const RECT kRebar = {100, 0, 1024, 40};       // in the taskbar
static const RECT kTaskSwitch = {50, 2, 750, 38};    // in the rebar
static const RECT kButton = {10, 4, 690, 32};        // in the task switch
static const RECT kOverlay = {150, 730, 850, 766};   // screen, over the task switch
static const RECT kOther = {300, 200, 700, 500};
static const RECT kForeignOverlay = {0, 0, 200, 30};

static FILE* g_fpLog;
static HWND g_hWndReceiver;
static HWND g_hWndOverlay;
static HWND g_hWndOther;
static InstallHookProc g_pInstall;
static UninstallHookProc g_pUninstall;
static DWORD g_dwDeadline;
static HHOOK g_hWitnessMouse;
static HHOOK g_hWitnessKeyboard;

static void Log(const char* format, ...)
{
    if (g_fpLog == NULL)
        return;
    va_list args;
    va_start(args, format);
    vfprintf(g_fpLog, format, args);
    va_end(args);
    fputc('\n', g_fpLog);
    fflush(g_fpLog);
}

static const char* TagOf(HWND hWnd)
{
    const char* lpsz = (const char*)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    return lpsz != NULL ? lpsz : "?";
}

static void ShowOverlay(BOOL bShow)
{
    if (bShow)
        SetWindowPos(g_hWndOverlay, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        ShowWindow(g_hWndOverlay, SW_HIDE);
}

static const char* g_lpszCommandFile = "hook.cmd";

static void RunCommands()
{
    FILE* fp = fopen(g_lpszCommandFile, "r");
    if (fp == NULL)
        return;
    char line[64];
    while (fgets(line, sizeof(line), fp) != NULL) {
        line[strcspn(line, "\r\n")] = 0;
        if (strcmp(line, "uninstall") == 0 && g_pUninstall != NULL) {
            g_pUninstall();
            Log("api uninstalled");
        } else if (strcmp(line, "quit") == 0) {
            g_dwDeadline = GetTickCount();
        }
    }
    fclose(fp);
    DeleteFileA(g_lpszCommandFile);
}

static LRESULT CALLBACK WitnessMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION) {
        switch (wParam) {
        case WM_LBUTTONDOWN: Log("pass LDOWN"); break;
        case WM_LBUTTONUP: Log("pass LUP"); break;
        case WM_MBUTTONDOWN: Log("pass MDOWN"); break;
        case WM_MBUTTONUP: Log("pass MUP"); break;
        }
    }
    return CallNextHookEx(g_hWitnessMouse, nCode, wParam, lParam);
}

static LRESULT CALLBACK WitnessKeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN) &&
        ((const KBDLLHOOKSTRUCT*)lParam)->vkCode == VK_ESCAPE)
        Log("pass ESC");
    return CallNextHookEx(g_hWitnessKeyboard, nCode, wParam, lParam);
}

static LRESULT CALLBACK ProbeWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_LBUTTONDOWN: Log("mouse %s LDOWN", TagOf(hWnd)); return 0;
    case WM_LBUTTONUP: Log("mouse %s LUP", TagOf(hWnd)); return 0;
    case WM_MBUTTONDOWN: Log("mouse %s MDOWN", TagOf(hWnd)); return 0;
    case WM_MBUTTONUP: Log("mouse %s MUP", TagOf(hWnd)); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            Log("key %s ESC", TagOf(hWnd));
        return 0;
    case WM_APP_TBEVENT:
        Log("event %d", (int)wParam);
        if (hWnd == g_hWndReceiver && g_hWndOverlay != NULL)
            ShowOverlay(wParam != TBEVENT_HIDE);
        return 0;
    case WM_TIMER:
        RunCommands();
        if ((LONG)(GetTickCount() - g_dwDeadline) >= 0)
            PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        return 0; // only the deadline or "quit" ends the probe
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Distinct colours make a screenshot readable.
static BOOL Register(const char* lpszClass, COLORREF crBack)
{
    WNDCLASSA wc;
    memset(&wc, 0, sizeof(wc));
    wc.lpfnWndProc = ProbeWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(crBack);
    wc.lpszClassName = lpszClass;
    return RegisterClassA(&wc) != 0;
}

static HWND Create(DWORD dwExStyle, const char* lpszClass, const char* lpszTag, DWORD dwStyle, const RECT& rc, HWND hWndParent)
{
    HWND hWnd = CreateWindowExA(dwExStyle, lpszClass, lpszTag, dwStyle, rc.left, rc.top, rc.right - rc.left,
                                rc.bottom - rc.top, hWndParent, NULL, GetModuleHandleA(NULL), NULL);
    if (hWnd != NULL)
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)lpszTag);
    return hWnd;
}

static void TouchFile(const char* lpszName)
{
    FILE* fp = fopen(lpszName, "w");
    if (fp != NULL)
        fclose(fp);
}

static int MessageLoop()
{
    SetTimer(g_hWndReceiver, 1, 50, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int nSeconds = 120;
    BOOL bForeign = FALSE;
    for (int i = 1; i < __argc; i++) {
        if (strcmp(__argv[i], "--seconds") == 0 && i + 1 < __argc)
            nSeconds = atoi(__argv[++i]);
        else if (strcmp(__argv[i], "--foreign-overlay") == 0)
            bForeign = TRUE;
    }
    g_dwDeadline = GetTickCount() + (DWORD)nSeconds * 1000;

    if (!Register("HookProbeReceiver", RGB(0, 0, 0)) || !Register(KSTR_OVERLAY_CLASS, RGB(255, 160, 0)))
        return 2;
    g_hWndReceiver = Create(0, "HookProbeReceiver", "receiver", WS_POPUP, kForeignOverlay, NULL);
    if (g_hWndReceiver == NULL)
        return 2;

    if (bForeign) {
        HWND hWnd = Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, KSTR_OVERLAY_CLASS, "foreign-overlay", WS_POPUP | WS_VISIBLE,
                           kForeignOverlay, NULL);
        if (hWnd == NULL)
            return 2;
        g_lpszCommandFile = "hook.foreign.cmd";
        TouchFile("hook.foreign.ready");
        return MessageLoop();
    }

    g_fpLog = fopen("hook.log", "w");
    if (g_fpLog == NULL)
        return 2;
    if (!Register("Shell_TrayWnd", RGB(40, 60, 140)) || !Register("ReBarWindow32", RGB(80, 110, 190)) ||
        !Register("MSTaskSwWClass", RGB(120, 160, 230)) || !Register("HookProbeButton", RGB(200, 220, 250)) ||
        !Register("HookProbeOther", RGB(230, 230, 230))) {
        Log("setup failed: classes");
        return 2;
    }
    HWND hWndTaskbar = Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "Shell_TrayWnd", "taskbar", WS_POPUP | WS_VISIBLE, kTaskbar, NULL);
    HWND hWndRebar = Create(0, "ReBarWindow32", "rebar", WS_CHILD | WS_VISIBLE, kRebar, hWndTaskbar);
    HWND hWndTaskSwitch = Create(0, "MSTaskSwWClass", "taskswitch", WS_CHILD | WS_VISIBLE, kTaskSwitch, hWndRebar);
    HWND hWndButton = Create(0, "HookProbeButton", "button", WS_CHILD | WS_VISIBLE, kButton, hWndTaskSwitch);
    g_hWndOther = Create(0, "HookProbeOther", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kOther, NULL);
    g_hWndOverlay = Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, KSTR_OVERLAY_CLASS, "overlay", WS_POPUP, kOverlay, NULL);
    if (hWndButton == NULL || g_hWndOther == NULL || g_hWndOverlay == NULL) {
        Log("setup failed: windows");
        return 2;
    }
    SetForegroundWindow(g_hWndOther);
    SetFocus(g_hWndOther);

    HMODULE hDll = LoadLibraryA("Kestrel.dll");
    g_pInstall = hDll != NULL ? (InstallHookProc)(void*)GetProcAddress(hDll, "InstallHook") : NULL;
    g_pUninstall = hDll != NULL ? (UninstallHookProc)(void*)GetProcAddress(hDll, "UninstallHook") : NULL;
    if (g_pInstall == NULL || g_pUninstall == NULL) {
        Log("setup failed: Kestrel.dll or its exports");
        return 2;
    }
    g_hWitnessMouse = SetWindowsHookExA(WH_MOUSE_LL, WitnessMouseProc, GetModuleHandleA(NULL), 0);
    g_hWitnessKeyboard = SetWindowsHookExA(WH_KEYBOARD_LL, WitnessKeyboardProc, GetModuleHandleA(NULL), 0);
    if (g_hWitnessMouse == NULL || g_hWitnessKeyboard == NULL) {
        Log("setup failed: witness hooks");
        return 2;
    }
    // The contract's odd calls first, then the install that the gestures run on.
    g_pUninstall();
    Log("api uninstall-first done");
    Log("api install-null %d", g_pInstall(NULL));
    Log("api install-nowindow %d", g_pInstall((HWND)(UINT_PTR)0x7ffe));
    Log("api install %d", g_pInstall(g_hWndReceiver));
    Log("api install-again %d", g_pInstall(g_hWndReceiver));
    g_pUninstall();
    g_pUninstall();
    Log("api uninstall-twice done");
    Log("api reinstall %d", g_pInstall(g_hWndReceiver));
    TouchFile("hook.ready");

    int rc = MessageLoop();
    g_pUninstall();
    UnhookWindowsHookEx(g_hWitnessMouse);
    UnhookWindowsHookEx(g_hWitnessKeyboard);
    Log("exit");
    fclose(g_fpLog);
    return rc;
}
