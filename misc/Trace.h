// The trace log: one file beside the executable, with header, time-stamped records,
// a size limit, wrap-around after the message loop starts, and numbered backups.
#ifndef KESTREL_TRACE_H
#define KESTREL_TRACE_H

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>

#define TRACE_BUFFER_SIZE 1024

class CTrace
{
public:
    CTrace(const char* lpszFileName, int nLevel, DWORD dwMaxSize, int nBackup);
    virtual ~CTrace();

    void Print(int nLevel, const char* lpszFormat, ...) __attribute__((format(printf, 3, 4)));
    void PrintRaw(int nLevel, const char* lpszFormat, ...) __attribute__((format(printf, 3, 4)));
    // The one formatting body of Print, PrintRaw, TraceOut and TraceOutRaw; bRaw: no record head.
    void PrintV(int nLevel, BOOL bRaw, const char* lpszFormat, va_list args) __attribute__((format(printf, 4, 0)));
    void Write(const char* lpszText);
    void Backup(int nCount, const char* lpszFileName);
    void SetCyclicStart();

    // Already-formatted texts: what TraceOut hands on is written as it stands.
    void PrintText(int nLevel, const char* lpszText);
    void PrintRawText(int nLevel, const char* lpszText);

private:
    void WriteHeader();

    CTrace(const CTrace&);
    CTrace& operator=(const CTrace&);

    CRITICAL_SECTION m_cs;
    FILE* m_fp;
    char m_szFileName[MAX_PATH];
    int m_nLevel;
    DWORD m_dwMaxSize;
    int m_nBackup;
    DWORD m_dwLastTick;
    long m_lCyclicStart;
    int m_nCycle;
};

extern CTrace* g_lpTrace;
extern HINSTANCE g_hMiscInstance;

#define KSTR_TEMP_WINDOW_CLASS "KSTRTempWindowClass"

BOOL Misc_Initialize(HINSTANCE hInstance, int traceLevel, int traceSize, int backupLevel);
void Misc_Cleanup();
void TraceOut(int nLevel, const char* lpszFormat, ...) __attribute__((format(printf, 2, 3)));
void TraceOutRaw(int nLevel, const char* lpszFormat, ...) __attribute__((format(printf, 2, 3)));
void TraceSetCyclicStart();

#endif
