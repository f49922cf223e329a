/*
 * Packs an address, a version and three flags into one bar-separated argument, unpacks it again,
 * and weighs a fetched data file against the version it carried. The parsers check the fields as
 * they copy them into a local struct and hand it over only once it is complete, so a failed parse
 * leaves the caller's struct zeroed. DecideProbe comes last on that path and compares versions
 * without checking the request's own, which ParseProbeArgument has already done. No state is kept
 * between calls.
 */
#include "app/ProbeRules.h"

#include <stdio.h>
#include <string.h>

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsVersionText(const char* lpszVersion)
{
    // The length limit is 31 characters, so an accepted version fits a PROBE_VERSION_SIZE buffer
    // with its terminator.
    if (lpszVersion == NULL || *lpszVersion == '\0' || strlen(lpszVersion) >= PROBE_VERSION_SIZE)
        return false;
    int nDigits = 0;
    for (const char* p = lpszVersion; *p != '\0'; p++) {
        if (IsDigit(*p)) {
            // Nine digits give at most 999999999, which fits the unsigned long NextPart builds.
            if (++nDigits > 9)
                return false;
        } else if (*p == '.' && nDigits > 0) {
            nDigits = 0;
        } else {
            return false;
        }
    }
    // The count restarts at each dot, so "1." ends on 0 and fails; ".1" and "1..2" already failed
    // in the loop.
    return nDigits > 0;
}

// Next part of a dotted version, 0 once the text is used up.
static unsigned long NextPart(const char*& p)
{
    unsigned long n = 0;
    while (IsDigit(*p))
        n = n * 10 + (unsigned long)(*p++ - '0');
    // The terminator is never stepped over, so further calls on a used-up text keep returning 0.
    if (*p == '.')
        p++;
    return n;
}

