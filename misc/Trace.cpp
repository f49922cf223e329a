/*
 * Owns the program's trace log, from its creation in Misc_Initialize to its deletion in
 * Misc_Cleanup. TraceOut and TraceOutRaw reach it through g_lpTrace; PrintV filters by level and
 * formats, PrintText adds the record head, and all of them end in Write. Write holds the lock,
 * keeps the size limit and wraps the file once a cyclic start is set. The constructor must back up
 * the old file before opening it, and the header comes before the first record.
 */
#include "misc/Trace.h"

#include "misc/PathRules.h"
#include "misc/SystemInfo.h"
#include "misc/TraceFormat.h"

#include <new>
#include <share.h>
#include <stdarg.h>
#include <string.h>

CTrace* g_lpTrace = NULL;
HINSTANCE g_hMiscInstance = NULL;

// A long text is cut on a character of the system code page, not inside one.
static bool IsSystemCodePage932()
{
    return GetACP() == 932;
}

static STraceTime LocalTraceTime()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    STraceTime t;
    t.nYear = st.wYear;
    t.nMonth = st.wMonth;
    t.nDay = st.wDay;
    t.nHour = st.wHour;
    t.nMinute = st.wMinute;
    t.nSecond = st.wSecond;
    t.nMilliseconds = st.wMilliseconds;
    return t;
}

// An object without an open file is still valid: m_fp stays NULL and Write returns at once, so
// callers need not know whether the open succeeded.
CTrace::CTrace(const char* lpszFileName, int nLevel, DWORD dwMaxSize, int nBackup)
    : m_fp(NULL), m_nLevel(nLevel), m_dwMaxSize(dwMaxSize), m_nBackup(nBackup), m_dwLastTick(0), m_lCyclicStart(-1),
      m_nCycle(0)
{
    // A name that does not fit is not cut into another file's name: it is not opened.
    m_szFileName[0] = '\0';
    if (lpszFileName != NULL && strlen(lpszFileName) < sizeof(m_szFileName))
        lstrcpyA(m_szFileName, lpszFileName);
    InitializeCriticalSection(&m_cs);

    // Before the file is opened, which truncates the previous run's text.
    Backup(m_nBackup, m_szFileName);

    // Shared, so that the file can be read while the program runs.
    if (m_szFileName[0] != '\0')
        m_fp = _fsopen(m_szFileName, "wb", _SH_DENYNO);
    if (m_fp == NULL) {
        OutputDebugStringA("[CTrace] ***ERROR*** : Couldn't open file\r\n");
        return;
    }
    // Goes through Write, which also sets m_dwLastTick; the begin record therefore shows the time
    // since the last header line rather than since tick 0.
    WriteHeader();
    PrintText(0, g_szTraceBegin);
}

CTrace::~CTrace()
{
    // Needs the lock and the open file, so it comes before both are released. Like any other text
    // it is dropped when the position is already above the limit.
    PrintText(0, g_szTraceEnd);
    if (m_fp != NULL && m_nCycle != 0) {
        // Sets the end apart from the older text that stays behind it.
        EnterCriticalSection(&m_cs);
        if (!TracePositionOverLimit(ftell(m_fp), m_dwMaxSize)) {
            fputs(g_szTraceWrapTail, m_fp);
            fflush(m_fp);
        }
        LeaveCriticalSection(&m_cs);
    }
    DeleteCriticalSection(&m_cs);
    if (m_fp != NULL) {
        fclose(m_fp);
        m_fp = NULL;
    }
}

