#include "settings/ProfileText.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int ProfileTextToInt(const char* lpszValue, int nDefault)
{
    // Only a missing or empty text gives nDefault. Text made of blanks alone, or starting with a
    // letter, finds no digit below and gives 0.
    if (lpszValue == NULL || lpszValue[0] == '\0')
        return nDefault;
    // Read as unsigned, so that bytes above 0x7F do not become negative and pass for blanks in the
    // next loop.
    const unsigned char* p = (const unsigned char*)lpszValue;
    while (*p != '\0' && *p <= ' ')
        ++p;
    bool bMinus = false;
    if (*p == '+' || *p == '-')
        bMinus = *p++ == '-';
    // The prefixes the system's own reading of a number knows, lower case only.
    int nBase = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'o' || p[1] == 'b')) {
        nBase = p[1] == 'x' ? 16 : p[1] == 'o' ? 8 : 2;
        p += 2;
    }
    // Counted past the int range only as far as it takes to know the number lies beyond it.
    long long llValue = 0;
    for (;; ++p) {
        // 99 is above every base, so the closing NUL and any other character end the number. In
        // "12ab" the 'a' counts as 10, which base 10 refuses, and the result is 12.
        int nDigit = *p >= '0' && *p <= '9'   ? *p - '0'
                     : *p >= 'a' && *p <= 'z' ? *p - 'a' + 10
                     : *p >= 'A' && *p <= 'Z' ? *p - 'A' + 10
                                              : 99;
        if (nDigit >= nBase)
            break;
        // Once the value is above 2147483648 further digits are passed over without being added.
        // The most it can reach is 2147483648 * 16 + 15, far inside long long.
        if (llValue <= (long long)INT_MAX + 1)
            llValue = llValue * nBase + nDigit;
    }
    // Negated before the clamping: "-2147483648" is held as 2147483648 first, which is beyond
    // INT_MAX but exactly INT_MIN after the sign.
    if (bMinus)
        llValue = -llValue;
    if (llValue > INT_MAX)
        return INT_MAX;
    if (llValue < INT_MIN)
        return INT_MIN;
    return (int)llValue;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// One string of a section, cut into its key and value, both without surrounding blanks.
struct SLine
{
    // Both pointers lead into the caller's list and the text there is not terminated at nKey or
    // nValue, so use the lengths, and only while the list lives.
    const char* lpKey;
    size_t nKey;
    const char* lpValue; // NULL for a line without '='
    size_t nValue;
};

