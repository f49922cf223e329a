// The test taskbar: a stand-in for the shell's taskbar that Kestrel's tests read from outside,
// set up and inspect. See README.md and TestShellProtocol.h.
#include <windows.h>
#include <aclapi.h>
#include <commctrl.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>

#include "AppWindows.h"
#include "ShellModel.h"
#include "ShellWindows.h"
#include "TestShellClient.h"
#include "TestShellProtocol.h"
#include "TestTray.h"

struct WINDOW_INFO
{
    std::string group;
    std::string title;
    int image;
    std::string header; // the group header's text, empty for the group's name
};

#define WM_APP_WINDOWEVENT (WM_APP + 1)
#define TIMER_POLL 1

// The shell keeps knowing a window whose button DeleteTab removed: AddTab brings it back.
static std::map<HWND, WINDOW_INFO> g_windows;
// --shell: the windows of other processes that got a button while they qualified for one.
static std::map<HWND, WINDOW_INFO> g_adopted;
static BOOL g_bShellMode = FALSE;
static BOOL g_bFailInit = FALSE; // "failinit 1": the task list's HrInit fails
static HWND g_hWndControl = NULL;
static CShellModel g_model;
static CTestTray* g_lpTray = NULL;
static HIMAGELIST g_hImages = NULL;
static std::string g_logFile;

// "hang" on the task-switch control: the next message another thread sends to it sleeps inside
// the control's window procedure before the control handles it, as a shell that freezes while
// answering. The whole taskbar thread, this channel included, stands still meanwhile.
static WNDPROC g_lpfnControlProc = NULL;
static DWORD g_dwControlHang = 0;

static LRESULT CALLBACK HangingControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC lpfn = g_lpfnControlProc;
    if (InSendMessage()) {
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)lpfn);
        g_lpfnControlProc = NULL;
        Sleep(g_dwControlHang);
    }
    return CallWindowProcA(lpfn, hWnd, uMsg, wParam, lParam);
}

static BOOL HangControl(DWORD dwMilliseconds)
{
    if (g_lpfnControlProc != NULL)
        return FALSE;
    g_dwControlHang = dwMilliseconds;
    g_lpfnControlProc = (WNDPROC)SetWindowLongPtrA(g_lpTray->GetControl(), GWLP_WNDPROC, (LONG_PTR)HangingControlProc);
    return g_lpfnControlProc != NULL;
}

static void LogCall(const char* lpszFormat, HWND hWnd)
{
    if (g_logFile.empty())
        return;
    FILE* fp = fopen(g_logFile.c_str(), "a");
    if (fp == NULL)
        return;
    fprintf(fp, lpszFormat, (unsigned long)(UINT_PTR)hWnd);
    fputc('\n', fp);
    fclose(fp);
}

static int ParseEdge(const std::string& s)
{
    if (s == "bottom")
        return EDGE_BOTTOM;
    if (s == "top")
        return EDGE_TOP;
    if (s == "left")
        return EDGE_LEFT;
    if (s == "right")
        return EDGE_RIGHT;
    return -1;
}

static HWND ParseHwnd(const std::string& s)
{
    return (HWND)(UINT_PTR)strtoul(s.c_str(), NULL, 0);
}

// Splits off the first word; the rest keeps its inner blanks (titles).
static std::string NextWord(std::string& rest)
{
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) {
        rest.clear();
        return std::string();
    }
    const size_t end = rest.find(' ', start);
    std::string word = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return word;
}

static HWND AddWindow(const std::string& group, const std::string& title)
{
    HICON hIcon = NULL;
    HWND hWnd = AppWindowCreate(title.c_str(), &hIcon);
    if (hWnd == NULL)
        return NULL;
    WINDOW_INFO info = {group, title, ImageList_AddIcon(g_hImages, hIcon), std::string()};
    g_windows[hWnd] = info;
    g_model.Add(hWnd, group, title, info.image);
    return hWnd;
}

static std::string WindowTitle(HWND hWnd)
{
    char szTitle[1024] = "";
    GetWindowTextA(hWnd, szTitle, sizeof(szTitle));
    return szTitle;
}

// A window of another process gets a button, grouped by its program.
static void Adopt(HWND hWnd)
{
    WINDOW_INFO info;
    info.group = ShellProgramPath(hWnd);
    info.header = ShellProgramName(info.group);
    info.title = WindowTitle(hWnd);
    HICON hIcon = (HICON)GetClassLongPtrA(hWnd, GCLP_HICONSM);
    info.image = hIcon != NULL ? ImageList_AddIcon(g_hImages, hIcon) : -1;
    g_adopted[hWnd] = info;
    g_model.Add(hWnd, info.group, info.title, info.image, info.header);
}

