// The taskbar readers and the facade against the test taskbar, on the form that the emulated
// Windows version gives (toolbar from XP on, tab control on Windows 2000).
#include <gtest/gtest.h>
#include <windows.h>
#include <shobjidl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "TaskbarLive.h"
#include "TestShellClient.h"
#include "taskbar/RemoteExchange.h"
#include "taskbar/TaskRequest.h"
#include "taskbar/TaskTab.h"
#include "taskbar/TaskToolbar.h"
#include "taskbar/Taskbar.h"

namespace {

CTestShell* g_lpShell = NULL;
char g_szCallLog[MAX_PATH];

std::vector<TESTSHELL_BUTTON> Dump()
{
    std::vector<TESTSHELL_BUTTON> buttons;
    EXPECT_TRUE(g_lpShell->Dump(&buttons));
    return buttons;
}

HWND ShellControl()
{
    return (HWND)g_lpShell->Send("control");
}

std::string ReadCallLog()
{
    std::string text;
    FILE* fp = fopen(g_szCallLog, "r");
    if (fp == NULL)
        return text;
    char buf[256];
    while (fgets(buf, sizeof(buf), fp) != NULL)
        text += buf;
    fclose(fp);
    return text;
}

class TaskbarLive : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char szTemp[MAX_PATH];
        GetTempPathA(MAX_PATH, szTemp);
        snprintf(g_szCallLog, sizeof(g_szCallLog), "%sktshell_calls_%lu.txt", szTemp, GetCurrentProcessId());
        DeleteFileA(g_szCallLog);
        g_lpShell = new CTestShell();
        std::string args = std::string("--log \"") + g_szCallLog + "\"";
        ASSERT_TRUE(g_lpShell->Start(args.c_str())) << "the test taskbar did not start";
    }

    static void TearDownTestSuite()
    {
        delete g_lpShell;
        g_lpShell = NULL;
        DeleteFileA(g_szCallLog);
    }

    void SetUp() override
    {
        ASSERT_TRUE(g_lpShell != NULL && g_lpShell->IsRunning());
        ASSERT_EQ(1, g_lpShell->Send("protect 0"));
        ASSERT_EQ(1, g_lpShell->Send("clear"));
        if (!g_bExpectTabForm) {
            ASSERT_EQ(1, g_lpShell->Send("grouping 0"));
        }
        ASSERT_EQ(1, g_lpShell->Send("layout bottom 30 1"));
    }

    HWND Add(const char* lpszGroup, const char* lpszTitle)
    {
        HWND hWnd = (HWND)g_lpShell->Send("add %s %s", lpszGroup, lpszTitle);
        EXPECT_NE(TESTSHELL_ERROR, (LRESULT)hWnd);
        EXPECT_TRUE(IsWindow(hWnd));
        return hWnd;
    }

    // A grouping taskbar (toolbar form only) with a collapsed and an expanded group around
    // an ordinary window: App0 [header, a0, a1] expanded, App1 [header, b0, b1, b2] collapsed.
    void AddGroupedWindows(std::vector<HWND>* lpWindows)
    {
        ASSERT_EQ(1, g_lpShell->Send("grouping 1"));
        lpWindows->push_back(Add("App0", "Mail - Inbox"));
        lpWindows->push_back(Add("App1", "Report.txt - Editor"));
        lpWindows->push_back(Add("App0", "Mail - Drafts"));
        lpWindows->push_back(Add("App1", "Notes.txt - Editor"));
        lpWindows->push_back(Add("App1", "Plan.txt - Editor"));
        ASSERT_EQ(1, g_lpShell->Send("collapse App1"));
    }
};

