// The test taskbar's --shell mode: buttons for the windows of other programs (the sample
// application under several names), the task list's calls on them, and a restart.
#include <gtest/gtest.h>
#include <windows.h>
#include <shobjidl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TaskbarLive.h"
#include "TestShellClient.h"

namespace {

// A bound for what must come, not a time it must come in: on an emulated machine under load a
// sample program takes several seconds to show its window.
const DWORD kWaitMs = 20000;

std::string BinPath(const char* lpszFile)
{
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, szPath, MAX_PATH);
    while (n > 0 && szPath[n - 1] != '\\')
        n--;
    szPath[n] = '\0';
    return std::string(szPath) + lpszFile;
}

struct SAMPLE_WINDOW_FIND
{
    DWORD dwProcessId;
    HWND hWnd;
};

BOOL CALLBACK FindSampleWindow(HWND hWnd, LPARAM lParam)
{
    SAMPLE_WINDOW_FIND* lpFind = (SAMPLE_WINDOW_FIND*)lParam;
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (dwProcessId != lpFind->dwProcessId || strcmp(szClass, TESTSHELL_SAMPLE_CLASS) != 0 || !IsWindowVisible(hWnd))
        return TRUE;
    lpFind->hWnd = hWnd;
    return FALSE;
}

// Counts "TaskbarCreated" as every top-level window gets it; hidden, so it has no button.
UINT g_uTaskbarCreated = 0;
int g_nTaskbarCreated = 0;

LRESULT CALLBACK ListenerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == g_uTaskbarCreated && uMsg != 0) {
        g_nTaskbarCreated++;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class ShellMode : public testing::Test
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        GetTempPathA(MAX_PATH, szTemp);
        snprintf(m_szEvents, sizeof(m_szEvents), "%sktshell_events_%lu.txt", szTemp, GetCurrentProcessId());
        DeleteFileA(m_szEvents);
        ASSERT_TRUE(m_shell.Start(Args().c_str())) << "the test taskbar did not start";
    }

    void TearDown() override
    {
        m_shell.Stop();
        for (PROCESS_INFORMATION& pi : m_samples) {
            if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
                TerminateProcess(pi.hProcess, 9);
                WaitForSingleObject(pi.hProcess, kWaitMs);
            }
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        DeleteFileA(m_szEvents);
    }

    std::string Args() const { return std::string("--shell --events \"") + m_szEvents + "\""; }

    // Starts NAME.exe (a copy of the sample application) with TITLE; its window once shown.
    HWND StartSample(const char* lpszName, const char* lpszTitle)
    {
        std::string cmd = "\"" + BinPath(lpszName) + ".exe\" " + lpszTitle;
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        STARTUPINFOA si;
        ZeroMemory(&si, sizeof(si));
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi;
        // Detached: the handle it prints stays out of the test's output.
        if (!CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL, &si, &pi)) {
            ADD_FAILURE() << "cannot start " << lpszName;
            return NULL;
        }
        m_samples.push_back(pi);
        SAMPLE_WINDOW_FIND find = {pi.dwProcessId, NULL};
        for (DWORD dwStart = GetTickCount(); find.hWnd == NULL && GetTickCount() - dwStart < kWaitMs; Sleep(20))
            EnumWindows(FindSampleWindow, (LPARAM)&find);
        EXPECT_TRUE(find.hWnd != NULL) << lpszName << " showed no window";
        return find.hWnd;
    }

    // The windows of the buttons, group headers left out, in taskbar order.
    std::vector<HWND> Windows()
    {
        std::vector<TESTSHELL_BUTTON> buttons;
        EXPECT_TRUE(m_shell.Dump(&buttons));
        std::vector<HWND> windows;
        for (const TESTSHELL_BUTTON& b : buttons)
            if (b.hWnd != NULL)
                windows.push_back(b.hWnd);
        return windows;
    }

    // Waits (bounded) until the buttons are those of expected, in that order.
    BOOL WaitWindows(const std::vector<HWND>& expected)
    {
        for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < kWaitMs; Sleep(20))
            if (Windows() == expected)
                return TRUE;
        return FALSE;
    }

    HWND App(HWND hWnd, const char* lpszLine)
    {
        return (HWND)m_shell.Send("app 0x%08lX %s", (unsigned long)(UINT_PTR)hWnd, lpszLine);
    }

    std::string Events() const
    {
        std::string text;
        FILE* fp = fopen(m_szEvents, "r");
        if (fp == NULL)
            return text;
        char buf[256];
        while (fgets(buf, sizeof(buf), fp) != NULL)
            text += buf;
        fclose(fp);
        return text;
    }

    CTestShell m_shell;
    std::vector<PROCESS_INFORMATION> m_samples;
    char m_szEvents[MAX_PATH];
};

