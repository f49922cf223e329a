/*
 * Drives CTrace and the global trace functions against real files, then reads the bytes back and
 * checks them. In the fixture tests, a fresh directory is made, a trace is opened on a file in it,
 * records are written, and the trace is deleted so that its closing text is on disk. ReadWholeFile
 * then loads the file, and Records and Texts split it into comparable parts. Tests that go through
 * TraceOut share the global g_lpTrace, which they must leave NULL, since one of them starts by
 * expecting no trace. The last test runs the same path through Misc_Initialize and Misc_Cleanup.
 */
#include "misc/SystemInfo.h"
#include "misc/Trace.h"
#include "tests/win32/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>

#include <set>
#include <string>
#include <vector>

namespace {

const char kBegin[] = "************************* TRACE BEGIN ************************";
// Starts with the tail of the record prefix, level 0 and its colon. The notice of a full file also
// contains an END OF TRACE line, but indented and without that prefix, so a search for this
// constant finds only a normal close.
const char kEndRecord[] = "  0:************************* END OF TRACE ***********************\r\n";
const char kNotice[] = "** File size reached specified maximum size";
// The title line of the header has a shorter run of dashes before its bracket, so a search for
// this full run passes over it and lands on the closing rule.
const char kHeaderEnd[] = "----------------------------------------------------------------------------------------";

// The search resumes one character after the last hit, so overlapping matches count too: "aa"
// occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// One parsed log line. The clock time is checked for shape while parsing and then dropped, because
// a test cannot predict it.
struct Record
{
    // Milliseconds since the previous record that was really written.
    int elapsed;
    int level;
    std::string text;
};

// The records that follow the header: "\r\nhh:mm:ss.mmm:%8d:  L:text".
std::vector<Record> Records(const std::string& file)
{
    std::vector<Record> out;
    size_t at = file.find(kHeaderEnd);
    if (at == std::string::npos)
        return out;
    // sizeof counts the terminating NUL, hence the minus one. The position is now on the line
    // break that opens the first record.
    at += sizeof(kHeaderEnd) - 1;
    // A record begins with its line break instead of ending with one, so the position stays on a
    // "\r\n" from one turn to the next.
    while (at < file.size() && file.compare(at, 2, "\r\n") == 0) {
        size_t next = file.find("\r\n", at + 2);
        std::string line = file.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        int h, m, s, ms, elapsed, level, used = 0;
        // %n is not counted in the result, so six conversions are a full match. If the colon after
        // the level is missing, the result is still 6 but used stays 0, which is why both are
        // tested. The colons at index 2 and 12 pin the fixed-width time "hh:mm:ss.mmm:". Lines
        // that fail, such as banners and blank lines, are skipped without ending the scan.
        if (sscanf(line.c_str(), "%2d:%2d:%2d.%3d:%8d:  %d:%n", &h, &m, &s, &ms, &elapsed, &level, &used) == 6 &&
            used > 0 && line[2] == ':' && line[12] == ':') {
            Record r = {elapsed, level, line.substr(used)};
            out.push_back(r);
        }
        if (next == std::string::npos)
            break;
        at = next;
    }
    return out;
}

std::vector<std::string> Texts(const std::vector<Record>& records)
{
    std::vector<std::string> out;
    for (const Record& r : records)
        out.push_back(r.text);
    return out;
}

// Gives each test its own empty directory, so backups and leftovers of one test cannot show up in
// another.
class TraceFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter separates tests within one process and the process id separates parallel
        // runs. CreateDirectoryA fails on an existing directory, so a name clash stops the test
        // here.
        static int s_nCounter = 0;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        char dir[MAX_PATH];
        // GetTempPathA returns a path that ends in a backslash, so none is added after the first
        // %s.
        wsprintfA(dir, "%skestrel-trace-%lu-%d\\", temp, GetCurrentProcessId(), ++s_nCounter);
        m_dir = dir;
        ASSERT_TRUE(CreateDirectoryA(m_dir.c_str(), NULL));
        m_file = m_dir + "k_log.txt";
    }

    void TearDown() override
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((m_dir + "*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                // Skips the "." and ".." entries, which the search also returns.
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((m_dir + fd.cFileName).c_str());
            } while (FindNextFileA(h, &fd));
            // The search handle must be closed first, as an open one keeps the directory in use.
            // RemoveDirectoryA also needs the directory to be empty.
            FindClose(h);
        }
        RemoveDirectoryA(m_dir.c_str());
    }

    // Returns bare names without the directory, in whatever order the file system lists them. The
    // live k_log.txt does not match the pattern.
    std::vector<std::string> LogFiles()
    {
        std::vector<std::string> out;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((m_dir + "*.log").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do
                out.push_back(fd.cFileName);
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        return out;
    }

    std::string m_dir;
    std::string m_file;
};

} // namespace

