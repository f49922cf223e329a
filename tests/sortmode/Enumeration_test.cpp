// The enumeration against the test taskbar: numbering, groups, rectangles, look and icons.
#include "SortModeFixture.h"

#include <string.h>

#include "../win32/LookRegistry.h"
#include "button/TaskButton.h"
#include "settings/DataMgr.h"

namespace {

#define THEME_KEY "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager"

HICON SmallIconOf(HWND hWnd)
{
    return (HICON)SendMessageA(hWnd, WM_GETICON, ICON_SMALL, 0);
}

// The window's small icon, borrowed. Wine answers NULL for another process's window and class
// icons; the executable's icon then stands in, and on Windows 2000 nothing does.
size_t Occurrences(const std::string& text, const char* lpszPart)
{
    size_t n = 0;
    for (size_t at = text.find(lpszPart); at != std::string::npos; at = text.find(lpszPart, at + 1))
        n++;
    return n;
}

void ExpectWindowIcon(const CTaskButton& b, HWND hWnd)
{
    const HICON hIcon = SmallIconOf(hWnd);
    if (hIcon != NULL) {
        EXPECT_EQ(hIcon, b.m_hIcon);
        EXPECT_FALSE(b.m_bNeedDestroy);
    } else if (g_bTabForm) {
        EXPECT_EQ(NULL, b.m_hIcon);
        EXPECT_FALSE(b.m_bNeedDestroy);
    } else {
        EXPECT_TRUE(b.m_hIcon != NULL);
        EXPECT_TRUE(b.m_bNeedDestroy);
    }
}

struct ExpectedButton
{
    int groupType;
    int group;
    int visibleId; // -1 hidden
    int groupCount;
};

class Enumeration : public SortModeTest
{
protected:
    Enumeration() : m_theme(THEME_KEY, "ThemeActive") {} // the classic look unless a test sets one

    CSavedValue m_theme;

    // Every button as the test taskbar reports it, with the numbers expected; classic look.
    void ExpectButtons(const std::vector<ExpectedButton>& expected)
    {
        const std::vector<TESTSHELL_BUTTON> dump = Dump();
        ASSERT_EQ(expected.size(), dump.size());
        ASSERT_EQ((int)dump.size(), m_lpMgr->m_nAll);
        int nVisible = 0;
        for (size_t i = 0; i < dump.size(); i++) {
            SCOPED_TRACE(testing::Message() << "button " << i << " '" << dump[i].text << "'");
            const CTaskButton& b = m_lpMgr->m_lpButtons[i];
            const ExpectedButton& e = expected[i];
            EXPECT_EQ(dump[i].hWnd, b.m_hWndTask);
            EXPECT_EQ(dump[i].visible, b.m_bVisible);
            EXPECT_STREQ(dump[i].text.c_str(), b.m_lpszText);
            EXPECT_EQ((int)i, b.m_iIndex);
            EXPECT_EQ(e.groupType, b.m_iGroupType);
            EXPECT_EQ(e.group, b.m_iGroup);
            EXPECT_EQ(e.groupCount, b.m_nGroupCount);
            // The classic look moves each rectangle one pixel left and up.
            const RECT& rc = dump[i].rc;
            EXPECT_EQ(rc.left - 1, b.m_rcButton.left);
            EXPECT_EQ(rc.top - 1, b.m_rcButton.top);
            EXPECT_EQ(rc.right, b.m_rcButton.right);
            EXPECT_EQ(rc.bottom, b.m_rcButton.bottom);
            EXPECT_EQ(NULL, b.m_hBmpFace);
            EXPECT_EQ(e.visibleId >= 0, dump[i].visible != 0);
            if (e.visibleId >= 0) {
                EXPECT_EQ(e.visibleId, b.m_iVisibleIndex);
                EXPECT_EQ((int)i, m_lpMgr->m_lpiVI[e.visibleId]);
                nVisible++;
                EXPECT_TRUE(b.m_hIcon != NULL || g_bTabForm);
            } else {
                EXPECT_EQ(NULL, b.m_hIcon);
            }
        }
        EXPECT_EQ(nVisible, m_lpMgr->m_nButtons);
    }
};

TEST_F(Enumeration, UngroupedButtonsEachStandAlone)
{
    HWND a = Add("App0", "Alpha");
    HWND b = Add("App1", "Beta");
    HWND c = Add("App2", "Gamma");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    // Without headers: group -1 on a grouping-capable taskbar, one group per button on Windows 2000.
    if (g_bTabForm)
        ExpectButtons({{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 2, 2, 0}});
    else
        ExpectButtons({{0, -1, 0, 0}, {0, -1, 1, 0}, {0, -1, 2, 0}});
    // Each window's own small icon, borrowed.
    const HWND windows[] = {a, b, c};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        ExpectWindowIcon(m_lpMgr->m_lpButtons[i], windows[i]);
    }
    ExpectTraceInOrder(
        {"[CTaskbarMgr::GetTaskbarInfo] CTaskbar::GetCount() call", "[CTaskbarMgr::GetTaskbarInfo] m_nAll = 3",
         "[CTaskbarMgr::GetTaskbarInfo] bVisualStyle = 0",
         "[CTaskbarMgr::GetTaskbarInfo] === Taskbar enumeration start ===",
         "[CTaskbarMgr::GetTaskbarInfo] dwAvailTimeout = 200", "[CTaskbarMgr::GetTaskbarInfo] (0) Alpha",
         "[CTaskbarMgr::GetTaskbarInfo] hWnd         = 0x", "[CTaskbarMgr::GetTaskbarInfo] bVisible     = 1",
         "[CTaskbarMgr::GetTaskbarInfo] Rectangle    = (", "[CTaskbarMgr::GetTaskbarInfo] m_iGroupType = 0",
         "[CTaskbarMgr::GetTaskbarInfo] bWindowAvail = 1", "[CTaskbarMgr::GetTaskbarInfo] bNeedDestroy = ",
         "[CTaskbarMgr::GetTaskbarInfo] (2) Gamma", "[CTaskbarMgr::GetTaskbarInfo] === Taskbar enumeration done ===",
         "[CTaskbarMgr::GetTaskbarInfo] m_nButtons = 3"});
}

