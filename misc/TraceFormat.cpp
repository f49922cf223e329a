/*
 * Builds the texts of the trace file in buffers the caller supplies and decides when the file is
 * full and which file a backup copies. Nothing here opens or writes a file, and there is no state
 * beyond the constant texts. A message is formatted first by FormatTraceMessageV, then placed as
 * plain text behind a head by FormatTraceRecord. Either step may cut it, and both repair the cut
 * with EndTraceTextOnCharacter932 on a code page 932 system.
 */
#include "misc/TraceFormat.h"

#include "misc/PathSplit.h"

#include <stdio.h>
#include <string.h>

// "*** Program Error *** : " followed by the Japanese request to check the argument list.
// The trace is written in the system code page of a Japanese system, so these are the
// code page 932 bytes of the text, not UTF-8 like this source file.
const char g_szTraceFormatError[] = "*** Program Error *** : "
                                    "\x83\x67\x83\x8C\x81\x5B\x83\x58\x8A\xD6\x90\x94\x82\xD6\x93\x6E"
                                    "\x82\xB3\x82\xEA\x82\xBD\x8F\x91\x8E\xAE\x82\xAA\x90\xB3\x82\xB5"
                                    "\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\x88\xF8"
                                    "\x90\x94\x83\x8A\x83\x58\x83\x67\x82\xF0\x8A\x6D\x94\x46\x82\xB5"
                                    "\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2"
                                    ".";

const char g_szTraceBegin[] = "************************* TRACE BEGIN ************************";
const char g_szTraceEnd[] = "************************* END OF TRACE ***********************\r\n";
const char g_szTraceWrapTail[] = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

static void CopyText(char* lpszOut, size_t nOut, const char* lpszText)
{
    // Without room for a terminator nothing can be written, and nOut - 1 below would wrap to a
    // huge size.
    if (nOut == 0)
        return;
    size_t n = strlen(lpszText);
    // Cuts by bytes: "abcdef" into 4 bytes gives "abc".
    if (n >= nOut)
        n = nOut - 1;
    memcpy(lpszOut, lpszText, n);
    lpszOut[n] = '\0';
}

void EndTraceTextOnCharacter932(char* lpszText)
{
    // Walked from the start: a byte alone cannot tell whether it is a first or a second byte.
    size_t i = 0;
    // For the bytes 83 5C 83, the first two are passed as one character; the last 83 has no second
    // byte and becomes the terminator, leaving 83 5C.
    while (lpszText[i] != '\0') {
        if (!IsLeadByte932((unsigned char)lpszText[i])) {
            ++i;
        } else if (lpszText[i + 1] == '\0') {
            lpszText[i] = '\0';
            return;
        } else {
            // Both bytes are passed together, since a second byte may have the value of a first
            // byte.
            i += 2;
        }
    }
}

bool FormatTraceMessageV(char* lpszOut, size_t nOut, bool b932, const char* lpszFormat, va_list args)
{
    // A text longer than the buffer (a long window title) is cut, as its record would be;
    // only a formatting that fails gives the error text.
    int n = vsnprintf(lpszOut, nOut, lpszFormat, args);
    if (n < 0) {
        CopyText(lpszOut, nOut, g_szTraceFormatError);
        return false;
    }
    // vsnprintf returns the length the whole text needs. With 1024 bytes, a length of 1023 fits
    // and 1024 is cut. Only a cut text can end in half a character through this function, so
    // others are not walked.
    if (b932 && nOut > 0 && (size_t)n >= nOut)
        EndTraceTextOnCharacter932(lpszOut);
    return true;
}

bool FormatTraceMessage(char* lpszOut, size_t nOut, bool b932, const char* lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    bool bOk = FormatTraceMessageV(lpszOut, nOut, b932, lpszFormat, args);
    va_end(args);
    return bOk;
}

void FormatTraceRecord(char* lpszOut, size_t nOut, bool b932, const STraceTime& time, int nElapsed, int nLevel,
                       const char* lpszText)
{
    // snprintf cuts what does not fit; the cut record is still written.
    int n = snprintf(lpszOut, nOut, "\r\n%02d:%02d:%02d.%03d:%8d:  %d:%s", time.nHour, time.nMinute, time.nSecond,
                     time.nMilliseconds, nElapsed, nLevel, lpszText);
    if (b932 && nOut > 0 && n >= 0 && (size_t)n >= nOut)
        EndTraceTextOnCharacter932(lpszOut);
}

