#include "app/CommandHandOver.h"

#include <stdint.h>

#include "app/CommandLine.h"
#include "app/Main.h"
#include "misc/Guards.h"
#include "misc/Trace.h"
#include "resources/ResourceIds.h"
#include "settings/DataMgr.h"

#define HANDOVER_FIND_WAIT 10000 // a Kestrel still starting gets its window within this
#define HANDOVER_FIND_STEP 100
#define HANDOVER_SEND_WAIT 5000

// The box lists the switches of resources/CommandTable.h, each with its text, Exit last.
#define BOX_LINE(nCommand, nMenuId, bTeaches, lpszTrace, Planner, key, sw) CMD_PICK(BOX_LINE_, sw)
#define BOX_LINE_CMD_NO_SWITCH
#define BOX_LINE_CMD_SWITCH(nNumber, lpszName, lpszJapanese, lpszEnglish) L"    " lpszName L"    " lpszJapanese L"\n"
static const wchar_t kCommandsJapanese[] = L"Kestrel.exe に渡せるコマンドは次のうちひとつです。\n\n" KESTREL_COMMANDS(
    BOX_LINE) KESTREL_EXIT_SWITCH(BOX_LINE_CMD_SWITCH) L"\nコマンドがなければ、いつもどおり起動します。";
#undef BOX_LINE_CMD_SWITCH
#define BOX_LINE_CMD_SWITCH(nNumber, lpszName, lpszJapanese, lpszEnglish) L"    " lpszName L"    " lpszEnglish L"\n"
static const wchar_t kCommandsEnglish[] = L"Kestrel.exe takes one of these commands:\n\n" KESTREL_COMMANDS(BOX_LINE)
    KESTREL_EXIT_SWITCH(BOX_LINE_CMD_SWITCH) L"\nWithout a command it starts as usual.";
#undef BOX_LINE_CMD_SWITCH
#undef BOX_LINE_CMD_NO_SWITCH
#undef BOX_LINE

static void ShowCommandsBox(int nResult, const char* lpszBad)
{
    const BOOL bJapanese = g_DataMgr.ValidLanguage() == 0;
    wchar_t szBad[80] = L"";
    // The argument in the system's code page, as the command line came.
    if (MultiByteToWideChar(CP_ACP, 0, lpszBad, -1, szBad, 80) == 0)
        szBad[0] = L'\0';
    szBad[79] = L'\0';
    wchar_t szText[1024];
    if (nResult == CMDLINE_TWO_COMMANDS)
        wsprintfW(szText, bJapanese ? L"コマンドは一度にひとつだけです。\n\n%s" : L"One command at a time.\n\n%s",
                  bJapanese ? kCommandsJapanese : kCommandsEnglish);
    else
        wsprintfW(szText,
                  bJapanese ? L"「%s」は Kestrel のコマンドではありません。\n\n%s"
                            : L"\"%s\" is no command of Kestrel.\n\n%s",
                  szBad, bJapanese ? kCommandsJapanese : kCommandsEnglish);
    MessageBoxW(NULL, szText, L"" KESTREL_TITLE, MB_OK | MB_ICONWARNING);
}

BOOL ReadStartCommand(int* lpnCommand)
{
    char szBad[64];
    const int nResult = ParseCommandLine(GetCommandLineA(), lpnCommand, szBad, sizeof(szBad));
    if (nResult == CMDLINE_OK)
        return TRUE;
    ShowCommandsBox(nResult, szBad);
    return FALSE;
}

UINT CommandMenuId(int nCommand)
{
    return CommandLineMenuId(nCommand);
}

// The user and the session of a process's token; lpUser holds a TOKEN_USER.
static BOOL ReadTokenOf(HANDLE hProcess, BYTE* lpUser, DWORD cbUser, DWORD* lpdwSession)
{
    HANDLE hToken = NULL;
    if (!OpenProcessToken(hProcess, TOKEN_QUERY, &hToken))
        return FALSE;
    CHandleGuard token(hToken);
    DWORD cb = 0;
    if (!GetTokenInformation(hToken, TokenUser, lpUser, cbUser, &cb))
        return FALSE;
    *lpdwSession = 0;
    return GetTokenInformation(hToken, TokenSessionId, lpdwSession, sizeof(*lpdwSession), &cb);
}