// Every facade answer for every button equals what the control reports to its own process.
void ExpectFacadeMatches(CTaskbar& taskbar, const std::vector<TESTSHELL_BUTTON>& buttons)
{
    ASSERT_EQ((int)buttons.size(), taskbar.GetCount());
    for (const TESTSHELL_BUTTON& b : buttons) {
        SCOPED_TRACE(testing::Message() << "button " << b.index << " '" << b.text << "'");
        char szText[1024] = "untouched";
        const int nText = taskbar.GetButtonText(b.index, szText, sizeof(szText));
        EXPECT_EQ(b.text, szText);
        // The toolbar answers 1, the tab form the title's length.
        EXPECT_EQ(g_bExpectTabForm ? (int)b.text.size() : 1, nText);
        EXPECT_EQ(b.hWnd, taskbar.GetButtonWindow(b.index));
        EXPECT_EQ(b.visible, taskbar.IsButtonVisible(b.index));
        RECT rc = {-7, -7, -7, -7};
        EXPECT_EQ(b.rectResult, taskbar.GetButtonRect(b.index, &rc));
        EXPECT_TRUE(EqualRect(&b.rc, &rc)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
}

TEST_F(TaskbarLive, FacadeFindsTheTestTaskbarsControl)
{
    Add("App0", "One");
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    // Wine's own explorer has a hidden "Shell_TrayWnd" too: make sure ours is the one found.
    EXPECT_EQ((HWND)g_lpShell->Send("tray"), FindWindowA("Shell_TrayWnd", NULL));
    EXPECT_EQ(ShellControl(), taskbar.GetControlWindow());
    EXPECT_EQ(ShellControl(), taskbar.FindControl());
    char szClass[64];
    GetClassNameA(taskbar.GetControlWindow(), szClass, sizeof(szClass));
    EXPECT_STREQ(g_bExpectTabForm ? "SysTabControl32" : "ToolbarWindow32", szClass);
    // A second Initialize replaces the reader and still reads.
    ASSERT_TRUE(taskbar.Initialize());
    EXPECT_EQ(1, taskbar.GetCount());
}

TEST_F(TaskbarLive, ReadsEveryButtonOnEveryEdgeAndRowCount)
{
    std::vector<HWND> windows;
    windows.push_back(Add("App0", "Alpha"));
    windows.push_back(Add("App1", "Beta with a longer title"));
    windows.push_back(Add("App2", "Gamma"));
    windows.push_back(Add("App3", "Delta"));
    windows.push_back(Add("App4", "Epsilon"));
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());

    const char* const layouts[] = {"bottom 30 1", "bottom 60 2", "top 30 1", "left 160 1", "right 120 1"};
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        ASSERT_EQ(1, g_lpShell->Send("layout %s", layout));
        std::vector<TESTSHELL_BUTTON> buttons = Dump();
        ASSERT_EQ(windows.size(), buttons.size());
        for (size_t i = 0; i < windows.size(); i++)
            EXPECT_EQ(windows[i], buttons[i].hWnd);
        ExpectFacadeMatches(taskbar, buttons);
    }
    // Two rows really wrap, and a vertical taskbar stacks its buttons.
    ASSERT_EQ(1, g_lpShell->Send("layout bottom 60 2"));
    RECT rc0, rc4;
    ASSERT_EQ(1, taskbar.GetButtonRect(0, &rc0));
    ASSERT_EQ(1, taskbar.GetButtonRect(4, &rc4));
    EXPECT_GT(rc4.top, rc0.top);
    ASSERT_EQ(1, g_lpShell->Send("layout left 160 1"));
    ASSERT_EQ(1, taskbar.GetButtonRect(0, &rc0));
    ASSERT_EQ(1, taskbar.GetButtonRect(1, &rc4));
    EXPECT_GE(rc4.top, rc0.bottom);
}

TEST_F(TaskbarLive, GroupHeadersHaveNoWindowAndCollapsedWindowsAreHidden)
{
    if (g_bExpectTabForm)
        GTEST_SKIP() << "no groups on the tab-control form";
    std::vector<HWND> windows;
    AddGroupedWindows(&windows);
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    std::vector<TESTSHELL_BUTTON> buttons = Dump();
    ExpectFacadeMatches(taskbar, buttons);

    // App0: header (hidden), Mail - Inbox, Mail - Drafts; App1: header (shown), three hidden.
    ASSERT_EQ(7, taskbar.GetCount());
    const HWND expectedWindows[] = {NULL, windows[0], windows[2], NULL, windows[1], windows[3], windows[4]};
    const int expectedVisible[] = {0, 1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(expectedWindows[i], taskbar.GetButtonWindow(i)) << i;
        EXPECT_EQ(expectedVisible[i], taskbar.IsButtonVisible(i)) << i;
    }
    // A header's text and rectangle are read all the same.
    char szText[1024];
    EXPECT_EQ(1, taskbar.GetButtonText(3, szText, sizeof(szText)));
    EXPECT_STREQ("App1", szText);
    RECT rc;
    EXPECT_EQ(1, taskbar.GetButtonRect(3, &rc));
    EXPECT_GT(rc.right, rc.left);
    // The hidden window's text is still there.
    EXPECT_EQ(1, taskbar.GetButtonText(5, szText, sizeof(szText)));
    EXPECT_STREQ("Notes.txt - Editor", szText);
}

