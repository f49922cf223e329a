#include "button/StyleNames.h"

#include <stdio.h>

// The names are plain ASCII, so the letter case is folded by hand, whatever the locale.
static bool EqualsNoCase(const char* a, const char* b)
{
    for (;; a++, b++) {
        char ca = *a, cb = *b;
        if (ca >= 'A' && ca <= 'Z')
            ca = (char)(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = (char)(cb - 'A' + 'a');
        if (ca != cb)
            return false;
        if (ca == '\0')
            return true;
    }
}

bool ThemeActiveOf(const char* lpszThemeActive)
{
    return lpszThemeActive != NULL && lpszThemeActive[0] == '1';
}

int ColorSchemeOf(const char* lpszColorName)
{
    if (lpszColorName == NULL)
        return 0;
    if (EqualsNoCase(lpszColorName, "Metallic"))
        return 2;
    if (EqualsNoCase(lpszColorName, "HomeStead"))
        return 1;
    return 0;
}

int SizeSchemeOf(const char* lpszSizeName)
{
    if (lpszSizeName == NULL)
        return 0;
    if (EqualsNoCase(lpszSizeName, "ExtraLargeFonts"))
        return 2;
    if (EqualsNoCase(lpszSizeName, "LargeFonts"))
        return 1;
    return 0;
}

int ClassicSizeSchemeOf(const char* lpszSelectedSize)
{
    if (lpszSelectedSize == NULL)
        return 0;
    switch (lpszSelectedSize[0]) {
    case '2': return 1;
    case '1': return 2;
    default: return 0;
    }
}

bool ClassicSchemeKeyOf(const char* lpszSelectedStyle, char* lpszKey, size_t nKey)
{
    if (lpszSelectedStyle == NULL || lpszKey == NULL || nKey == 0)
        return false;
    const int n = snprintf(lpszKey, nKey, "%s\\%s", LOOK_SCHEMES_KEY, lpszSelectedStyle);
    return n >= 0 && (size_t)n < nKey;
}