TEST_F(TraceFile, HeaderBeginAndEndAtLevelZero)
{
    // The arguments are path, level, maximum size in bytes and number of backups, as the header
    // lines checked below show.
    CTrace* lpTrace = new CTrace(m_file.c_str(), 0, 1048576, 0);
    lpTrace->Print(1, "[Test] ***ERROR*** : not written at level 0");
    lpTrace->PrintRaw(1, "nor this");
    delete lpTrace;

    std::string file = ReadWholeFile(m_file);
    char exe[MAX_PATH], exeName[MAX_PATH], exeVersion[MAX_PATH], dir[MAX_PATH], hookVersion[MAX_PATH], os[512];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    GetFileName(exe, exeName);
    GetModuleVersion(exe, exeVersion);
    GetDirectoryName(exe, dir);
    // The name is appended without a separator, so this relies on GetDirectoryName keeping the
    // trailing backslash.
    GetModuleVersion((std::string(dir) + "Kestrel.dll").c_str(), hookVersion);
    GetOSDescription(os);
    MEMORYSTATUS ms = {sizeof(ms), 0, 0, 0, 0, 0, 0, 0};
    GlobalMemoryStatus(&ms);

    std::string expected =
        "---------------------------------[ Trace Information ]----------------------------------\r\n"
        "   Level: 0\r\n";
    ASSERT_EQ(expected, file.substr(0, expected.size()));
    int y, mo, d, h, mi, s, msec;
    // The date changes with each run, so it is matched by pattern, and the exact comparison
    // resumes on the line after it.
    ASSERT_EQ(7, sscanf(file.c_str() + expected.size(), "    Date: %4d/%2d/%2d %2d:%2d:%2d.%3d\r\n", &y, &mo, &d, &h,
                        &mi, &s, &msec));
    EXPECT_GE(y, 2000);
    size_t at = file.find("\r\n", expected.size()) + 2;
    std::string rest = "Filename: " + m_file + "\r\n" +
                       " Maxsize: 1048576 bytes\r\n"
                       "  Backup: 0 file(s)\r\n\r\n"
                       "  Module: " +
                       exeName + "  Ver." + exeVersion + "\r\n" + "          Kestrel.dll  Ver." + hookVersion + "\r\n" +
                       "\r\n"
                       "      OS: " +
                       os + "\r\n" + "     Mem: " + std::to_string((long)(ms.dwTotalPhys >> 10)) + " KB\r\n" +
                       kHeaderEnd;
    EXPECT_EQ(rest, file.substr(at, rest.size()));
    EXPECT_STREQ("kestrel_win32_tests.exe", exeName);

    std::vector<Record> records = Records(file);
    // Only the begin and end records remain: both are written at level 0, while the two level 1
    // calls are filtered out.
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(kBegin, records[0].text);
    EXPECT_EQ(0, records[0].level);
    EXPECT_EQ(0, records[1].level);
    // The end record closes the file with its own line end.
    EXPECT_EQ(file.size() - (sizeof(kEndRecord) - 1), file.rfind(kEndRecord));
}