TEST_F(TaskbarLive, ToolbarReaderGivesIdsAndButtonInfo)
{
    if (g_bExpectTabForm)
        GTEST_SKIP() << "toolbar form only";
    std::vector<HWND> windows;
    AddGroupedWindows(&windows);
    CTaskToolbar toolbar;
    ASSERT_TRUE(toolbar.Attach(ShellControl()));
    std::vector<TESTSHELL_BUTTON> buttons = Dump();
    ASSERT_EQ((int)buttons.size(), toolbar.GetCount());
    for (const TESTSHELL_BUTTON& b : buttons) {
        SCOPED_TRACE(b.index);
        EXPECT_EQ(b.id, toolbar.GetButtonId(b.index));
        EXPECT_NE(b.index, toolbar.GetButtonId(b.index));
        int image = -7;
        BYTE state = 0xEE, style = 0xEE;
        WORD width = 0;
        char szText[64] = "untouched";
        ASSERT_TRUE(toolbar.GetButtonInfo(b.index, &image, &state, &style, &width, szText, sizeof(szText)));
        EXPECT_EQ(b.text, szText);
        EXPECT_GE(image, 0);
        EXPECT_EQ(b.visible == 0, (state & TBSTATE_HIDDEN) != 0);
        EXPECT_TRUE(state & TBSTATE_ENABLED);
        EXPECT_EQ(BTNS_NOPREFIX, style & BTNS_NOPREFIX);
        // The toolbar reports a hidden button's width as 0.
        EXPECT_EQ(b.visible ? b.rc.right - b.rc.left : 0, width);
    }
    // Every out pointer may be left out; the exchange still answers.
    EXPECT_TRUE(toolbar.GetButtonInfo(0, NULL, NULL, NULL, NULL, NULL, 0));
}

TEST_F(TaskbarLive, TabReaderGivesItemDataImageAndText)
{
    if (!g_bExpectTabForm)
        GTEST_SKIP() << "tab-control form only";
    HWND hWnd0 = Add("App0", "First");
    HWND hWnd1 = Add("App1", "Second");
    CTaskTab tab;
    ASSERT_TRUE(tab.Attach(ShellControl()));
    ASSERT_EQ(2, tab.GetCount());
    EXPECT_TRUE(tab.GetItem(1, NULL, NULL, NULL, NULL, 0));
    int image = -7;
    DWORD state = 0xEEEE;
    LPARAM param = 0;
    char szText[64] = "untouched";
    ASSERT_TRUE(tab.GetItem(1, &image, &state, &param, szText, sizeof(szText)));
    EXPECT_EQ((LPARAM)hWnd1, param);
    EXPECT_STREQ("Second", szText);
    int image0 = -7;
    ASSERT_TRUE(tab.GetItem(0, &image0, NULL, NULL, NULL, 0));
    EXPECT_GE(image0, 0);
    EXPECT_NE(image0, image); // each window has its own icon
    EXPECT_EQ(0u, state);     // the request asks for no state bit
    ASSERT_TRUE(tab.GetItem(0, NULL, NULL, &param, NULL, 0));
    EXPECT_EQ((LPARAM)hWnd0, param);
}