static BOOL IsOwnWindow(HWND hWnd)
{
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    return dwProcessId == GetCurrentProcessId();
}

// --shell: brings the buttons of other programs' windows up to date, as the shell does when it
// hears of a window: a new one that qualifies is appended, one that no longer does loses its
// button, a title follows its window. A window that keeps qualifying is not added again, so a
// button that DeleteTab removed stays away until AddTab.
static void Reconcile()
{
    std::vector<HWND> windows;
    ShellEnumButtonWindows(&windows);
    std::map<HWND, BOOL> current;
    for (HWND hWnd : windows)
        if (!IsOwnWindow(hWnd))
            current[hWnd] = TRUE;
    BOOL bChanged = FALSE;
    for (std::map<HWND, WINDOW_INFO>::iterator it = g_adopted.begin(); it != g_adopted.end();) {
        if (current.count(it->first) != 0) {
            ++it;
            continue;
        }
        g_model.Remove(it->first);
        it = g_adopted.erase(it);
        bChanged = TRUE;
    }
    for (HWND hWnd : windows) {
        if (current.count(hWnd) == 0)
            continue;
        std::map<HWND, WINDOW_INFO>::iterator it = g_adopted.find(hWnd);
        if (it == g_adopted.end()) {
            Adopt(hWnd);
            bChanged = TRUE;
            continue;
        }
        const std::string title = WindowTitle(hWnd);
        if (title != it->second.title) {
            it->second.title = title;
            g_model.SetText(hWnd, title);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        g_lpTray->Rebuild(g_model);
}

// As the shell at its start: "TaskbarCreated" to every top-level window, then a button for each
// window that qualifies, in enumeration order. Posted before the buttons are there: a program
// that hears it must wait for them.
static void TakeExistingWindows()
{
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    std::vector<HWND> windows;
    ShellEnumButtonWindows(&windows);
    for (HWND hWnd : windows) {
        std::map<HWND, WINDOW_INFO>::const_iterator own = g_windows.find(hWnd);
        if (own != g_windows.end())
            g_model.Add(hWnd, own->second.group, own->second.title, own->second.image);
        else if (!IsOwnWindow(hWnd))
            Adopt(hWnd);
    }
}

// An empty DACL denies others every access to this process; a NULL DACL grants it again.
static BOOL Protect(BOOL bProtect)
{
    ACL acl;
    if (!InitializeAcl(&acl, sizeof(acl), ACL_REVISION))
        return FALSE;
    return SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT,
                           DACL_SECURITY_INFORMATION | (bProtect ? PROTECTED_DACL_SECURITY_INFORMATION : 0), NULL, NULL,
                           bProtect ? &acl : NULL, NULL) == ERROR_SUCCESS;
}

// The new taskbar exists before the old one goes, so that no handle of it can be reused.
static BOOL Recreate()
{
    CTestTray* lpNew = new CTestTray();
    if (!lpNew->Create(g_lpTray->IsTabForm(), g_lpTray->GetEdge(), g_lpTray->GetSize(), g_lpTray->GetRows(),
                       g_hImages)) {
        delete lpNew;
        return FALSE;
    }
    delete g_lpTray;
    g_lpTray = lpNew;
    g_lpTray->Rebuild(g_model);
    return TRUE;
}

// --shell: a shell that ended and started again knows no button of before.
static BOOL Restart()
{
    CTestTray* lpNew = new CTestTray();
    if (!lpNew->Create(g_lpTray->IsTabForm(), g_lpTray->GetEdge(), g_lpTray->GetSize(), g_lpTray->GetRows(),
                       g_hImages)) {
        delete lpNew;
        return FALSE;
    }
    delete g_lpTray;
    g_lpTray = lpNew;
    g_model.Clear();
    g_adopted.clear();
    TakeExistingWindows();
    return TRUE;
}

// Hands a line to the sample application owning hWnd; a hung one costs a bounded wait.
static LRESULT SendToApp(HWND hWnd, const std::string& line)
{
    if (!IsWindow(hWnd) || IsOwnWindow(hWnd))
        return TESTSHELL_ERROR;
    COPYDATASTRUCT cds = {TESTSHELL_SAMPLE_COPYDATA, (DWORD)line.size() + 1, (PVOID)line.c_str()};
    DWORD_PTR dwResult = 0;
    if (!SendMessageTimeoutA(hWnd, WM_COPYDATA, (WPARAM)g_hWndControl, (LPARAM)&cds, SMTO_ABORTIFHUNG, 2000, &dwResult))
        return TESTSHELL_ERROR;
    return (LRESULT)dwResult;
}

static LRESULT ButtonCount()
{
    return SendMessageA(g_lpTray->GetControl(), g_lpTray->IsTabForm() ? TCM_GETITEMCOUNT : TB_BUTTONCOUNT, 0, 0);
}

static LRESULT RunCommand(const std::string& cmd, std::string& rest);

// Answers one command; the control is rebuilt after a command that changed the buttons.
static LRESULT RunLine(const std::string& line)
{
    std::string rest = line;
    const std::string cmd = NextWord(rest);
    const LRESULT lResult = RunCommand(cmd, rest);
    const char* const readOnly[] = {"dump", "control", "tray",   "memory", "protect", "hang",
                                    "quit", "hrinit",  "layout", "app",    "failinit"};
    for (const char* r : readOnly)
        if (cmd == r)
            return lResult;
    g_lpTray->Rebuild(g_model);
    return lResult;
}

static LRESULT RunCommand(const std::string& cmd, std::string& rest)
{
    if (cmd == "add") {
        const std::string group = NextWord(rest);
        if (group.empty())
            return TESTSHELL_ERROR;
        HWND hWnd = AddWindow(group, rest);
        return hWnd != NULL ? (LRESULT)hWnd : TESTSHELL_ERROR;
    }
    if (cmd == "remove") {
        HWND hWnd = ParseHwnd(NextWord(rest));
        if (!AppWindowDestroy(hWnd))
            return TESTSHELL_ERROR;
        g_windows.erase(hWnd);
        g_model.Remove(hWnd);
        return 1;
    }
    if (cmd == "title") {
        HWND hWnd = ParseHwnd(NextWord(rest));
        if (g_windows.find(hWnd) == g_windows.end() || !AppWindowSetTitle(hWnd, rest.c_str()))
            return TESTSHELL_ERROR;
        g_windows[hWnd].title = rest;
        g_model.SetText(hWnd, rest);
        return 1;
    }
    if (cmd == "collapse" || cmd == "expand")
        return g_model.SetCollapsed(NextWord(rest), cmd == "collapse") ? 1 : TESTSHELL_ERROR;
    if (cmd == "grouping") {
        if (g_lpTray->IsTabForm())
            return TESTSHELL_ERROR;
        g_model.SetGrouping(atoi(NextWord(rest).c_str()) != 0);
        return 1;
    }
    if (cmd == "layout") {
        const int nEdge = ParseEdge(NextWord(rest));
        const int nSize = atoi(NextWord(rest).c_str());
        const int nRows = atoi(NextWord(rest).c_str());
        if (nEdge < 0 || nSize < 8 || nRows < 1)
            return TESTSHELL_ERROR;
        g_lpTray->SetLayout(nEdge, nSize, nRows);
        return 1;
    }
    if (cmd == "recreate")
        return Recreate() ? (LRESULT)g_lpTray->GetControl() : TESTSHELL_ERROR;
    if (cmd == "restart")
        return g_bShellMode && Restart() ? (LRESULT)g_lpTray->GetControl() : TESTSHELL_ERROR;
    if (cmd == "app") {
        HWND hWnd = ParseHwnd(NextWord(rest));
        const LRESULT lResult = SendToApp(hWnd, rest);
        // A window the application opened or showed while answering has its button on return.
        if (g_bShellMode)
            Reconcile();
        return lResult;
    }
    if (cmd == "hang") {
        HWND hWnd = ParseHwnd(NextWord(rest));
        const DWORD dwMilliseconds = (DWORD)atoi(NextWord(rest).c_str());
        if (hWnd == g_lpTray->GetControl())
            return HangControl(dwMilliseconds) ? 1 : TESTSHELL_ERROR;
        return AppWindowHang(hWnd, dwMilliseconds) ? 1 : TESTSHELL_ERROR;
    }
    if (cmd == "dump")
        return g_lpTray->Dump(rest.c_str(), g_model) ? ButtonCount() : TESTSHELL_ERROR;
    if (cmd == "control")
        return (LRESULT)g_lpTray->GetControl();
    if (cmd == "tray")
        return (LRESULT)g_lpTray->GetTray();
    if (cmd == "memory")
        return (LRESULT)CommittedPrivateKB();
    if (cmd == "protect")
        return Protect(atoi(NextWord(rest).c_str()) != 0) ? 1 : TESTSHELL_ERROR;
    if (cmd == "clear") {
        AppWindowDestroyAll();
        if (g_bShellMode) {
            // Other programs' windows are still there, and so are their buttons.
            for (const std::pair<const HWND, WINDOW_INFO>& w : g_windows)
                g_model.Remove(w.first);
        } else {
            g_model.Clear();
        }
        g_windows.clear();
        return 1;
    }
    if (cmd == "quit") {
        PostQuitMessage(0);
        return 1;
    }
    if (cmd == "hrinit") {
        LogCall(g_bFailInit ? "HrInit failed" : "HrInit", NULL);
        return g_bFailInit ? TESTSHELL_HRINIT_FAILS : 1;
    }
    if (cmd == "failinit") {
        g_bFailInit = NextWord(rest) == "1" ? TRUE : FALSE;
        return 1;
    }
    if (cmd == "deletetab") {
        HWND hWnd = ParseHwnd(NextWord(rest));
        LogCall("DeleteTab 0x%08lX", hWnd);
        g_model.Remove(hWnd);
        return 1;
    }
    if (cmd == "addtab") {
        HWND hWnd = ParseHwnd(NextWord(rest));
        LogCall("AddTab 0x%08lX", hWnd);
        std::map<HWND, WINDOW_INFO>::const_iterator it = g_windows.find(hWnd);
        std::map<HWND, WINDOW_INFO>::const_iterator adopted = g_adopted.find(hWnd);
        if (it != g_windows.end()) {
            g_model.Add(hWnd, it->second.group, it->second.title, it->second.image);
        } else if (adopted != g_adopted.end()) {
            g_model.Add(hWnd, adopted->second.group, adopted->second.title, adopted->second.image,
                        adopted->second.header);
        } else if (g_bShellMode && IsWindow(hWnd) && !IsOwnWindow(hWnd)) {
            Adopt(hWnd);
        } else if (IsWindow(hWnd)) {
            // A window of another program: a group of its own, named after nothing.
            char szTitle[1024] = "";
            GetWindowTextA(hWnd, szTitle, sizeof(szTitle));
            g_model.Add(hWnd, "?", szTitle, -1);
        }
        return 1;
    }
    return TESTSHELL_ERROR;
}

static LRESULT CALLBACK ControlWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COPYDATA) {
        const COPYDATASTRUCT* lpCds = (const COPYDATASTRUCT*)lParam;
        if (lpCds == NULL || lpCds->dwData != TESTSHELL_COPYDATA || lpCds->cbData == 0 ||
            lpCds->cbData > TESTSHELL_MAX_COMMAND)
            return TESTSHELL_ERROR;
        const std::string line((const char*)lpCds->lpData, strnlen((const char*)lpCds->lpData, lpCds->cbData));
        return RunLine(line);
    }
    if (uMsg == WM_APP_WINDOWEVENT || (uMsg == WM_TIMER && wParam == TIMER_POLL)) {
        if (uMsg == WM_APP_WINDOWEVENT)
            ShellEventsHandled();
        Reconcile();
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// --send: hands one command to the running test taskbar and prints its answer.
static int SendToRunning(int argc, char** argv, int first)
{
    std::string line;
    for (int i = first; i < argc; i++) {
        if (!line.empty())
            line += ' ';
        line += argv[i];
    }
    HWND hWnd = NULL;
    for (int n = 0; n < 100 && hWnd == NULL; n++) {
        hWnd = FindWindowA(TESTSHELL_CONTROL_CLASS, NULL);
        if (hWnd == NULL)
            Sleep(100);
    }
    if (hWnd == NULL) {
        fprintf(stderr, "TestTaskbar: not running\n");
        return 2;
    }
    COPYDATASTRUCT cds = {TESTSHELL_COPYDATA, (DWORD)line.size() + 1, (PVOID)line.c_str()};
    DWORD_PTR dwResult = 0;
    if (!SendMessageTimeoutA(hWnd, WM_COPYDATA, 0, (LPARAM)&cds, SMTO_ABORTIFHUNG, 20000, &dwResult)) {
        fprintf(stderr, "TestTaskbar: no answer\n");
        return 2;
    }
    printf("%ld\n", (long)dwResult);
    return (LRESULT)dwResult == TESTSHELL_ERROR ? 1 : 0;
}

static void Usage()
{
    fprintf(stderr, "usage: TestTaskbar [--form toolbar|tab] [--grouping] [--edge bottom|top|left|right] [--size N]\n"
                    "                   [--rows N] [--windows N] [--groups N] [--log FILE] [--clicks FILE]\n"
                    "                   [--shell [--events FILE]] [--screen LEFT,TOP,RIGHT,BOTTOM] [--high-records]\n"
                    "       TestTaskbar --send COMMAND...\n");
}

int main(int argc, char** argv)
{
    OSVERSIONINFOA osvi;
    ZeroMemory(&osvi, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    GetVersionExA(&osvi);
    // As the shell does: a tab control on Windows 2000, a toolbar from XP on.
    BOOL bTabForm = osvi.dwMajorVersion == 5 && osvi.dwMinorVersion == 0;
    BOOL bGrouping = FALSE;
    int nEdge = EDGE_BOTTOM, nSize = 30, nRows = 1, nWindows = 0, nGroups = 0;
    const char* lpszEvents = NULL;

    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : NULL;
        if (arg == "--send")
            return SendToRunning(argc, argv, i + 1);
        if (arg == "--grouping") {
            bGrouping = TRUE;
            continue;
        }
        if (arg == "--shell") {
            g_bShellMode = TRUE;
            continue;
        }
        if (arg == "--high-records") {
            if (!CTestTray::SetHighRecords()) {
                fprintf(stderr, "TestTaskbar: --high-records needs the 64-bit build\n");
                return 2;
            }
            continue;
        }
        if (value == NULL) {
            Usage();
            return 2;
        }
        i++;
        if (arg == "--form")
            bTabForm = strcmp(value, "tab") == 0;
        else if (arg == "--edge")
            nEdge = ParseEdge(value);
        else if (arg == "--size")
            nSize = atoi(value);
        else if (arg == "--rows")
            nRows = atoi(value);
        else if (arg == "--windows")
            nWindows = atoi(value);
        else if (arg == "--groups")
            nGroups = atoi(value);
        else if (arg == "--log")
            g_logFile = value;
        else if (arg == "--clicks")
            CTestTray::SetClickLog(value);
        else if (arg == "--events")
            lpszEvents = value;
        else if (arg == "--screen") {
            RECT rc;
            if (sscanf(value, "%ld,%ld,%ld,%ld", &rc.left, &rc.top, &rc.right, &rc.bottom) != 4 || IsRectEmpty(&rc)) {
                Usage();
                return 2;
            }
            CTestTray::SetScreen(rc);
        } else {
            Usage();
            return 2;
        }
    }
    if (nEdge < 0 || nSize < 8 || nRows < 1) {
        Usage();
        return 2;
    }
    if (FindWindowA(TESTSHELL_CONTROL_CLASS, NULL) != NULL) {
        fprintf(stderr, "TestTaskbar: already running\n");
        return 2;
    }

    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&icc);
    g_hImages = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 16, 16);
    g_model.SetGrouping(bGrouping && !bTabForm);
    g_lpTray = new CTestTray();
    if (!g_lpTray->Create(bTabForm, nEdge, nSize, nRows, g_hImages)) {
        fprintf(stderr, "TestTaskbar: cannot create the taskbar\n");
        return 1;
    }
    for (int i = 0; i < nWindows; i++) {
        char szGroup[32], szTitle[64];
        wsprintfA(szGroup, "App%d", nGroups > 0 ? i % nGroups : i);
        wsprintfA(szTitle, "Window %d", i);
        if (AddWindow(szGroup, szTitle) == NULL) {
            fprintf(stderr, "TestTaskbar: cannot create window %d\n", i);
            return 1;
        }
    }
    if (g_bShellMode)
        TakeExistingWindows();
    g_lpTray->Rebuild(g_model);

    // Created last: a client that finds it finds a taskbar ready to be read.
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = ControlWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = TESTSHELL_CONTROL_CLASS;
    RegisterClassA(&wc);
    HWND hWndControl = CreateWindowExA(WS_EX_TOOLWINDOW, TESTSHELL_CONTROL_CLASS, "Kestrel test shell", WS_POPUP, 0, 0,
                                       0, 0, NULL, NULL, wc.hInstance, NULL);
    if (hWndControl == NULL)
        return 1;
    g_hWndControl = hWndControl;
    if (g_bShellMode) {
        // Wine sends no show events: the timer catches a window shown after its creation.
        if (!ShellEventsStart(hWndControl, WM_APP_WINDOWEVENT, lpszEvents))
            fprintf(stderr, "TestTaskbar: no window events\n");
        SetTimer(hWndControl, TIMER_POLL, TESTSHELL_POLL_MS, NULL);
    }

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    ShellEventsStop();
    DestroyWindow(hWndControl);
    delete g_lpTray;
    g_lpTray = NULL;
    AppWindowDestroyAll();
    ImageList_Destroy(g_hImages);
    return 0;
}