TEST_F(TraceFile, LevelFilterKeepsTheMillisecondColumn)
{
    CTrace* lpTrace = new CTrace(m_file.c_str(), 3, 1048576, 0);
    lpTrace->Print(3, "[Test] a");
    Sleep(300);
    lpTrace->Print(4, "[Test] b");
    lpTrace->PrintRaw(4, " raw b");
    Sleep(300);
    lpTrace->Print(3, "[Test] c %d", 3);
    lpTrace->Print(2, "[Test] ***WARNING*** : d");
    delete lpTrace;

    std::string file = ReadWholeFile(m_file);
    std::vector<Record> records = Records(file);
    std::vector<std::string> expected = {kBegin, "[Test] a", "[Test] c 3", "[Test] ***WARNING*** : d",
                                         "************************* END OF TRACE ***********************"};
    ASSERT_EQ(expected, Texts(records));
    EXPECT_EQ(0u, Count(file, "[Test] b"));
    EXPECT_EQ(0u, Count(file, " raw b"));
    // The two sleeps put about 600 ms between "a" and "c". If the dropped "b" had moved the time
    // mark, "c" would show about 300 and fail the 550 check.
    EXPECT_LT(records[1].elapsed, 250);
    EXPECT_GE(records[2].elapsed, 550); // counted from "a", not from the dropped "b"
    EXPECT_EQ(3, records[2].level);
    EXPECT_EQ(2, records[3].level);
    EXPECT_LT(records[3].elapsed, 250);
}

TEST_F(TraceFile, TraceOutWritesTheFormattedText)
{
    // Needs g_lpTrace to be NULL on entry.
    TraceOut(1, "no trace: nothing happens %s", "here");
    g_lpTrace = new CTrace(m_file.c_str(), 5, 1048576, 0);
    // The percent signs are in the argument, not in the format. They must come out unchanged,
    // which fails if the finished text is ever used as a format again.
    TraceOut(3, "[Test] title=%s", "100% done %s %n %d");
    // Raw output adds neither line break nor prefix, so these two calls extend the title record
    // and do not add to the record count.
    TraceOutRaw(3, " %d%%", 7);
    TraceOutRaw(3, "%s", " raw %s");
    TraceOut(3, "%s", std::string(1100, 'L').c_str());
    TraceOut(3, "%s", std::string(1000, 'M').c_str());
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] (%d) %s", 0, std::string(1023, 'T').c_str());
    TraceOut(6, "[Test] above the level");
    CTrace* lpTrace = g_lpTrace;
    // The global is cleared before the delete, so it never points to a destroyed trace.
    g_lpTrace = NULL;
    delete lpTrace;

    std::string file = ReadWholeFile(m_file);
    std::vector<Record> records = Records(file);
    // Begin, title, L, M, T and end. The level 6 call is above the trace level of 5.
    ASSERT_EQ(6u, records.size());
    EXPECT_EQ("[Test] title=100% done %s %n %d 7% raw %s", records[1].text);
    EXPECT_EQ(0u, Count(file, "*** Program Error ***"));
    // Records of 1000 characters and more are cut to 1023 with their prefix.
    EXPECT_EQ(std::string(1023 - 28, 'L'), records[2].text);
    // The prefix takes 28 characters: 2 for the line break, 13 for the time and its colon, 9 for
    // the elapsed column and its colon, 4 for the level. 1023 - 28 leaves 995 of the 1000, so this
    // text is cut although it is shorter than 1023 itself.
    EXPECT_EQ(std::string(1023 - 28, 'M'), records[3].text);
    // A window title too long for the record keeps its routine's name and its start.
    EXPECT_EQ("[CTaskbarMgr::GetTaskbarInfo] (0) " + std::string(1023 - 28 - 34, 'T'), records[4].text);
}

