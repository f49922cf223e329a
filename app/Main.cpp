// Entry, start-up and shutdown of Kestrel.exe.
#include "app/Main.h"

#include <commctrl.h>
#include <objbase.h>
#include <stdio.h>

#include <new>

#include "app/AppRules.h"
#include "app/CommandHandOver.h"
#include "app/CommandLine.h"
#include "app/Handover64.h"
#include "app/StartupChecks.h"
#include "app/Suspension.h"
#include "misc/PathRules.h"
#include "misc/Trace.h"
#include "resources/ResourceIds.h"
#include "settings/DataMgr.h"
#include "sortmode/TaskbarMgr.h"

static const wchar_t kRefusalJapanese[] =
    L"実行できません.\n\nKestrel は以下のOS上でのみ動作します.\n\n"
    L"  ・Windows 2000 Professional Edition\n  ・Windows 2000 Server\n  ・Windows XP Home Edition\n"
    L"  ・Windows XP Professional Edition\n  ・Windows Server 2003\n";
static const wchar_t kRefusalEnglish[] =
    L"You can't run Kestrel.\n\nKestrel works under\n"
    L"  - Windows 2000 Professional Edition\n  - Windows 2000 Server\n  - Windows XP Home Edition\n"
    L"  - Windows XP Professional Edition\n  - Windows Server 2003\n";

// The refusal comes before the settings are loaded; its language is read from the settings
// file beside the executable (or the locale default) without touching the live record.
static void ShowRefusal()
{
    char szExe[MAX_PATH] = "";
    char szIni[MAX_PATH] = "";
    int nLanguage = 1;
    DWORD n = GetModuleFileNameA(NULL, szExe, MAX_PATH);
    // A return of MAX_PATH means the path was cut off, so it is not used; the language then stays
    // 1, which selects the English text.
    if (n > 0 && n < MAX_PATH && ReplacePathTail(szExe, 3, "ini", szIni, sizeof(szIni))) {
        CDataMgr settings;
        settings.Load(szIni);
        nLanguage = settings.ValidLanguage();
    }
    MessageBoxW(NULL, nLanguage == 0 ? kRefusalJapanese : kRefusalEnglish, L"" KESTREL_TITLE, MB_ICONINFORMATION);
}

static BOOL IsSupportedSystem()
{
    OSVERSIONINFOA osvi;
    ZeroMemory(&osvi, sizeof(osvi));
    // GetVersionExA looks at this size first and fails when it is not set.
    osvi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    // A version that cannot be read counts as unsupported.
    if (!GetVersionExA(&osvi))
        return FALSE;
    return IsSupportedWindowsVersion(osvi.dwMajorVersion, osvi.dwMinorVersion) ? TRUE : FALSE;
}