// App0 expanded [header, Mail - Inbox, Mail - Drafts], App1 collapsed [header, three windows].
TEST_F(Enumeration, CollapsedAndExpandedGroups)
{
    if (g_bTabForm)
        GTEST_SKIP() << "no groups on the tab-control form";
    ASSERT_EQ(1, s_lpShell->Send("grouping 1"));
    HWND a0 = Add("App0", "Mail - Inbox");
    HWND b0 = Add("App1", "Report.txt - Editor");
    Add("App0", "Mail - Drafts");
    Add("App1", "Notes.txt - Editor");
    Add("App1", "Plan.txt - Editor");
    ASSERT_EQ(1, s_lpShell->Send("collapse App1"));
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    ExpectButtons(
        {{1, 0, -1, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}, {1, 1, 2, 3}, {2, 1, -1, 0}, {2, 1, -1, 0}, {2, 1, -1, 0}});
    ExpectWindowIcon(m_lpMgr->m_lpButtons[1], a0);
    // The collapsed header shows its first window's icon: from the executable if it has one,
    // else the window's own.
    const CTaskButton& header = m_lpMgr->m_lpButtons[3];
    char szPath[MAX_PATH];
    ASSERT_TRUE(GetProcessFileName(b0, szPath, sizeof(szPath)));
    if (ExtractIconExA(szPath, -1, NULL, NULL, 0) == 0) {
        ExpectWindowIcon(header, b0);
    } else {
        EXPECT_TRUE(header.m_bNeedDestroy);
    }
}

TEST_F(Enumeration, ProcessFileNameAndAvailability)
{
    HWND a = Add("App0", "Alpha");
    char szPath[MAX_PATH] = "";
    ASSERT_TRUE(GetProcessFileName(a, szPath, sizeof(szPath)));
    const char* lpszName = strrchr(szPath, '\\');
    ASSERT_TRUE(lpszName != NULL);
    EXPECT_EQ(0, lstrcmpiA(lpszName + 1, "TestTaskbar.exe")) << szPath;
    EXPECT_FALSE(GetProcessFileName(NULL, szPath, sizeof(szPath)));
    EXPECT_TRUE(IsWindowAvailable(a, 200));
    EXPECT_FALSE(IsWindowAvailable(NULL, 200));
}