void FormatTraceHeaderLine(char* lpszOut, size_t nOut, const STraceHeader& h, int nLine)
{
    const STraceTime& t = h.time;
    switch (nLine) {
    case 0:
        snprintf(lpszOut, nOut,
                 "---------------------------------[ Trace Information ]----------------------------------\r\n");
        break;
    case 1:
        snprintf(lpszOut, nOut, "   Level: %d\r\n", h.nLevel);
        break;
    case 2:
        snprintf(lpszOut, nOut, "    Date: %04d/%02d/%02d %02d:%02d:%02d.%03d\r\n", t.nYear, t.nMonth, t.nDay, t.nHour,
                 t.nMinute, t.nSecond, t.nMilliseconds);
        break;
    case 3:
        snprintf(lpszOut, nOut, "Filename: %s\r\n", h.lpszFileName);
        break;
    case 4:
        snprintf(lpszOut, nOut, " Maxsize: %lu bytes\r\n", h.ulMaxSize);
        break;
    case 5:
        snprintf(lpszOut, nOut, "  Backup: %d file(s)\r\n\r\n", h.nBackup);
        break;
    case 6:
        snprintf(lpszOut, nOut, "  Module: %s  Ver.%s\r\n", h.lpszModuleName, h.lpszModuleVersion);
        break;
    case 7:
        snprintf(lpszOut, nOut, "          Kestrel.dll  Ver.%s\r\n", h.lpszHookVersion);
        break;
    case 8:
        snprintf(lpszOut, nOut, "\r\n");
        break;
    case 9:
        snprintf(lpszOut, nOut, "      OS: %s\r\n", h.lpszOSDescription);
        break;
    case 10:
        snprintf(lpszOut, nOut, "     Mem: %ld KB\r\n", h.lMemoryKB);
        break;
    case 11:
        // No line end here: each record begins with its own "\r\n".
        snprintf(lpszOut, nOut,
                 "----------------------------------------------------------------------------------------");
        break;
    default:
        // A line number outside the header gives an empty text, so the buffer is terminated in
        // every case.
        CopyText(lpszOut, nOut, "");
        break;
    }
}

bool TracePositionOverLimit(long lPosition, unsigned long ulMaxSize)
{
    // The limit itself is still allowed: with 1000, position 1000 is not over and 1001 is. The
    // cast turns -1 into the largest unsigned value.
    return (unsigned long)lPosition > ulMaxSize;
}

void FormatTraceLimitNotice(char* lpszOut, size_t nOut, unsigned long ulMaxSize)
{
    // The limit is shown as a signed number, as it was always shown.
    snprintf(lpszOut, nOut,
             "\r\n\r\n"
             "            ***************************************************************\r\n"
             "            ** File size reached specified maximum size (%08ld bytes) **\r\n"
             "            %s\r\n\r\n\r\n\r\n\r\n\r\n",
             (long)ulMaxSize, g_szTraceEnd);
}

void FormatTraceCyclicBanner(char* lpszOut, size_t nOut, int nCycle)
{
    // The count is padded to four digits, so the first wrap shows 0001; a count above 9999 just
    // widens the line.
    snprintf(lpszOut, nOut,
             "\r\n\r\n\r\n\r\n\r\n\r\n"
             "            ============================================\r\n"
             "            ============ CYCLIC START = %04d ===========\r\n"
             "            ============================================\r\n\r\n\r\n\r\n\r\n\r\n",
             nCycle);
}

bool TraceBackupStem(const char* lpszFileName, char* lpszStem, size_t nStem)
{
    // The search by bytes works in code page 932 text too: a second byte is 0x40 or higher and
    // cannot be mistaken for '.' (0x2E). "app_log.txt" gives "app_log".
    const char* lpszDot = strrchr(lpszFileName, '.');
    if (lpszDot == NULL)
        return false;
    size_t n = (size_t)(lpszDot - lpszFileName);
    // The extra 1 is the terminator: 260 bytes hold a stem of up to 259.
    if (n + 1 > nStem)
        return false;
    memcpy(lpszStem, lpszFileName, n);
    lpszStem[n] = '\0';
    return true;
}

static bool BackupName(const char* lpszStem, int n, char* lpszOut, size_t nOut)
{
    int len = snprintf(lpszOut, nOut, "%s_%d.log", lpszStem, n);
    // A length equal to nOut already means a lost character. Such a name is refused, since a cut
    // one could name a different file.
    return len >= 0 && (size_t)len < nOut;
}

bool TraceBackupCopy(const char* lpszFileName, const char* lpszStem, int n, char* lpszSource, size_t nSource,
                     char* lpszTarget, size_t nTarget)
{
    if (!BackupName(lpszStem, n, lpszTarget, nTarget))
        return false;
    // The newest backup comes from the trace file itself, whose name does not follow the numbered
    // pattern. For stem "app_log", n = 1 copies onto "app_log_1.log", and n = 2 copies that file
    // onto "app_log_2.log".
    if (n == 1) {
        if (strlen(lpszFileName) + 1 > nSource)
            return false;
        CopyText(lpszSource, nSource, lpszFileName);
        return true;
    }
    return BackupName(lpszStem, n - 1, lpszSource, nSource);
}
