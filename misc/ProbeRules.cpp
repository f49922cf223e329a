#include "misc/ProbeRules.h"

#include <stdio.h>
#include <string.h>

static bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Counts the digits of the current part. A dot is accepted only after a digit and resets the
// count, so ".1" and "1..2" fail at the dot and "1." fails at the end with a count of 0.
bool IsVersionText(const char* lpszVersion)
{
    if (lpszVersion == NULL || *lpszVersion == '\0' || strlen(lpszVersion) >= PROBE_VERSION_SIZE)
        return false;
    int nDigits = 0;
    for (const char* p = lpszVersion; *p != '\0'; p++) {
        if (IsDigit(*p)) {
            // Nine digits keep a part at 999999999 or less, which fits the 32-bit unsigned long
            // that NextPart builds.
            if (++nDigits > 9)
                return false;
        } else if (*p == '.' && nDigits > 0) {
            nDigits = 0;
        } else {
            return false;
        }
    }
    return nDigits > 0;
}

// Next part of a dotted version: the number of its leading digits (0 without any, the largest
// number beyond it), whatever follows them up to the next dot ignored; 0 once the text is used
// up. Every call moves past at least one character of a text not used up, so a loop over two
// texts ends whatever they hold.
static unsigned long NextPart(const char*& p)
{
    const unsigned long nMax = (unsigned long)-1;
    unsigned long n = 0;
    while (IsDigit(*p)) {
        const unsigned long d = (unsigned long)(*p++ - '0');
        n = n > (nMax - d) / 10 ? nMax : n * 10 + d;
    }
    while (*p != '\0' && *p != '.')
        p++;
    if (*p == '.')
        p++;
    return n;
}