// A hung application window costs one 200 ms wait at most and gets the fallback icon (none
// on Windows 2000); the others keep theirs.
TEST_F(Enumeration, HungWindowGetsTheFallbackIcon)
{
    HWND busy = Add("App0", "Busy");
    HWND idle = Add("App1", "Idle");
    // The same enumeration without the hang, for what a loaded machine adds.
    DWORD dwStart = GetTickCount();
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    const DWORD dwBase = GetTickCount() - dwStart;
    ASSERT_EQ(1, s_lpShell->Send("hang %s 4000", HexWindow(busy).c_str()));
    Sleep(100);
    dwStart = GetTickCount();
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    const DWORD dwElapsed = GetTickCount() - dwStart;
    // The slack grows with the machine's own pace: an emulated machine under load takes hundreds of
    // milliseconds for what takes tens here, and still tells one 200 ms wait from the 4 s hang.
    const DWORD dwSlack = dwBase > 150u ? dwBase : 150u;
    EXPECT_LT(dwElapsed, dwBase + 200u + dwSlack) << "without the hang: " << dwBase << " ms";
    const CTaskButton& b0 = m_lpMgr->m_lpButtons[0];
    if (g_bTabForm) {
        EXPECT_EQ(NULL, b0.m_hIcon);
        EXPECT_FALSE(b0.m_bNeedDestroy);
    } else {
        EXPECT_TRUE(b0.m_hIcon != NULL);
        EXPECT_TRUE(b0.m_bNeedDestroy);
    }
    ExpectWindowIcon(m_lpMgr->m_lpButtons[1], idle);
    const std::string trace = TraceText();
    const size_t at = trace.find("bWindowAvail = 0");
    EXPECT_NE(std::string::npos, at);
    EXPECT_EQ(at, trace.rfind("bWindowAvail = 0"));
    ExpectTraceInOrder({"[CTaskbarMgr::GetTaskbarInfo] (0) Busy", "bWindowAvail = 0", "(1) Idle", "bWindowAvail = 1"});
    // The text of a window that hangs is read from the taskbar, not from the window.
    EXPECT_STREQ("Busy", b0.m_lpszText);
}

// Frozen windows are waited for together, once: three of them cost one bound, not three. Their
// answers come late, after the enumeration gave up on them, and are not taken for the next one's.
TEST_F(Enumeration, FrozenWindowsShareOneWait)
{
    HWND frozen[3];
    for (int i = 0; i < 3; i++)
        frozen[i] = Add(("App" + std::to_string(i)).c_str(), ("Frozen " + std::to_string(i)).c_str());
    HWND idle = Add("App3", "Idle");
    DWORD dwStart = GetTickCount();
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    const DWORD dwBase = GetTickCount() - dwStart;
    for (HWND h : frozen)
        ASSERT_EQ(1, s_lpShell->Send("hang %s 1500", HexWindow(h).c_str()));
    Sleep(100);
    dwStart = GetTickCount();
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    const DWORD dwElapsed = GetTickCount() - dwStart;
    EXPECT_LT(dwElapsed, dwBase + 200u + 150u) << "without the hang: " << dwBase << " ms";
    ExpectWindowIcon(m_lpMgr->m_lpButtons[3], idle);
    std::string trace = TraceText();
    EXPECT_EQ(3u, Occurrences(trace, "bWindowAvail = 0"));

    // Awake again, they answer the enumeration's own question.
    Sleep(1600);
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    for (int i = 0; i < 3; i++)
        ExpectWindowIcon(m_lpMgr->m_lpButtons[i], frozen[i]);
    trace = TraceText();
    EXPECT_EQ(3u, Occurrences(trace, "bWindowAvail = 0")) << "the first enumeration's only";
}

