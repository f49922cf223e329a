#include "settings/IniEncoding.h"

#include <string.h>

namespace {

const unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
const unsigned char kUtf16LeMark[] = {0xFF, 0xFE};

bool StartsWith(const unsigned char* lp, size_t n, const unsigned char* lpMark, size_t nMark)
{
    return n >= nMark && memcmp(lp, lpMark, nMark) == 0;
}

// Bytes written at most up to nOut; the count goes on beyond it.
struct COut
{
    char* lpOut;
    size_t nOut;
    size_t nSize;

    void Put(unsigned char c)
    {
        if (nSize < nOut)
            lpOut[nSize] = (char)c;
        nSize++;
    }
    void PutBytes(const void* lp, size_t n)
    {
        for (size_t i = 0; i < n; i++)
            Put(((const unsigned char*)lp)[i]);
    }
    // A code point up to U+10FFFF as UTF-8; a surrogate as its own three bytes.
    void PutUtf8(unsigned long u)
    {
        if (u < 0x80) {
            Put((unsigned char)u);
        } else if (u < 0x800) {
            Put((unsigned char)(0xC0 | (u >> 6)));
            Put((unsigned char)(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            Put((unsigned char)(0xE0 | (u >> 12)));
            Put((unsigned char)(0x80 | ((u >> 6) & 0x3F)));
            Put((unsigned char)(0x80 | (u & 0x3F)));
        } else {
            Put((unsigned char)(0xF0 | (u >> 18)));
            Put((unsigned char)(0x80 | ((u >> 12) & 0x3F)));
            Put((unsigned char)(0x80 | ((u >> 6) & 0x3F)));
            Put((unsigned char)(0x80 | (u & 0x3F)));
        }
    }
    void PutUtf16Le(unsigned long u)
    {
        if (u >= 0x10000) {
            u -= 0x10000;
            PutUnit(0xD800 | (u >> 10));
            PutUnit(0xDC00 | (u & 0x3FF));
        } else {
            PutUnit(u);
        }
    }
    void PutUnit(unsigned long w)
    {
        Put((unsigned char)(w & 0xFF));
        Put((unsigned char)(w >> 8));
    }
};

bool IsTrail(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point of the UTF-8 sequence at lp (n bytes left) and its length; 0 for a byte that
// starts none (a trail byte, an overlong form, beyond U+10FFFF, cut short). Surrogates pass,
// as the decoder writes them.
size_t ReadUtf8(const unsigned char* lp, size_t n, unsigned long* lpu)
{
    const unsigned char c = lp[0];
    if (c < 0x80) {
        *lpu = c;
        return 1;
    }
    size_t nLen;
    unsigned long u, uMin;
    if ((c & 0xE0) == 0xC0) {
        nLen = 2;
        u = c & 0x1F;
        uMin = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        nLen = 3;
        u = c & 0x0F;
        uMin = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        nLen = 4;
        u = c & 0x07;
        uMin = 0x10000;
    } else {
        return 0;
    }
    if (n < nLen)
        return 0;
    for (size_t i = 1; i < nLen; i++) {
        if (!IsTrail(lp[i]))
            return 0;
        u = (u << 6) | (lp[i] & 0x3F);
    }
    if (u < uMin || u > 0x10FFFF)
        return 0;
    *lpu = u;
    return nLen;
}

} // namespace

int DecodeIniBytes(const char* lpBytes, size_t nBytes, char* lpOut, size_t nOut, size_t* lpnText)
{
    const unsigned char* lp = (const unsigned char*)lpBytes;
    COut out = {lpOut, nOut, 0};
    *lpnText = 0;
    if (StartsWith(lp, nBytes, kUtf8Mark, sizeof(kUtf8Mark))) {
        out.PutBytes(lp + sizeof(kUtf8Mark), nBytes - sizeof(kUtf8Mark));
        *lpnText = out.nSize;
        return INI_FORM_UTF8;
    }
    if (StartsWith(lp, nBytes, kUtf16LeMark, sizeof(kUtf16LeMark))) {
        // FF FE 00 00 is the mark of UTF-32 LE.
        if (nBytes % 2 != 0 || (nBytes >= 4 && lp[2] == 0 && lp[3] == 0))
            return INI_FORM_OTHER;
        for (size_t i = 2; i < nBytes; i += 2) {
            unsigned long w = lp[i] | ((unsigned long)lp[i + 1] << 8);
            if (w >= 0xD800 && w < 0xDC00 && i + 3 < nBytes) {
                unsigned long w2 = lp[i + 2] | ((unsigned long)lp[i + 3] << 8);
                if (w2 >= 0xDC00 && w2 < 0xE000) {
                    w = 0x10000 + ((w - 0xD800) << 10) + (w2 - 0xDC00);
                    i += 2;
                }
            }
            out.PutUtf8(w);
        }
        *lpnText = out.nSize;
        return INI_FORM_UTF16LE;
    }
    // UTF-16 BE and UTF-32 of either order, marked or not, and UTF-16 LE without its mark all
    // hold NUL bytes; a text of the system's code page never does.
    if (nBytes >= 2 && lp[0] == 0xFE && lp[1] == 0xFF)
        return INI_FORM_OTHER;
    if (memchr(lp, 0, nBytes) != NULL)
        return INI_FORM_OTHER;
    out.PutBytes(lp, nBytes);
    *lpnText = out.nSize;
    return INI_FORM_PLAIN;
}

size_t EncodeIniText(int nForm, const char* lpText, size_t nText, char* lpOut, size_t nOut)
{
    const unsigned char* lp = (const unsigned char*)lpText;
    COut out = {lpOut, nOut, 0};
    switch (nForm) {
    case INI_FORM_PLAIN:
        out.PutBytes(lp, nText);
        break;
    case INI_FORM_UTF8:
        out.PutBytes(kUtf8Mark, sizeof(kUtf8Mark));
        out.PutBytes(lp, nText);
        break;
    case INI_FORM_UTF16LE:
        out.PutBytes(kUtf16LeMark, sizeof(kUtf16LeMark));
        for (size_t i = 0; i < nText;) {
            unsigned long u = 0;
            size_t nLen = ReadUtf8(lp + i, nText - i, &u);
            if (nLen == 0) {
                u = 0xFFFD;
                nLen = 1;
            }
            out.PutUtf16Le(u);
            i += nLen;
        }
        break;
    default:
        return 0;
    }
    return out.nSize;
}