void CTrace::WriteHeader()
{
    char szExe[MAX_PATH];
    DWORD dwLen = GetModuleFileNameA(NULL, szExe, MAX_PATH);
    // A return value equal to the buffer size means the path was cut; it is treated like a failure
    // and the name left empty.
    if (dwLen == 0 || dwLen >= MAX_PATH)
        szExe[0] = '\0';

    char szModule[MAX_PATH];
    char szModuleVersion[MAX_PATH];
    GetFileName(szExe, szModule);
    GetModuleVersion(szExe, szModuleVersion);

    char szHook[MAX_PATH];
    char szHookVersion[MAX_PATH];
    GetDirectoryName(szExe, szHook);
    lstrcpyA(szHookVersion, "not found");
    // sizeof counts the terminator, 12 bytes in all, so a directory of up to 248 characters still
    // fits the 260-byte buffer.
    if (strlen(szHook) + sizeof("Kestrel.dll") <= sizeof(szHook)) {
        lstrcatA(szHook, "Kestrel.dll");
        GetModuleVersion(szHook, szHookVersion);
    }

    char szOS[512];
    GetOSDescription(szOS);

    MEMORYSTATUS ms;
    ZeroMemory(&ms, sizeof(ms));
    ms.dwLength = sizeof(ms);
    GlobalMemoryStatus(&ms);

    STraceHeader h;
    h.nLevel = m_nLevel;
    h.time = LocalTraceTime();
    h.lpszFileName = m_szFileName;
    h.ulMaxSize = m_dwMaxSize;
    h.nBackup = m_nBackup;
    h.lpszModuleName = szModule;
    h.lpszModuleVersion = szModuleVersion;
    h.lpszHookVersion = szHookVersion;
    h.lpszOSDescription = szOS;
    // Bytes to kilobytes: 536870912 becomes 524288.
    h.lMemoryKB = (long)(ms.dwTotalPhys >> 10);

    // One write per line: a small limit stops the header where it crosses it.
    for (int i = 0; i < TRACE_HEADER_LINES; ++i) {
        char szLine[TRACE_BUFFER_SIZE];
        FormatTraceHeaderLine(szLine, sizeof(szLine), h, i);
        PrintRawText(0, szLine);
    }
}

void CTrace::Print(int nLevel, const char* lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    PrintV(nLevel, FALSE, lpszFormat, args);
    va_end(args);
}

void CTrace::PrintRaw(int nLevel, const char* lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    PrintV(nLevel, TRUE, lpszFormat, args);
    va_end(args);
}

void CTrace::PrintV(int nLevel, BOOL bRaw, const char* lpszFormat, va_list args)
{
    // A higher number is more detail: with m_nLevel 2, levels 0 to 2 are written and 3 is dropped
    // before any formatting is done.
    if (m_nLevel < nLevel)
        return;
    char szText[TRACE_BUFFER_SIZE];
    FormatTraceMessageV(szText, sizeof(szText), IsSystemCodePage932(), lpszFormat, args);
    // Handed on as text: a '%' in a window title or path is not read as a format again.
    if (bRaw)
        PrintRawText(nLevel, szText);
    else
        PrintText(nLevel, szText);
}

void CTrace::PrintText(int nLevel, const char* lpszText)
{
    if (m_nLevel < nLevel)
        return;
    char szRecord[TRACE_BUFFER_SIZE];
    // The unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x00000010
    // gives 32 ms.
    FormatTraceRecord(szRecord, sizeof(szRecord), IsSystemCodePage932(), LocalTraceTime(),
                      (int)(GetTickCount() - m_dwLastTick), nLevel, lpszText);
    Write(szRecord);
}

void CTrace::PrintRawText(int nLevel, const char* lpszText)
{
    if (m_nLevel < nLevel)
        return;
    Write(lpszText);
}

void CTrace::Write(const char* lpszText)
{
    if (m_fp == NULL)
        return;
    // Position check, text, notice and wrap form one step under the lock; otherwise another
    // thread's text could land between them or at the wrong position.
    EnterCriticalSection(&m_cs);
    if (TracePositionOverLimit(ftell(m_fp), m_dwMaxSize)) {
        LeaveCriticalSection(&m_cs);
        return;
    }
    fputs(lpszText, m_fp);
    fflush(m_fp);
    // The text that crosses the limit is kept whole. With a limit of 1000, 50 bytes written at 990
    // end at 1040, and the notice follows. Without a cyclic start the position stays above the
    // limit, so the check at the top refuses each later write.
    if (TracePositionOverLimit(ftell(m_fp), m_dwMaxSize)) {
        char szNotice[TRACE_BUFFER_SIZE];
        FormatTraceLimitNotice(szNotice, sizeof(szNotice), m_dwMaxSize);
        fputs(szNotice, m_fp);
        if (m_lCyclicStart >= 0) {
            // Back to where the message loop started: the header and the start-up survive.
            fflush(m_fp);
            // Only the position moves; the file is not shortened. Older text stays behind the new
            // text until it is overwritten.
            fseek(m_fp, m_lCyclicStart, SEEK_SET);
            ++m_nCycle;
            FormatTraceCyclicBanner(szNotice, sizeof(szNotice), m_nCycle);
            fputs(szNotice, m_fp);
        }
        fflush(m_fp);
    }
    m_dwLastTick = GetTickCount();
    LeaveCriticalSection(&m_cs);
}

