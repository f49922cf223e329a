/*
 * Starts a test taskbar once per test suite and puts it into a known state before each test,
 * restarting it if it no longer runs. Each test then gets a trace file, an owner window and a
 * manager initialised on that window. TearDown deletes the manager first, while the trace can
 * still take its lines. What happened is read back from two files, the call log and the trace, and
 * from a dump of the taskbar's buttons.
 */
#include "SortModeFixture.h"

#include <share.h>
#include <stdio.h>

#include "app/Suspension.h"
#include "misc/Trace.h"

BOOL g_bTabForm = FALSE;
CTestShell* SortModeTest::s_lpShell = NULL;
std::string SortModeTest::s_callLog;

// Opened without denying sharing, as a writer may still hold the file. A file that cannot be
// opened reads as empty text, so a call log just deleted by ClearCallLog compares equal to "".
static std::string ReadFile(const std::string& path)
{
    std::string text;
    FILE* fp = _fsopen(path.c_str(), "rb", _SH_DENYNO);
    if (fp == NULL)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0)
        text.append(buf, n);
    fclose(fp);
    return text;
}

// The process id keeps concurrent runs apart. The path from GetTempPathA already ends in a
// backslash.
static std::string TempFile(const char* lpszName)
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    char sz[MAX_PATH];
    snprintf(sz, sizeof(sz), "%sksort_%lu_%s", szTemp, GetCurrentProcessId(), lpszName);
    return sz;
}

// Always at least eight digits, to match the call log: 0x1A2B gives 0x00001A2B.
std::string HexWindow(HWND hWnd)
{
    char sz[16];
    snprintf(sz, sizeof(sz), "0x%08lX", (unsigned long)(UINT_PTR)hWnd);
    return sz;
}

void SortModeTest::SetUpTestSuite()
{
    if (s_lpShell != NULL)
        return;
    s_callLog = TempFile("calls.txt");
    DeleteFileA(s_callLog.c_str());
    s_lpShell = new CTestShell();
    std::string args = "--log \"" + s_callLog + "\"";
    ASSERT_TRUE(s_lpShell->Start(args.c_str())) << "the test taskbar did not start";
}

void SortModeTest::TearDownTestSuite()
{
    delete s_lpShell;
    s_lpShell = NULL;
    DeleteFileA(s_callLog.c_str());
}

void SortModeTest::SetUp()
{
    // Cleared first because TearDown runs even when an assertion stops SetUp halfway.
    m_hWndOwner = NULL;
    m_lpMgr = NULL;
    ASSERT_TRUE(s_lpShell != NULL);
    if (!s_lpShell->IsRunning()) {
        std::string args = "--log \"" + s_callLog + "\"";
        ASSERT_TRUE(s_lpShell->Start(args.c_str()));
    }
    ASSERT_EQ(1, s_lpShell->Send("clear"));
    if (!g_bTabForm) {
        ASSERT_EQ(1, s_lpShell->Send("grouping 0"));
    }
    ASSERT_EQ(1, s_lpShell->Send("layout bottom 30 1"));
    ClearCallLog();

    m_traceFile = TempFile("trace.txt");
    g_lpTrace = new CTrace(m_traceFile.c_str(), 5, 0x800000, 0);

    m_hWndOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL),
                                  NULL);
    ASSERT_TRUE(m_hWndOwner != NULL);
    for (int i = 0; i < TBMGR_BITMAP_COUNT; i++)
        m_ahBmp[i] = (HBITMAP)(UINT_PTR)(0x7100 + i);
    m_lpMgr = new CTaskbarMgr(CheckSuspension);
    ASSERT_TRUE(m_lpMgr->Initialize(m_hWndOwner, m_ahBmp));
}

void SortModeTest::TearDown()
{
    delete m_lpMgr;
    m_lpMgr = NULL;
    if (m_hWndOwner != NULL)
        DestroyWindow(m_hWndOwner);
    CTrace* lpTrace = g_lpTrace;
    // The global is cleared before the object goes, so that nothing traces into a deleted one.
    g_lpTrace = NULL;
    delete lpTrace;
    DeleteFileA(m_traceFile.c_str());
}

HWND SortModeTest::Add(const char* lpszGroup, const char* lpszTitle)
{
    HWND hWnd = (HWND)s_lpShell->Send("add %s %s", lpszGroup, lpszTitle);
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
    EXPECT_NE(TESTSHELL_ERROR, (LRESULT)hWnd);
    EXPECT_TRUE(IsWindow(hWnd));
    return hWnd;
}

std::vector<TESTSHELL_BUTTON> SortModeTest::Dump()
{
    std::vector<TESTSHELL_BUTTON> buttons;
    EXPECT_TRUE(s_lpShell->Dump(&buttons));
    return buttons;
}

std::vector<HWND> SortModeTest::WindowOrder()
{
    std::vector<HWND> windows;
    for (const TESTSHELL_BUTTON& b : Dump())
        if (b.hWnd != NULL)
            windows.push_back(b.hWnd);
    return windows;
}

std::string SortModeTest::CallLog()
{
    std::string text = ReadFile(s_callLog);
    std::string lines;
    for (char ch : text)
        if (ch != '\r')
            lines += ch;
    return lines;
}

void SortModeTest::ClearCallLog()
{
    DeleteFileA(s_callLog.c_str());
}

std::string SortModeTest::TraceText()
{
    return ReadFile(m_traceFile);
}

void SortModeTest::ExpectTraceInOrder(const std::vector<std::string>& texts)
{
    const std::string trace = TraceText();
    size_t at = 0;
    for (const std::string& t : texts) {
        const size_t found = trace.find(t, at);
        if (found == std::string::npos) {
            ADD_FAILURE() << "not in the trace (after offset " << at << "): " << t;
            // The position stays where it was, so the remaining texts are still looked for behind
            // the last one found.
            continue;
        }
        at = found + t.size();
    }
}