// With a visual style the rectangles follow its table and the bitmaps its colour scheme and
// the taskbar's orientation; the text colour setting replaces the style's.
TEST_F(Enumeration, VisualStyleRectanglesBitmapsAndColours)
{
    CSavedValue theme(THEME_KEY, "ThemeActive");
    CSavedValue color(THEME_KEY, "ColorName");
    ASSERT_TRUE(theme.SetText("1"));
    Add("App0", "Alpha");
    Add("App1", "Beta");
    struct Case
    {
        const char* layout;
        const char* color;
        int vs;
        int pos;
        int dl, dt, dr, db;
    } cases[] = {
        {"bottom 30 1", "Metallic", 2, 0, 1, 3, 0, -2},
        {"top 30 1", "NormalColor", 0, 0, 0, 3, 0, -2},
        {"left 160 1", "HomeStead", 1, 1, 1, 0, -1, 0},
    };
    const int savedChange = g_DataMgr.ChangeTextColor, savedColor = g_DataMgr.TextColor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(color.SetText(c.color));
        ASSERT_EQ(1, s_lpShell->Send("layout %s", c.layout));
        ASSERT_EQ((HWND)s_lpShell->Send("tray"), FindWindowA("Shell_TrayWnd", NULL));
        g_DataMgr.ChangeTextColor = c.vs == 1;
        g_DataMgr.TextColor = 0x123456;
        ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
        const std::vector<TESTSHELL_BUTTON> dump = Dump();
        ASSERT_EQ(2u, dump.size());
        EXPECT_EQ(m_ahBmp[c.vs * 4 + c.pos], m_lpMgr->m_hBmpBack);
        for (int i = 0; i < 2; i++) {
            const CTaskButton& b = m_lpMgr->m_lpButtons[i];
            const RECT& rc = dump[i].rc;
            EXPECT_EQ(rc.left + c.dl, b.m_rcButton.left);
            EXPECT_EQ(rc.top + c.dt, b.m_rcButton.top);
            EXPECT_EQ(rc.right + c.dr, b.m_rcButton.right);
            EXPECT_EQ(rc.bottom + c.db, b.m_rcButton.bottom);
            EXPECT_EQ(m_ahBmp[c.vs * 4 + 2 + c.pos], b.m_hBmpFace);
            EXPECT_STREQ("MS UI Gothic", b.m_lfFont.lfFaceName);
            const COLORREF crExpected[] = {0xFFFFFF, 0x123456, 0x404040};
            EXPECT_EQ(crExpected[c.vs], b.m_crText);
        }
    }
    g_DataMgr.ChangeTextColor = savedChange;
    g_DataMgr.TextColor = savedColor;
    ExpectTraceInOrder(
        {"bVisualStyle = 1", "iVSNo = 2, iTBPosType = 0", "iVSNo = 0, iTBPosType = 0", "iVSNo = 1, iTBPosType = 1"});
}

// The classic look reads the caption font; without it the buttons still get a readable font.
TEST_F(Enumeration, ClassicFontWithAndWithoutTheCaptionFont)
{
    CSavedValue caption("Control Panel\\Desktop\\WindowMetrics", "CaptionFont");
    LOGFONTW lfw;
    memset(&lfw, 0, sizeof(lfw));
    lfw.lfHeight = -15;
    lfw.lfWeight = FW_BOLD;
    lstrcpyW(lfw.lfFaceName, L"Tahoma");
    ASSERT_TRUE(caption.Set(&lfw, sizeof(lfw)));
    LOGFONTA lf;
    COLORREF crText = 1, crCount = 1;
    m_lpMgr->GetTaskbarFontInfo(&lf, &crText, &crCount);
    EXPECT_EQ(-15, lf.lfHeight);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    EXPECT_STREQ("Tahoma", lf.lfFaceName);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), crText);

    ASSERT_TRUE(caption.Delete());
    memset(&lf, 0x55, sizeof(lf));
    m_lpMgr->GetTaskbarFontInfo(&lf, &crText, &crCount);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    EXPECT_NE(0, lf.lfFaceName[0]);
    EXPECT_LT(strlen(lf.lfFaceName), (size_t)LF_FACESIZE);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), crCount);
    m_lpMgr->GetTaskbarFontInfo(NULL, &crText, &crCount); // nothing to fill: no crash
}

TEST_F(Enumeration, EmptyTaskbarAndOneButton)
{
    EXPECT_FALSE(m_lpMgr->GetTaskbarInfo());
    EXPECT_EQ(0, m_lpMgr->m_nAll);
    EXPECT_EQ(0, m_lpMgr->m_nButtons);
    Add("App0", "Alone");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    EXPECT_EQ(1, m_lpMgr->m_nButtons);
}

// The shell recreated its taskbar since the last enumeration: the new control is read.
TEST_F(Enumeration, RecreatedTaskbarIsFoundAgain)
{
    Add("App0", "One");
    Add("App1", "Two");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    ASSERT_NE(TESTSHELL_ERROR, s_lpShell->Send("recreate"));
    Add("App2", "Three");
    ASSERT_TRUE(m_lpMgr->GetTaskbarInfo());
    EXPECT_EQ(3, m_lpMgr->m_nButtons);
    EXPECT_STREQ("Three", m_lpMgr->m_lpButtons[2].m_lpszText);
}

} // namespace