// The first '=' divides the line, so " name = a=b " gives the key "name" and the value "a=b".
// Without '=' the whole trimmed line is the key.
SLine SplitLine(const char* lpszLine)
{
    SLine line = {lpszLine, 0, NULL, 0};
    const char* lpEq = strchr(lpszLine, '=');
    const char* lpKeyEnd = lpEq != NULL ? lpEq : lpszLine + strlen(lpszLine);
    while (line.lpKey < lpKeyEnd && IsBlank(*line.lpKey))
        ++line.lpKey;
    while (lpKeyEnd > line.lpKey && IsBlank(lpKeyEnd[-1]))
        --lpKeyEnd;
    line.nKey = (size_t)(lpKeyEnd - line.lpKey);
    if (lpEq != NULL) {
        line.lpValue = lpEq + 1;
        const char* lpEnd = line.lpValue + strlen(line.lpValue);
        while (line.lpValue < lpEnd && IsBlank(*line.lpValue))
            ++line.lpValue;
        while (lpEnd > line.lpValue && IsBlank(lpEnd[-1]))
            --lpEnd;
        line.nValue = (size_t)(lpEnd - line.lpValue);
    }
    return line;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

// The entry a key names under lpszPrefix ("enabled_", lower case), or -1. The number must be
// written as "%03d" writes it.
int EntryIndex(const SLine& line, const char* lpszPrefix)
{
    size_t nPrefix = strlen(lpszPrefix);
    // Besides refusing a key with no digits, this keeps the comparison below from reading past the
    // end of a shorter key.
    if (line.nKey <= nPrefix)
        return -1;
    for (size_t i = 0; i < nPrefix; ++i) {
        if (LowerAscii(line.lpKey[i]) != lpszPrefix[i])
            return -1;
    }
    const char* lpDigits = line.lpKey + nPrefix;
    size_t nDigits = line.nKey - nPrefix;
    // Three digits may start with zeros, longer numbers may not: "007" is 7 and "1000" is 1000,
    // but "0007" is refused. Nine digits at most keep n below the int limit.
    if (nDigits < 3 || nDigits > 9 || (nDigits > 3 && lpDigits[0] == '0'))
        return -1;
    int n = 0;
    for (size_t i = 0; i < nDigits; ++i) {
        if (lpDigits[i] < '0' || lpDigits[i] > '9')
            return -1;
        n = n * 10 + (lpDigits[i] - '0');
    }
    return n;
}

// The value as a key lookup returns it: one pair of enclosing quotes taken off, cut to
// nOut - 1 characters.
void CopyValue(const SLine& line, char* lpszOut, size_t nOut)
{
    const char* lpValue = line.lpValue != NULL ? line.lpValue : "";
    size_t n = line.lpValue != NULL ? line.nValue : 0;
    // Both ends must carry the same quote, and n >= 2 keeps a lone quote from being taken as its
    // own partner. Only one pair goes; blanks inside the quotes stay.
    if (n >= 2 && (lpValue[0] == '"' || lpValue[0] == '\'') && lpValue[n - 1] == lpValue[0]) {
        ++lpValue;
        n -= 2;
    }
    // nOut must be at least 1, since the last byte is kept for the NUL.
    if (n >= nOut)
        n = nOut - 1;
    memcpy(lpszOut, lpValue, n);
    lpszOut[n] = '\0';
}

const char kEnabled[] = "enabled_";
const char kFileName[] = "filename_";
const char kPin[] = "pin_"; // ORDER only, in the seen-keys slot the suspension's Enabled_ has

// Which entries a section already carries a key for, by kind; the first key of each counts.
class CSeenKeys
{
public:
    // Two zeroed bytes for each entry, one per kind (0 enabled, 1 file name). m_nNum is declared
    // before m_lpSeen and so is already set when the allocation uses it.
    explicit CSeenKeys(int nNum)
        : m_nNum(nNum > 0 ? nNum : 0), m_lpSeen(m_nNum > 0 ? (unsigned char*)calloc((size_t)m_nNum, 2) : NULL)
    {
    }
    ~CSeenKeys() { free(m_lpSeen); }
    // With no entries nothing is allocated, and the NULL pointer then is no failure.
    bool Ok() const { return m_nNum == 0 || m_lpSeen != NULL; }
    // True the first time entry n of this kind is met.
    bool First(int n, int nKind)
    {
        // An index of -1 or beyond the list is answered like a repeat, so a true result is also
        // the callers' range check for lpItems[n]. Entry 7 of kind 1 uses byte 15.
        if (n < 0 || n >= m_nNum || m_lpSeen[(size_t)n * 2 + (size_t)nKind])
            return false;
        m_lpSeen[(size_t)n * 2 + (size_t)nKind] = 1;
        return true;
    }
    // Checks no range: n must lie in 0 .. nNum - 1 and the allocation must have succeeded.
    bool Seen(int n, int nKind) const { return m_lpSeen[(size_t)n * 2 + (size_t)nKind] != 0; }

private:
    // Private, because a copy would share m_lpSeen and both destructors would free it.
    CSeenKeys(const CSeenKeys&);
    CSeenKeys& operator=(const CSeenKeys&);
    int m_nNum;
    unsigned char* m_lpSeen;
};

// Appends strings to the list as far as they fit and counts the size of all of them.
class CSectionWriter
{
public:
    CSectionWriter(char* lpOut, size_t nOut) : m_lpOut(lpOut), m_nOut(nOut), m_nSize(0) {}
    void Append(const char* lpText, size_t n)
    {
        // With nOut 10 and 8 bytes counted, appending 5 stores 2 and raises the size to 13; later
        // calls store nothing but still count. A size above nOut tells the caller the list was
        // cut.
        if (m_lpOut != NULL && m_nSize < m_nOut) {
            size_t nCopy = n < m_nOut - m_nSize ? n : m_nOut - m_nSize;
            memcpy(m_lpOut + m_nSize, lpText, nCopy);
        }
        m_nSize += n;
    }
    void AppendString(const char* lpszText) { Append(lpszText, strlen(lpszText)); }
    // The one byte taken from the empty literal is its NUL.
    void EndString() { Append("", 1); }
    size_t Size() const { return m_nSize; }

private:
    char* m_lpOut;
    size_t m_nOut;
    size_t m_nSize;
};

void AppendEntry(CSectionWriter& out, const char* lpKey, size_t nKey, const SUSPENSION_ITEM& item, int nKind)
{
    out.Append(lpKey, nKey);
    out.Append("=", 1);
    if (nKind == 0) {
        char szValue[16];
        snprintf(szValue, sizeof(szValue), "%d", (int)item.bEnabled);
        out.AppendString(szValue);
    } else {
        // The length is bounded, so a name that fills its array without a NUL is not read past its
        // end.
        out.Append(item.szFileName, strnlen(item.szFileName, DATAMGR_PATH_SIZE - 1));
    }
    out.EndString();
}

// The key is lpszName (lower case), without regard to letter case.
bool KeyIs(const SLine& line, const char* lpszName)
{
    size_t n = strlen(lpszName);
    // The key is not terminated, so the lengths must agree first; otherwise "number" would match
    // "num".
    if (line.nKey != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (LowerAscii(line.lpKey[i]) != lpszName[i])
            return false;
    }
    return true;
}

void AppendPair(CSectionWriter& out, const char* lpKey, size_t nKey, const char* lpValue, size_t nValue)
{
    out.Append(lpKey, nKey);
    out.Append("=", 1);
    out.Append(lpValue, nValue);
    out.EndString();
}

void AppendIntPair(CSectionWriter& out, const char* lpKey, size_t nKey, int nValue)
{
    char szValue[16];
    int n = snprintf(szValue, sizeof(szValue), "%d", nValue);
    AppendPair(out, lpKey, nKey, szValue, (size_t)n);
}

// The position in this table is also the index into kOrderKeyNames, lpnValues, nValues and the
// flag arrays, so all of them must keep the same order. This one is lower case because KeyIs folds
// only the line's side.
const char* const kOrderKeys[] = {"keeporder", "placebeside", "num"};
const char* const kOrderKeyNames[] = {"KeepOrder", "PlaceBeside", "Num"};
const int kOrderKeyCount = 3;

bool IsPinned(const ORDER_ITEM& item)
{
    return OrderPinOf(item.nPin) != ORDER_PIN_NONE;
}

// Which of the three ORDER settings a line holds, or -1.
int OrderKeyOf(const SLine& line)
{
    for (int i = 0; i < kOrderKeyCount; ++i) {
        if (KeyIs(line, kOrderKeys[i]))
            return i;
    }
    return -1;
}

} // namespace

