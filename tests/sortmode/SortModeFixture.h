// A test taskbar for the whole test program, and per test a manager initialised on it with a
// trace of full detail.
#ifndef KESTREL_TEST_SORTMODEFIXTURE_H
#define KESTREL_TEST_SORTMODEFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TestShellClient.h"
#include "sortmode/TaskbarMgr.h"

extern BOOL g_bTabForm; // the emulated system is Windows 2000: tab control, no groups

class SortModeTest : public testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    HWND Add(const char* lpszGroup, const char* lpszTitle);
    std::vector<TESTSHELL_BUTTON> Dump();
    // The application windows of the test taskbar's buttons, in its order (headers left out).
    std::vector<HWND> WindowOrder();
    std::string CallLog();
    void ClearCallLog();
    std::string TraceText();
    // Where each text stands in the trace, in order; a test fails when one is missing.
    void ExpectTraceInOrder(const std::vector<std::string>& texts);

    static CTestShell* s_lpShell;
    static std::string s_callLog;
    std::string m_traceFile;
    HWND m_hWndOwner;
    HBITMAP m_ahBmp[TBMGR_BITMAP_COUNT]; // stand-ins: the manager only hands them on
    CTaskbarMgr* m_lpMgr;
};

std::string HexWindow(HWND hWnd);

#endif