TEST_F(TaskbarLive, TextIsCutToTheBuffer)
{
    std::string longTitle;
    for (int i = 0; i < 1500; i++)
        longTitle += (char)('a' + i % 26);
    Add("App0", longTitle.c_str());
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    char szText[1024];
    memset(szText, 'x', sizeof(szText));
    EXPECT_NE(0, taskbar.GetButtonText(0, szText, sizeof(szText)));
    EXPECT_EQ(1023u, strlen(szText));
    EXPECT_EQ(longTitle.substr(0, 1023), szText);

    char szShort[8];
    memset(szShort, 'x', sizeof(szShort));
    EXPECT_NE(0, taskbar.GetButtonText(0, szShort, sizeof(szShort)));
    EXPECT_STREQ("abcdefg", szShort);
}

TEST_F(TaskbarLive, OutOfRangeIndexesFailWithoutOpeningTheShell)
{
    Add("App0", "One");
    Add("App1", "Two");
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    CTaskToolbar toolbar;
    CTaskTab tab;
    ASSERT_TRUE(g_bExpectTabForm ? tab.Attach(ShellControl()) : toolbar.Attach(ShellControl()));
    const int count = taskbar.GetCount();
    ASSERT_EQ(2, count);

    const LONG before = RemoteExchangeCount();
    const int indexes[] = {-1, count, count + 5, INT_MIN, INT_MAX};
    for (int i : indexes) {
        SCOPED_TRACE(i);
        char szText[16] = "untouched";
        RECT rc = {1, 2, 3, 4};
        EXPECT_EQ(0, taskbar.GetButtonText(i, szText, sizeof(szText)));
        EXPECT_STREQ("untouched", szText);
        EXPECT_EQ(NULL, taskbar.GetButtonWindow(i));
        EXPECT_EQ(0, taskbar.GetButtonRect(i, &rc));
        EXPECT_EQ(1, rc.left);
        if (g_bExpectTabForm) {
            EXPECT_EQ(1, taskbar.IsButtonVisible(i)); // no hidden buttons on Windows 2000
            EXPECT_FALSE(tab.GetItem(i, NULL, NULL, NULL, NULL, 0));
            EXPECT_EQ(0, tab.GetItemRect(i, &rc));
        } else {
            EXPECT_EQ(0, taskbar.IsButtonVisible(i));
            EXPECT_EQ(-1, toolbar.GetButtonId(i));
            EXPECT_FALSE(toolbar.GetButtonInfo(i, NULL, NULL, NULL, NULL, szText, sizeof(szText)));
            EXPECT_EQ(0, toolbar.GetItemRect(i, &rc));
        }
    }
    EXPECT_EQ(before, RemoteExchangeCount());
    // A valid index does open it.
    EXPECT_NE((HWND)NULL, taskbar.GetButtonWindow(count - 1));
    EXPECT_LT(before, RemoteExchangeCount());
}

TEST_F(TaskbarLive, RefreshFindsARecreatedTaskbar)
{
    HWND hWnd0 = Add("App0", "One");
    Add("App1", "Two");
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    const HWND hWndOld = taskbar.GetControlWindow();
    ASSERT_EQ(2, taskbar.GetCount());

    const HWND hWndNew = (HWND)g_lpShell->Send("recreate");
    ASSERT_NE((HWND)TESTSHELL_ERROR, hWndNew);
    ASSERT_NE(hWndOld, hWndNew);
    ASSERT_FALSE(IsWindow(hWndOld));
    // Before Refresh the reader still asks the destroyed control: the count read before
    // no longer holds and every query fails.
    EXPECT_EQ(0, taskbar.GetCount());
    char szText[64] = "untouched";
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(0, taskbar.GetButtonText(0, szText, sizeof(szText)));
    EXPECT_EQ(NULL, taskbar.GetButtonWindow(0));
    EXPECT_EQ(0, taskbar.GetButtonRect(1, &rc));
    EXPECT_EQ(g_bExpectTabForm ? 1 : 0, taskbar.IsButtonVisible(0));

    ASSERT_TRUE(taskbar.Refresh());
    EXPECT_EQ(hWndNew, taskbar.GetControlWindow());
    ExpectFacadeMatches(taskbar, Dump());
    EXPECT_EQ(hWnd0, taskbar.GetButtonWindow(0));
}

