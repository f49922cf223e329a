// The manager's life: initialisation and clean-up, the lock, and the start and end of sort
// mode around the enumeration and the new order.
#include "SortModeFixture.h"

#include <string.h>

#include "button/TaskButton.h"
#include "settings/DataMgr.h"
#include "taskbar/Taskbar.h"

namespace {

class Lifecycle : public SortModeTest
{
protected:
    // A sort mode as the overlay leaves it: enumerated, an overlay window, an order, Showing.
    HWND FakeSortMode(const std::vector<int>& order)
    {
        EXPECT_TRUE(m_lpMgr->GetTaskbarInfo());
        EXPECT_EQ((int)order.size(), m_lpMgr->m_nButtons);
        m_lpMgr->m_lpiWndIndex = new int[order.size()];
        memcpy(m_lpMgr->m_lpiWndIndex, order.data(), order.size() * sizeof(int));
        m_lpMgr->m_hWnd = CreateWindowExA(0, "STATIC", "overlay", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                                          GetModuleHandleA(NULL), NULL);
        m_lpMgr->m_bShowing = TRUE;
        return m_lpMgr->m_hWnd;
    }

    void ExpectIdle()
    {
        EXPECT_EQ(NULL, m_lpMgr->m_hWnd);
        EXPECT_EQ(NULL, m_lpMgr->m_lpButtons);
        EXPECT_EQ(NULL, m_lpMgr->m_lpiVI);
        EXPECT_EQ(NULL, m_lpMgr->m_lpiWndIndex);
        EXPECT_FALSE(m_lpMgr->m_bShowing);
    }
};

BOOL ClassExists(const char* lpszClass)
{
    WNDCLASSA wc;
    return GetClassInfoA(GetModuleHandleA(NULL), lpszClass, &wc);
}

BOOL LockNameExists()
{
    HANDLE h = OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, TBMGR_LOCK_NAME);
    if (h != NULL)
        CloseHandle(h);
    return h != NULL;
}

TEST_F(Lifecycle, InitializeAndCleanup)
{
    EXPECT_EQ(g_bTabForm, m_lpMgr->m_bWin2000);
    EXPECT_TRUE(m_lpMgr->m_bInitialized);
    EXPECT_EQ(GetModuleHandleA(NULL), m_lpMgr->m_hInstance);
    EXPECT_EQ(m_ahBmp[11], m_lpMgr->m_hBmp[11]);
    EXPECT_EQ((HWND)s_lpShell->Send("control"), m_lpMgr->m_lpTaskbar->GetControlWindow());
    EXPECT_TRUE(ClassExists(TBMGR_OVERLAY_CLASS));
    EXPECT_TRUE(ClassExists(TBTN_WINDOW_CLASS));
    EXPECT_TRUE(LockNameExists());
    EXPECT_FALSE(m_lpMgr->Initialize(m_hWndOwner, m_ahBmp)); // once only
    ExpectTraceInOrder({"[CTaskbarMgr::Initialize] Create a instance of CTaskbar class",
                        "[CTaskbarMgr::Initialize] m_lpTaskbar = 0x",
                        "[CTaskbarMgr::Initialize] CTaskbar::Initialize() call",
                        "[CTaskbarMgr::Initialize] CTaskbar::Initialize() return"});

    m_lpMgr->Cleanup();
    EXPECT_FALSE(m_lpMgr->m_bInitialized);
    EXPECT_EQ(NULL, m_lpMgr->m_lpTaskbar);
    EXPECT_FALSE(ClassExists(TBMGR_OVERLAY_CLASS));
    EXPECT_FALSE(ClassExists(TBTN_WINDOW_CLASS));
    EXPECT_FALSE(LockNameExists());
    m_lpMgr->Cleanup(); // the destructor runs it again: nothing left to do
    m_lpMgr->HideTaskbar();
    EXPECT_FALSE(m_lpMgr->ShowTaskbar(FALSE, 0));
    EXPECT_FALSE(m_lpMgr->GetTaskbarInfo());
    ExpectTraceInOrder({"[CTaskbarMgr::Cleanup] SafeDelete the instance of CTaskbar",
                        "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpButtons)",
                        "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpiVI)",
                        "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpiWndIndex)"});

    // Initialised again after the clean-up, as a fresh manager would be.
    EXPECT_FALSE(m_lpMgr->Initialize(NULL, m_ahBmp));
    EXPECT_TRUE(m_lpMgr->Initialize(m_hWndOwner, m_ahBmp));
}

