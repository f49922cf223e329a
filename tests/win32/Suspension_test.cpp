#include "app/Suspension.h"

#include "settings/DataMgr.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ctype.h>
#include <string.h>

namespace {

// The list of g_DataMgr for one test, emptied again after it.
class SuspensionList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(0u, GetModuleFileNameA(NULL, m_szSelf, sizeof(m_szSelf)));
    }

    void TearDown() override { g_DataMgr.SetSuspensionCount(0); }

    void List(int n, const char* const* lpszNames, const int* lpbEnabled)
    {
        ASSERT_EQ(1, g_DataMgr.SetSuspensionCount(n));
        ASSERT_EQ(n, g_DataMgr.Num);
        for (int i = 0; i < n; i++) {
            g_DataMgr.lpSuspension[i].bEnabled = lpbEnabled[i];
            lstrcpynA(g_DataMgr.lpSuspension[i].szFileName, lpszNames[i], DATAMGR_PATH_SIZE);
        }
    }

    char m_szSelf[MAX_PATH];
};

} // namespace

TEST_F(SuspensionList, TheRunningTestProgram)
{
    char szOtherCase[MAX_PATH];
    lstrcpyA(szOtherCase, m_szSelf);
    for (char* p = szOtherCase; *p; p++)
        *p = (char)(islower((unsigned char)*p) ? toupper((unsigned char)*p) : tolower((unsigned char)*p));
    ASSERT_STRNE(m_szSelf, szOtherCase);
    const char* lpszFile = strrchr(m_szSelf, '\\') + 1;

    struct Case { const char* name; int enabled; BOOL suspended; const char* what; };
    const Case cases[] = {
        {m_szSelf, 1, TRUE, "listed"},
        {m_szSelf, 0, FALSE, "listed but disabled"},
        {szOtherCase, 1, TRUE, "letter case changed"},
        {lpszFile, 1, FALSE, "bare file name"},
        {"", 1, FALSE, "empty entry"},
        {"C:\\No\\Such\\Program.exe", 1, FALSE, "a program that is not running"},
    };
    for (const Case& c : cases) {
        List(1, &c.name, &c.enabled);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(c.suspended, CheckSuspension()) << c.what;
    }

    // Behind entries that do not match, the enabled one still counts.
    const char* names[] = {"C:\\No\\Such\\Program.exe", m_szSelf, szOtherCase};
    const int enabled[] = {1, 0, 1};
    List(3, names, enabled);
    EXPECT_TRUE(CheckSuspension());
}

TEST_F(SuspensionList, EmptyListNeverSuspends)
{
    g_DataMgr.SetSuspensionCount(0);
    EXPECT_FALSE(CheckSuspension());
}