// Runs the start-up steps in a fixed order: system checks, settings, command line, single
// instance, then resources and the taskbar manager. FALSE means this process must end, either
// after a failure or because its work is already done; g_nStartExitCode tells the two apart. It
// frees little itself on the way out, since WinMain calls OnFinishApp after FALSE as well.
BOOL OnInitApp(HINSTANCE hInstance)
{
    g_hInstance = hInstance;
    CoInitialize(NULL);

    if (!IsSupportedSystem()) {
        ShowRefusal();
        return FALSE;
    }
    // Comes before the mutex is created: the 64-bit program starts while this process still lives,
    // and would take a mutex held here for a running Kestrel.
    if (HandOverToNativeBuild())
        return FALSE;

    char szExe[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szExe, MAX_PATH);
    if (!ReplacePathTail(szExe, 3, "ini", g_szIniPath, sizeof(g_szIniPath)))
        g_szIniPath[0] = '\0';
    // The record holds what the file says until the save at the end: on the way every setting
    // is taken through its Valid accessor, so that an odd value does now what it does later.
    g_DataMgr.Load(g_szIniPath);
    InstallSettingsSaveFailure();

    // A command for the running Kestrel or for this one; an argument that is none gets the box
    // that lists the commands, and nothing starts.
    int nCommand = CMDLINE_NONE;
    // Needs the settings loaded above, because the box takes its language from g_DataMgr.
    if (!ReadStartCommand(&nCommand))
        return FALSE;

    // Single instance per logged-on user. The handle stays open (and owned by nobody) for the
    // life of the process, so the name exists exactly as long as this instance runs.
    HANDLE hMutex = CreateMutexA(NULL, FALSE, KESTREL_MUTEX_NAME);
    // CreateMutexA also succeeds when the name exists and reports that only through GetLastError,
    // so no other call may come between it and this test. The test below reads the same value
    // again; it is still intact there because this condition makes no further call when it is
    // false.
    if (GetLastError() == ERROR_ALREADY_EXISTS && nCommand != CMDLINE_NONE) {
        if (hMutex != NULL)
            CloseHandle(hMutex);
        // The exit code becomes 0 when the running instance took the command and 1 otherwise, so a
        // script can test it.
        g_nStartExitCode = HandOverCommand(nCommand);
        return FALSE;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // A second start without a command normally just ends. With the tray icon switched off the
        // user has no icon to click, so the start opens the running instance's options instead.
        // The message is posted, so this process does not wait for the dialog.
        if (g_DataMgr.ValidNoTrayIcon()) {
            HWND hWnd = FindWindowA(KESTREL_MAIN_CLASS, KESTREL_TITLE);
            if (hWnd != NULL)
                PostMessageA(hWnd, WM_COMMAND, IDM_OPTION, 0);
        }
        if (hMutex != NULL)
            CloseHandle(hMutex);
        return FALSE;
    }
    // No Kestrel to end.
    if (nCommand == CMDLINE_EXIT) {
        // Getting here means this start created the mutex itself, so no instance was running and
        // /exit already holds: the code is 0, not the initial 1.
        if (hMutex != NULL)
            CloseHandle(hMutex);
        g_nStartExitCode = 0;
        return FALSE;
    }
    // Kept only now that this process is certain to be the one instance that stays.
    g_nStartCommand = nCommand;

    if (g_DataMgr.ValidVerCheck())
        LaunchVersionCheck(NULL, g_DataMgr.ValidProxy(), g_DataMgr.ValidLanguage() == 0 ? 1 : 0, 0);

    // Takes its trace and backup levels from the loaded settings, so it cannot move above the Load
    // call.
    if (!Misc_Initialize(g_hInstance, g_DataMgr.ValidTraceLevel(), g_DataMgr.ValidTraceSize(),
                         g_DataMgr.ValidBackupLevel())) {
        ShowStartupError(175, L"アプリケーションの初期化に失敗しました.\n\n - [OnInitApp] Misc_Initialize()",
                         L"Failed to initialize.\n\n - [OnInitApp] Misc_Initialize()");
        return FALSE;
    }

    TraceOut(3, "[OnInitApp] InitCommonControlsEx() call");
    INITCOMMONCONTROLSEX icc;
    icc.dwSize = sizeof(icc);
    icc.dwICC = 0x6FF; // every class but the date controls
    if (!InitCommonControlsEx(&icc)) {
        ShowStartupError(184, L"アプリケーションの初期化に失敗しました.\n\n - [OnInitApp] InitCommonControlsEx()",
                         L"Failed to initialize.\n\n - [OnInitApp] InitCommonControlsEx()");
        TraceOut(1, "[OnInitApp] ***ERROR*** : Failed to call InitCommonControlsEx()");
        return FALSE;
    }
    TraceOut(3, "[OnInitApp] InitCommonControlsEx() return");

    TraceOut(3, "[OnInitApp] Load resources");
    for (int a = 0; a < 3; a++) {
        for (int b = 0; b < 2; b++) {
            for (int c = 0; c < 2; c++) {
                char szName[16];
                snprintf(szName, sizeof(szName), "BMP%d%d%d", a, b, c);
                HBITMAP hBmp = LoadBitmapA(hInstance, szName);
                // The three digits of the name give the slot: BMP000 goes to 0, BMP101 to 4 + 0 +
                // 1 = 5 and BMP211 to 8 + 2 + 1 = 11. OnFinishApp uses the same formula. A failed
                // load stores NULL, which it skips, while the bitmaps loaded before it are still
                // freed.
                g_hBmp[a * 4 + b * 2 + c] = hBmp;
                if (hBmp == NULL) {
                    ShowStartupError(198, L"アプリケーションの初期化に失敗しました.\n\n - [OnInitApp] LoadBitmap()",
                                     L"Failed to initialize.\n\n - [OnInitApp] LoadBitmap()");
                    TraceOut(1, "[OnInitApp] ***ERROR*** : Failed to call LoadBitmap()");
                    return FALSE;
                }
                TraceOut(5, "[OnInitApp] LoadBitmap(%s) = 0x%X", szName, (unsigned)(UINT_PTR)hBmp);
            }
        }
    }

    TraceOut(3, "[OnInitApp] Create a instance of CTaskbarMgr class");
    // The nothrow form returns NULL when memory runs out; a plain new would throw and the check
    // below would never see it.
    g_lpTaskbarMgr = new (std::nothrow) CTaskbarMgr(CheckSuspension);
    if (g_lpTaskbarMgr == NULL) {
        ShowStartupError(211, L"アプリケーションの初期化に失敗しました.\n\n - [OnInitApp] CTaskbar::CTaskbar()",
                         L"Failed to initialize.\n\n - [OnInitApp] CTaskbar::CTaskbar()");
        TraceOut(1, "[OnInitApp] ***ERROR*** : Failed to create a instance of CTaskbarMgr class");
        return FALSE;
    }
    TraceOut(3, "[OnInitApp] g_lpTaskbarMgr = 0x%X", (unsigned)(UINT_PTR)g_lpTaskbarMgr);

    CheckGlomming();
    CheckCompatibility();

    g_DataMgr.Save(g_szIniPath);
    return TRUE;
}