TEST_F(Lifecycle, InitializeFailsWithoutTheShellsControl)
{
    m_lpMgr->Cleanup();
    s_lpShell->Stop();
    EXPECT_FALSE(m_lpMgr->Initialize(m_hWndOwner, m_ahBmp));
    EXPECT_FALSE(m_lpMgr->m_bInitialized);
    EXPECT_FALSE(m_lpMgr->ShowTaskbar(FALSE, 0));
    // What was made stays until the clean-up, which removes it.
    EXPECT_TRUE(ClassExists(TBMGR_OVERLAY_CLASS));
    m_lpMgr->Cleanup();
    EXPECT_FALSE(ClassExists(TBMGR_OVERLAY_CLASS));
    EXPECT_FALSE(LockNameExists());
}

TEST_F(Lifecycle, LockIsHeldUntilUnlock)
{
    HANDLE hLock = CTaskbarMgr::Lock();
    ASSERT_TRUE(hLock != NULL);
    HANDLE hOther = OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, TBMGR_LOCK_NAME);
    ASSERT_TRUE(hOther != NULL);
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(hOther, 0));
    CTaskbarMgr::Unlock(hLock);
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(hOther, 0));
    ReleaseSemaphore(hOther, 1, NULL);
    CloseHandle(hOther);
    // Without the semaphore the work goes on unguarded.
    m_lpMgr->Cleanup();
    hLock = CTaskbarMgr::Lock();
    EXPECT_EQ(NULL, hLock);
    CTaskbarMgr::Unlock(hLock);
}

// The end of sort mode: drag option back, order applied, overlay gone, arrays freed.
TEST_F(Lifecycle, HideTaskbarAppliesTheOrderAndFreesEverything)
{
    HWND a = Add("App0", "A");
    HWND b = Add("App1", "B");
    HWND c = Add("App2", "C");
    BOOL bSaved = FALSE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &bSaved, 0);
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, TRUE, NULL, 0);
    HWND hWndOverlay = FakeSortMode({1, 2, 0});
    m_lpMgr->m_bChangedDragOpt = TRUE;
    m_lpMgr->HideTaskbar();
    BOOL bDrag = TRUE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &bDrag, 0);
    EXPECT_FALSE(bDrag);
    EXPECT_FALSE(m_lpMgr->m_bChangedDragOpt);
    EXPECT_FALSE(IsWindow(hWndOverlay));
    ExpectIdle();
    EXPECT_EQ(std::vector<HWND>({b, c, a}), WindowOrder());
    ExpectTraceInOrder(
        {"[CTaskbarMgr::HideTaskbar] m_bChangedDragOpt = 1", "[CTaskbarMgr::HideTaskbar] m_bShowing        = 1",
         "[CTaskbarMgr::HideTaskbar] CTaskbarMgr::SortTaskbar() call", "[CTaskbarMgr::SortTaskbar] [DEL] 0",
         "[CTaskbarMgr::SortTaskbar] [ADD] 0", "[CTaskbarMgr::HideTaskbar] CTaskbarMgr::SortTaskbar() return",
         "[CTaskbarMgr::HideTaskbar] DestroyWindow() call", "[CTaskbarMgr::HideTaskbar] DestroyWindow() return",
         "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpButtons)", "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpiVI)",
         "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpiWndIndex)"});

    // Again with nothing up: no order, no shell object, still Idle.
    ClearCallLog();
    m_lpMgr->HideTaskbar();
    EXPECT_EQ("", CallLog());
    ExpectIdle();
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, bSaved, NULL, 0);
}

