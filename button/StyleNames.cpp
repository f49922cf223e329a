/*
 * Maps registry texts to the small numbers that describe the look, and builds the classic scheme's
 * key. A NULL or unknown text gives 0 or false, so a failed read ends in the default look.
 */
#include "button/StyleNames.h"

#include "misc/AsciiText.h"

#include <stdio.h>

// The names are plain ASCII, so the letter case is folded by hand, whatever the locale.
bool ThemeActiveOf(const char* lpszThemeActive)
{
    return lpszThemeActive != NULL && lpszThemeActive[0] == '1';
}

int ColorSchemeOf(const char* lpszColorName)
{
    if (lpszColorName == NULL)
        return 0;
    if (AsciiEqualsNoCase(lpszColorName, "Metallic"))
        return 2;
    if (AsciiEqualsNoCase(lpszColorName, "HomeStead"))
        return 1;
    return 0;
}

int SizeSchemeOf(const char* lpszSizeName)
{
    if (lpszSizeName == NULL)
        return 0;
    if (AsciiEqualsNoCase(lpszSizeName, "ExtraLargeFonts"))
        return 2;
    if (AsciiEqualsNoCase(lpszSizeName, "LargeFonts"))
        return 1;
    return 0;
}

int ClassicSizeSchemeOf(const char* lpszSelectedSize)
{
    if (lpszSelectedSize == NULL)
        return 0;
    // The digits run opposite to the result, and an empty text reaches the default through its
    // terminator.
    switch (lpszSelectedSize[0]) {
    case '2':
        return 1;
    case '1':
        return 2;
    default:
        return 0;
    }
}

bool ClassicSchemeKeyOf(const char* lpszSelectedStyle, char* lpszKey, size_t nKey)
{
    if (lpszSelectedStyle == NULL || lpszKey == NULL || nKey == 0)
        return false;
    const int n = snprintf(lpszKey, nKey, "%s\\%s", LOOK_SCHEMES_KEY, lpszSelectedStyle);
    // snprintf returns the full length without the terminator, so n equal to nKey already means a
    // cut key: 128 bytes hold 127 characters.
    return n >= 0 && (size_t)n < nKey;
}