BOOL IsProcessOfThisUser(DWORD dwProcessId)
{
    if (dwProcessId == 0)
        return FALSE;
    if (dwProcessId == GetCurrentProcessId())
        return TRUE;
    CHandleGuard process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, dwProcessId));
    if (process.Get() == NULL)
        return FALSE;
    // TOKEN_USER with its SID; DWORD-aligned for the record.
    DWORD adwOwn[64], adwOther[64];
    DWORD dwOwnSession = 0, dwOtherSession = 0;
    if (!ReadTokenOf(GetCurrentProcess(), (BYTE*)adwOwn, sizeof(adwOwn), &dwOwnSession) ||
        !ReadTokenOf(process.Get(), (BYTE*)adwOther, sizeof(adwOther), &dwOtherSession))
        return FALSE;
    return dwOwnSession == dwOtherSession &&
           EqualSid(((TOKEN_USER*)adwOwn)->User.Sid, ((TOKEN_USER*)adwOther)->User.Sid);
}

// The main window of a Kestrel of this user: another user's on the same desktop is passed by.
static HWND FindPeerWindow()
{
    HWND hWnd = NULL;
    while ((hWnd = FindWindowExA(NULL, hWnd, KESTREL_MAIN_CLASS, KESTREL_TITLE)) != NULL) {
        DWORD dwProcessId = 0;
        GetWindowThreadProcessId(hWnd, &dwProcessId);
        if (dwProcessId != GetCurrentProcessId() && IsProcessOfThisUser(dwProcessId))
            return hWnd;
    }
    return NULL;
}

static BOOL IsKestrelRunning()
{
    CHandleGuard mutex(OpenMutexA(SYNCHRONIZE, FALSE, KESTREL_MUTEX_NAME));
    return mutex.Get() != NULL;
}

int HandOverCommand(int nCommand)
{
    HWND hWndPeer = NULL;
    for (int nWaited = 0; (hWndPeer = FindPeerWindow()) == NULL; nWaited += HANDOVER_FIND_STEP) {
        // A Kestrel that ended meanwhile has nothing left to end.
        if (!IsKestrelRunning())
            return nCommand == CMDLINE_EXIT ? 0 : 1;
        if (nWaited >= HANDOVER_FIND_WAIT)
            return 1;
        Sleep(HANDOVER_FIND_STEP);
    }
    // The window the record names: a message-only one of this process.
    HWND hWndSender = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, g_hInstance, NULL);
    if (hWndSender == NULL)
        return 1;
    CommandRecord record;
    MakeCommandRecord(nCommand, GetCurrentProcessId(), &record);
    COPYDATASTRUCT cds;
    cds.dwData = COMMAND_COPYDATA_ID;
    cds.cbData = sizeof(record);
    cds.lpData = &record;
    // This start is the user's doing: the running Kestrel may take the foreground for what it
    // opens (sort mode), which the system would otherwise refuse it.
    DWORD dwPeerProcess = 0;
    if (GetWindowThreadProcessId(hWndPeer, &dwPeerProcess) != 0)
        AllowSetForegroundWindow(dwPeerProcess);
    DWORD_PTR dwResult = 0;
    const LRESULT lSent = SendMessageTimeoutA(hWndPeer, WM_COPYDATA, (WPARAM)hWndSender, (LPARAM)&cds, SMTO_ABORTIFHUNG,
                                              HANDOVER_SEND_WAIT, &dwResult);
    DestroyWindow(hWndSender);
    return lSent != 0 && dwResult == TRUE ? 0 : 1;
}

BOOL OnCommandData(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    const COPYDATASTRUCT* lpCds = (const COPYDATASTRUCT*)lParam;
    // Only sent from another thread: the system copies the data across and the sender waits.
    if (lpCds == NULL || !InSendMessage())
        return FALSE;
    uint32_t uProcessId = 0;
    const int nCommand = ReadCommandRecord((uintptr_t)lpCds->dwData, lpCds->lpData, lpCds->cbData, &uProcessId);
    if (nCommand == CMDLINE_NONE)
        return FALSE;
    // The sender names a window of its own and its process; both must agree, and that process
    // must run as this user in this session.
    DWORD dwProcessId = 0;
    HWND hWndSender = (HWND)wParam;
    if (hWndSender == NULL || GetWindowThreadProcessId(hWndSender, &dwProcessId) == 0 ||
        dwProcessId != (DWORD)uProcessId || !IsProcessOfThisUser(dwProcessId)) {
        TraceOut(2, "[OnCommandData] ***WARNING*** : %s refused: the sender is no window of process %lu of this user",
                 CommandLineName(nCommand), (unsigned long)uProcessId);
        return FALSE;
    }
    TraceOut(3, "[OnCommandData] %s from process %lu", CommandLineName(nCommand), (unsigned long)dwProcessId);
    // Carried out after the answer: the sender ends with 0 once the command is taken.
    return PostMessageA(hWnd, WM_COMMAND, CommandMenuId(nCommand), 0);
}
