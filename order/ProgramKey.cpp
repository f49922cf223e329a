/*
 * Orders and hashes code page 932 paths under one folding rule. Both functions walk the bytes in
 * the same steps, so a change to folding or lead bytes in one needs the same in the other, or
 * equal keys would hash apart.
 */
#include "order/ProgramKey.h"

#include "misc/PathSplit.h"

static unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : c;
}

int CompareProgramKeys(const char* a, const char* b)
{
    const unsigned char* p = (const unsigned char*)(a ? a : "");
    const unsigned char* q = (const unsigned char*)(b ? b : "");
    for (;;) {
        const unsigned char c = FoldAscii(*p);
        const unsigned char d = FoldAscii(*q);
        if (c != d)
            return c < d ? -1 : 1;
        if (c == '\0')
            return 0;
        // Equal lead bytes: the trail bytes compare as they are, letters included.
        if (IsLeadByte932(c) && p[1] != '\0' && q[1] != '\0') {
            // Bytes 83 41 and 83 61 stay different keys, although 41 and 61 alone fold together.
            if (p[1] != q[1])
                return p[1] < q[1] ? -1 : 1;
            p += 2;
            q += 2;
            continue;
        }
        p++;
        q++;
    }
}

unsigned int HashProgramKey(const char* lpszProgram)
{
    // FNV-1a over the bytes as CompareProgramKeys sees them.
    unsigned int h = 2166136261u;
    const unsigned char* p = (const unsigned char*)(lpszProgram ? lpszProgram : "");
    while (*p != '\0') {
        // A lead byte just before the terminator counts as single, so p cannot step past the end.
        const bool bDouble = IsLeadByte932(*p) && p[1] != '\0';
        h = (h ^ FoldAscii(*p)) * 16777619u;
        if (bDouble) {
            h = (h ^ p[1]) * 16777619u;
            p++;
        }
        p++;
    }
    return h;
}