TEST_F(TaskbarLive, ShellThatCannotBeOpenedGivesFailures)
{
    Add("App0", "One");
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    CTaskToolbar toolbar;
    CTaskTab tab;
    ASSERT_TRUE(g_bExpectTabForm ? tab.Attach(ShellControl()) : toolbar.Attach(ShellControl()));
    const int nHandles = CountOwnHandles();
    ASSERT_EQ(1, g_lpShell->Send("protect 1"));
    // The process really is closed to us now.
    HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                  g_lpShell->GetProcessId());
    EXPECT_EQ(NULL, hProcess);
    if (hProcess != NULL)
        CloseHandle(hProcess);

    const LONG before = RemoteExchangeCount();
    // Counting needs no exchange and still works.
    EXPECT_EQ(1, taskbar.GetCount());
    char szText[16] = "untouched";
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(0, taskbar.GetButtonText(0, szText, sizeof(szText)));
    EXPECT_STREQ("untouched", szText);
    EXPECT_EQ(NULL, taskbar.GetButtonWindow(0));
    EXPECT_EQ(0, taskbar.GetButtonRect(0, &rc));
    EXPECT_EQ(1, rc.left);
    if (g_bExpectTabForm) {
        LPARAM param = 77;
        EXPECT_FALSE(tab.GetItem(0, NULL, NULL, &param, szText, sizeof(szText)));
        EXPECT_EQ(77, param);
        EXPECT_EQ(0, tab.GetItemRect(0, &rc));
    } else {
        int image = 77;
        EXPECT_EQ(0, taskbar.IsButtonVisible(0));
        EXPECT_EQ(-1, toolbar.GetButtonId(0));
        EXPECT_FALSE(toolbar.GetButtonInfo(0, &image, NULL, NULL, NULL, szText, sizeof(szText)));
        EXPECT_EQ(77, image);
        EXPECT_EQ(0, toolbar.GetItemRect(0, &rc));
    }
    EXPECT_STREQ("untouched", szText);
    EXPECT_LT(before, RemoteExchangeCount()); // they did try
    EXPECT_EQ(nHandles, CountOwnHandles());
    ASSERT_EQ(1, g_lpShell->Send("protect 0"));
    EXPECT_EQ(1, taskbar.GetButtonRect(0, &rc));
}

// The enumeration's pass: text, window, visibility, rectangle for every button.
void ReadAll(CTaskbar& taskbar)
{
    const int count = taskbar.GetCount();
    for (int i = 0; i < count; i++) {
        char szText[1024];
        RECT rc;
        taskbar.GetButtonText(i, szText, sizeof(szText));
        taskbar.GetButtonWindow(i);
        taskbar.IsButtonVisible(i);
        taskbar.GetButtonRect(i, &rc);
    }
}

TEST_F(TaskbarLive, ThousandsOfQueriesLeakNothing)
{
    if (!g_bExpectTabForm) {
        std::vector<HWND> windows;
        AddGroupedWindows(&windows);
    } else {
        for (int i = 0; i < 6; i++)
            Add("App", "Window");
    }
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    ReadAll(taskbar); // first use settles lazily made things on both sides
    const LRESULT memoryBefore = g_lpShell->Send("memory");
    const int handlesBefore = CountOwnHandles();
    const SIZE_T ownMemoryBefore = CommittedPrivateKB();
    ASSERT_GT(memoryBefore, 0);
    ASSERT_GT(handlesBefore, 0);

    const LONG exchangesBefore = RemoteExchangeCount();
    for (int pass = 0; pass < 120; pass++)
        ReadAll(taskbar);
    const LONG exchanges = RemoteExchangeCount() - exchangesBefore;
    EXPECT_GE(exchanges, 2000);

    EXPECT_EQ(memoryBefore, g_lpShell->Send("memory")) << "KB committed in the test taskbar";
    EXPECT_EQ(handlesBefore, CountOwnHandles());
    EXPECT_EQ(ownMemoryBefore, CommittedPrivateKB()) << "KB committed here";
}