std::string Hex(HWND hWnd)
{
    char sz[16];
    snprintf(sz, sizeof(sz), "0x%08lX", (unsigned long)(UINT_PTR)hWnd);
    return sz;
}

// A button for each window the shell would give one, of any program, grouped by the program's
// path; it goes when the window is hidden or closed.
TEST_F(ShellMode, ButtonsFollowOtherProgramsWindows)
{
    HWND hWndMail = StartSample("Mail", "Inbox - Mail");
    ASSERT_TRUE(WaitWindows({hWndMail}));
    HWND hWndEditor = StartSample("Editor", "notes.txt - Editor");
    ASSERT_TRUE(WaitWindows({hWndMail, hWndEditor}));

    std::vector<TESTSHELL_BUTTON> buttons;
    ASSERT_TRUE(m_shell.Dump(&buttons));
    ASSERT_EQ(2u, buttons.size());
    EXPECT_EQ(0, lstrcmpiA(BinPath("Mail.exe").c_str(), buttons[0].group.c_str())) << buttons[0].group;
    EXPECT_EQ(0, lstrcmpiA(BinPath("Editor.exe").c_str(), buttons[1].group.c_str())) << buttons[1].group;
    EXPECT_EQ("Inbox - Mail", buttons[0].text);

    // Each opened window has its button, or none, when `app` returns.
    struct
    {
        const char* kind;
        BOOL bButton;
    } const cases[] = {{"tool", FALSE}, {"owned", FALSE}, {"hidden", FALSE}, {"appowned", TRUE}, {"normal", TRUE}};
    std::vector<HWND> expected = {hWndMail, hWndEditor};
    HWND hWndHidden = NULL;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        HWND hWnd = App(hWndMail, (std::string("open ") + c.kind + " A " + c.kind + " window").c_str());
        ASSERT_TRUE(IsWindow(hWnd));
        if (c.bButton)
            expected.push_back(hWnd);
        if (strcmp(c.kind, "hidden") == 0)
            hWndHidden = hWnd;
        EXPECT_EQ(expected, Windows());
    }
    // Shown later: appended; hidden again: gone.
    ASSERT_EQ(1, (LRESULT)App(hWndHidden, "show 1"));
    expected.push_back(hWndHidden);
    EXPECT_EQ(expected, Windows());
    ASSERT_EQ(1, (LRESULT)App(hWndHidden, "show 0"));
    expected.pop_back();
    EXPECT_EQ(expected, Windows());

    // The test taskbar's own windows come and go as before, beside the others.
    HWND hWndOwn = (HWND)m_shell.Send("add Own An own window");
    ASSERT_TRUE(IsWindow(hWndOwn));
    expected.push_back(hWndOwn);
    EXPECT_EQ(expected, Windows());
    ASSERT_EQ(1, m_shell.Send("clear"));
    expected.pop_back();
    EXPECT_EQ(expected, Windows());

    // Mail's main window closes and takes its owned window along; its other windows stay.
    ASSERT_EQ(1, (LRESULT)App(hWndMail, "close"));
    expected.erase(std::remove(expected.begin(), expected.end(), hWndMail), expected.end());
    expected.erase(expected.begin() + 1); // the appowned window
    EXPECT_TRUE(WaitWindows(expected));
    EXPECT_FALSE(IsWindow(hWndMail));

    // What the window events gave, for the record; the creation of another process's window
    // is the one Wine is known to send.
    const std::string events = Events();
    printf("window events received:\n%s", events.c_str());
    EXPECT_NE(std::string::npos, events.find("CREATE " + Hex(hWndEditor)));
}

