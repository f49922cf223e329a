// The hidden main window: tray icon and menu, hook events, help, and the exit path.
#include "app/Main.h"

#include "app/AppRules.h"
#include "app/CommandHandOver.h"
#include "app/CommandLine.h"
#include "app/StartupChecks.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/OptionDialog.h"
#include "hook/HookContract.h"
#include "misc/PathRules.h"
#include "misc/Trace.h"
#include "order/OrderCommandTable.h"
#include "order/OrderKeeper.h"
#include "resources/ResourceIds.h"
#include "settings/DataMgr.h"
#include "sortmode/MoveLoopEnd.h"
#include "sortmode/TaskbarMgr.h"
#include "taskbar/RemoteExchange.h"

#include <stdio.h>

#include <new>

// Broadcast by a (re)started shell: every tray icon is gone and must be added again.
static UINT s_uTaskbarCreated = 0;

BOOL CreateMainWindow()
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.style = 0;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = g_hInstance;
    wc.hIcon = LoadIconA(g_hInstance, MAKEINTRESOURCEA(IDI_KESTREL));
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.lpszClassName = KESTREL_MAIN_CLASS;
    if (!RegisterClassA(&wc)) {
        ShowStartupError(308, L"ウィンドウクラスの登録に失敗しました.\n\n - [InitMainWindow] RegisterClass()",
                         L"Failed to regist window classes.\n\n - [InitMainWindow] RegisterClass()");
        return FALSE;
    }

    TraceOut(3, "[CreateMainWindow] Create main window");
    g_hWndMain = CreateWindowExA(0, KESTREL_MAIN_CLASS, KESTREL_TITLE, WS_POPUP, 0, 0, 0, 0, NULL, NULL, g_hInstance,
                                 NULL);
    if (g_hWndMain == NULL) {
        ShowStartupError(316, L"ウィンドウの作成に失敗しました.\n - [InitMainWindow] CreateWindow()",
                         L"Failed to create a window.\n - [InitMainWindow] CreateWindow()");
        TraceOut(1, "[CreateMainWindow] ***ERROR*** : Failed to create main window");
        return FALSE;
    }
    TraceOut(3, "[CreateMainWindow] hWnd = 0x%X", (unsigned)(UINT_PTR)g_hWndMain);
    ShowWindow(g_hWndMain, SW_HIDE);
    UpdateWindow(g_hWndMain);
    return TRUE;
}

static void ShowTrayMenu(HWND hWnd)
{
    char szName[32];
    snprintf(szName, sizeof(szName), "IDM_MENU_TRAYICON_%02d", g_DataMgr.Language);
    HMENU hMenu = LoadMenuA(g_hInstance, szName);
    if (hMenu == NULL)
        return;
    HMENU hPopup = GetSubMenu(hMenu, 0);
    if (hPopup != NULL) {
        const BOOL bUndo = g_lpOrderKeeper != NULL && g_lpOrderKeeper->CanUndo();
        EnableMenuItem(hPopup, IDM_SORT_UNDO, MF_BYCOMMAND | (bUndo ? MF_ENABLED : MF_GRAYED));
        POINT pt;
        GetCursorPos(&pt);
        // Foreground first, or the menu would not close when the user clicks elsewhere.
        SetForegroundWindow(hWnd);
        TrackPopupMenu(hPopup, TPM_RIGHTBUTTON | TPM_LEFTALIGN, pt.x, pt.y, 0, hWnd, NULL);
        PostMessageA(hWnd, WM_NULL, 0, 0);
    }
    DestroyMenu(hMenu);
}

static void OpenHelpFile()
{
    char szExe[MAX_PATH] = "";
    char szHelp[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, szExe, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    if (!ReplacePathTail(szExe, 4, g_DataMgr.Language == 0 ? ".chm" : "_EN.chm", szHelp, sizeof(szHelp)))
        return;
    // Opening a missing file shows nothing at all: the user is told which file it is instead.
    const DWORD dwAttributes = GetFileAttributesA(szHelp);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        TraceOut(2, "[OpenHelpFile] ***WARNING*** : %s not found", szHelp);
        ShowHelpMissing(szHelp);
        return;
    }
    ShellExecuteA(NULL, "open", szHelp, NULL, NULL, SW_SHOWNORMAL);
}

BOOL OnOptionsApplied(HWND hWndOwner)
{
    if (g_lpOrderKeeper == NULL || g_lpOrderKeeper->UpdateHotKeys())
        return TRUE;
    ShowHotKeyConflict(hWndOwner);
    return FALSE;
}

// The system ends the process at any time once this returns: the exit path runs here, so a
// sort mode still up is applied and saved as Exit does. Not from inside a read or an apply of
// the taskbar (this message can come while one waits for the shell): that one is left as it is.
static void OnEndSession(HWND hWnd)
{
    if (g_lpTaskbarMgr != NULL && g_lpTaskbarMgr->IsSortModeBusy() && !g_lpTaskbarMgr->m_bShowing) {
        TraceOut(2, "[OnEndSession] ***WARNING*** : The session ends while the taskbar is being read or changed");
        return;
    }
    TraceOut(3, "[OnEndSession] The session ends: exit");
    DestroyWindow(hWnd);
    // What the start-up's finish would write: it is not reached before the system ends us.
    g_DataMgr.SavePending(g_szIniPath);
}

