/*
 * Checks CheckSuspension with the test program itself, a process certain to be running and whose
 * full path is known. The fixture writes entries into the global g_DataMgr, the tests call the
 * function and compare its result, and TearDown empties the list so that nothing carries over. For
 * the trace output a CTrace is put into g_lpTrace for a single call, and its file is read back
 * once the object is deleted.
 */
#include "app/Suspension.h"

#include "misc/Trace.h"
#include "settings/DataMgr.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// The list of g_DataMgr for one test, emptied again after it.
class SuspensionList : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(0u, GetModuleFileNameA(NULL, m_szSelf, sizeof(m_szSelf))); }

    void TearDown() override { g_DataMgr.SetSuspensionCount(0); }

    // The count must be set first, since it provides the entries that the loop fills. A failed
    // ASSERT leaves only this method, so a caller that must stop checks HasFailure itself.
    void List(int n, const char* const* lpszNames, const int* lpbEnabled)
    {
        ASSERT_EQ(1, g_DataMgr.SetSuspensionCount(n));
        ASSERT_EQ(n, g_DataMgr.Num);
        for (int i = 0; i < n; i++) {
            g_DataMgr.lpSuspension[i].bEnabled = lpbEnabled[i];
            lstrcpynA(g_DataMgr.lpSuspension[i].szFileName, lpszNames[i], DATAMGR_PATH_SIZE);
        }
    }

    // CheckSuspension's result, and what it wrote to a trace of level 3.
    BOOL CheckTraced(std::string* lpTrace)
    {
        char szDir[MAX_PATH], szFile[MAX_PATH];
        GetTempPathA(MAX_PATH, szDir);
        GetTempFileNameA(szDir, "kst", 0, szFile);
        // GetTempFileNameA with 0 creates the file to reserve its name; deleting it lets the trace
        // start without one.
        DeleteFileA(szFile);
        g_lpTrace = new CTrace(szFile, 3, 1048576, 0);
        BOOL bResult = CheckSuspension();
        delete g_lpTrace;
        // Reset at once, so that later code does not write through the deleted object.
        g_lpTrace = NULL;
        lpTrace->clear();
        if (FILE* fp = fopen(szFile, "rb")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof(buf), fp)) > 0)
                lpTrace->append(buf, n);
            fclose(fp);
        }
        DeleteFileA(szFile);
        return bResult;
    }

    char m_szSelf[MAX_PATH];
};

} // namespace

TEST_F(SuspensionList, TheRunningTestProgram)
{
    char szOtherCase[MAX_PATH];
    lstrcpyA(szOtherCase, m_szSelf);
    // Swaps the case of each letter, so C:\Test becomes c:\tEST; other characters stay.
    for (char* p = szOtherCase; *p; p++)
        *p = (char)(islower((unsigned char)*p) ? toupper((unsigned char)*p) : tolower((unsigned char)*p));
    ASSERT_STRNE(m_szSelf, szOtherCase);
    const char* lpszFile = strrchr(m_szSelf, '\\') + 1;

    struct Case
    {
        const char* name;
        int enabled;
        BOOL suspended;
        const char* what;
    };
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
    // The second entry has the right path but is disabled, so the search must pass two entries
    // before the third gives TRUE.
    const int enabled[] = {1, 0, 1};
    List(3, names, enabled);
    EXPECT_TRUE(CheckSuspension());
}

TEST_F(SuspensionList, TracesTheProcessCountOnlyWhenThereIsAList)
{
    std::string trace;
    g_DataMgr.SetSuspensionCount(0);
    EXPECT_FALSE(CheckTraced(&trace));
    EXPECT_EQ(std::string::npos, trace.find("[CheckSuspension]"));

    const char* names[] = {m_szSelf};
    const int enabled[] = {1};
    List(1, names, enabled);
    EXPECT_TRUE(CheckTraced(&trace));
    unsigned long nProcesses = 0;
    size_t at = trace.find("[CheckSuspension] Found ");
    ASSERT_NE(std::string::npos, at) << trace;
    ASSERT_EQ(1, sscanf(trace.c_str() + at, "[CheckSuspension] Found %lu process(es)", &nProcesses));
    EXPECT_GE(nProcesses, 1ul);
    // sscanf returns 1 as soon as the number is read, whatever follows it, so the rest of the
    // message is looked for separately.
    EXPECT_NE(std::string::npos, trace.find(" process(es)", at));
    // The match itself is the caller's to record.
    EXPECT_EQ(trace.find("[CheckSuspension]"), trace.rfind("[CheckSuspension]"));
}