// An overlay that failed to build (not Showing) is destroyed without applying anything.
TEST_F(Lifecycle, HideAfterAFailedStartAppliesNothing)
{
    Add("App0", "A");
    Add("App1", "B");
    HWND hWndOverlay = FakeSortMode({1, 0});
    m_lpMgr->m_bShowing = FALSE;
    const std::vector<HWND> before = WindowOrder();
    m_lpMgr->HideTaskbar();
    EXPECT_FALSE(IsWindow(hWndOverlay));
    EXPECT_EQ("", CallLog());
    EXPECT_EQ(before, WindowOrder());
    ExpectIdle();
}

// Shutdown while sort mode is up ends it first: the order is applied and the overlay is gone
// before its class and the arrays.
TEST_F(Lifecycle, CleanupEndsASortModeStillUp)
{
    HWND a = Add("App0", "A");
    HWND b = Add("App1", "B");
    HWND hWndOverlay = FakeSortMode({1, 0});
    delete m_lpMgr;
    m_lpMgr = NULL;
    EXPECT_FALSE(IsWindow(hWndOverlay));
    EXPECT_EQ(std::vector<HWND>({b, a}), WindowOrder());
    ExpectTraceInOrder({"[CTaskbarMgr::~CTaskbarMgr] CTaskbarMgr::Cleanup() call",
                        "[CTaskbarMgr::Cleanup] CTaskbarMgr::HideTaskbar() call", "[CTaskbarMgr::SortTaskbar] [DEL] 0",
                        "[CTaskbarMgr::HideTaskbar] DestroyWindow() return",
                        "[CTaskbarMgr::Cleanup] CTaskbarMgr::HideTaskbar() return",
                        "[CTaskbarMgr::Cleanup] SafeDelete the instance of CTaskbar",
                        "[CTaskbarMgr::~CTaskbarMgr] CTaskbarMgr::Cleanup() return"});
}

// A program of the suspension list runs (this one, named in other letter case): refused, and
// a sort mode already up stays up.
TEST_F(Lifecycle, SuspendedWhileAListedProgramRuns)
{
    Add("App0", "A");
    Add("App1", "B");
    HWND hWndOverlay = FakeSortMode({1, 0});
    char szPath[MAX_PATH];
    GetModuleFileNameA(NULL, szPath, MAX_PATH);
    CharUpperA(szPath);
    ASSERT_EQ(1, g_DataMgr.SetSuspensionCount(1));
    g_DataMgr.lpSuspension[0].bEnabled = 1;
    lstrcpynA(g_DataMgr.lpSuspension[0].szFileName, szPath, DATAMGR_PATH_SIZE);
    const BOOL bShown = m_lpMgr->ShowTaskbar(FALSE, 0);
    g_DataMgr.SetSuspensionCount(0);
    EXPECT_FALSE(bShown);
    EXPECT_TRUE(m_lpMgr->m_bShowing);
    EXPECT_EQ(hWndOverlay, m_lpMgr->m_hWnd);
    EXPECT_TRUE(IsWindow(hWndOverlay));
    EXPECT_EQ("", CallLog());
    ExpectTraceInOrder({"[CTaskbarMgr::ShowTaskbar] CheckSuspension() call",
                        "[CTaskbarMgr::ShowTaskbar] CheckSuspension() return", "[CTaskbarMgr::ShowTaskbar] Suspended"});
    EXPECT_EQ(std::string::npos, TraceText().find("[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() call"));
}

// Fewer than two visible buttons: the sort mode still up is ended (its order applied), then
// no overlay, no start sound, and everything is freed again.
TEST_F(Lifecycle, FewerThanTwoButtonsGiveNoSortMode)
{
    HWND a = Add("App0", "A");
    HWND b = Add("App1", "B");
    HWND hWndOverlay = FakeSortMode({1, 0});
    ASSERT_EQ(1, s_lpShell->Send("remove %s", HexWindow(b).c_str()));
    EXPECT_FALSE(m_lpMgr->ShowTaskbar(TRUE, 0));
    EXPECT_FALSE(IsWindow(hWndOverlay));
    ExpectIdle();
    EXPECT_EQ("HrInit\nDeleteTab " + HexWindow(a) + "\nAddTab " + HexWindow(a) + "\n" +
                  (g_bTabForm ? "AddTab " + HexWindow(a) + "\n" : std::string()),
              CallLog());
    const std::string trace = TraceText();
    EXPECT_EQ(std::string::npos, trace.find("CreateTaskbar() call"));
    ExpectTraceInOrder({"[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() call",
                        "[CTaskbarMgr::HideTaskbar] m_bShowing        = 1",
                        "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() return",
                        "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::GetTaskbarInfo() call",
                        "[CTaskbarMgr::GetTaskbarInfo] m_nButtons = 1",
                        "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::GetTaskbarInfo() return",
                        "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() call",
                        "[CTaskbarMgr::HideTaskbar] m_bShowing        = 0",
                        "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() return"});
}

