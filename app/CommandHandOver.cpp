#include "app/CommandHandOver.h"

#include <stdint.h>

#include "app/CommandLine.h"
#include "app/Main.h"
#include "misc/Guards.h"
#include "misc/Module.h"
#include "misc/Trace.h"
#include "order/OrderKeeper.h"
#include "resources/ResourceIds.h"
#include "settings/DataMgr.h"

#define HANDOVER_FIND_WAIT 10000 // a Kestrel still starting gets its window and answers within this
#define HANDOVER_FIND_STEP 100
#define HANDOVER_SEND_WAIT 5000 // the least an answer is waited for, also near the end of the wait

// The box lists the switches of resources/CommandTable.h, each with its text, Exit last.
#define BOX_LINE(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(BOX_LINE_, sw)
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

// What one try of the hand-over got.
enum
{
    SENT_TAKEN,
    SENT_REFUSED,   // the peer said no, and traced why
    SENT_STARTING,  // the peer is still starting: asked again
    SENT_NO_ANSWER, // none within the wait, or the window is gone
};

static int SendCommand(HWND hWndPeer, int nCommand, DWORD dwWait)
{
    // The window the record names: a message-only one of this process, gone once this try
    // ends, so that a record the peer reads late is not taken for one still waited for.
    HWND hWndSender = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, g_hInstance, NULL);
    if (hWndSender == NULL)
        return SENT_NO_ANSWER;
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
    // Not SMTO_ABORTIFHUNG: a Kestrel whose window is there but which has not reached its
    // message loop yet (still in its window's creation) may count as hung and be given up at
    // once, though it answers within the wait.
    const LRESULT lSent = SendMessageTimeoutA(hWndPeer, WM_COPYDATA, (WPARAM)hWndSender, (LPARAM)&cds, SMTO_NORMAL,
                                              dwWait, &dwResult);
    DestroyWindow(hWndSender);
    if (lSent == 0)
        return SENT_NO_ANSWER;
    return dwResult == COMMAND_ANSWER_TAKEN      ? SENT_TAKEN
           : dwResult == COMMAND_ANSWER_STARTING ? SENT_STARTING
                                                 : SENT_REFUSED;
}

int HandOverCommand(int nCommand)
{
    const DWORD dwStart = GetTickCount();
    for (;;) {
        const DWORD dwWaited = GetTickCount() - dwStart;
        HWND hWndPeer = FindPeerWindow();
        if (hWndPeer == NULL) {
            // A Kestrel that ended meanwhile has nothing left to end.
            if (!IsKestrelRunning())
                return nCommand == CMDLINE_EXIT ? 0 : 1;
            if (dwWaited >= HANDOVER_FIND_WAIT)
                return 1;
            Sleep(HANDOVER_FIND_STEP);
            continue;
        }
        // A window found late still gets HANDOVER_SEND_WAIT for its answer.
        const DWORD dwLeft = dwWaited < HANDOVER_FIND_WAIT ? HANDOVER_FIND_WAIT - dwWaited : 0;
        const int nSent = SendCommand(hWndPeer, nCommand, dwLeft > HANDOVER_SEND_WAIT ? dwLeft : HANDOVER_SEND_WAIT);
        if (nSent == SENT_TAKEN)
            return 0;
        if (nSent == SENT_REFUSED)
            return 1;
        // Still starting, or the window went (a Kestrel that ends): asked again within the wait.
        const BOOL bGone = !IsWindow(hWndPeer);
        if ((nSent == SENT_STARTING || bGone) && GetTickCount() - dwStart < HANDOVER_FIND_WAIT) {
            Sleep(HANDOVER_FIND_STEP);
            continue;
        }
        // The peer is told, for its trace, once it runs.
        if (!bGone)
            PostMessageA(hWndPeer, WM_APP_GIVENUP, (WPARAM)nCommand, (LPARAM)GetCurrentProcessId());
        return 1;
    }
}

void OnCommandGivenUp(WPARAM wParam, LPARAM lParam)
{
    if (wParam == CMDLINE_NONE || wParam >= CMDLINE_COUNT)
        return;
    TraceOut(2, "[OnCommandGivenUp] ***WARNING*** : %s of process %lu given up: no answer within the sender's wait",
             CommandLineName((int)wParam), (unsigned long)lParam);
}

LRESULT OnCommandData(HWND hWnd, WPARAM wParam, LPARAM lParam)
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
    if (hWndSender != NULL && !IsWindow(hWndSender)) {
        TraceOut(2, "[OnCommandData] ***WARNING*** : %s of process %lu came after its sender stopped waiting",
                 CommandLineName(nCommand), (unsigned long)uProcessId);
        return FALSE;
    }
    if (hWndSender == NULL || GetWindowThreadProcessId(hWndSender, &dwProcessId) == 0 ||
        dwProcessId != (DWORD)uProcessId || !IsProcessOfThisUser(dwProcessId)) {
        TraceOut(2, "[OnCommandData] ***WARNING*** : %s refused: the sender is no window of process %lu of this user",
                 CommandLineName(nCommand), (unsigned long)uProcessId);
        return FALSE;
    }
    // The main window's creation makes the keeper; a record can come in the middle of it
    // (while Kestrel waits for the shell's answers). Said once for each sender.
    if (g_hWndMain == NULL && nCommand != CMDLINE_EXIT) {
        static DWORD s_dwToldStarting = 0;
        if (s_dwToldStarting != dwProcessId)
            TraceOut(3, "[OnCommandData] %s from process %lu: Kestrel is still starting; the sender asks again",
                     CommandLineName(nCommand), (unsigned long)dwProcessId);
        s_dwToldStarting = dwProcessId;
        return COMMAND_ANSWER_STARTING;
    }
    TraceOut(3, "[OnCommandData] %s from process %lu", CommandLineName(nCommand), (unsigned long)dwProcessId);
    // Exit at once, carried out after the answer.
    if (nCommand == CMDLINE_EXIT)
        return PostMessageA(hWnd, WM_COMMAND, CommandMenuId(nCommand), 0);
    if (g_lpOrderKeeper == NULL) {
        TraceOut(2, "[OnCommandData] ***WARNING*** : %s not taken: Kestrel has no order keeper in this run",
                 CommandLineName(nCommand));
        return FALSE;
    }
    // Queued, run after the answer: the sender ends with 0 once the command is taken.
    return g_lpOrderKeeper->TakeCommand(OrderCommandOfMenuId(CommandMenuId(nCommand))) ? COMMAND_ANSWER_TAKEN : FALSE;
}
