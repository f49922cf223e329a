/*
 * Keeps an INI file's text together with the form its bytes had, and converts at the edge between
 * that text and the system's code page. AssignBytes decodes the bytes into m_nForm and m_file, and
 * MakeBytes encodes them again in the same form. When IsMarked() holds, the getters turn UTF-8
 * into CP_ACP on the way out and the setters do the reverse on the way in; otherwise strings pass
 * to m_file as they are. Lists and byte blocks handed out are malloc'ed and are the caller's to
 * free.
 */
#include "settings/IniText.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

namespace {

// lpsz (n bytes, no NUL needed) from one code page into another through UTF-16, NUL-terminated
// and malloc'ed; *lpnOut its length. NULL without memory.
char* Convert(UINT uFrom, UINT uTo, const char* lpsz, size_t n, size_t* lpnOut)
{
    *lpnOut = 0;
    const int nIn = (int)n;
    // MultiByteToWideChar rejects a length of 0, so an empty string skips both conversions and
    // comes out as just its terminator.
    const int nWide = n > 0 ? MultiByteToWideChar(uFrom, 0, lpsz, nIn, NULL, 0) : 0;
    wchar_t* lpWide = (wchar_t*)malloc(((size_t)nWide + 1) * sizeof(wchar_t));
    if (lpWide == NULL)
        return NULL;
    if (nWide > 0)
        MultiByteToWideChar(uFrom, 0, lpsz, nIn, lpWide, nWide);
    // The last two arguments must be NULL when the target is CP_UTF8.
    const int nBytes = nWide > 0 ? WideCharToMultiByte(uTo, 0, lpWide, nWide, NULL, 0, NULL, NULL) : 0;
    char* lpOut = (char*)malloc((size_t)nBytes + 1);
    if (lpOut != NULL) {
        if (nBytes > 0)
            WideCharToMultiByte(uTo, 0, lpWide, nWide, lpOut, nBytes, NULL, NULL);
        lpOut[nBytes] = '\0';
        *lpnOut = (size_t)nBytes;
    }
    free(lpWide);
    return lpOut;
}

// A list of NUL-terminated strings, ended by an empty one, with each string converted.
char* ConvertList(UINT uFrom, UINT uTo, const char* lpList)
{
    // nSize stays nAt + 1, the extra byte being the list's closing NUL: after "A=1" and "B=2", nAt
    // is 8 and nSize 9.
    size_t nSize = 1, nAt = 0;
    char* lpOut = (char*)malloc(nSize);
    for (const char* lpsz = lpList; lpOut != NULL && *lpsz != '\0'; lpsz += strlen(lpsz) + 1) {
        size_t n = 0;
        char* lpLine = Convert(uFrom, uTo, lpsz, strlen(lpsz), &n);
        char* lpGrown = lpLine != NULL ? (char*)realloc(lpOut, nSize + n + 1) : NULL;
        // A failed realloc leaves the old block allocated, so it is freed here; the NULL then ends
        // the loop.
        if (lpGrown == NULL) {
            free(lpOut);
            lpOut = NULL;
        } else {
            lpOut = lpGrown;
            memcpy(lpOut + nAt, lpLine, n + 1);
            nAt += n + 1;
            nSize += n + 1;
        }
        free(lpLine);
    }
    if (lpOut != NULL)
        lpOut[nAt] = '\0';
    return lpOut;
}

} // namespace

bool CIniText::AssignBytes(const char* lpBytes, size_t nBytes)
{
    size_t nText = 0;
    // The first pass only measures. INI_FORM_OTHER gives size 0 and is not reported by the return
    // value, so a caller has to check Form() afterwards, as ReadOnce does.
    m_nForm = DecodeIniBytes(lpBytes, nBytes, NULL, 0, &nText);
    char* lpText = (char*)malloc(nText > 0 ? nText : 1);
    if (lpText == NULL) {
        m_file.Assign("", 0);
        return false;
    }
    DecodeIniBytes(lpBytes, nBytes, lpText, nText, &nText);
    const bool bDone = m_file.Assign(lpText, nText);
    free(lpText);
    return bDone;
}

bool CIniText::CopyFrom(const CIniText& other)
{
    // The form travels with the text: without it the bytes could be taken for the wrong encoding,
    // and a save would change the file's form.
    m_nForm = other.m_nForm;
    return m_file.Assign(other.m_file.Text(), other.m_file.Size());
}