// SHOW brings sort mode up with a button window per visible button; a second SHOW applies the
// order the drags left before it enumerates and builds afresh.
TEST_F(Lifecycle, ShowTaskbarAndASecondShowApplyingTheOrder)
{
    HWND a = Add("App0", "A");
    HWND b = Add("App1", "B");
    HWND c = Add("App2", "C");
    ASSERT_TRUE(m_lpMgr->ShowTaskbar(FALSE, 0));
    EXPECT_TRUE(m_lpMgr->m_bShowing);
    const HWND hWndFirst = m_lpMgr->m_hWnd;
    ASSERT_TRUE(IsWindow(hWndFirst));
    ASSERT_EQ(3, m_lpMgr->m_nButtons);
    for (int p = 0; p < 3; p++) {
        EXPECT_EQ(p, m_lpMgr->m_lpiWndIndex[p]);
        EXPECT_TRUE(IsWindow(m_lpMgr->m_lpButtons[p].m_hWndButton)) << p;
    }
    const int order[] = {2, 0, 1};
    memcpy(m_lpMgr->m_lpiWndIndex, order, sizeof(order));

    ASSERT_TRUE(m_lpMgr->ShowTaskbar(TRUE, 0));
    EXPECT_FALSE(IsWindow(hWndFirst));
    EXPECT_EQ(std::vector<HWND>({c, a, b}), WindowOrder());
    ASSERT_TRUE(IsWindow(m_lpMgr->m_hWnd));
    EXPECT_EQ(c, m_lpMgr->m_lpButtons[0].m_hWndTask);

    ClearCallLog();
    m_lpMgr->HideTaskbar(); // nothing moved in the second sort mode
    EXPECT_EQ("", CallLog());
    EXPECT_EQ(std::vector<HWND>({c, a, b}), WindowOrder());
    ExpectIdle();
    ExpectTraceInOrder(
        {"[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() call",
         "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE",
         "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() call",
         "[CTaskbarMgr::HideTaskbar] m_bShowing        = 1", "[CTaskbarMgr::SortTaskbar] m_lpiWndIndex = 2 0 1 \r\n",
         "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() return",
         "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::GetTaskbarInfo() call", "[CTaskbarMgr::GetTaskbarInfo] (0) C",
         "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return TRUE",
         "[CTaskbarMgr::HideTaskbar] m_bShowing        = 1", "[CTaskbarMgr::SortTaskbar] bNeedSort = 0"});
}

// A hundred sort modes, each applying a new order, leave no GDI object, handle or memory behind.
TEST_F(Lifecycle, HundredSortModesLeakNothing)
{
    Add("App0", "A");
    Add("App1", "B");
    Add("App2", "C");
    const int order[] = {1, 2, 0};
    for (int round = 0; round < 101; round++) {
        static DWORD dwGdi, dwUser;
        static int nHandles;
        static SIZE_T nKB;
        if (round == 1) { // the first round settles what is made once
            dwGdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
            dwUser = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
            nHandles = CountOwnHandles();
            nKB = CommittedPrivateKB();
        }
        ASSERT_TRUE(m_lpMgr->ShowTaskbar(FALSE, 0)) << round;
        memcpy(m_lpMgr->m_lpiWndIndex, order, sizeof(order));
        m_lpMgr->HideTaskbar();
        if (round == 100) {
            EXPECT_EQ(dwGdi, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
            EXPECT_EQ(dwUser, GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
            EXPECT_EQ(nHandles, CountOwnHandles());
            EXPECT_EQ(nKB, CommittedPrivateKB());
        }
    }
}

} // namespace
