/*
 * Picks out the top-level windows that get a taskbar button, names their programs, and watches
 * other processes for changes. The watching half does not use the picking half: ShellEventProc
 * posts a message that carries no window, and the receiver has to look for itself what changed.
 * The hook's state is static, so it serves one notify window and one log at a time.
 */
#include "ShellWindows.h"

#include <psapi.h>
#include <stdio.h>

#include <set>

BOOL ShellWantsButton(HWND hWnd)
{
    if (!IsWindowVisible(hWnd))
        return FALSE;
    const LONG lExStyle = GetWindowLongA(hWnd, GWL_EXSTYLE);
    // Tested before the owner, so a tool window gets no button even with WS_EX_APPWINDOW.
    if (lExStyle & WS_EX_TOOLWINDOW)
        return FALSE;
    return GetWindow(hWnd, GW_OWNER) == NULL || (lExStyle & WS_EX_APPWINDOW) != 0;
}

static BOOL CALLBACK CollectButtonWindow(HWND hWnd, LPARAM lParam)
{
    if (ShellWantsButton(hWnd))
        ((std::vector<HWND>*)lParam)->push_back(hWnd);
    return TRUE;
}

void ShellEnumButtonWindows(std::vector<HWND>* lpWindows)
{
    lpWindows->clear();
    EnumWindows(CollectButtonWindow, (LPARAM)lpWindows);
}

std::string ShellProgramPath(HWND hWnd)
{
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    HANDLE hProcess = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, dwProcessId);
    if (hProcess == NULL)
        return "?";
    char szPath[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameExA(hProcess, NULL, szPath, MAX_PATH);
    CloseHandle(hProcess);
    // A length of MAX_PATH counts as a cut path and gives "?" as well.
    return n > 0 && n < MAX_PATH ? std::string(szPath, n) : std::string("?");
}

std::string ShellProgramName(const std::string& path)
{
    // "C:\Apps\Mail.exe" gives "Mail" and "a.b.exe" gives "a.b", while ".exe" stays whole because
    // its only dot comes first.
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

static HWINEVENTHOOK s_hHook = NULL;
static HWND s_hWndNotify = NULL;
static UINT s_uMsg = 0;
static BOOL s_bPosted = FALSE;
static std::string s_log;
// The top-level windows whose creation or showing was seen: a destroyed window can no longer
// be asked whether it was one.
static std::set<HWND> s_seen;

static void CALLBACK ShellEventProc(HWINEVENTHOOK, DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild, DWORD, DWORD)
{
    if (hWnd == NULL || idObject != OBJID_WINDOW || idChild != CHILDID_SELF)
        return;
    DWORD dwProcessId = 0;
    if (dwEvent == EVENT_OBJECT_DESTROY) {
        // The erase is also the test: child windows and this process's own never enter s_seen, so
        // their end is dropped here. A DESTROY that passes is logged with process 0.
        if (s_seen.erase(hWnd) == 0)
            return;
    } else {
        // The system does not leave out this process's own events when asked to.
        if (GetAncestor(hWnd, GA_PARENT) != GetDesktopWindow())
            return;
        GetWindowThreadProcessId(hWnd, &dwProcessId);
        if (dwProcessId == GetCurrentProcessId())
            return;
        s_seen.insert(hWnd);
    }
    const char* lpszName = dwEvent == EVENT_OBJECT_CREATE    ? "CREATE"
                           : dwEvent == EVENT_OBJECT_DESTROY ? "DESTROY"
                           : dwEvent == EVENT_OBJECT_SHOW    ? "SHOW"
                           : dwEvent == EVENT_OBJECT_HIDE    ? "HIDE"
                                                             : NULL;
    if (lpszName == NULL)
        return;
    if (!s_log.empty()) {
        FILE* fp = fopen(s_log.c_str(), "a");
        if (fp != NULL) {
            fprintf(fp, "%s 0x%08lX %lu\n", lpszName, (unsigned long)(UINT_PTR)hWnd, (unsigned long)dwProcessId);
            fclose(fp);
        }
    }
    // A burst of events costs one message, as nothing more is posted until ShellEventsHandled. If
    // the post fails, the flag stays FALSE and the next event tries again.
    if (!s_bPosted)
        s_bPosted = PostMessageA(s_hWndNotify, s_uMsg, 0, 0);
}

BOOL ShellEventsStart(HWND hWndNotify, UINT uMsg, const char* lpszLog)
{
    s_hWndNotify = hWndNotify;
    s_uMsg = uMsg;
    s_log = lpszLog != NULL ? lpszLog : "";
    // Out of context, the callbacks arrive on this thread while it retrieves messages, so it needs
    // a message loop.
    s_hHook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_HIDE, NULL, ShellEventProc, 0, 0,
                              WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    return s_hHook != NULL;
}

void ShellEventsHandled()
{
    s_bPosted = FALSE;
}

// Belongs on the thread that started the hook, because UnhookWinEvent fails on another.
void ShellEventsStop()
{
    if (s_hHook != NULL)
        UnhookWinEvent(s_hHook);
    s_hHook = NULL;
    s_seen.clear();
}
