// HookProbe.exe: a stand-in for Kestrel.exe and the shell's taskbar, to test Kestrel.dll.
// It builds a fake taskbar ("Shell_TrayWnd" > "ReBarWindow32" > "MSTaskSwWClass" > a button
// window) at a fixed place, an ordinary window, and an overlay window of the class the
// library looks for, loads Kestrel.dll by name and installs its hooks with a receiver window.
// Appended to hook.log in the current folder: every hook event ("event N"), every button and
// Esc message its windows get ("mouse TAG LDOWN", "key TAG ESC"), and every button and Esc
// event that Kestrel.dll's hooks let through ("pass LDOWN", "pass ESC"). The last come from
// witness hooks of the probe's own, installed before the library's: low-level hooks are
// called newest first, so the witness sees exactly what the library did not swallow, whatever
// the window system then does with the event. Input the library sent itself is logged with
// " (own)" after it. A second pair of witnesses, installed after the library's, logs when
// each press and Esc arrived ("tick seen ESC T"); the first pair logs when it left the library
// ("tick pass ESC T"), T in milliseconds. Both pairs run in a thread of their own, so that
// they answer while the main thread, which installed the library's hooks and owns the
// receiver, is blocked. The overlay holds one button of the overlay's button class.
//
//   HookProbe.exe [--seconds N] [--foreign-overlay]
//
// Default: the overlay follows the events (up on SHOW and DRAG, down on HIDE), as the program
// would; hook.ready is written once everything is up. Commands are lines in hook.cmd, read
// and deleted every 50 ms: "uninstall", "quit", "block MS" (the main thread sleeps, between the
// lines "blocked" and "unblocked"). It ends by itself after N seconds (default
// 120). --foreign-overlay: only a visible overlay window and no hooks, as another process
// would have it; it writes hook.foreign.ready and reads hook.foreign.cmd.
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "hook/HookContract.h"
#include "hook/OwnInput.h"

typedef BOOL(WINAPI* InstallHookProc)(HWND);
typedef void(WINAPI* UninstallHookProc)(void);

// Screen layout on the 1024 x 768 test display. The task switch is (150,730)-(850,766), its
// button (160,734)-(840,762); the rest of the rebar is x 850..1024; x 0..100 is the bare taskbar.
static const RECT kTaskbar = {0, 728, 1024, 768};
static const RECT kRebar = {100, 0, 1024, 40};     // in the taskbar
static const RECT kTaskSwitch = {50, 2, 750, 38};  // in the rebar
static const RECT kButton = {10, 4, 690, 32};      // in the task switch
static const RECT kOverlay = {150, 730, 850, 766}; // screen, over the task switch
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
static HHOOK g_hSeenMouse;
static HHOOK g_hSeenKeyboard;
static CRITICAL_SECTION g_csLog; // the witness thread logs too

static void Log(const char* format, ...)
{
    if (g_fpLog == NULL)
        return;
    EnterCriticalSection(&g_csLog);
    va_list args;
    va_start(args, format);
    vfprintf(g_fpLog, format, args);
    va_end(args);
    fputc('\n', g_fpLog);
    fflush(g_fpLog);
    LeaveCriticalSection(&g_csLog);
}

static const char* TagOf(HWND hWnd)
{
    const char* lpsz = (const char*)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    return lpsz != NULL ? lpsz : "?";
}

static void ShowOverlay(BOOL bShow)
{
    if (bShow)
        SetWindowPos(g_hWndOverlay, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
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
        } else if (strncmp(line, "block ", 6) == 0) {
            Log("blocked");
            Sleep((DWORD)atoi(line + 6));
            Log("unblocked");
        }
    }
    fclose(fp);
    DeleteFileA(g_lpszCommandFile);
}

static const char* ButtonName(WPARAM wParam)
{
    switch (wParam) {
    case WM_LBUTTONDOWN:
        return "LDOWN";
    case WM_LBUTTONUP:
        return "LUP";
    case WM_MBUTTONDOWN:
        return "MDOWN";
    case WM_MBUTTONUP:
        return "MUP";
    default:
        return NULL;
    }
}

static const char* OwnSuffix(ULONG_PTR uExtra)
{
    return uExtra == KESTREL_MARK_CLICK_BACK || uExtra == KESTREL_MARK_OVERLAY_PRESS ? " (own)" : "";
}

