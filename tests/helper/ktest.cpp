// ktest.exe: the scenario tests' hands inside Wine. It finds the running Kestrel, posts it
// events and commands, reads and closes its message boxes and menus, and can stand in for a
// taskbar window. Console program; prints UTF-8; exit code 0 on success.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "ktest_dialogs.h"
#include "ktest_memory.h"
#include "ktest_sortmode.h"
#include "ktest_window.h"

static void PrintWide(const wchar_t* text)
{
    char buf[4096];
    // The length -1 makes the call convert and count the closing NUL too, so "ab" gives n = 3 and
    // two bytes are written. A text that needs more than the buffer gives 0 and prints nothing.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof(buf), NULL, NULL);
    if (n > 0)
        fwrite(buf, 1, n - 1, stdout);
}

static HWND FindKestrel()
{
    return FindWindowA("KestrelClass", "Kestrel");
}

// Looks first and checks the time afterwards, so a timeout of 0 still gives one look. The unsigned
// difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms. NULL means
// the time ran out.
static HWND WaitKestrel(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        HWND h = FindKestrel();
        if (h != NULL || GetTickCount() - start > timeoutMs)
            return h;
        Sleep(50);
    }
}

struct BoxSearch
{
    HWND found;
};

// Takes a visible window of the system's dialog class with exactly the title "Kestrel". FALSE ends
// the enumeration, so the first match is the one kept.
static BOOL CALLBACK FindBoxProc(HWND hWnd, LPARAM lParam)
{
    wchar_t cls[64], title[64];
    if (!IsWindowVisible(hWnd))
        return TRUE;
    GetClassNameW(hWnd, cls, 64);
    GetWindowTextW(hWnd, title, 64);
    if (wcscmp(cls, L"#32770") == 0 && wcscmp(title, L"Kestrel") == 0) {
        ((BoxSearch*)lParam)->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

static HWND FindBox()
{
    // Stays NULL when no window matches. EnumWindows' own result is no help here, as it is also
    // FALSE when the callback stops it.
    BoxSearch s = {NULL};
    EnumWindows(FindBoxProc, (LPARAM)&s);
    return s.found;
}

static BOOL CALLBACK PrintStaticProc(HWND hWnd, LPARAM)
{
    wchar_t cls[64];
    GetClassNameW(hWnd, cls, 64);
    if (_wcsicmp(cls, L"Static") == 0) {
        wchar_t text[2048];
        text[0] = 0;
        // WM_GETTEXT is sent because GetWindowText does not fetch a control's text from another
        // process. A static without text, such as one that holds an icon, prints no line.
        SendMessageW(hWnd, WM_GETTEXT, 2048, (LPARAM)text);
        if (text[0] != 0) {
            PrintWide(text);
            fputs("\n", stdout);
        }
    }
    return TRUE;
}

// Prints the box's texts and closes it with its first button.
static void ReadAndCloseBox(HWND box)
{
    EnumChildWindows(box, PrintStaticProc, 0);
    fflush(stdout);
    // Posted rather than sent, so ktest does not wait for the box to act on them; it may still be
    // on the screen for a moment after the return.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(box, WM_CLOSE, 0, 0);
}

// Ends with 0 once a box was read and told to close, 2 when none came in time.
static int CmdBox(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        HWND box = FindBox();
        if (box != NULL) {
            ReadAndCloseBox(box);
            return 0;
        }
        if (GetTickCount() - start > timeoutMs)
            return 2;
        Sleep(50);
    }
}

// One look without waiting: the caller must first give an unwanted box the time to appear. A box
// that is there is printed and closed as well, so that it does not stand in the way of later
// steps.
static int CmdNoBox()
{
    HWND box = FindBox();
    if (box == NULL)
        return 0;
    fputs("unexpected box:\n", stdout);
    ReadAndCloseBox(box);
    return 1;
}

// "#32768" is the system's class for pop-up menu windows, so a menu of any process matches; a
// caller that wants only its own has to check the process, as CloseOwnMenu does.
static BOOL CALLBACK FindMenuProc(HWND hWnd, LPARAM lParam)
{
    char cls[16];
    GetClassNameA(hWnd, cls, sizeof(cls));
    if (strcmp(cls, "#32768") == 0 && IsWindowVisible(hWnd)) {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

#ifndef MN_GETHMENU
#define MN_GETHMENU 0x01E1
#endif

// Waits for a pop-up menu, prints its items ("id<TAB>text", "-" for a separator), closes it.
static int CmdMenu(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    HWND menuWnd = NULL;
    while (menuWnd == NULL) {
        // The callback writes menuWnd only on a match, so NULL after the call means to look again.
        EnumWindows(FindMenuProc, (LPARAM)&menuWnd);
        if (menuWnd == NULL) {
            if (GetTickCount() - start > timeoutMs)
                return 2;
            Sleep(50);
        }
    }
    HMENU hMenu = (HMENU)SendMessageW(menuWnd, MN_GETHMENU, 0, 0);
    // Without a handle the count is -1, the same as GetMenuItemCount gives on failure. The loop
    // below then does nothing and the size is printed instead.
    int count = hMenu != NULL ? GetMenuItemCount(hMenu) : -1;
    for (int i = 0; i < count; i++) {
        MENUITEMINFOW mii;
        wchar_t text[256];
        ZeroMemory(&mii, sizeof(mii));
        // The record is set up anew for each item, because the call reads cbSize and cch and
        // overwrites cch with the length of the text.
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_TYPE;
        mii.dwTypeData = text;
        mii.cch = 256;
        // Leaves an empty string to print if the call stores no text.
        text[0] = 0;
        if (!GetMenuItemInfoW(hMenu, i, TRUE, &mii))
            continue;
        if (mii.fType & MFT_SEPARATOR) {
            fputs("-\n", stdout);
        } else {
            printf("%u\t", mii.wID);
            PrintWide(text);
            fputs("\n", stdout);
        }
    }
    fflush(stdout);
    // An Escape closes one menu level, so two also cover a pop-up with one submenu open.
    PostMessageW(menuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(menuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    if (count <= 0) {
        // Wine does not share menus between processes: report the pop-up's size instead, which
        // the caller compares with the size of the resource shown by "menusize".
        RECT rc;
        GetWindowRect(menuWnd, &rc);
        printf("size %ldx%ld\n", rc.right - rc.left, rc.bottom - rc.top);
    }
    fflush(stdout);
    return 0;
}

// Runs on a thread of its own because TrackPopupMenu keeps its caller until the menu is closed. It
// looks up to 100 times, 50 ms apart, which is about 5 seconds, then gives up with 1.
static DWORD WINAPI CloseOwnMenu(LPVOID)
{
    for (int i = 0; i < 100; i++) {
        HWND menuWnd = NULL;
        EnumWindows(FindMenuProc, (LPARAM)&menuWnd);
        if (menuWnd != NULL) {
            DWORD pid = 0;
            GetWindowThreadProcessId(menuWnd, &pid);
            // The menu found may be another program's; that one is neither measured nor closed,
            // and the next turn looks again.
            if (pid == GetCurrentProcessId()) {
                RECT rc;
                GetWindowRect(menuWnd, &rc);
                printf("size %ldx%ld\n", rc.right - rc.left, rc.bottom - rc.top);
                fflush(stdout);
                PostMessageW(menuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
                PostMessageW(menuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
                return 0;
            }
        }
        Sleep(50);
    }
    return 1;
}

// Shows the first pop-up of menu NAME from EXE in this process and prints its size.
static int CmdMenuSize(const char* exe, const char* name)
{
    // Loaded as data, the program's resources can be read without any of its code being run.
    HMODULE hMod = LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
    HMENU hMenu = hMod != NULL ? LoadMenuA(hMod, name) : NULL;
    if (hMenu == NULL)
        return 1;
    // TrackPopupMenu needs an owner window that belongs to the calling thread; this one is never
    // shown.
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, NULL, NULL, NULL, NULL);
    // Must start before TrackPopupMenu, which does not return while the menu is open: this thread
    // is what closes it.
    HANDLE thread = CreateThread(NULL, 0, CloseOwnMenu, NULL, 0, NULL);
    SetForegroundWindow(owner);
    // TPM_RETURNCMD makes a choice the return value instead of a WM_COMMAND to the owner; the
    // value is not used.
    TrackPopupMenu(GetSubMenu(hMenu, 0), TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_RETURNCMD, 10, 10, 0, owner, NULL);
    // Longer than the thread's own 5 seconds or so of looking (100 x 50 ms), so its size line is
    // normally out before the process ends.
    WaitForSingleObject(thread, 6000);
    CloseHandle(thread);
    DestroyMenu(hMenu);
    DestroyWindow(owner);
    return 0;
}

static LRESULT CALLBACK FakeProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    return DefWindowProcA(h, m, w, l);
}

// A window of class "Shell_TrayWnd" with three generations of children, shown topmost, so
// that the cursor test has a taskbar to find; lives for the given seconds.
static int CmdFakeTray(int x, int y, int w, int h, int seconds)
{
    // The order is the nesting: the first is the top-level window, and each later class is created
    // as the child of the one before it.
    const char* classes[] = {"Shell_TrayWnd", "ReBarWindow32", "MSTaskSwWClass", "KtestButton"};
    HINSTANCE hInst = GetModuleHandleA(NULL);
    for (const char* cls : classes) {
        WNDCLASSA wc;
        ZeroMemory(&wc, sizeof(wc));
        wc.lpfnWndProc = FakeProc;
        wc.hInstance = hInst;
        // A window class takes a system colour in place of a brush as the colour's index plus one.
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = cls;
        RegisterClassA(&wc);
    }
    HWND tray = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, classes[0], "", WS_POPUP | WS_VISIBLE, x, y, w, h,
                                NULL, NULL, hInst, NULL);
    // Each new window becomes the parent of the next. If one fails, parent is NULL, and a WS_CHILD
    // window cannot be created without a parent, so the NULL carries through to the single check
    // after the loop.
    HWND parent = tray;
    for (int i = 1; i < 4; i++)
        parent = CreateWindowExA(0, classes[i], "", WS_CHILD | WS_VISIBLE, 0, 0, w, h, parent, NULL, hInst, NULL);
    if (tray == NULL || parent == NULL)
        return 1;
    SetWindowPos(tray, HWND_TOPMOST, x, y, w, h, SWP_SHOWWINDOW);
    // "first" means that a lookup by class name meets this window; "not-first" that another
    // "Shell_TrayWnd" is found before it. The flush lets a caller that reads through a pipe go on
    // at once.
    printf("ready %s\n", FindWindowA("Shell_TrayWnd", NULL) == tray ? "first" : "not-first");
    fflush(stdout);
    DWORD end = GetTickCount() + (DWORD)seconds * 1000;
    while (GetTickCount() < end) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Wakes at the latest after 50 ms, so the end time is noticed even when no message comes.
        MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
    }
    // Destroys the nested children with it.
    DestroyWindow(tray);
    return 0;
}

static BOOL CALLBACK PrintMonitorProc(HMONITOR, HDC, LPRECT rc, LPARAM)
{
    // Coordinates of the virtual screen: a monitor left of or above the primary one has negative
    // values.
    printf("%ld,%ld,%ld,%ld ", rc->left, rc->top, rc->right, rc->bottom);
    return TRUE;
}

// The monitors as this desktop has them, "L,T,R,B " each in EnumDisplayMonitors' order.
static int CmdMonitors()
{
    if (!EnumDisplayMonitors(NULL, NULL, PrintMonitorProc, 0))
        return 1;
    putchar('\n');
    return 0;
}

// 0 says only that the message was queued, not that Kestrel has handled it; SendKestrel is the one
// that waits for an answer.
static int Post(UINT msg, WPARAM w, LPARAM l)
{
    HWND h = FindKestrel();
    if (h == NULL) {
        fputs("no Kestrel window\n", stderr);
        return 1;
    }
    return PostMessageA(h, msg, w, l) ? 0 : 1;
}

// Sends Kestrel's main window a message as the system does (WM_QUERYENDSESSION, WM_ENDSESSION)
// and prints the answer once it came.
static int SendKestrel(UINT msg, WPARAM w, LPARAM l)
{
    HWND h = FindKestrel();
    if (h == NULL) {
        fputs("no Kestrel window\n", stderr);
        return 1;
    }
    DWORD_PTR dwResult = 0;
    // 3 keeps a Kestrel that hangs or does not answer within 20 seconds apart from one that is not
    // running, which gives 1.
    if (!SendMessageTimeoutA(h, msg, w, l, SMTO_ABORTIFHUNG, 20000, &dwResult))
        return 3;
    printf("%ld\n", (long)dwResult);
    return 0;
}

// A command record to Kestrel's main window as another Kestrel.exe sends it, or a forged one:
// the window named in wParam (0: a message-only window of this process), the process id the
// record names (0: this process's) and the data's size. Prints the answer, 0 or 1.
static int CmdCopyData(UINT uCommand, HWND hWndNamed, DWORD dwProcess, DWORD cbData)
{
    HWND h = FindKestrel();
    if (h == NULL)
        return 1;
    // Belongs to this process, so by default the window in wParam and the process id in the record
    // name the same sender. Passing either argument makes them differ.
    HWND hWndOwn = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    // Four values are filled in and the other four are zero. cbData is told to the receiver
    // independently of that, so that a record of the wrong size can be sent.
    DWORD adwRecord[8] = {0x4B535443u, 16, uCommand, dwProcess != 0 ? dwProcess : GetCurrentProcessId()};
    COPYDATASTRUCT cds = {0x4B434D44u, cbData, adwRecord};
    DWORD_PTR dwResult = 0;
    LRESULT lSent = SendMessageTimeoutA(h, WM_COPYDATA, (WPARAM)(hWndNamed != NULL ? hWndNamed : hWndOwn), (LPARAM)&cds,
                                        SMTO_ABORTIFHUNG, 5000, &dwResult);
    // Only after the send, so that the window still exists while Kestrel handles the message and
    // may look it up.
    DestroyWindow(hWndOwn);
    // -1 stands for no answer at all, apart from Kestrel's own 0 or 1.
    printf("%d\n", lSent != 0 ? (int)dwResult : -1);
    return lSent != 0 ? 0 : 1;
}

// Waits until the taskbar window "Shell_TrayWnd" has a child (a shell's taskbar drawn).
static int CmdTrayReady(DWORD timeoutMs)
{
    // The window alone is not enough, as it can exist before its children do. Ends with 1 on
    // timeout, where the box and menu commands give 2.
    const DWORD start = GetTickCount();
    for (;;) {
        HWND h = FindWindowA("Shell_TrayWnd", NULL);
        if (h != NULL && GetWindow(h, GW_CHILD) != NULL)
            return 0;
        if (GetTickCount() - start > timeoutMs)
            return 1;
        Sleep(50);
    }
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fputs(
            "usage: ktest find|trayready|tbevent|command|send|traynotify|box|nobox|menu|taskbarcreated|faketray|memory|procinfo|activate|close|tbcycle|buttons|monitors|holdlock|ping|overlaysend|dlg|win ...\n",
            stderr);
        return 64;
    }
    const char* cmd = argv[1];
    // Worked out before the command is known, so it means something only to commands whose first
    // argument is a time. Base 0 reads "0x10" as 16 and "010" as 8; text that is no number gives
    // 0.
    DWORD timeout = argc > 2 ? (DWORD)strtoul(argv[2], NULL, 0) : 5000;
    // These two get the whole command line and take their arguments apart themselves.
    if (strcmp(cmd, "dlg") == 0)
        return CmdDialog(argc, argv);
    if (strcmp(cmd, "win") == 0)
        return CmdWindow(argc, argv);
    if (strcmp(cmd, "find") == 0)
        return WaitKestrel(timeout) != NULL ? 0 : 1;
    // With too few arguments a condition like this one fails, and the call falls through to "bad
    // arguments" at the end. The number lies in the WM_APP range, so it has a meaning only to
    // Kestrel's window and must match what that expects.
    if (strcmp(cmd, "tbevent") == 0 && argc > 2)
        return Post(0x8100, (WPARAM)strtoul(argv[2], NULL, 0), 0);
    if (strcmp(cmd, "command") == 0 && argc > 2)
        return Post(WM_COMMAND, (WPARAM)strtoul(argv[2], NULL, 0), 0);
    if (strcmp(cmd, "send") == 0 && argc > 4)
        return SendKestrel((UINT)strtoul(argv[2], NULL, 0), (WPARAM)strtoul(argv[3], NULL, 0),
                           (LPARAM)strtoul(argv[4], NULL, 0));
    if (strcmp(cmd, "traynotify") == 0 && argc > 3)
        return Post(0x8200, (WPARAM)strtoul(argv[2], NULL, 0), (LPARAM)strtoul(argv[3], NULL, 0));
    if (strcmp(cmd, "trayready") == 0)
        return CmdTrayReady(timeout);
    if (strcmp(cmd, "box") == 0)
        return CmdBox(timeout);
    if (strcmp(cmd, "nobox") == 0)
        return CmdNoBox();
    if (strcmp(cmd, "menu") == 0)
        return CmdMenu(timeout);
    if (strcmp(cmd, "menusize") == 0 && argc > 3)
        return CmdMenuSize(argv[2], argv[3]);
    // The message the shell broadcasts when it has created its taskbar. Registering the same name
    // gives the same number in every process, and the broadcast reaches other programs' top-level
    // windows too.
    if (strcmp(cmd, "taskbarcreated") == 0)
        return PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0) ? 0 : 1;
    if (strcmp(cmd, "memory") == 0)
        return CmdMemory(FindKestrel());
    // atoi takes a sign, so a tray can be placed on a monitor with negative coordinates.
    if (strcmp(cmd, "faketray") == 0 && argc > 6)
        return CmdFakeTray(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    if (strcmp(cmd, "activate") == 0 && argc > 2)
        return CmdActivate(argv[2], argc > 3 ? argv[3] : NULL);
    if (strcmp(cmd, "close") == 0 && argc > 2)
        return CmdClose(argv[2], argc > 3 ? argv[3] : NULL);
    if (strcmp(cmd, "procinfo") == 0)
        return CmdProcInfo(FindKestrel());
    if (strcmp(cmd, "overlaysend") == 0 && argc > 4)
        return CmdOverlaySend((UINT)strtoul(argv[2], NULL, 0), (WPARAM)strtoul(argv[3], NULL, 0),
                              (LPARAM)strtoul(argv[4], NULL, 0));
    if (strcmp(cmd, "holdlock") == 0 && argc > 2)
        return CmdHoldLock((DWORD)strtoul(argv[2], NULL, 0), argc > 3 ? argv[3] : NULL);
    if (strcmp(cmd, "ping") == 0 && argc > 3) {
        // N messages to Kestrel's window, 100 ms apart: prints how many it answered within MS.
        HWND h = FindKestrel();
        const int n = atoi(argv[2]);
        const UINT uMs = (UINT)strtoul(argv[3], NULL, 0);
        // WM_NULL asks for nothing, so an answer shows just that the window's thread is serving
        // messages. "ping 10 200" takes at most about 10 x (200 + 100) ms, 3 seconds. The exit
        // code tells only whether the window was found; the caller judges by the number.
        int nAnswered = 0;
        for (int i = 0; i < n && h != NULL; i++) {
            DWORD_PTR r = 0;
            if (SendMessageTimeoutA(h, WM_NULL, 0, 0, SMTO_NORMAL, uMs, &r))
                nAnswered++;
            Sleep(100);
        }
        printf("%d\n", nAnswered);
        return h != NULL ? 0 : 1;
    }
    if (strcmp(cmd, "buttons") == 0)
        return CmdButtons();
    if (strcmp(cmd, "monitors") == 0)
        return CmdMonitors();
    if (strcmp(cmd, "hotkey") == 0 && argc > 2) {
        // Holds Ctrl+Win+Left as another program would, for MS milliseconds.
        if (!RegisterHotKey(NULL, 1, MOD_CONTROL | MOD_WIN, VK_LEFT))
            return 1;
        // Printed only once the combination is held, so a caller that waits for this line can
        // start Kestrel against it.
        puts("held");
        fflush(stdout);
        const DWORD dwEnd = GetTickCount() + (DWORD)strtoul(argv[2], NULL, 0);
        MSG msg;
        while (GetTickCount() < dwEnd) {
            // The hotkey was registered without a window, so its messages come to this thread's
            // queue; dispatching them calls no window procedure and a press has no effect.
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(20);
        }
        UnregisterHotKey(NULL, 1);
        return 0;
    }
    // Arguments in order: command, window handle, process id, data size. 32 bits are enough for
    // the handle, as window handles carry no more than that even in 64-bit processes.
    if (strcmp(cmd, "copydata") == 0 && argc > 5)
        return CmdCopyData((UINT)strtoul(argv[2], NULL, 0), (HWND)(UINT_PTR)strtoul(argv[3], NULL, 0),
                           (DWORD)strtoul(argv[4], NULL, 0), (DWORD)strtoul(argv[5], NULL, 0));
    if (strcmp(cmd, "tbcycle") == 0 && argc > 2)
        return CmdTbCycle(FindKestrel(), atoi(argv[2]));
    // Reached by an unknown command and by a known one with too few arguments; both end with the
    // same 64 as a call without any.
    fputs("ktest: bad arguments\n", stderr);
    return 64;
}