// A Japanese window title too long for its record, on a system of code page 932: the record
// ends on a whole character (表 is 0x95 0x5C; its first byte alone would swallow the line end).
TEST_F(TraceFile, LongJapaneseTitleIsCutOnACharacterOnCodePage932)
{
    // Suite 20-win32 runs the tests named *CodePage932* alone under LANG=ja_JP.UTF-8.
    ASSERT_EQ(932u, GetACP()) << "needs the Japanese system code page (LANG=ja_JP.UTF-8)";
    std::string title;
    for (int i = 0; i < 600; ++i)
        title += "\x95\x5C";
    g_lpTrace = new CTrace(m_file.c_str(), 5, 1048576, 0);
    TraceOut(5, "[Test] %s", title.c_str());
    // The extra space shifts the text by one byte, so the two records test both parities of the
    // cut. The first leaves 988 bytes, exactly 494 characters. The second leaves 987, so the odd
    // byte must be dropped, leaving 493 characters.
    TraceOut(5, "[Test]  %s", title.c_str());
    TraceOut(5, "[Test] after");
    CTrace* lpTrace = g_lpTrace;
    g_lpTrace = NULL;
    delete lpTrace;

    std::vector<Record> records = Records(ReadWholeFile(m_file));
    ASSERT_EQ(5u, records.size());
    std::string whole;
    for (int i = 0; i < 495; ++i)
        whole += "\x95\x5C";
    EXPECT_EQ("[Test] " + whole.substr(0, 2 * 494), records[1].text);  // 28 + 7 + 988 = 1023
    EXPECT_EQ("[Test]  " + whole.substr(0, 2 * 493), records[2].text); // 28 + 8 + 986 = 1022
    // Being parsed as a record of its own shows that the line break after the cut text survived.
    EXPECT_EQ("[Test] after", records[3].text);
}

TEST_F(TraceFile, LimitStopsTheFileBeforeAWrapPoint)
{
    const DWORD dwMax = 2000;
    CTrace* lpTrace = new CTrace(m_file.c_str(), 5, dwMax, 0);
    size_t lastBefore = 0; // where the record that crossed the limit began
    for (int i = 0; i < 40; ++i) {
        // The size is read while the trace is open, so a record has to be visible to other readers
        // as soon as Print returns.
        size_t size = ReadWholeFile(m_file).size();
        // Once the file passes the limit this stops changing, leaving the size just before the
        // crossing record was written.
        if (size <= dwMax)
            lastBefore = size;
        lpTrace->Print(3, "[Test] record %02d ........................................", i);
    }
    lpTrace->SetCyclicStart(); // too late: the file is full and stays stopped
    lpTrace->Print(3, "[Test] after the wrap point");
    delete lpTrace;

    std::string file = ReadWholeFile(m_file);
    EXPECT_EQ(1u, Count(file, kNotice));
    EXPECT_EQ(0u, Count(file, "CYCLIC START"));
    EXPECT_EQ(0u, Count(file, kEndRecord));
    EXPECT_EQ(0u, Count(file, "after the wrap point"));
    std::string notice = "\r\n\r\n            ***************************************************************\r\n"
                         "            ** File size reached specified maximum size (00002000 bytes) **\r\n"
                         "            ************************* END OF TRACE ***********************\r\n"
                         "\r\n\r\n\r\n\r\n\r\n\r\n";
    ASSERT_GT(file.size(), notice.size());
    EXPECT_EQ(notice, file.substr(file.size() - notice.size()));
    // The crossing record is written whole, the notice right after it.
    size_t crossing = file.size() - notice.size();
    EXPECT_GT(crossing, dwMax);
    EXPECT_LE(lastBefore, dwMax);
    // The notice opens with a line break of its own at crossing. Searching back from one byte
    // earlier skips it and finds the break that starts the crossing record.
    EXPECT_EQ(file.rfind("\r\n", crossing - 1), lastBefore);
}

TEST_F(TraceFile, TinyLimitStopsInTheHeader)
{
    // The header alone is longer than 300 bytes, so the limit is reached before the closing rule
    // and the begin record are written.
    CTrace* lpTrace = new CTrace(m_file.c_str(), 5, 300, 0);
    lpTrace->Print(1, "[Test] ***ERROR*** : dropped");
    delete lpTrace;

    std::string file = ReadWholeFile(m_file);
    EXPECT_EQ(0u, file.find("---------------------------------[ Trace Information ]"));
    EXPECT_EQ(1u, Count(file, kNotice));
    EXPECT_EQ(0u, Count(file, kBegin));
    EXPECT_EQ(0u, Count(file, "dropped"));
    EXPECT_EQ(0u, Count(file, kHeaderEnd));
    // The slack leaves room for the header text that crosses the limit and for the notice after
    // it.
    EXPECT_LT(file.size(), 300u + 200u + 120u);
}