// The process's exit code, taken by WM_QUIT.
static int s_nQuitCode = 0;

LRESULT CALLBACK MainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreateWindow(hWnd)) {
            // A failed start, like every other: the exit path ends the process with 1.
            s_nQuitCode = 1;
            PostMessageA(hWnd, WM_COMMAND, IDM_EXIT, 0);
        }
        return 0;
    case WM_DESTROY:
        OnDestroyWindow(hWnd);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_EXIT:
            DestroyWindow(hWnd);
            return 0;
        case IDM_ABOUT:
            ShowAboutDialog();
            return 0;
        case IDM_HELP:
            OpenHelpFile();
            return 0;
        case IDM_OPTION:
            // OK and Apply take the move keys up themselves (OnOptionsApplied).
            ShowOptionDialog();
            return 0;
        }
        // The order commands (Sort, the command line's /place): order/OrderCommandTable.h.
        if (OrderCommandOfMenuId(LOWORD(wParam)) != ORDERCMD_NONE) {
            if (g_lpOrderKeeper != NULL)
                g_lpOrderKeeper->RunCommand(OrderCommandOfMenuId(LOWORD(wParam)));
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
        // Kestrel never holds up a log-off; it ends with the session (WM_ENDSESSION).
        TraceOut(3, "[MainWndProc] WM_QUERYENDSESSION: the session may end");
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            OnEndSession(hWnd);
        return 0;
    case WM_COPYDATA:
        return OnCommandData(hWnd, wParam, lParam);
    case WM_APP_GIVENUP:
        OnCommandGivenUp(wParam, lParam);
        return 0;
    case WM_APP_TBEVENT:
        ShowTaskbar(wParam, lParam);
        return 0;
    case WM_APP_TRAYNOTIFY:
        if (wParam == TRAY_ICON_ID && lParam == WM_RBUTTONUP)
            ShowTrayMenu(hWnd);
        return 0;
    case WM_APP_SETTINGSFAILED:
        ShowSettingsSaveFailure(wParam != 0);
        return 0;
    default:
        if (s_uTaskbarCreated != 0 && uMsg == s_uTaskbarCreated) {
            TraceOut(3, "[MainWndProc] TaskbarCreated: add tray icon again");
            TrayIcon(TRUE, hWnd);
            if (g_lpOrderKeeper != NULL)
                g_lpOrderKeeper->OnShellRestarted();
            return 0;
        }
        if (g_lpOrderKeeper != NULL && g_lpOrderKeeper->OnMessage(uMsg, wParam, lParam))
            return 0;
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL OnCreateWindow(HWND hWnd)
{
    s_uTaskbarCreated = RegisterWindowMessageA("TaskbarCreated");

    TraceOut(3, "[OnCreateWindow] CTaskbarMgr::Initialize() call");
    if (g_lpTaskbarMgr == NULL || !g_lpTaskbarMgr->Initialize(hWnd, g_hBmp)) {
        ShowTaskbarNotFound(361);
        TraceOut(1, "[OnCreateWindow] ***ERROR*** : Failed to call CTaskbarMgr::Initialize()");
        return FALSE;
    }
    TraceOut(3, "[OnCreateWindow] CTaskbarMgr::Initialize() return");

    // g_hWndMain is not set yet while WM_CREATE runs.
    TrayIcon(TRUE, hWnd);

    // Without it Kestrel still sorts; only the order is not kept.
    g_lpOrderKeeper = new (std::nothrow) COrderKeeper();
    if (g_lpOrderKeeper != NULL && !g_lpOrderKeeper->Initialize(hWnd, g_lpTaskbarMgr)) {
        delete g_lpOrderKeeper;
        g_lpOrderKeeper = NULL;
    }
    if (g_lpOrderKeeper != NULL && !g_lpOrderKeeper->UpdateHotKeys())
        ShowHotKeyConflict(NULL);
    // The command this start was given, run once the loop runs and the first placement is done
    // (a command waits for a placement due).
    const UINT uStartCommand = CommandMenuId(g_nStartCommand);
    if (uStartCommand != 0) {
        TraceOut(3, "[OnCreateWindow] Command of the command line: %s", CommandLineName(g_nStartCommand));
        PostMessageA(hWnd, WM_COMMAND, uStartCommand, 0);
    }

    TraceOut(3, "[OnCreateWindow] Install hook");
    if (InstallHook(hWnd))
        return TRUE;
    ShowStartupError(372, L"アプリケーションの初期化に失敗しました.\n\n - [OnInitApp] InstallHook()",
                     L"Failed to initialize.\n\n - [OnInitApp] InstallHook()");
    UninstallHook();
    TraceOut(1, "[OnCreateWindow] ***ERROR*** : Failed to install hook");
    return FALSE;
}

void OnDestroyWindow(HWND)
{
    // A sort mode still up ends before the quit is posted: the move loop of one of its
    // buttons, if this runs inside it, would otherwise take the WM_QUIT as its own end.
    if (g_lpTaskbarMgr != NULL && g_lpTaskbarMgr->m_hWnd != NULL) {
        TraceOut(3, "[OnDestroyWindow] CTaskbarMgr::HideTaskbar() call");
        g_lpTaskbarMgr->HideTaskbar();
        TraceOut(3, "[OnDestroyWindow] CTaskbarMgr::HideTaskbar() return");
    }
    if (g_lpOrderKeeper != NULL) {
        g_lpOrderKeeper->Cleanup();
        delete g_lpOrderKeeper;
        g_lpOrderKeeper = NULL;
    }
    TraceOut(3, "[OnDestroyWindow] UninstallHook() call");
    UninstallHook();
    TraceOut(3, "[OnDestroyWindow] UninstallHook() return");
    TraceOut(3, "[OnDestroyWindow] Delete tray icon");
    TrayIcon(FALSE, NULL);
    PostQuitAfterMoveLoop(s_nQuitCode);
}

void TrayIcon(BOOL bAdd, HWND hWnd)
{
    if (!bAdd) {
        TraceOut(3, "[TrayIcon] Delete tray icon");
        // Under Wine the deletion is a send to the shell's tray window without a time-out: a
        // frozen shell would hold the exit. The shell drops the icon of a window that is gone.
        HWND hWndTray = FindWindowA("Shell_TrayWnd", NULL);
        LRESULT lResult = 0;
        if (hWndTray != NULL && !RemoteSendMessage(hWndTray, WM_NULL, 0, 0, &lResult)) {
            TraceOut(2, "[TrayIcon] ***WARNING*** : The shell did not answer, the tray icon is left to it");
            return;
        }
        Shell_NotifyIconA(NIM_DELETE, &g_nidTray);
        return;
    }
    if (g_DataMgr.NoTrayIcon)
        return;

    TraceOut(3, "[TrayIcon] Add tray icon");
    ZeroMemory(&g_nidTray, sizeof(g_nidTray));
    g_nidTray.cbSize = TRAY_RECORD_SIZE;
    g_nidTray.hWnd = hWnd != NULL ? hWnd : g_hWndMain;
    g_nidTray.uID = TRAY_ICON_ID;
    g_nidTray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    g_nidTray.uCallbackMessage = WM_APP_TRAYNOTIFY;
    g_nidTray.hIcon = (HICON)LoadImageA(g_hInstance, MAKEINTRESOURCEA(IDI_KESTREL), IMAGE_ICON, 16, 16, 0);
    lstrcpynA(g_nidTray.szTip, KESTREL_TITLE, sizeof(g_nidTray.szTip));
    Shell_NotifyIconA(NIM_ADD, &g_nidTray);
    // The shell keeps its own copy; without this every re-add (options Apply, a restarted
    // shell) would leak one icon.
    if (g_nidTray.hIcon != NULL) {
        DestroyIcon(g_nidTray.hIcon);
        g_nidTray.hIcon = NULL;
    }
}

void ShowTaskbar(WPARAM mode, LPARAM lParam)
{
    TraceOut(3, "[ShowTaskbar] <Event> ShowTaskbar(), MODE = %s", TbEventModeName(mode));
    if (g_lpTaskbarMgr == NULL)
        return;

    TbEventAction action = TbEventActionOf(mode);
    if (action == TBACTION_HIDE) {
        TraceOut(3, "[ShowTaskbar] CTaskbarMgr::HideTaskbar() call");
        g_lpTaskbarMgr->HideTaskbar();
        TraceOut(3, "[ShowTaskbar] CTaskbarMgr::HideTaskbar() return");
        return;
    }

    if (action == TBACTION_SHOW_IF_CURSOR) {
        POINT pt;
        uintptr_t chain[4] = {0, 0, 0, 0};
        if (GetCursorPos(&pt)) {
            HWND hWnd = WindowFromPoint(pt);
            for (int i = 0; i < 4 && hWnd != NULL; i++) {
                chain[i] = (uintptr_t)hWnd;
                hWnd = GetParent(hWnd);
            }
        }
        HWND hTaskbar = FindWindowA("Shell_TrayWnd", NULL);
        if (!IsTaskbarInChain((uintptr_t)hTaskbar, chain)) {
            TraceOut(3, "[ShowTaskbar] Cursor is not on the taskbar");
            return;
        }
    }

    TraceOut(3, "[ShowTaskbar] CTaskbarMgr::ShowTaskbar() call");
    g_lpTaskbarMgr->ShowTaskbar(TbEventIsDrag(mode) ? TRUE : FALSE, lParam);
    TraceOut(3, "[ShowTaskbar] CTaskbarMgr::ShowTaskbar() return");
}
