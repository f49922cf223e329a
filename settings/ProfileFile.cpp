/*
 * Edits INI text held as one block of bytes, without building a table of sections and keys. Each
 * lookup scans the block afresh by offsets: LineAt cuts out a line, HeaderName and SplitKey
 * interpret it, and FindSection and FindKey give positions. The setters build their new lines in a
 * separate buffer and splice it in through Replace, directly or by way of InsertLines. Replace
 * swaps in a newly allocated block, so offsets and pointers taken before it must not be used after
 * it.
 */
#include "settings/ProfileFile.h"

#include <stdlib.h>
#include <string.h>

namespace {

bool IsBlank(char c)
{
    // No '\n' here, since LineAt has already cut the text there; a stray '\r' inside a line does
    // count as blank.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char LowerAscii(char c)
{
    // Only A to Z are folded, whatever the locale; other bytes must match exactly.
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

// lpA is a piece of the file's text with no NUL behind it, hence the explicit length.
bool SameText(const char* lpA, size_t nA, const char* lpszB)
{
    size_t nB = strlen(lpszB);
    if (nA != nB)
        return false;
    for (size_t i = 0; i < nA; ++i) {
        if (LowerAscii(lpA[i]) != LowerAscii(lpszB[i]))
            return false;
    }
    return true;
}

// A range of nothing but blanks ends up empty, with both pointers equal.
void Trim(const char*& lpBegin, const char*& lpEnd)
{
    while (lpBegin < lpEnd && IsBlank(*lpBegin))
        ++lpBegin;
    while (lpEnd > lpBegin && IsBlank(lpEnd[-1]))
        --lpEnd;
}

// One line of the text: [nStart, nContent) without its line end, nNext where the next begins.
struct SLine
{
    size_t nStart;
    size_t nContent;
    size_t nNext;
};

// For "a=1\r\nb", the line at 0 has nContent 3 and nNext 5; the line at 5 has no line end, so both
// are 6. While nAt is below nText, nNext is greater than nAt, which is what ends the loops that
// step by it.
SLine LineAt(const char* lpText, size_t nText, size_t nAt)
{
    SLine line = {nAt, nAt, nAt};
    const char* lpLf = (const char*)memchr(lpText + nAt, '\n', nText - nAt);
    size_t nEnd = lpLf != NULL ? (size_t)(lpLf - lpText) : nText;
    line.nNext = lpLf != NULL ? nEnd + 1 : nText;
    // The nEnd > nAt test keeps an empty line from looking at the byte before its own start, which
    // at offset 0 lies outside the text.
    line.nContent = nEnd > nAt && lpText[nEnd - 1] == '\r' ? nEnd - 1 : nEnd;
    return line;
}

bool IsBlankLine(const char* lpText, const SLine& line)
{
    for (size_t i = line.nStart; i < line.nContent; ++i) {
        if (!IsBlank(lpText[i]))
            return false;
    }
    return true;
}

// The name of a "[name]" line, without the blanks around it; false for any other line.
bool HeaderName(const char* lpText, const SLine& line, const char** lplpName, size_t* lpnName)
{
    const char* p = lpText + line.nStart;
    const char* lpEnd = lpText + line.nContent;
    while (p < lpEnd && IsBlank(*p))
        ++p;
    if (p == lpEnd || *p != '[')
        return false;
    // The first ']' closes the name and whatever follows is ignored: "[A] x" names A. Without a
    // ']' the line is an ordinary one.
    const char* lpClose = (const char*)memchr(p + 1, ']', (size_t)(lpEnd - p - 1));
    if (lpClose == NULL)
        return false;
    const char* lpName = p + 1;
    Trim(lpName, lpClose);
    *lplpName = lpName;
    *lpnName = (size_t)(lpClose - lpName);
    return true;
}

// The key of a line (all of it without '='), without blanks; the value after '=' or NULL.
void SplitKey(const char* lpText, const SLine& line, const char** lplpKey, size_t* lpnKey, const char** lplpValue,
              size_t* lpnValue)
{
    const char* lpBegin = lpText + line.nStart;
    const char* lpEnd = lpText + line.nContent;
    // Split at the first '=', so "a = b=c" gives the key "a" and the value "b=c".
    const char* lpEq = (const char*)memchr(lpBegin, '=', (size_t)(lpEnd - lpBegin));
    const char* lpKeyEnd = lpEq != NULL ? lpEq : lpEnd;
    Trim(lpBegin, lpKeyEnd);
    *lplpKey = lpBegin;
    *lpnKey = (size_t)(lpKeyEnd - lpBegin);
    *lplpValue = NULL;
    *lpnValue = 0;
    if (lpEq != NULL) {
        const char* lpValue = lpEq + 1;
        Trim(lpValue, lpEnd);
        *lplpValue = lpValue;
        *lpnValue = (size_t)(lpEnd - lpValue);
    }
}

const char kLineEnd[] = "\r\n";

} // namespace

CProfileFile::CProfileFile() : m_lpText(NULL), m_nText(0)
{
}

CProfileFile::~CProfileFile()
{
    free(m_lpText);
}

// lpText must not point into the text held, which is freed before the copy. Empty text is kept as
// NULL with size 0.
bool CProfileFile::Assign(const char* lpText, size_t nText)
{
    free(m_lpText);
    m_lpText = NULL;
    m_nText = 0;
    if (nText == 0)
        return true;
    m_lpText = (char*)malloc(nText);
    if (m_lpText == NULL)
        return false;
    memcpy(m_lpText, lpText, nText);
    m_nText = nText;
    return true;
}

// In "[A]\r\nx=1\r\n\r\n[B]", section A has its body at 5 and its end at 10: the end moves only
// past lines that are not blank, so the empty line stays outside. Both outputs are left unset when
// the section is not found.
bool CProfileFile::FindSection(const char* lpszSection, size_t* lpnBody, size_t* lpnEnd) const
{
    bool bFound = false;
    for (size_t nAt = 0; nAt < m_nText;) {
        SLine line = LineAt(m_lpText, m_nText, nAt);
        const char* lpName;
        size_t nName;
        if (HeaderName(m_lpText, line, &lpName, &nName)) {
            // The next header ends the section even if it repeats the same name.
            if (bFound)
                break;
            if (SameText(lpName, nName, lpszSection)) {
                bFound = true;
                *lpnBody = *lpnEnd = line.nNext;
            }
        } else if (bFound && !IsBlankLine(m_lpText, line)) {
            *lpnEnd = line.nNext;
        }
        nAt = line.nNext;
    }
    return bFound;
}

bool CProfileFile::FindKey(const char* lpszSection, const char* lpszKey, size_t* lpnLine) const
{
    size_t nBody, nEnd;
    if (!FindSection(lpszSection, &nBody, &nEnd))
        return false;
    for (size_t nAt = nBody; nAt < nEnd;) {
        SLine line = LineAt(m_lpText, m_nText, nAt);
        const char* lpKey;
        const char* lpValue;
        size_t nKey, nValue;
        SplitKey(m_lpText, line, &lpKey, &nKey, &lpValue, &nValue);
        // Blank lines and lines such as "=5" have an empty key and are passed over. A line "; x=1"
        // has the key "; x", so it does not match "x".
        if (nKey > 0 && SameText(lpKey, nKey, lpszKey)) {
            *lpnLine = line.nStart;
            return true;
        }
        nAt = line.nNext;
    }
    return false;
}

// The range nAt to nAt + nOld must lie within the text. The old block is freed only after the new
// one is filled, so a failed allocation changes nothing.
bool CProfileFile::Replace(size_t nAt, size_t nOld, const char* lpNew, size_t nNew)
{
    size_t nSize = m_nText - nOld + nNew;
    char* lpText = (char*)malloc(nSize > 0 ? nSize : 1);
    if (lpText == NULL)
        return false;
    memcpy(lpText, m_lpText != NULL ? m_lpText : "", nAt);
    memcpy(lpText + nAt, lpNew, nNew);
    memcpy(lpText + nAt + nNew, m_lpText != NULL ? m_lpText + nAt + nOld : "", m_nText - nAt - nOld);
    free(m_lpText);
    m_lpText = lpText;
    m_nText = nSize;
    return true;
}

bool CProfileFile::InsertLines(size_t nAt, const char* lpNew, size_t nNew)
{
    // Past this test the text ends in an unfinished line: adding "y=2\r\n" after "x=1" must give
    // "x=1\r\ny=2\r\n", not "x=1y=2".
    if (nAt == 0 || m_lpText[nAt - 1] == '\n')
        return Replace(nAt, 0, lpNew, nNew);
    char* lpWithEnd = (char*)malloc(nNew + 2);
    if (lpWithEnd == NULL)
        return false;
    memcpy(lpWithEnd, kLineEnd, 2);
    memcpy(lpWithEnd + 2, lpNew, nNew);
    bool bDone = Replace(nAt, 0, lpWithEnd, nNew + 2);
    free(lpWithEnd);
    return bDone;
}

void CProfileFile::GetString(const char* lpszSection, const char* lpszKey, const char* lpszDefault, char* lpszOut,
                             size_t nOut) const
{
    if (nOut == 0)
        return;
    const char* lpValue = lpszDefault != NULL ? lpszDefault : "";
    size_t nValue = strlen(lpValue);
    size_t nLine;
    if (FindKey(lpszSection, lpszKey, &nLine)) {
        const char* lpKey;
        const char* lpFound;
        size_t nKey, nFound;
        SplitKey(m_lpText, LineAt(m_lpText, m_nText, nLine), &lpKey, &nKey, &lpFound, &nFound);
        // A key line without '=' counts as found, so it gives an empty string and not the default.
        lpValue = lpFound != NULL ? lpFound : "";
        nValue = nFound;
        // Blanks were trimmed before this, so those inside the quotes survive. The length test
        // keeps a lone quote from being taken for a pair.
        if (nValue >= 2 && (lpValue[0] == '"' || lpValue[0] == '\'') && lpValue[nValue - 1] == lpValue[0]) {
            ++lpValue;
            nValue -= 2;
        }
    }
    if (nValue >= nOut)
        nValue = nOut - 1;
    // memmove, unlike memcpy, allows the default to overlap the output buffer.
    memmove(lpszOut, lpValue, nValue);
    lpszOut[nValue] = '\0';
}

char* CProfileFile::GetSection(const char* lpszSection) const
{
    size_t nBody = 0, nEnd = 0;
    if (!FindSection(lpszSection, &nBody, &nEnd))
        nBody = nEnd = 0;
    // At most one NUL per line end, and the closing one.
    char* lpList = (char*)malloc(nEnd - nBody + 2);
    if (lpList == NULL)
        return NULL;
    size_t nOut = 0;
    for (size_t nAt = nBody; nAt < nEnd;) {
        SLine line = LineAt(m_lpText, m_nText, nAt);
        if (!IsBlankLine(m_lpText, line)) {
            memcpy(lpList + nOut, m_lpText + line.nStart, line.nContent - line.nStart);
            nOut += line.nContent - line.nStart;
            // The NUL stands in for the line end. A last line without one, such as "x=1" at the
            // end of the file, takes the first of the two spare bytes and the closing NUL the
            // second.
            lpList[nOut++] = '\0';
        }
        nAt = line.nNext;
    }
    lpList[nOut] = '\0';
    return lpList;
}

bool CProfileFile::SetString(const char* lpszSection, const char* lpszKey, const char* lpszValue)
{
    size_t nKey = strlen(lpszKey), nValue = strlen(lpszValue);
    size_t nBody, nEnd, nAt;
    if (FindKey(lpszSection, lpszKey, &nAt)) {
        SLine line = LineAt(m_lpText, m_nText, nAt);
        const char* lpKey;
        const char* lpOld;
        size_t nFound, nOld;
        SplitKey(m_lpText, line, &lpKey, &nFound, &lpOld, &nOld);
        // The key as the file spells it, then the new value, in place of the line's text.
        size_t nLine = nFound + 1 + nValue;
        char* lpLine = (char*)malloc(nLine);
        if (lpLine == NULL)
            return false;
        memcpy(lpLine, lpKey, nFound);
        lpLine[nFound] = '=';
        memcpy(lpLine + nFound + 1, lpszValue, nValue);
        // Only the text up to nContent is replaced, so the line keeps its own line end: "Speed =
        // 3\n" set to 5 becomes "Speed=5\n".
        bool bDone = Replace(line.nStart, line.nContent - line.nStart, lpLine, nLine);
        free(lpLine);
        return bDone;
    }
    size_t nSection = strlen(lpszSection);
    bool bNewSection = !FindSection(lpszSection, &nBody, &nEnd);
    // The 4 is two brackets and a line end. Section "A" with k=1 needs 5 bytes for "[A]\r\n" and 5
    // for "k=1\r\n".
    size_t nNew = (bNewSection ? nSection + 4 : 0) + nKey + 1 + nValue + 2;
    char* lpNew = (char*)malloc(nNew);
    if (lpNew == NULL)
        return false;
    char* p = lpNew;
    if (bNewSection) {
        *p++ = '[';
        memcpy(p, lpszSection, nSection);
        p += nSection;
        *p++ = ']';
        memcpy(p, kLineEnd, 2);
        p += 2;
    }
    memcpy(p, lpszKey, nKey);
    p += nKey;
    *p++ = '=';
    memcpy(p, lpszValue, nValue);
    p += nValue;
    memcpy(p, kLineEnd, 2);
    // nEnd lies before the section's trailing blank lines, so they still separate the new key from
    // the next header.
    bool bDone = InsertLines(bNewSection ? m_nText : nEnd, lpNew, nNew);
    free(lpNew);
    return bDone;
}

bool CProfileFile::SetSection(const char* lpszSection, const char* lpList)
{
    size_t nBody, nEnd;
    bool bFound = FindSection(lpszSection, &nBody, &nEnd);
    size_t nSection = strlen(lpszSection);
    size_t nNew = bFound ? 0 : nSection + 4;
    // This pass only measures; the copying loop below must walk the list the same way or the
    // buffer will not fit. An empty list leaves just the header, whether the section exists or is
    // new.
    for (const char* lpszLine = lpList; *lpszLine != '\0'; lpszLine += strlen(lpszLine) + 1)
        nNew += strlen(lpszLine) + 2;
    char* lpNew = (char*)malloc(nNew > 0 ? nNew : 1);
    if (lpNew == NULL)
        return false;
    char* p = lpNew;
    if (!bFound) {
        *p++ = '[';
        memcpy(p, lpszSection, nSection);
        p += nSection;
        *p++ = ']';
        memcpy(p, kLineEnd, 2);
        p += 2;
    }
    for (const char* lpszLine = lpList; *lpszLine != '\0'; lpszLine += strlen(lpszLine) + 1) {
        size_t n = strlen(lpszLine);
        memcpy(p, lpszLine, n);
        p += n;
        memcpy(p, kLineEnd, 2);
        p += 2;
    }
    // A section without lines may have its header as the file's unfinished last line, so it needs
    // InsertLines to supply a line end. Where there are lines to replace, nBody already follows a
    // line end.
    bool bDone = !bFound || nEnd == nBody ? InsertLines(bFound ? nBody : m_nText, lpNew, nNew)
                                          : Replace(nBody, nEnd - nBody, lpNew, nNew);
    free(lpNew);
    return bDone;
}