// The task list's DeleteTab and AddTab work on those buttons as on the test taskbar's own; a
// window whose button DeleteTab removed gets none back until AddTab.
TEST_F(ShellMode, TaskListMovesOtherProgramsButtons)
{
    HWND hWndMail = StartSample("Mail", "Inbox - Mail");
    ASSERT_TRUE(WaitWindows({hWndMail}));
    HWND hWndEditor = StartSample("Editor", "notes.txt - Editor");
    ASSERT_TRUE(WaitWindows({hWndMail, hWndEditor}));
    HWND hWndMail2 = App(hWndMail, "open normal Drafts - Mail");
    ASSERT_TRUE(WaitWindows({hWndMail, hWndEditor, hWndMail2}));

    ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
    ITaskbarList* lpList = NULL;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_TaskbarList, NULL, CLSCTX_INPROC_SERVER, IID_ITaskbarList, (void**)&lpList));
    lpList->HrInit();
    lpList->DeleteTab(hWndMail);
    // Several re-enumerations later the window still has no button.
    Sleep(5 * TESTSHELL_POLL_MS);
    EXPECT_EQ(std::vector<HWND>({hWndEditor, hWndMail2}), Windows());
    lpList->AddTab(hWndMail);
    EXPECT_EQ(std::vector<HWND>({hWndEditor, hWndMail2, hWndMail}), Windows());

    if (!g_bExpectTabForm) {
        // Grouped by program: AddTab puts a window behind its group's last button.
        ASSERT_EQ(1, m_shell.Send("grouping 1"));
        std::vector<TESTSHELL_BUTTON> buttons;
        ASSERT_TRUE(m_shell.Dump(&buttons));
        ASSERT_EQ(5u, buttons.size());
        EXPECT_TRUE(buttons[0].hWnd == NULL && buttons[2].hWnd == NULL);
        EXPECT_EQ("Editor", buttons[0].text);
        EXPECT_EQ("Mail", buttons[2].text);
        lpList->DeleteTab(hWndMail2);
        lpList->AddTab(hWndMail2);
        EXPECT_EQ(std::vector<HWND>({hWndEditor, hWndMail, hWndMail2}), Windows());
        HWND hWndNotes = StartSample("Notes", "todo - Notes");
        ASSERT_TRUE(WaitWindows({hWndEditor, hWndMail, hWndMail2, hWndNotes}));
        lpList->DeleteTab(hWndEditor);
        lpList->AddTab(hWndEditor); // its group had emptied: a new header at the end
        EXPECT_EQ(std::vector<HWND>({hWndMail, hWndMail2, hWndNotes, hWndEditor}), Windows());
    }
    lpList->Release();
    CoUninitialize();
}

struct SAMPLE_ORDER
{
    std::vector<HWND> samples;
    std::vector<HWND> order;
};

BOOL CALLBACK CollectInOrder(HWND hWnd, LPARAM lParam)
{
    SAMPLE_ORDER* lpOrder = (SAMPLE_ORDER*)lParam;
    if (std::find(lpOrder->samples.begin(), lpOrder->samples.end(), hWnd) != lpOrder->samples.end())
        lpOrder->order.push_back(hWnd);
    return TRUE;
}

// Ended and started again, or told to restart, the test taskbar posts "TaskbarCreated" and takes
// the windows there in enumeration order, not in its order of before.
TEST_F(ShellMode, RestartAnnouncesItselfAndTakesWindowsInEnumerationOrder)
{
    g_uTaskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = ListenerProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "KestrelTaskbarCreatedListener";
    RegisterClassA(&wc);
    HWND hWndListener = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL, wc.hInstance,
                                        NULL);
    ASSERT_TRUE(hWndListener != NULL);

    SAMPLE_ORDER o;
    o.samples.push_back(StartSample("Mail", "Inbox - Mail"));
    ASSERT_TRUE(WaitWindows(o.samples));
    o.samples.push_back(StartSample("Editor", "notes.txt - Editor"));
    o.samples.push_back(StartSample("Paint", "sky.png - Paint"));
    // The first window on top: the enumeration order is then not the order of appearance.
    SetWindowPos(o.samples[0], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitWindows(o.samples));

    for (const char* how : {"started again", "restart command"}) {
        SCOPED_TRACE(how);
        g_nTaskbarCreated = 0;
        if (strcmp(how, "restart command") == 0) {
            ASSERT_NE(TESTSHELL_ERROR, m_shell.Send("restart"));
        } else {
            m_shell.Stop();
            ASSERT_TRUE(m_shell.Start(Args().c_str()));
        }
        MSG msg;
        for (DWORD dwStart = GetTickCount(); g_nTaskbarCreated == 0 && GetTickCount() - dwStart < kWaitMs;) {
            MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        }
        EXPECT_EQ(1, g_nTaskbarCreated);
        o.order.clear();
        EnumWindows(CollectInOrder, (LPARAM)&o);
        ASSERT_EQ(3u, o.order.size());
        ASSERT_NE(o.samples, o.order) << "the enumeration order should differ from the order of appearance";
        EXPECT_EQ(o.order, Windows());
    }
    DestroyWindow(hWndListener);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

} // namespace