// Undoes OnInitApp from whatever point it reached, hence the NULL tests on the manager and on each
// bitmap. The manager goes first and Misc_Cleanup near the end, after the last trace line is
// written.
void OnFinishApp()
{
    if (g_lpTaskbarMgr != NULL) {
        TraceOut(3, "[OnFinishApp] CTaskbarMgr::Cleanup() call");
        g_lpTaskbarMgr->Cleanup();
        TraceOut(3, "[OnFinishApp] CTaskbarMgr::Cleanup() return");
        TraceOut(3, "[OnFinishApp] SafeDelete the instance of CTaskbarMgr");
        delete g_lpTaskbarMgr;
        g_lpTaskbarMgr = NULL;
    }

    TraceOut(3, "[OnFinishApp] Delete resources");
    for (int a = 0; a < 3; a++) {
        for (int b = 0; b < 2; b++) {
            for (int c = 0; c < 2; c++) {
                // A reference, so the NULL set below lands in g_hBmp itself and no deleted handle
                // stays there.
                HBITMAP& hBmp = g_hBmp[a * 4 + b * 2 + c];
                if (hBmp != NULL) {
                    TraceOut(5, "[OnFinishApp] DeleteObject(BMP%d%d%d)", a, b, c);
                    DeleteObject(hBmp);
                    hBmp = NULL;
                }
            }
        }
    }

    // What a failed save left, written once more before the trace closes.
    g_DataMgr.SavePending(g_szIniPath);

    TraceOut(3, "[OnFinishApp] Misc_Cleanup() call");
    Misc_Cleanup();
    // Balances the CoInitialize that OnInitApp makes before its first return, so the pair matches
    // on each way out.
    CoUninitialize();
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    if (!OnInitApp(hInstance)) {
        OnFinishApp();
        // Not always a failure: a command handed over, or /exit with nothing running, ends here
        // with 0.
        return g_nStartExitCode;
    }
    if (!CreateMainWindow()) {
        OnFinishApp();
        return 1;
    }

    TraceOut(3, "[WinMain] -------------------- Message loop start --------------------");
    TraceSetCyclicStart();

    MSG msg;
    ZeroMemory(&msg, sizeof(msg));
    // GetMessageA gives 0 for WM_QUIT and -1 on an error; testing for more than 0 ends the loop on
    // both, where a plain non-zero test would go on after an error.
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }

    TraceOut(3, "[WinMain] -------------------- Message loop done ---------------------");
    TraceOut(3, "[WinMain] OnFinishApp() call");
    OnFinishApp();
    // For WM_QUIT, wParam holds the exit code given to PostQuitMessage.
    return (int)msg.wParam;
}