void CTrace::Backup(int nCount, const char* lpszFileName)
{
    char szStem[MAX_PATH];
    // A name without a '.', such as the empty name of a trace that has no file, gives no stem and
    // so no backups.
    if (nCount < 1 || !TraceBackupStem(lpszFileName, szStem, sizeof(szStem)))
        return;
    // Oldest first, so that each copy lands before its source is overwritten.
    for (int n = nCount; n >= 1; --n) {
        char szSource[MAX_PATH];
        char szTarget[MAX_PATH];
        if (TraceBackupCopy(lpszFileName, szStem, n, szSource, sizeof(szSource), szTarget, sizeof(szTarget)))
            CopyFileA(szSource, szTarget, FALSE);
    }
}

void CTrace::SetCyclicStart()
{
    if (m_fp == NULL)
        return;
    EnterCriticalSection(&m_cs);
    // From here on, crossing the limit wraps to this position instead of ending the trace. Until
    // then m_lCyclicStart is -1, which Write takes as no wrapping.
    m_lCyclicStart = ftell(m_fp);
    LeaveCriticalSection(&m_cs);
}

static LRESULT CALLBACK TempWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL Misc_Initialize(HINSTANCE hInstance, int traceLevel, int traceSize, int backupLevel)
{
    g_hMiscInstance = hInstance;
    // A repeated call closes the previous trace first, so its end record is in the file before the
    // new CTrace copies that file to a backup. On a first call there is no class to unregister,
    // and that failure is ignored.
    Misc_Cleanup();

    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TempWindowProc;
    wc.hInstance = g_hMiscInstance;
    wc.lpszClassName = KSTR_TEMP_WINDOW_CLASS;
    if (!RegisterClassA(&wc))
        return FALSE;

    // name.exe writes name_log.txt beside itself.
    char szExe[MAX_PATH];
    char szName[MAX_PATH];
    szName[0] = '\0';
    DWORD dwLen = GetModuleFileNameA(NULL, szExe, MAX_PATH);
    // On failure the trace object is still created, with an empty name and no file, and the
    // function can still return TRUE.
    if (dwLen == 0 || dwLen >= MAX_PATH || !ReplacePathTail(szExe, 4, "_log.txt", szName, sizeof(szName)))
        szName[0] = '\0';

    g_lpTrace = new (std::nothrow) CTrace(szName, traceLevel, (DWORD)traceSize, backupLevel);
    return g_lpTrace != NULL;
}

void Misc_Cleanup()
{
    if (g_hMiscInstance != NULL)
        UnregisterClassA(KSTR_TEMP_WINDOW_CLASS, g_hMiscInstance);
    if (g_lpTrace != NULL) {
        // Cleared first: nothing traced from here on reaches the object being deleted.
        CTrace* lpTrace = g_lpTrace;
        g_lpTrace = NULL;
        delete lpTrace;
    }
}

void TraceOut(int nLevel, const char* lpszFormat, ...)
{
    // Tracing before Misc_Initialize or after Misc_Cleanup does nothing.
    if (g_lpTrace == NULL)
        return;
    va_list args;
    va_start(args, lpszFormat);
    g_lpTrace->PrintV(nLevel, FALSE, lpszFormat, args);
    va_end(args);
}

void TraceOutRaw(int nLevel, const char* lpszFormat, ...)
{
    if (g_lpTrace == NULL)
        return;
    va_list args;
    va_start(args, lpszFormat);
    g_lpTrace->PrintV(nLevel, TRUE, lpszFormat, args);
    va_end(args);
}

void TraceSetCyclicStart()
{
    if (g_lpTrace != NULL)
        g_lpTrace->SetCyclicStart();
}