TEST_F(TaskbarLive, HungApplicationWindowDoesNotStopTheReaders)
{
    HWND hWnd0 = Add("App0", "Busy");
    Add("App1", "Idle");
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    ASSERT_EQ(1, g_lpShell->Send("hang 0x%08lX 3000", (unsigned long)(UINT_PTR)hWnd0));
    Sleep(100);
    DWORD_PTR dwResult = 0;
    EXPECT_EQ(0, SendMessageTimeoutA(hWnd0, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 200, &dwResult));
    const DWORD dwStart = GetTickCount();
    char szText[64];
    EXPECT_NE(0, taskbar.GetButtonText(0, szText, sizeof(szText)));
    EXPECT_STREQ("Busy", szText);
    EXPECT_EQ(hWnd0, taskbar.GetButtonWindow(0));
    EXPECT_LT(GetTickCount() - dwStart, 1000u);
}

// TRUE while the control leaves a null message unanswered for a tenth of a second.
BOOL ShellFrozen(HWND hWndControl)
{
    DWORD_PTR dwResult = 0;
    return SendMessageTimeoutA(hWndControl, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &dwResult) == 0;
}

// The shell freezes while it answers an exchange: the test taskbar's thread sleeps inside the
// control's window procedure. The exchange and every query after it give their failure answers
// while the shell still sleeps, and the exchange's buffer stays in the shell, which writes the
// answer into it once it runs again.
TEST_F(TaskbarLive, FrozenShellGivesFailuresWithoutWaitingForIt)
{
    Add("App0", "One");
    Add("App1", "Two");
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    const HWND hWndControl = ShellControl();
    HANDLE hProcess = OpenProcess(PROCESS_VM_READ, FALSE, g_lpShell->GetProcessId());
    ASSERT_TRUE(hProcess != NULL);
    const LONG timeoutsBefore = RemoteTimeoutCount();
    // Long enough for every query below to time out before the shell wakes.
    const DWORD dwHang = 12000;
    ASSERT_EQ(1, g_lpShell->Send("hang 0x%08lX %lu", (unsigned long)(UINT_PTR)hWndControl, (unsigned long)dwHang));

    // The text request of the first button, as the readers make it; the shell freezes on it.
    const int textSize = 64;
    const TASK_LAYOUT& layout = taskbar.GetLayout();
    const UINT uRecord = g_bExpectTabForm ? layout.tabSize : layout.infoSize;
    UINT_PTR dwRemote = 0;
    BOOL bAnswered = FALSE;
    EXPECT_FALSE(RemoteExchange(
        hWndControl, TaskExchangeSize(uRecord, textSize, true),
        g_bExpectTabForm ? TASK_TCM_GETITEMA : TASK_TB_GETBUTTONINFOA, 0,
        [&](BYTE* lpRecord, UINT_PTR dwBuffer) {
            dwRemote = dwBuffer;
            if (g_bExpectTabForm)
                TaskFillTabItemRequest(layout, lpRecord, dwBuffer, true, textSize);
            else
                TaskFillButtonInfoRequest(layout, lpRecord, dwBuffer, true, textSize);
        },
        [&](const BYTE*, LRESULT, HANDLE) { bAnswered = TRUE; }));
    EXPECT_FALSE(bAnswered);
    EXPECT_TRUE(ShellFrozen(hWndControl));

    char szText[16] = "untouched";
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(0, taskbar.GetCount());
    EXPECT_TRUE(ShellFrozen(hWndControl));
    EXPECT_EQ(0, taskbar.GetButtonText(0, szText, sizeof(szText)));
    EXPECT_STREQ("untouched", szText);
    EXPECT_EQ(NULL, taskbar.GetButtonWindow(1));
    EXPECT_EQ(0, taskbar.GetButtonRect(0, &rc));
    EXPECT_EQ(1, rc.left);
    EXPECT_TRUE(ShellFrozen(hWndControl)) << "a query waited for the shell";
    EXPECT_LT(timeoutsBefore, RemoteTimeoutCount());

    // Awake, the shell finishes its answer to the exchange, into the buffer left to it.
    DWORD_PTR dwResult = 0;
    int nWait = 0;
    while (nWait++ < 60 && !SendMessageTimeoutA(hWndControl, WM_NULL, 0, 0, SMTO_NORMAL, 500, &dwResult))
        Sleep(0);
    ASSERT_GT(g_lpShell->Send("memory"), 0) << "the shell did not survive its queued messages";
    char szLate[textSize];
    memset(szLate, 0, sizeof(szLate));
    EXPECT_TRUE(ReadProcessMemory(hProcess, (LPCVOID)(UINT_PTR)(dwRemote + uRecord), szLate, sizeof(szLate), NULL))
        << "the buffer was freed under the shell";
    szLate[textSize - 1] = '\0';
    EXPECT_STREQ("One", szLate) << "the late answer did not reach the buffer the shell was given";
    CloseHandle(hProcess);
    EXPECT_EQ(2, taskbar.GetCount());
}