int CompareVersions(const char* a, const char* b)
{
    // Runs until both texts are used up. "1.10" against "1.9" gives 1 at the second part, since 10
    // > 9 as numbers; "1.2" against "1.2.0" compares 0 with 0 last and gives 0. A character that
    // is neither digit nor dot would never be consumed and the loop would not end, hence the
    // precondition.
    while (*a != '\0' || *b != '\0') {
        unsigned long x = NextPart(a);
        unsigned long y = NextPart(b);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Only s is folded to lower case, so the prefix must be given in lower case.
static bool StartsWithNoCase(const char* s, const char* prefix)
{
    for (; *prefix != '\0'; s++, prefix++) {
        char c = *s;
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
        if (c != *prefix)
            return false;
    }
    return true;
}

bool IsWebAddress(const char* lpszAddress)
{
    if (lpszAddress == NULL || strlen(lpszAddress) >= PROBE_TEXT_SIZE)
        return false;
    const char* lpHost;
    if (StartsWithNoCase(lpszAddress, "http://"))
        lpHost = lpszAddress + 7;
    else if (StartsWithNoCase(lpszAddress, "https://"))
        lpHost = lpszAddress + 8;
    else
        return false;
    if (*lpHost == '\0' || *lpHost == '/')
        return false;
    // The bar is refused as well because it separates the argument's fields. Bytes from 0x7F up
    // fail too, so the address is plain ASCII.
    for (const char* p = lpszAddress; *p != '\0'; p++) {
        unsigned char c = (unsigned char)*p;
        if (c <= ' ' || c == '"' || c == '|' || c >= 0x7F)
            return false;
    }
    return true;
}

bool FormatProbeArgument(const char* lpszAddress, const char* lpszVersion, int proxy, int manual, int japanese,
                         char* lpszOut, size_t nOut)
{
    if (nOut == 0)
        return false;
    lpszOut[0] = '\0';
    // A bar or quote inside a field would shift the fields for ParseProbeArgument. Both texts must
    // be non-NULL.
    if (strchr(lpszAddress, '|') != NULL || strchr(lpszAddress, '"') != NULL || strchr(lpszVersion, '|') != NULL ||
        strchr(lpszVersion, '"') != NULL)
        return false;
    int n = snprintf(lpszOut, nOut, "\"%s|%s|%s|%d|%d|%d|\"", PROBE_PRODUCT, lpszAddress, lpszVersion,
                     proxy ? 1 : 0, manual ? 1 : 0, japanese ? 1 : 0);
    // snprintf returns the length it wanted, so n equal to nOut already means a cut text; it is
    // emptied rather than left half written.
    if (n < 0 || (size_t)n >= nOut) {
        lpszOut[0] = '\0';
        return false;
    }
    return true;
}

static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Copies field [begin, end) into out (size nOut); false when it does not fit.
static bool CopyField(const char* begin, const char* end, char* out, size_t nOut)
{
    size_t n = (size_t)(end - begin);
    if (n >= nOut)
        return false;
    memcpy(out, begin, n);
    out[n] = '\0';
    return true;
}

static bool ParseFlag(const char* begin, const char* end, bool* lpFlag)
{
    // Exactly one character: an empty field or "01" fails.
    if (end - begin != 1 || (*begin != '0' && *begin != '1'))
        return false;
    *lpFlag = *begin == '1';
    return true;
}

bool ParseProbeArgument(const char* lpszText, ProbeRequest* lpRequest)
{
    memset(lpRequest, 0, sizeof(*lpRequest));
    if (lpszText == NULL)
        return false;
    const char* begin = lpszText;
    const char* end = lpszText + strlen(lpszText);
    while (begin < end && IsBlank(*begin))
        begin++;
    while (end > begin && IsBlank(end[-1]))
        end--;
    // Quotes go only as a pair; the length test keeps a single quote from counting as both.
    if (end - begin >= 2 && *begin == '"' && end[-1] == '"') {
        begin++;
        end--;
    }

    const char* fields[6][2];
    const char* p = begin;
    for (int i = 0; i < 6; i++) {
        const char* bar = (const char*)memchr(p, '|', (size_t)(end - p));
        if (bar == NULL)
            return false;
        fields[i][0] = p;
        fields[i][1] = bar;
        p = bar + 1;
    }
    // The sixth bar must be the last character, so a seventh field or trailing text fails.
    if (p != end)
        return false;

    char szProduct[16];
    if (!CopyField(fields[0][0], fields[0][1], szProduct, sizeof(szProduct)) || strcmp(szProduct, PROBE_PRODUCT) != 0)
        return false;
    ProbeRequest r;
    memset(&r, 0, sizeof(r));
    if (!CopyField(fields[1][0], fields[1][1], r.szAddress, sizeof(r.szAddress)) || !IsWebAddress(r.szAddress))
        return false;
    if (!CopyField(fields[2][0], fields[2][1], r.szVersion, sizeof(r.szVersion)) || !IsVersionText(r.szVersion))
        return false;
    if (!ParseFlag(fields[3][0], fields[3][1], &r.bProxy) || !ParseFlag(fields[4][0], fields[4][1], &r.bManual) ||
        !ParseFlag(fields[5][0], fields[5][1], &r.bJapanese))
        return false;
    *lpRequest = r;
    return true;
}

// One line of the data file without its end and surrounding blanks; advances p past it.
static void NextLine(const char*& p, const char* end, const char** lpBegin, const char** lpEnd)
{
    // The search is bounded by end because the data needs no terminator. The carriage return of a
    // CRLF line goes with the trailing blanks.
    const char* nl = (const char*)memchr(p, '\n', (size_t)(end - p));
    const char* lineEnd = nl != NULL ? nl : end;
    const char* b = p;
    const char* e = lineEnd;
    while (b < e && IsBlank(*b))
        b++;
    while (e > b && IsBlank(e[-1]))
        e--;
    *lpBegin = b;
    *lpEnd = e;
    p = nl != NULL ? nl + 1 : end;
}

bool ParseProbeData(const char* lpBytes, size_t nSize, ProbeData* lpData)
{
    memset(lpData, 0, sizeof(*lpData));
    // A zero byte would end the copied strings early, so such data is refused whole.
    if (lpBytes == NULL || nSize > PROBE_DATA_MAX || memchr(lpBytes, '\0', nSize) != NULL)
        return false;
    const char* p = lpBytes;
    const char* end = lpBytes + nSize;
    if (nSize >= 3 && memcmp(p, "\xEF\xBB\xBF", 3) == 0) // a UTF-8 mark left by an editor
        p += 3;

    const char *b, *e;
    NextLine(p, end, &b, &e);
    ProbeData d;
    memset(&d, 0, sizeof(d));
    if (!CopyField(b, e, d.szLatest, sizeof(d.szLatest)) || !IsVersionText(d.szLatest))
        return false;
    NextLine(p, end, &b, &e);
    // A text that was copied but is no web address is still in szPage, so it is cleared here.
    if (!CopyField(b, e, d.szPage, sizeof(d.szPage)) || !IsWebAddress(d.szPage))
        d.szPage[0] = '\0';
    *lpData = d;
    return true;
}

ProbeVerdict DecideProbe(const ProbeRequest& request, bool bFetched, const char* lpBytes, size_t nSize,
                         ProbeData* lpData, int* lpExitCode)
{
    memset(lpData, 0, sizeof(*lpData));
    if (!bFetched) {
        *lpExitCode = PROBE_EXIT_FETCH_FAILED;
        return request.bManual ? PROBE_FAILED : PROBE_SILENT;
    }
    if (!ParseProbeData(lpBytes, nSize, lpData)) {
        *lpExitCode = PROBE_EXIT_BAD_DATA;
        // Silent even for a manual check; only the exit code tells this case from an up-to-date
        // version.
        return PROBE_SILENT;
    }
    *lpExitCode = PROBE_EXIT_OK;
    if (CompareVersions(lpData->szLatest, request.szVersion) > 0)
        return PROBE_NEWER;
    return request.bManual ? PROBE_UP_TO_DATE : PROBE_SILENT;
}