// "a=1" and "b=2" take 4 bytes each with their NULs, plus 1 for the closing empty string: 9. An
// empty list gives 1.
size_t ProfileSectionSize(const char* lpList)
{
    const char* lpszLine = lpList;
    while (*lpszLine != '\0')
        lpszLine += strlen(lpszLine) + 1;
    return (size_t)(lpszLine - lpList) + 1;
}

void ReadSuspensionEntries(const char* lpSection, SUSPENSION_ITEM* lpItems, int nNum)
{
    CSeenKeys seen(nNum);
    if (lpSection == NULL || lpItems == NULL || !seen.Ok())
        return;
    for (const char* lpszLine = lpSection; *lpszLine != '\0'; lpszLine += strlen(lpszLine) + 1) {
        SLine line = SplitLine(lpszLine);
        int n = EntryIndex(line, kEnabled);
        if (seen.First(n, 0)) {
            char szValue[64];
            CopyValue(line, szValue, sizeof(szValue));
            // A key without a value counts as enabled, through the default of 1.
            lpItems[n].bEnabled = ProfileTextToInt(szValue, 1);
            continue;
        }
        n = EntryIndex(line, kFileName);
        if (seen.First(n, 1))
            CopyValue(line, lpItems[n].szFileName, DATAMGR_PATH_SIZE);
    }
}

size_t BuildSuspensionSection(const char* lpOld, const SUSPENSION_ITEM* lpItems, int nNum, char* lpOut, size_t nOut)
{
    if (lpItems == NULL)
        nNum = 0;
    CSeenKeys seen(nNum);
    if (!seen.Ok())
        return 0;
    CSectionWriter out(lpOut, nOut);
    for (const char* lpszLine = lpOld; lpszLine != NULL && *lpszLine != '\0'; lpszLine += strlen(lpszLine) + 1) {
        SLine line = SplitLine(lpszLine);
        int n = EntryIndex(line, kEnabled);
        int nKind = 0;
        // Only a line that is no enabled key is tried as a file name; a line that is neither keeps
        // n at -1 and is copied as it stands.
        if (n < 0) {
            n = EntryIndex(line, kFileName);
            nKind = 1;
        }
        if (seen.First(n, nKind)) {
            // The key as the file spells it, as a write to an existing key leaves it.
            AppendEntry(out, line.lpKey, line.nKey, lpItems[n], nKind);
        } else {
            // Repeats and entries at nNum or beyond come here too and are kept, unlike in
            // BuildOrderSection.
            out.AppendString(lpszLine);
            out.EndString();
        }
    }
    for (int n = 0; n < nNum; ++n) {
        char szKey[32];
        if (!seen.Seen(n, 0)) {
            // Three digits are a minimum width, so entry 1000 becomes "Enabled_1000", a form
            // EntryIndex reads back.
            int nKey = snprintf(szKey, sizeof(szKey), "Enabled_%03d", n);
            AppendEntry(out, szKey, (size_t)nKey, lpItems[n], 0);
        }
        if (!seen.Seen(n, 1)) {
            int nKey = snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
            AppendEntry(out, szKey, (size_t)nKey, lpItems[n], 1);
        }
    }
    out.EndString();
    return out.Size();
}