void CIniText::Clear()
{
    m_nForm = INI_FORM_PLAIN;
    m_file.Assign("", 0);
}

bool CIniText::SameText(const CIniText& other) const
{
    // Equal sizes are established first, which keeps memcmp inside both texts.
    return m_nForm == other.m_nForm && m_file.Size() == other.m_file.Size() &&
           memcmp(m_file.Text(), other.m_file.Text(), m_file.Size()) == 0;
}

char* CIniText::MakeBytes(size_t* lpnBytes) const
{
    const size_t nBytes = EncodeIniText(m_nForm, m_file.Text(), m_file.Size(), NULL, 0);
    // At least one byte is requested, since malloc(0) may return NULL and NULL here has to mean
    // lack of memory, not an empty file.
    char* lpBytes = (char*)malloc(nBytes > 0 ? nBytes : 1);
    if (lpBytes != NULL)
        EncodeIniText(m_nForm, m_file.Text(), m_file.Size(), lpBytes, nBytes);
    *lpnBytes = nBytes;
    return lpBytes;
}

void CIniText::GetString(const char* lpszSection, const char* lpszKey, const char* lpszDefault, char* lpszOut,
                         size_t nOut) const
{
    if (!IsMarked() || nOut == 0) {
        m_file.GetString(lpszSection, lpszKey, lpszDefault, lpszOut, nOut);
        return;
    }
    // The whole value (no longer than the file, or the default), then converted and cut as a
    // value of the code page is cut. The defaults given here are ASCII, the same in both.
    size_t nValue = 0;
    const size_t nRoom = m_file.Size() + (lpszDefault != NULL ? strlen(lpszDefault) : 0) + 1;
    char* lpValue = (char*)malloc(nRoom);
    if (lpValue == NULL) {
        lpszOut[0] = '\0';
        return;
    }
    m_file.GetString(lpszSection, lpszKey, lpszDefault, lpValue, nRoom);
    char* lpConverted = Convert(CP_UTF8, CP_ACP, lpValue, strlen(lpValue), &nValue);
    free(lpValue);
    if (lpConverted == NULL) {
        lpszOut[0] = '\0';
        return;
    }
    // Not in the middle of a character of two bytes.
    size_t nCut = 0;
    while (nCut < nValue) {
        const size_t nChar = IsDBCSLeadByteEx(CP_ACP, (BYTE)lpConverted[nCut]) && nCut + 1 < nValue ? 2 : 1;
        // nOut is at least 1 here, so the subtraction cannot wrap. With nOut 4 and two double-byte
        // characters, the first fits (2 <= 3), the second does not (4 > 3), and two bytes plus the
        // NUL are stored.
        if (nCut + nChar > nOut - 1)
            break;
        nCut += nChar;
    }
    memcpy(lpszOut, lpConverted, nCut);
    lpszOut[nCut] = '\0';
    free(lpConverted);
}

char* CIniText::GetSection(const char* lpszSection) const
{
    char* lpList = m_file.GetSection(lpszSection);
    if (!IsMarked() || lpList == NULL)
        return lpList;
    char* lpConverted = ConvertList(CP_UTF8, CP_ACP, lpList);
    free(lpList);
    return lpConverted;
}

bool CIniText::SetString(const char* lpszSection, const char* lpszKey, const char* lpszValue)
{
    if (!IsMarked())
        return m_file.SetString(lpszSection, lpszKey, lpszValue);
    size_t n = 0;
    char* lpValue = Convert(CP_ACP, CP_UTF8, lpszValue, strlen(lpszValue), &n);
    // If the conversion fails, m_file is not touched.
    const bool bDone = lpValue != NULL && m_file.SetString(lpszSection, lpszKey, lpValue);
    free(lpValue);
    return bDone;
}

bool CIniText::SetSection(const char* lpszSection, const char* lpList)
{
    if (!IsMarked())
        return m_file.SetSection(lpszSection, lpList);
    // The whole list is converted before the section is replaced, so running out of memory here
    // leaves the old lines for the callers' key-by-key fallback.
    char* lpConverted = ConvertList(CP_ACP, CP_UTF8, lpList);
    const bool bDone = lpConverted != NULL && m_file.SetSection(lpszSection, lpConverted);
    free(lpConverted);
    return bDone;
}
