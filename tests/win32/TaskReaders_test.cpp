// The readers' and the facade's answers that need no shell: never attached, attached to
// nothing, and a system without the taskbar chain. The readers against a running test
// taskbar are in tests/testshell (kestrel_taskbar_tests.exe).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "taskbar/RemoteExchange.h"
#include "taskbar/TaskTab.h"
#include "taskbar/TaskToolbar.h"
#include "taskbar/Taskbar.h"
#include "tests/testshell/TestShellProtocol.h"

// Checks what the taskbar readers and CTaskbar answer in states that need no real taskbar. A
// reader that was never attached answers -1 or FALSE, leaves the caller's buffers alone and starts
// no remote exchange. Once attached, it stays initialised even when its window is set to NULL, and
// most answers then turn to 0; the second test gets there with controls of its own. The last test
// shows that a facade that finds no taskbar keeps giving the never-attached answers.
TEST(TaskReaders, NeverAttachedReadersSayNotInitialised)
{
    CTaskToolbar toolbar;
    CTaskTab tab;
    char szText[8] = "keep";
    RECT rc = {1, 2, 3, 4};
    const LONG before = RemoteExchangeCount();
    for (int i : {0, -1, 5}) {
        EXPECT_EQ(-1, toolbar.GetCount());
        EXPECT_EQ(-1, toolbar.GetButtonId(i));
        EXPECT_EQ(-1, toolbar.IsButtonVisible(i));
        EXPECT_EQ(-1, toolbar.GetItemRect(i, &rc));
        EXPECT_FALSE(toolbar.GetButtonInfo(i, NULL, NULL, NULL, NULL, szText, sizeof(szText)));
        EXPECT_FALSE(toolbar.GetButtonText(i, szText, sizeof(szText)));
        EXPECT_EQ(-1, tab.GetCount());
        EXPECT_EQ(-1, tab.GetItemRect(i, &rc));
        EXPECT_FALSE(tab.GetItem(i, NULL, NULL, NULL, szText, sizeof(szText))); // 0, not -1
    }
    EXPECT_STREQ("keep", szText);
    EXPECT_EQ(1, rc.left);
    EXPECT_EQ(before, RemoteExchangeCount());
}

TEST(TaskReaders, AttachNeedsAWindowAndSetHwndKeepsTheReaderInitialised)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    HWND hWndToolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_POPUP, 0, 0, 200, 30, NULL, NULL, NULL, NULL);
    HWND hWndTab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP, 0, 0, 200, 30, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(hWndToolbar != NULL && hWndTab != NULL);
    // The toolbar has to learn the structure size before buttons are added.
    SendMessageA(hWndToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON tbb[2];
    ZeroMemory(tbb, sizeof(tbb));
    // The ids differ from the indexes, so reading button 1 as 42 shows that the command id is
    // returned.
    tbb[0].idCommand = 41;
    tbb[1].idCommand = 42;
    tbb[0].fsState = tbb[1].fsState = TBSTATE_ENABLED;
    SendMessageA(hWndToolbar, TB_ADDBUTTONSA, 2, (LPARAM)tbb);
    TCITEMA item;
    ZeroMemory(&item, sizeof(item));
    // An empty item is enough, since only the number of tabs is checked.
    SendMessageA(hWndTab, TCM_INSERTITEMA, 0, (LPARAM)&item);

    CTaskToolbar toolbar;
    CTaskTab tab;
    EXPECT_FALSE(toolbar.Attach(NULL));
    EXPECT_FALSE(tab.Attach(NULL));
    // A failed Attach leaves the reader as if never attached, hence -1 and not 0.
    EXPECT_EQ(-1, toolbar.GetCount());
    EXPECT_EQ(-1, tab.GetCount());

    ASSERT_TRUE(toolbar.Attach(hWndToolbar));
    ASSERT_TRUE(tab.Attach(hWndTab));
    EXPECT_EQ(hWndToolbar, toolbar.GetHwnd());
    EXPECT_EQ(2, toolbar.GetCount());
    EXPECT_EQ(1, tab.GetCount());
    // Same process, same exchange: the reader does not care whose control it reads.
    EXPECT_EQ(42, toolbar.GetButtonId(1));

    // Unlike Attach(NULL), this keeps the reader initialised: the counts become 0, while
    // GetButtonId still answers -1.
    toolbar.SetHwnd(NULL);
    tab.SetHwnd(NULL);
    RECT rc;
    EXPECT_EQ(0, toolbar.GetCount());
    EXPECT_EQ(-1, toolbar.GetButtonId(0));
    EXPECT_EQ(0, toolbar.IsButtonVisible(0));
    EXPECT_EQ(0, toolbar.GetItemRect(0, &rc));
    EXPECT_EQ(0, tab.GetCount());
    EXPECT_EQ(0, tab.GetItemRect(0, &rc));
    EXPECT_FALSE(tab.GetItem(0, NULL, NULL, NULL, NULL, 0));

    // The readers do not own the controls, so the test destroys them.
    DestroyWindow(hWndToolbar);
    DestroyWindow(hWndTab);
}

TEST(TaskReaders, FacadeWithoutATaskbar)
{
    // A running test taskbar could give FindControl something to find, and the failures expected
    // below would not occur.
    if (FindWindowA(TESTSHELL_CONTROL_CLASS, NULL) != NULL)
        GTEST_SKIP() << "a test taskbar is running";
    CTaskbar taskbar;
    // Before Initialize there is no reader: the answers of one never attached.
    EXPECT_EQ(-1, taskbar.GetCount());
    EXPECT_FALSE(taskbar.Refresh());
    EXPECT_EQ(NULL, taskbar.GetButtonWindow(0));

    // Wine's explorer has a "Shell_TrayWnd" but not the chain below it.
    EXPECT_EQ(NULL, taskbar.FindControl());
    EXPECT_FALSE(taskbar.Initialize());
    EXPECT_EQ(NULL, taskbar.GetControlWindow());
    EXPECT_EQ(-1, taskbar.GetCount());
    // Refresh does not attach a reader by itself after a failed Initialize.
    EXPECT_FALSE(taskbar.Refresh());
    EXPECT_EQ(-1, taskbar.GetCount()); // still never attached
    char szText[8] = "keep";
    RECT rc = {1, 2, 3, 4};
    // The text getter reports failure as 0 and leaves the buffer alone, whereas the rectangle
    // getter below answers -1.
    EXPECT_EQ(0, taskbar.GetButtonText(0, szText, sizeof(szText)));
    EXPECT_STREQ("keep", szText);
    EXPECT_EQ(NULL, taskbar.GetButtonWindow(0));
    EXPECT_EQ(-1, taskbar.GetButtonRect(0, &rc));
}