void ReadOrderValues(const char* lpSection, int* lpnKeep, int* lpnBeside, int* lpnNum)
{
    int* const lpnValues[] = {lpnKeep, lpnBeside, lpnNum};
    bool bSeen[kOrderKeyCount] = {false, false, false};
    for (const char* lpszLine = lpSection; lpszLine != NULL && *lpszLine != '\0'; lpszLine += strlen(lpszLine) + 1) {
        SLine line = SplitLine(lpszLine);
        int nKey = OrderKeyOf(line);
        // The first key counts even when its value is empty; a filled repeat further down is not
        // used instead.
        if (nKey < 0 || bSeen[nKey])
            continue;
        bSeen[nKey] = true;
        char szValue[64];
        CopyValue(line, szValue, sizeof(szValue));
        *lpnValues[nKey] = ProfileTextToInt(szValue, *lpnValues[nKey]);
    }
}

void ReadOrderEntries(const char* lpSection, ORDER_ITEM* lpItems, int nNum)
{
    CSeenKeys seen(nNum);
    if (lpSection == NULL || lpItems == NULL || !seen.Ok())
        return;
    for (const char* lpszLine = lpSection; *lpszLine != '\0'; lpszLine += strlen(lpszLine) + 1) {
        SLine line = SplitLine(lpszLine);
        int n = EntryIndex(line, kFileName);
        if (seen.First(n, 1)) {
            CopyValue(line, lpItems[n].szFileName, DATAMGR_PATH_SIZE);
            continue;
        }
        n = EntryIndex(line, kPin);
        if (seen.First(n, 0)) {
            char szValue[64];
            CopyValue(line, szValue, sizeof(szValue));
            lpItems[n].nPin = OrderPinOf(ProfileTextToInt(szValue, ORDER_PIN_NONE));
        }
    }
}

size_t BuildOrderSection(const char* lpOld, int nKeep, int nBeside, const ORDER_ITEM* lpItems, int nNum, char* lpOut,
                         size_t nOut)
{
    if (lpItems == NULL || nNum < 0)
        nNum = 0;
    CSeenKeys seen(nNum);
    if (!seen.Ok())
        return 0;
    const int nValues[] = {nKeep, nBeside, nNum};
    bool bWritten[kOrderKeyCount] = {false, false, false};
    CSectionWriter out(lpOut, nOut);
    for (const char* lpszLine = lpOld; lpszLine != NULL && *lpszLine != '\0'; lpszLine += strlen(lpszLine) + 1) {
        SLine line = SplitLine(lpszLine);
        int nKey = OrderKeyOf(line);
        if (nKey >= 0) {
            // The key as the file spells it, as a write to an existing key leaves it.
            if (!bWritten[nKey])
                AppendIntPair(out, line.lpKey, line.nKey, nValues[nKey]);
            bWritten[nKey] = true;
            continue;
        }
        int n = EntryIndex(line, kFileName);
        if (n >= 0) {
            if (seen.First(n, 1))
                AppendPair(out, line.lpKey, line.nKey, lpItems[n].szFileName,
                           strnlen(lpItems[n].szFileName, DATAMGR_PATH_SIZE - 1));
            continue;
        }
        // A pin is written only for a pinned program: an unpinned one's line goes.
        n = EntryIndex(line, kPin);
        if (n >= 0) {
            if (seen.First(n, 0) && IsPinned(lpItems[n]))
                AppendIntPair(out, line.lpKey, line.nKey, OrderPinOf(lpItems[n].nPin));
            continue;
        }
        out.AppendString(lpszLine);
        out.EndString();
    }
    for (int i = 0; i < kOrderKeyCount; ++i) {
        if (!bWritten[i])
            AppendIntPair(out, kOrderKeyNames[i], strlen(kOrderKeyNames[i]), nValues[i]);
    }
    for (int n = 0; n < nNum; ++n) {
        if (seen.Seen(n, 1))
            continue;
        char szKey[32];
        int nKey = snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
        AppendPair(out, szKey, (size_t)nKey, lpItems[n].szFileName,
                   strnlen(lpItems[n].szFileName, DATAMGR_PATH_SIZE - 1));
    }
    for (int n = 0; n < nNum; ++n) {
        if (seen.Seen(n, 0) || !IsPinned(lpItems[n]))
            continue;
        char szKey[32];
        int nKey = snprintf(szKey, sizeof(szKey), "Pin_%03d", n);
        AppendIntPair(out, szKey, (size_t)nKey, OrderPinOf(lpItems[n].nPin));
    }
    out.EndString();
    return out.Size();
}
