// The texts of the trace file and the decisions behind them; no Windows header.
#ifndef KESTREL_TRACEFORMAT_H
#define KESTREL_TRACEFORMAT_H

#include <stdarg.h>
#include <stddef.h>

#define TRACE_TEXT_SIZE 1024
#define TRACE_HEADER_LINES 12

extern const char g_szTraceFormatError[]; // in code page 932, written as it stands
extern const char g_szTraceBegin[];
extern const char g_szTraceEnd[];      // ends with "\r\n"
extern const char g_szTraceWrapTail[]; // eight "\r\n" after the end record of a wrapped file

// Formats into lpszOut (nOut bytes, at least TRACE_TEXT_SIZE for the fallback to fit). A text
// that needs nOut bytes or more is cut to nOut - 1 bytes, with b932 (the system code page is
// 932) one less where that would split a double-byte character; a failed formatting gives
// g_szTraceFormatError instead and returns false.
bool FormatTraceMessageV(char* lpszOut, size_t nOut, bool b932, const char* lpszFormat, va_list args);
bool FormatTraceMessage(char* lpszOut, size_t nOut, bool b932, const char* lpszFormat, ...)
    __attribute__((format(printf, 4, 5)));

struct STraceTime
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond, nMilliseconds;
};

// One record: "\r\n", local time, milliseconds since the previous write, level, text.
// The text is copied, never read as a format; the record is cut at nOut - 1 bytes, as a
// message is.
void FormatTraceRecord(char* lpszOut, size_t nOut, bool b932, const STraceTime& time, int nElapsed, int nLevel,
                       const char* lpszText);

// Drops a first byte of a double-byte character of code page 932 left alone at the end of a
// cut text.
void EndTraceTextOnCharacter932(char* lpszText);

struct STraceHeader
{
    int nLevel;
    STraceTime time;
    const char* lpszFileName;
    unsigned long ulMaxSize;
    int nBackup;
    const char* lpszModuleName;
    const char* lpszModuleVersion;
    const char* lpszHookVersion;
    const char* lpszOSDescription;
    long lMemoryKB;
};

// Header line nLine (0 .. TRACE_HEADER_LINES - 1); each is written on its own.
void FormatTraceHeaderLine(char* lpszOut, size_t nOut, const STraceHeader& header, int nLine);

// A write is refused, and a written text wraps, when the position lies above the limit.
// Unsigned: a failed position (-1) counts as above, a negative setting as no limit.
bool TracePositionOverLimit(long lPosition, unsigned long ulMaxSize);

// The notice written after the text that crossed the limit.
void FormatTraceLimitNotice(char* lpszOut, size_t nOut, unsigned long ulMaxSize);
// The banner written at the wrap point; nCycle is the count including this wrap.
void FormatTraceCyclicBanner(char* lpszOut, size_t nOut, int nCycle);

// Backups: stem = file name cut at its last '.'; false when there is none or it does not fit.
bool TraceBackupStem(const char* lpszFileName, char* lpszStem, size_t nStem);
// Copy n of a rotation (run for n = count down to 1): "<stem>_<n-1>.log" (the trace file
// itself for n = 1) onto "<stem>_<n>.log". False when a name does not fit.
bool TraceBackupCopy(const char* lpszFileName, const char* lpszStem, int n, char* lpszSource, size_t nSource,
                     char* lpszTarget, size_t nTarget);

#endif