int CompareVersions(const char* a, const char* b)
{
    if (a == NULL)
        a = "";
    if (b == NULL)
        b = "";
    while (*a != '\0' || *b != '\0') {
        unsigned long x = NextPart(a);
        unsigned long y = NextPart(b);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// The prefix must be given in lower case, since only s is folded. A shorter s stops the loop at
// its terminator, which differs from the prefix character.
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

// The first character of s that is in lpszSet, or its end: strcspn, written out so that the
// binaries need no import of it beyond their reviewed list.
static const char* FindAny(const char* s, const char* lpszSet)
{
    while (*s != '\0' && strchr(lpszSet, *s) == NULL)
        s++;
    return s;
}

static bool IsAlnum(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

static bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters an address may hold unencoded after its host, less the single quote.
static bool IsAddressChar(char c)
{
    // strchr would match '\0' against the set's own terminator, hence the separate test.
    return IsAlnum(c) || (c != '\0' && strchr("-._~:/?#[]@!$&()*+,;=%", c) != NULL);
}

// Host name and optional port of [begin, end): labels of letters, digits and hyphens joined by
// single dots, then ":" and 1 to 65535.
static bool SplitAuthority(const char* begin, const char* end, ProbeAddress* lpAddress)
{
    // The first colon ends the host; a second one falls into the port text and fails the digit
    // test there.
    const char* colon = (const char*)memchr(begin, ':', (size_t)(end - begin));
    const char* hostEnd = colon != NULL ? colon : end;
    size_t nHost = (size_t)(hostEnd - begin);
    if (nHost == 0 || nHost >= sizeof(lpAddress->szHost))
        return false;
    bool bLabelStart = true;
    for (const char* p = begin; p < hostEnd; p++) {
        if (*p == '.') {
            if (bLabelStart)
                return false;
            bLabelStart = true;
        } else if (IsAlnum(*p) || *p == '-') {
            bLabelStart = false;
        } else {
            return false;
        }
    }
    if (bLabelStart) // a trailing dot
        return false;
    memcpy(lpAddress->szHost, begin, nHost);
    lpAddress->szHost[nHost] = '\0';
    // nPort keeps the scheme's default, which SplitWebAddress sets before the call.
    if (colon == NULL)
        return true;
    unsigned long nPort = 0;
    const char* p = colon + 1;
    // At most five digits, so nPort stays below 100000 and cannot overflow before the range test.
    if (p == end || end - p > 5)
        return false;
    for (; p < end; p++) {
        if (!IsDigit(*p))
            return false;
        nPort = nPort * 10 + (unsigned long)(*p - '0');
    }
    if (nPort == 0 || nPort > 65535)
        return false;
    lpAddress->nPort = (unsigned short)nPort;
    return true;
}

bool SplitWebAddress(const char* lpszAddress, ProbeAddress* lpAddress)
{
    memset(lpAddress, 0, sizeof(*lpAddress));
    if (lpszAddress == NULL || strlen(lpszAddress) > PROBE_ADDRESS_MAX)
        return false;
    ProbeAddress a;
    memset(&a, 0, sizeof(a));
    const char* lpHost;
    if (StartsWithNoCase(lpszAddress, "http://")) {
        lpHost = lpszAddress + 7;
        a.nPort = 80;
    } else if (StartsWithNoCase(lpszAddress, "https://")) {
        lpHost = lpszAddress + 8;
        a.nPort = 443;
        a.bHttps = true;
    } else {
        return false;
    }
    const char* lpRest = FindAny(lpHost, "/?#");
    if (!SplitAuthority(lpHost, lpRest, &a))
        return false;
    for (const char* p = lpRest; *p != '\0'; p++) {
        // p[2] is read only when p[1] is a hexadecimal digit, so a '%' at the end of the text does
        // not lead past the terminator.
        if (!IsAddressChar(*p) || (*p == '%' && !(IsHexDigit(p[1]) && IsHexDigit(p[2]))))
            return false;
    }
    size_t nObject = (size_t)(FindAny(lpRest, "#") - lpRest);
    size_t nOut = 0;
    // The object needs a leading slash: a rest of "?x=1" becomes "/?x=1", and an empty one becomes
    // "/".
    if (*lpRest != '/')
        a.szObject[nOut++] = '/';
    memcpy(a.szObject + nOut, lpRest, nObject); // fits: the whole address does
    a.szObject[nOut + nObject] = '\0';
    *lpAddress = a;
    return true;
}

bool IsWebAddress(const char* lpszAddress)
{
    ProbeAddress a;
    return SplitWebAddress(lpszAddress, &a);
}

// True for "name:" at the start of s, name a letter followed by letters, digits, '+', '-', '.'.
static bool HasScheme(const char* s)
{
    if (!((*s >= 'a' && *s <= 'z') || (*s >= 'A' && *s <= 'Z')))
        return false;
    for (s++; IsAlnum(*s) || *s == '+' || *s == '-' || *s == '.'; s++) {
    }
    return *s == ':';
}

// Joins the first nKeep characters of the base, an optional slash and the location as given. The
// branches below only choose nKeep and the slash; the joined text is then judged as a whole.
bool ResolveRedirect(const char* lpszBase, const char* lpszLocation, char* lpszOut, size_t nOut)
{
    if (nOut == 0)
        return false;
    lpszOut[0] = '\0';
    ProbeAddress base;
    if (!SplitWebAddress(lpszBase, &base) || lpszLocation == NULL || *lpszLocation == '\0')
        return false;
    // 5 and 4 are the lengths of "https" and "http". The base has passed SplitWebAddress, so "://"
    // follows and the host starts three characters on.
    const char* lpScheme = lpszBase + (base.bHttps ? 5 : 4); // its ':'
    const char* lpRest = FindAny(lpScheme + 3, "/?#");
    size_t nKeep;            // characters of the base kept before the location
    const char* lpJoin = ""; // between them
    // A location with a scheme of its own replaces the whole base; one such as "ftp:" is turned
    // down by IsWebAddress at the end.
    if (HasScheme(lpszLocation)) {
        nKeep = 0;
    } else if (lpszLocation[0] == '/' && lpszLocation[1] == '/') {
        nKeep = (size_t)(lpScheme + 1 - lpszBase);
    } else if (lpszLocation[0] == '/') {
        nKeep = (size_t)(lpRest - lpszBase);
    } else if (lpszLocation[0] == '?' || lpszLocation[0] == '#') {
        // A new query replaces the old query and fragment, a new fragment only the fragment:
        // "/a?x#y" with "#z" gives "/a?x#z".
        nKeep = (size_t)(FindAny(lpRest, lpszLocation[0] == '?' ? "?#" : "#") - lpszBase);
    } else { // relative to the base's folder
        // Starts at the end of the path, so slashes in the query do not count, and backs up to
        // just after the last slash: "/dir/file?q" with "new" gives "/dir/new".
        const char* lpSlash = FindAny(lpRest, "?#");
        while (lpSlash > lpRest && lpSlash[-1] != '/')
            lpSlash--;
        if (lpSlash == lpRest) // the base has no path
            lpJoin = "/";
        nKeep = (size_t)(lpSlash - lpszBase);
    }
    int n = snprintf(lpszOut, nOut, "%.*s%s%s", (int)nKeep, lpszBase, lpJoin, lpszLocation);
    // snprintf returns the length it needed, so a value of nOut or more means the text was cut.
    if (n < 0 || (size_t)n >= nOut || !IsWebAddress(lpszOut)) {
        lpszOut[0] = '\0';
        return false;
    }
    return true;
}

ProbeHop DecideHop(unsigned long nStatus, int nRedirects)
{
    switch (nStatus) {
    case 200:
        return PROBE_HOP_BODY;
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
        // nRedirects counts those already followed: 0 to 4 lead on, and with 5 behind it the sixth
        // redirect gives up.
        return nRedirects < PROBE_REDIRECT_MAX ? PROBE_HOP_REDIRECT : PROBE_HOP_GAVE_UP;
    default:
        return PROBE_HOP_FAILED;
    }
}

bool FormatProbeArgument(const char* lpszAddress, const char* lpszVersion, int proxy, int manual, int japanese,
                         char* lpszOut, size_t nOut)
{
    if (nOut == 0)
        return false;
    lpszOut[0] = '\0';
    // A bar would shift the fields and a double quote would end the quoted parameter early.
    if (strchr(lpszAddress, '|') != NULL || strchr(lpszAddress, '"') != NULL || strchr(lpszVersion, '|') != NULL ||
        strchr(lpszVersion, '"') != NULL)
        return false;
    // Flags are reduced to 0 or 1, the two values ParseFlag takes, and the last bar closes the
    // sixth field as ParseProbeArgument requires.
    int n = snprintf(lpszOut, nOut, "\"%s|%s|%s|%d|%d|%d|\"", PROBE_PRODUCT, lpszAddress, lpszVersion, proxy ? 1 : 0,
                     manual ? 1 : 0, japanese ? 1 : 0);
    if (n < 0 || (size_t)n >= nOut) {
        lpszOut[0] = '\0';
        return false;
    }
    return true;
}

static bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Copies field [begin, end) into out (size nOut); false when it does not fit.
static bool CopyField(const char* begin, const char* end, char* out, size_t nOut)
{
    size_t n = (size_t)(end - begin);
    // A length equal to nOut is refused too, as the terminator needs a byte.
    if (n >= nOut)
        return false;
    memcpy(out, begin, n);
    out[n] = '\0';
    return true;
}

static bool ParseFlag(const char* begin, const char* end, bool* lpFlag)
{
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
    // Quotes come off only as a pair; the length test keeps a lone quote from counting as both.
    if (end - begin >= 2 && *begin == '"' && end[-1] == '"') {
        begin++;
        end--;
    }

    const char* fields[6][2];
    const char* p = begin;
    // Each field must be closed by its own bar. After the sixth, p has to stand exactly at the
    // end, so a seventh field or trailing text fails.
    for (int i = 0; i < 6; i++) {
        const char* bar = (const char*)memchr(p, '|', (size_t)(end - p));
        if (bar == NULL)
            return false;
        fields[i][0] = p;
        fields[i][1] = bar;
        p = bar + 1;
    }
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
    // Without a newline the rest is the line and p moves to the end, so the next call yields an
    // empty line.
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
    // A zero byte is refused because the fields are handled as C strings from here on and would
    // end at it.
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
    // CopyField fills szPage before IsWebAddress judges it, so a rejected address has to be
    // cleared again.
    if (!CopyField(b, e, d.szPage, sizeof(d.szPage)) || !IsWebAddress(d.szPage))
        d.szPage[0] = '\0';
    *lpData = d;
    return true;
}

ProbeVerdict DecideProbe(const ProbeRequest& request, ProbeFetch fetch, const char* lpBytes, size_t nSize,
                         ProbeData* lpData, int* lpExitCode)
{
    // Cleared before the fetch result is looked at, so the caller finds empty texts when nothing
    // was parsed.
    memset(lpData, 0, sizeof(*lpData));
    if (fetch != PROBE_FETCH_OK) {
        *lpExitCode = fetch == PROBE_FETCH_GAVE_UP ? PROBE_EXIT_GAVE_UP : PROBE_EXIT_FETCH_FAILED;
        return request.bManual ? PROBE_FAILED : PROBE_SILENT;
    }
    // Bad data is silent on a manual check too; only the exit code tells of it.
    if (!ParseProbeData(lpBytes, nSize, lpData)) {
        *lpExitCode = PROBE_EXIT_BAD_DATA;
        return PROBE_SILENT;
    }
    *lpExitCode = PROBE_EXIT_OK;
    // Equal versions are not announced: "1.2" in the file against a running "1.2.0" compares as 0.
    if (CompareVersions(lpData->szLatest, request.szVersion) > 0)
        return PROBE_NEWER;
    return request.bManual ? PROBE_UP_TO_DATE : PROBE_SILENT;
}
