#include "misc/MenuLabel.h"

void LabelWithoutAccelerator(const wchar_t* lpszLabel, wchar_t* lpszOut, size_t nOut)
{
    if (nOut == 0)
        return;
    size_t n = 0;
    for (const wchar_t* p = lpszLabel; *p != L'\0' && n + 1 < nOut; p++) {
        if (p[0] == L'(' && p[1] == L'&' && p[2] != L'\0' && p[2] != L'&' && p[3] == L')') {
            p += 3;
            continue;
        }
        if (*p == L'&') {
            if (p[1] != L'&')
                continue;
            p++;
        }
        lpszOut[n++] = *p;
    }
    lpszOut[n] = L'\0';
}