TEST_F(TraceFile, WrapsBehindTheCyclicStart)
{
    const DWORD dwMax = 4000;
    CTrace* lpTrace = new CTrace(m_file.c_str(), 5, dwMax, 0);
    lpTrace->Print(3, "[Test] start-up record");
    lpTrace->SetCyclicStart();
    // Text before this offset must survive the wraps; later laps overwrite what follows it.
    const size_t wrapPoint = ReadWholeFile(m_file).size();

    std::vector<int> cycles;
    // 300 records of about 90 bytes are some 27,000 bytes against a limit of 4000, enough for
    // several laps.
    for (int i = 0; i < 300; ++i) {
        lpTrace->Print(4, "[Test] loop %04d ...............................................", i);
        std::string now = ReadWholeFile(m_file);
        int n = 0;
        size_t at = now.find("============ CYCLIC START = ", wrapPoint);
        // A banner stays in place for many records, so its number is stored only when it changes.
        if (at != std::string::npos && sscanf(now.c_str() + at, "============ CYCLIC START = %d", &n) == 1 &&
            (cycles.empty() || cycles.back() != n))
            cycles.push_back(n);
        // The file may pass the limit by the record that crosses it, but must not grow from lap to
        // lap.
        ASSERT_LT(now.size(), dwMax + 1100u);
    }
    delete lpTrace;

    ASSERT_GE(cycles.size(), 3u);
    // The numbers must run 1, 2, 3 without a gap, so a skipped or repeated lap fails here.
    for (size_t i = 0; i < cycles.size(); ++i)
        EXPECT_EQ((int)i + 1, cycles[i]);

    std::string file = ReadWholeFile(m_file);
    std::vector<Record> records = Records(file);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(kBegin, records[0].text);
    EXPECT_EQ("[Test] start-up record", records[1].text);
    char banner[128];
    wsprintfA(banner, "            ============ CYCLIC START = %04d ===========\r\n", cycles.back());
    EXPECT_EQ(wrapPoint + 12 + 58, file.find(banner));
    // A new lap writes its banner over the old one at the same offset, so only the latest is left.
    EXPECT_EQ(1u, Count(file, "CYCLIC START"));
    // After the end record: eight line breaks, then the older text that was not overwritten.
    size_t end = file.find(kEndRecord);
    ASSERT_NE(std::string::npos, end);
    end += sizeof(kEndRecord) - 1;
    EXPECT_EQ("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", file.substr(end, 16));
    EXPECT_GT(file.size(), end + 16);
    // Closing does not truncate the file, so records of the previous lap still follow the end
    // record.
    EXPECT_NE(std::string::npos, file.find("[Test] loop", end + 16));
    EXPECT_EQ(1u, Count(file, "loop 0299"));
}

TEST_F(TraceFile, BackupsKeepThePreviousRuns)
{
    for (int run = 1; run <= 3; ++run) {
        CTrace* lpTrace = new CTrace(m_file.c_str(), 0, 1048576, 2);
        lpTrace->Print(0, "[Test] run %d", run);
        // Checked while the third trace is still open, which shows that the files are shifted when
        // a trace is opened, not when it is closed. By then run 1 has moved from k_log.txt to
        // k_log_1.log and on to k_log_2.log.
        if (run == 3) {
            EXPECT_EQ(1u, Count(ReadWholeFile(m_dir + "k_log_1.log"), "[Test] run 2"));
            EXPECT_EQ(1u, Count(ReadWholeFile(m_dir + "k_log_2.log"), "[Test] run 1"));
        }
        delete lpTrace;
    }
    EXPECT_EQ(1u, Count(ReadWholeFile(m_file), "[Test] run 3"));
    std::vector<std::string> logs = LogFiles();
    // Compared as sets because the order of a directory listing is not fixed.
    EXPECT_EQ(std::set<std::string>({"k_log_1.log", "k_log_2.log"}), std::set<std::string>(logs.begin(), logs.end()));
}