static LRESULT CALLBACK WitnessMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const char* lpszName = ButtonName(wParam);
    if (nCode == HC_ACTION && lpszName != NULL) {
        Log("pass %s%s", lpszName, OwnSuffix(((const MSLLHOOKSTRUCT*)lParam)->dwExtraInfo));
        if (wParam == WM_LBUTTONDOWN || wParam == WM_MBUTTONDOWN)
            Log("tick pass %s %lu", lpszName, GetTickCount());
    }
    return CallNextHookEx(g_hWitnessMouse, nCode, wParam, lParam);
}

static bool IsEsc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return nCode == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN) &&
           ((const KBDLLHOOKSTRUCT*)lParam)->vkCode == VK_ESCAPE;
}

static LRESULT CALLBACK WitnessKeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (IsEsc(nCode, wParam, lParam)) {
        Log("pass ESC");
        Log("tick pass ESC %lu", GetTickCount());
    }
    return CallNextHookEx(g_hWitnessKeyboard, nCode, wParam, lParam);
}

static LRESULT CALLBACK SeenMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && (wParam == WM_LBUTTONDOWN || wParam == WM_MBUTTONDOWN))
        Log("tick seen %s %lu", ButtonName(wParam), GetTickCount());
    return CallNextHookEx(g_hSeenMouse, nCode, wParam, lParam);
}

static LRESULT CALLBACK SeenKeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (IsEsc(nCode, wParam, lParam))
        Log("tick seen ESC %lu", GetTickCount());
    return CallNextHookEx(g_hSeenKeyboard, nCode, wParam, lParam);
}

// The witness thread: the "pass" pair at once, the "seen" pair on WM_APP (once the library's
// hooks are in), each followed by the event in lParam being set.
static DWORD WINAPI WitnessThreadProc(LPVOID lpReady)
{
    MSG msg;
    PeekMessageA(&msg, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    g_hWitnessMouse = SetWindowsHookExA(WH_MOUSE_LL, WitnessMouseProc, GetModuleHandleA(NULL), 0);
    g_hWitnessKeyboard = SetWindowsHookExA(WH_KEYBOARD_LL, WitnessKeyboardProc, GetModuleHandleA(NULL), 0);
    SetEvent((HANDLE)lpReady);
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (msg.hwnd == NULL && msg.message == WM_APP) {
            g_hSeenMouse = SetWindowsHookExA(WH_MOUSE_LL, SeenMouseProc, GetModuleHandleA(NULL), 0);
            g_hSeenKeyboard = SetWindowsHookExA(WH_KEYBOARD_LL, SeenKeyboardProc, GetModuleHandleA(NULL), 0);
            SetEvent((HANDLE)msg.lParam);
        }
        DispatchMessageA(&msg);
    }
    const HHOOK hooks[] = {g_hWitnessMouse, g_hWitnessKeyboard, g_hSeenMouse, g_hSeenKeyboard};
    for (HHOOK h : hooks)
        if (h != NULL)
            UnhookWindowsHookEx(h);
    return 0;
}

static LRESULT CALLBACK ProbeWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        Log("mouse %s LDOWN%s", TagOf(hWnd), OwnSuffix((ULONG_PTR)GetMessageExtraInfo()));
        return 0;
    case WM_LBUTTONUP:
        Log("mouse %s LUP", TagOf(hWnd));
        return 0;
    case WM_MBUTTONDOWN:
        Log("mouse %s MDOWN", TagOf(hWnd));
        return 0;
    case WM_MBUTTONUP:
        Log("mouse %s MUP", TagOf(hWnd));
        return 0;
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

static HWND Create(DWORD dwExStyle, const char* lpszClass, const char* lpszTag, DWORD dwStyle, const RECT& rc,
                   HWND hWndParent)
{
    HWND hWnd = CreateWindowExA(dwExStyle, lpszClass, lpszTag, dwStyle, rc.left, rc.top, rc.right - rc.left,
                                rc.bottom - rc.top, hWndParent, NULL, GetModuleHandleA(NULL), NULL);
    if (hWnd != NULL)
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)lpszTag);
    return hWnd;
}