// The test DLL stands in for the shell's task list: DeleteTab removes a window's button,
// AddTab appends it, or puts it behind its group's last button on a grouping taskbar.
TEST_F(TaskbarLive, TaskbarListObjectMovesButtons)
{
    HWND hWndA0 = Add("AppA", "A0");
    HWND hWndB0 = Add("AppB", "B0");
    HWND hWndA1 = Add("AppA", "A1");
    ITaskbarList* lpList = NULL;
    ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_TaskbarList, NULL, CLSCTX_INPROC_SERVER, IID_ITaskbarList, (void**)&lpList));
    DeleteFileA(g_szCallLog);
    lpList->HrInit();
    lpList->DeleteTab(hWndA0);
    lpList->AddTab(hWndA0);
    lpList->AddTab(hWndA0); // the second of the pair Windows 2000 gets: no second button
    char szExpected[256];
    snprintf(szExpected, sizeof(szExpected), "HrInit\nDeleteTab 0x%08lX\nAddTab 0x%08lX\nAddTab 0x%08lX\n",
             (unsigned long)(UINT_PTR)hWndA0, (unsigned long)(UINT_PTR)hWndA0, (unsigned long)(UINT_PTR)hWndA0);
    EXPECT_EQ(szExpected, ReadCallLog()) << "is TestTaskbarList.dll registered for CLSID_TaskbarList?";
    std::vector<TESTSHELL_BUTTON> buttons = Dump();
    ASSERT_EQ(3u, buttons.size());
    EXPECT_EQ(hWndB0, buttons[0].hWnd);
    EXPECT_EQ(hWndA1, buttons[1].hWnd);
    EXPECT_EQ(hWndA0, buttons[2].hWnd);

    if (!g_bExpectTabForm) {
        // Grouped: AppA [header, A1, A0], AppB [header, B0].
        ASSERT_EQ(1, g_lpShell->Send("grouping 1"));
        lpList->DeleteTab(hWndA1);
        lpList->AddTab(hWndA1); // its group still has A0: behind it, not at the end
        lpList->DeleteTab(hWndB0);
        lpList->AddTab(hWndB0); // its group had emptied: a new header at the end
        buttons = Dump();
        ASSERT_EQ(5u, buttons.size());
        EXPECT_EQ(NULL, buttons[0].hWnd);
        EXPECT_EQ(hWndA0, buttons[1].hWnd);
        EXPECT_EQ(hWndA1, buttons[2].hWnd);
        EXPECT_EQ(NULL, buttons[3].hWnd);
        EXPECT_EQ("AppB", buttons[3].group);
        EXPECT_EQ(hWndB0, buttons[4].hWnd);
    }
    lpList->Release();
    CoUninitialize();
}

TEST_F(TaskbarLive, ShellGoneEntirelyGivesFailures)
{
    Add("App0", "One");
    CTaskbar taskbar;
    ASSERT_TRUE(taskbar.Initialize());
    ASSERT_EQ(1, taskbar.GetCount());
    g_lpShell->Stop();
    EXPECT_EQ(0, taskbar.GetCount());
    EXPECT_EQ(NULL, taskbar.GetButtonWindow(0));
    EXPECT_FALSE(taskbar.Refresh());
    EXPECT_EQ(NULL, taskbar.GetControlWindow());
    EXPECT_EQ(0, taskbar.GetCount());
    // Back for whatever runs after this.
    std::string args = std::string("--log \"") + g_szCallLog + "\"";
    ASSERT_TRUE(g_lpShell->Start(args.c_str()));
}

} // namespace