TEST_F(TraceFile, NoBackupsAtLevelZero)
{
    for (int run = 1; run <= 3; ++run)
        delete new CTrace(m_file.c_str(), 0, 1048576, 0);
    EXPECT_TRUE(LogFiles().empty());
    // One begin record after three runs shows that a new trace replaces the old file and does not
    // append to it.
    EXPECT_EQ(1u, Count(ReadWholeFile(m_file), kBegin));
}

TEST_F(TraceFile, FileThatCannotBeOpened)
{
    // The parent directory does not exist, so the open fails. The object is still created, and the
    // calls below must do nothing with it, including the direct Write.
    std::string missing = m_dir + "missing\\k_log.txt";
    g_lpTrace = new CTrace(missing.c_str(), 5, 1000, 3);
    TraceOut(1, "[Test] ***ERROR*** : %s", "nowhere");
    TraceOutRaw(1, "%d", 1);
    TraceSetCyclicStart();
    g_lpTrace->Write("text");
    CTrace* lpTrace = g_lpTrace;
    g_lpTrace = NULL;
    delete lpTrace;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing.c_str()));
    EXPECT_TRUE(LogFiles().empty());
}

TEST(MiscModule, InitializeAndCleanup)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    // Drops the four characters of ".exe" and adds the suffix, giving kestrel_win32_tests_log.txt
    // next to the program.
    std::string log = std::string(exe, strlen(exe) - 4) + "_log.txt";
    HINSTANCE hInstance = GetModuleHandleA(NULL);

    ASSERT_TRUE(Misc_Initialize(hInstance, 3, 1048576, 0));
    // A second call starts afresh: the class is registered again, the trace replaced.
    ASSERT_TRUE(Misc_Initialize(hInstance, 3, 1048576, 0));
    ASSERT_NE((CTrace*)NULL, g_lpTrace);
    EXPECT_EQ(hInstance, g_hMiscInstance);
    WNDCLASSA wc;
    ASSERT_TRUE(GetClassInfoA(hInstance, "KSTRTempWindowClass", &wc));
    EXPECT_EQ((UINT)(CS_HREDRAW | CS_VREDRAW), wc.style);
    HWND hWnd = CreateWindowA("KSTRTempWindowClass", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, hInstance, NULL);
    EXPECT_NE((HWND)NULL, hWnd);
    // Windows refuses to unregister a class that still has a window, so this must come before
    // Misc_Cleanup for the later GetClassInfoA check to hold.
    DestroyWindow(hWnd);

    TraceOut(3, "[Test] before the loop");
    TraceSetCyclicStart();
    TraceOut(3, "[Test] in the loop %s", "50%");
    Misc_Cleanup();
    EXPECT_EQ((CTrace*)NULL, g_lpTrace);
    EXPECT_FALSE(GetClassInfoA(hInstance, "KSTRTempWindowClass", &wc));
    // A repeated cleanup finds the trace already gone and must be harmless.
    Misc_Cleanup();

    std::string file = ReadWholeFile(log);
    // The log lies outside the fixture's directory, so the test removes it itself.
    DeleteFileA(log.c_str());
    // A single header shows that the second Misc_Initialize replaced the first log.
    EXPECT_EQ(1u, Count(file, "Filename: " + log + "\r\n"));
    EXPECT_EQ(1u, Count(file, "   Level: 3\r\n"));
    std::vector<std::string> expected = {kBegin, "[Test] before the loop", "[Test] in the loop 50%",
                                         "************************* END OF TRACE ***********************"};
    // The limit is never reached, so setting the cyclic start leaves no record of its own between
    // the two texts.
    EXPECT_EQ(expected, Texts(Records(file)));
}