// The fake taskbar has a thread of its own, as the shell's taskbar is another program's: the
// input that reaches it does not wait for the main thread (under Wine a window's input is read
// by the thread that owns it).
static HWND g_hWndShellButton;

static DWORD WINAPI ShellThreadProc(LPVOID lpReady)
{
    HWND hWndTaskbar = Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "Shell_TrayWnd", "taskbar", WS_POPUP | WS_VISIBLE,
                              kTaskbar, NULL);
    HWND hWndRebar = Create(0, "ReBarWindow32", "rebar", WS_CHILD | WS_VISIBLE, kRebar, hWndTaskbar);
    HWND hWndTaskSwitch = Create(0, "MSTaskSwWClass", "taskswitch", WS_CHILD | WS_VISIBLE, kTaskSwitch, hWndRebar);
    g_hWndShellButton = Create(0, "HookProbeButton", "button", WS_CHILD | WS_VISIBLE, kButton, hWndTaskSwitch);
    SetEvent((HANDLE)lpReady);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (hWndTaskbar != NULL)
        DestroyWindow(hWndTaskbar);
    return 0;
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

    InitializeCriticalSection(&g_csLog);
    if (!Register("HookProbeReceiver", RGB(0, 0, 0)) || !Register(KSTR_OVERLAY_CLASS, RGB(255, 160, 0)) ||
        !Register(KSTR_BUTTON_CLASS, RGB(255, 200, 80)))
        return 2;
    g_hWndReceiver = Create(0, "HookProbeReceiver", "receiver", WS_POPUP, kForeignOverlay, NULL);
    if (g_hWndReceiver == NULL)
        return 2;

    if (bForeign) {
        HWND hWnd = Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, KSTR_OVERLAY_CLASS, "foreign-overlay",
                           WS_POPUP | WS_VISIBLE, kForeignOverlay, NULL);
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
    HANDLE hShellReady = CreateEventA(NULL, FALSE, FALSE, NULL);
    DWORD dwShellThread = 0;
    HANDLE hShell = CreateThread(NULL, 0, ShellThreadProc, hShellReady, 0, &dwShellThread);
    if (hShell == NULL || WaitForSingleObject(hShellReady, 5000) != WAIT_OBJECT_0) {
        Log("setup failed: taskbar thread");
        return 2;
    }
    g_hWndOther = Create(0, "HookProbeOther", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kOther, NULL);
    g_hWndOverlay = Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, KSTR_OVERLAY_CLASS, "overlay", WS_POPUP, kOverlay, NULL);
    const RECT rcOverlayButton = {0, 0, kOverlay.right - kOverlay.left, kOverlay.bottom - kOverlay.top};
    HWND hWndOverlayButton = g_hWndOverlay != NULL ? Create(0, KSTR_BUTTON_CLASS, "overlaybutton",
                                                            WS_CHILD | WS_VISIBLE, rcOverlayButton, g_hWndOverlay)
                                                   : NULL;
    if (g_hWndShellButton == NULL || g_hWndOther == NULL || hWndOverlayButton == NULL) {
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
    HANDLE hWitnessReady = CreateEventA(NULL, FALSE, FALSE, NULL);
    DWORD dwWitnessThread = 0;
    HANDLE hWitness = CreateThread(NULL, 0, WitnessThreadProc, hWitnessReady, 0, &dwWitnessThread);
    if (hWitness == NULL || WaitForSingleObject(hWitnessReady, 5000) != WAIT_OBJECT_0 || g_hWitnessMouse == NULL ||
        g_hWitnessKeyboard == NULL) {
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
    PostThreadMessageA(dwWitnessThread, WM_APP, 0, (LPARAM)hWitnessReady);
    if (WaitForSingleObject(hWitnessReady, 5000) != WAIT_OBJECT_0 || g_hSeenMouse == NULL || g_hSeenKeyboard == NULL) {
        Log("setup failed: second witness hooks");
        return 2;
    }
    TouchFile("hook.ready");

    int rc = MessageLoop();
    g_pUninstall();
    PostThreadMessageA(dwWitnessThread, WM_QUIT, 0, 0);
    WaitForSingleObject(hWitness, 5000);
    PostThreadMessageA(dwShellThread, WM_QUIT, 0, 0);
    WaitForSingleObject(hShell, 5000);
    Log("exit");
    fclose(g_fpLog);
    return rc;
}
